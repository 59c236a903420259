#include "SolverBoard.h"
#include "Board.h"
#include "GameState.h"
#include "HeroArea.h"

#include <algorithm>
#include <functional>

namespace {

// Frozen-box checks give up past this many boxes looked at, calling the box free: a board
// packed with boxes could otherwise take time without end.
constexpr int FrozenCheckBudget = 64;

struct FreezeWalk {
    const SolverBoard& Board;
    const std::vector<uint8_t>& Boxes;
    std::vector<uint8_t>& Marks;
    std::vector<int>& Frozen;
    int Budget;

    bool Holds(int Cell)
    {
        if (!Board.Open[Cell] || Marks[Cell])
            return true;
        return Boxes[Cell] && IsHeld(Cell);
    }

    // A push along the axis needs a free cell on both sides of the box.
    bool AxisHeld(int Cell, int Step) { return Holds(Cell - Step) || Holds(Cell + Step); }

    // The box at Cell cannot move while the boxes marked so far stay: each one checked counts
    // as wall for those it holds.
    bool IsHeld(int Cell)
    {
        if (--Budget < 0)
            return false;
        size_t Kept = Frozen.size();
        Marks[Cell] = 1;
        Frozen.push_back(Cell);
        bool Held = AxisHeld(Cell, PaddedRows) && AxisHeld(Cell, 1);
        Marks[Cell] = 0;
        if (!Held)
            Frozen.resize(Kept);
        return Held;
    }
};

// The sides of a box at each open cell: the open cells round it, joined without passing it.
void FindSides(SolverBoard& Board)
{
    std::vector<int> Queue;
    for (int Box : Board.Cells) {
        std::vector<uint8_t> Side(PaddedCells, NoSide);
        uint8_t Count = 0;
        for (const Direction& Way : Directions) {
            int Beside = Box + Way.Step;
            if (!Board.Open[Beside] || Side[Beside] != NoSide)
                continue;
            Queue.assign(1, Beside);
            Side[Beside] = Count;
            for (size_t Next = 0; Next < Queue.size(); ++Next)
                for (const Direction& Step : Directions) {
                    int Ahead = Queue[Next] + Step.Step;
                    if (Board.Open[Ahead] && Ahead != Box && Side[Ahead] == NoSide) {
                        Side[Ahead] = Count;
                        Queue.push_back(Ahead);
                    }
                }
            ++Count;
        }
        Board.SideOf.push_back(std::move(Side));
    }
}

// Pulls a box back from the target: each pull is a push the other way, made by a hero on the
// side it pulls towards, who must have been able to get there.
std::vector<uint16_t> PullDistances(const SolverBoard& Board, int TargetCell)
{
    std::vector<uint16_t> Distance(Board.Cells.size() * Sides, NoWay);
    std::vector<std::pair<int, int>> Queue;
    int TargetNumber = Board.Number[TargetCell];
    for (int Side = 0; Side < Sides; ++Side)
        Distance[size_t(TargetNumber) * Sides + Side] = 0;
    for (const Direction& Way : Directions)
        if (Board.Open[TargetCell + Way.Step])
            Queue.push_back({TargetCell, Board.SideOf[TargetNumber][TargetCell + Way.Step]});
    for (size_t Next = 0; Next < Queue.size(); ++Next) {
        auto [Box, Side] = Queue[Next];
        int Number = Board.Number[Box];
        for (const Direction& Way : Directions) {
            int From = Box + Way.Step, Behind = From + Way.Step;
            if (!Board.Open[From] || Board.SideOf[Number][From] != Side || !Board.Open[Behind])
                continue;
            size_t At = size_t(Board.Number[From]) * Sides + Board.SideOf[Board.Number[From]][Behind];
            if (Distance[At] == NoWay) {
                Distance[At] = static_cast<uint16_t>(Distance[size_t(Number) * Sides + Side] + 1);
                Queue.push_back({From, Board.SideOf[Board.Number[From]][Behind]});
            }
        }
    }
    return Distance;
}

// Boxes that can never move make walls; those on targets take their targets with them.
std::string FixFrozenBoxes(SolverBoard& Board, std::vector<int>& Boxes)
{
    std::vector<uint8_t> Marked(PaddedCells, 0), Marks(PaddedCells, 0);
    for (int Cell : Boxes)
        Marked[Cell] = 1;
    std::vector<uint8_t> Fixed(PaddedCells, 0);
    std::vector<int> Frozen;
    for (int Cell : Boxes)
        if (!Fixed[Cell] && IsFrozen(Board, Marked, Cell, Marks, Frozen))
            for (int Held : Frozen)
                Fixed[Held] = 1;
    std::vector<int> OffTarget;
    for (int Cell : Boxes)
        if (Fixed[Cell] && !Board.Target[Cell])
            OffTarget.push_back(Cell);
    int TargetCount = static_cast<int>(std::count(Board.Target.begin(), Board.Target.end(), 1));
    if (!OffTarget.empty() &&
        static_cast<int>(Boxes.size()) - static_cast<int>(OffTarget.size()) < TargetCount) {
        std::string Listed;
        for (int Cell : OffTarget)
            Listed += (Listed.empty() ? "" : "; ") + CellText(Cell);
        return OffTarget.size() == 1 ? "the box at " + Listed + " can never move and stands on "
                                       "no target"
                                     : "the boxes at " + Listed + " can never move and stand "
                                       "on no target";
    }
    for (int Cell : Boxes)
        if (Fixed[Cell]) {
            Board.Open[Cell] = 0;
            Board.Target[Cell] = 0;
        }
    Boxes.erase(std::remove_if(Boxes.begin(), Boxes.end(), [&](int Cell) { return Fixed[Cell]; }),
                Boxes.end());
    return "";
}

// Each target needs a box of its own that can be pushed onto it, other boxes aside: a matching
// of targets to boxes. Without one, names a target that no box reaches, or targets that fewer
// boxes than they number can reach.
std::string MatchTargets(const SolverBoard& Board)
{
    int Targets = static_cast<int>(Board.TargetCells.size());
    int Boxes = static_cast<int>(Board.StartBoxes.size());
    auto Reaches = [&](int Box, int Target) {
        return PushDistance(Board, Target, Board.StartBoxes[Box], Board.Start) != NoWay;
    };
    std::vector<int> TargetOfBox(Boxes, -1);
    std::vector<uint8_t> Tried(Boxes, 0);
    // Finds a box for Target, moving others along, as in Kuhn's method.
    std::function<bool(int)> Place = [&](int Target) {
        for (int Box = 0; Box < Boxes; ++Box)
            if (Reaches(Box, Target) && !Tried[Box]) {
                Tried[Box] = 1;
                if (TargetOfBox[Box] < 0 || Place(TargetOfBox[Box])) {
                    TargetOfBox[Box] = Target;
                    return true;
                }
            }
        return false;
    };
    for (int Target = 0; Target < Targets; ++Target) {
        std::fill(Tried.begin(), Tried.end(), 0);
        if (Place(Target))
            continue;
        int Cell = Board.TargetCells[Target];
        int Reaching = 0;
        for (int Box = 0; Box < Boxes; ++Box)
            Reaching += Reaches(Box, Target);
        if (Reaching == 0)
            return "no box can be pushed onto the target at " + CellText(Cell);
        // The boxes tried are all those that could serve this target and the targets they hold.
        std::vector<int> Group{Target};
        for (int Box = 0; Box < Boxes; ++Box)
            if (Tried[Box])
                Group.push_back(TargetOfBox[Box]);
        std::sort(Group.begin(), Group.end());
        std::string Listed;
        for (int Member : Group)
            Listed += (Listed.empty() ? "" : "; ") + CellText(Board.TargetCells[Member]);
        int Count = static_cast<int>(Group.size()) - 1;
        return "only " + std::to_string(Count) + (Count == 1 ? " box" : " boxes") +
               " can be pushed onto the " + std::to_string(Group.size()) + " targets at " + Listed;
    }
    return "";
}

} // namespace

std::string CellText(int Cell)
{
    return "column " + std::to_string(Cell / PaddedRows - 1) + ", row " +
           std::to_string(Cell % PaddedRows - 1);
}

bool IsFrozen(const SolverBoard& Board, const std::vector<uint8_t>& Boxes, int Cell,
              std::vector<uint8_t>& Marks, std::vector<int>& Frozen)
{
    Frozen.clear();
    FreezeWalk Walk{Board, Boxes, Marks, Frozen, FrozenCheckBudget};
    return Walk.IsHeld(Cell);
}

std::string PrepareBoard(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                         SolverBoard& Board)
{
    Board = SolverBoard();
    Board.Open.assign(PaddedCells, 0);
    Board.Target.assign(PaddedCells, 0);
    Board.Number.assign(PaddedCells, NoCell);
    Board.Good.assign(PaddedCells, 0);
    if (!IsOnGrid(HeroColumn, HeroRow))
        return "the hero stands off the board";
    Board.Start = PaddedCell(HeroColumn, HeroRow);
    std::vector<bool> Area = HeroArea(Grid, HeroColumn, HeroRow);
    std::vector<int> Boxes;
    for (int Column = 0; Column < GridColumns; ++Column)
        for (int Row = 0; Row < GridRows; ++Row) {
            int32_t Code = Grid[CellIndex(Column, Row)];
            bool IsTarget = Code == GameTile::Target || Code == GameTile::Goal;
            bool IsBox = Code == GameTile::Box || Code == GameTile::Goal;
            int Cell = PaddedCell(Column, Row);
            // A box the hero cannot reach never moves: it is wall, and a target there is filled.
            if (!Area[CellIndex(Column, Row)]) {
                if (IsTarget && !IsBox)
                    return "the hero can never reach the target at " + CellText(Cell);
                continue;
            }
            Board.Open[Cell] = 1;
            Board.Target[Cell] = IsTarget;
            if (IsBox)
                Boxes.push_back(Cell);
        }
    std::string Reason = FixFrozenBoxes(Board, Boxes);
    if (!Reason.empty())
        return Reason;
    for (int Cell = 0; Cell < PaddedCells; ++Cell) {
        if (!Board.Open[Cell])
            continue;
        Board.Number[Cell] = static_cast<int>(Board.Cells.size());
        Board.Cells.push_back(Cell);
        if (Board.Target[Cell])
            Board.TargetCells.push_back(Cell);
    }
    Board.StartBoxes = Boxes;
    Board.Spare = static_cast<int>(Boxes.size()) - static_cast<int>(Board.TargetCells.size());
    if (Board.Spare < 0)
        return "fewer boxes than targets";
    FindSides(Board);
    for (int Cell : Board.TargetCells) {
        Board.Distance.push_back(PullDistances(Board, Cell));
        for (size_t At = 0; At < Board.Distance.back().size(); ++At)
            if (Board.Distance.back()[At] != NoWay)
                Board.Good[Board.Cells[At / Sides]] = 1;
    }
    return MatchTargets(Board);
}

int FewestPossible(const SolverBoard& Board, int Floor)
{
    if (Board.Spare != 0)
        return Floor;
    auto Colour = [](int Cell) { return (Cell / PaddedRows + Cell % PaddedRows) % 2; };
    int Parity = 0;
    for (int Cell : Board.StartBoxes)
        Parity ^= Colour(Cell);
    for (int Cell : Board.TargetCells)
        Parity ^= Colour(Cell);
    return Floor + ((Floor ^ Parity) & 1);
}
