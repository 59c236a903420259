#include "DeadlockPatterns.h"
#include "BitBoard.h"

#include <algorithm>
#include <queue>
#include <unordered_set>

namespace {

// Positions each group's search may store: a stuck group runs out of pushes well before.
constexpr size_t MostGroupStates = 400;
// Groups remembered at most: a few megabytes.
constexpr size_t MostKnownGroups = 100000;
constexpr int CellBits = 9;
constexpr uint64_t CellMask = (uint64_t(1) << CellBits) - 1;

struct GroupSearch {
    const SolverBoard& Board;
    std::vector<uint8_t>& Boxes;
    std::vector<uint8_t>& Marks;
    std::vector<int>& Frozen;
    // The open cells without a box of the group, and those the last walk reached.
    BitBoard Free;
    BitBoard Seen;

    GroupSearch(const SolverBoard& Board, DeadlockMemory& Memory)
        : Board(Board), Boxes(Memory.Boxes), Marks(Memory.Marks), Frozen(Memory.Frozen)
    {
        if (Boxes.empty()) {
            Boxes.assign(PaddedCells, 0);
            Marks.assign(PaddedCells, 0);
        }
        for (int Cell : Board.Cells)
            Free.Set(Cell);
    }

    // Leaves in Seen the cells the hero reaches; returns the smallest cell number among them.
    int Walk(int Hero)
    {
        Seen = ReachedCells(Free, Hero);
        return SmallestNumber(Board, Seen);
    }

    static uint64_t KeyOf(std::vector<int> Cells, int HeroNumber, const SolverBoard& Board)
    {
        std::sort(Cells.begin(), Cells.end());
        // The count first, so that groups of different sizes never share a key.
        uint64_t Key = uint64_t(Cells.size()) << CellBits | uint64_t(HeroNumber);
        for (int Cell : Cells)
            Key = Key << CellBits | (uint64_t(Board.Number[Cell]) & CellMask);
        return Key;
    }

    int Estimate(const std::vector<int>& Cells, int Hero) const
    {
        int Total = 0;
        for (int Cell : Cells) {
            int Nearest = NoWay;
            for (size_t Target = 0; Target < Board.TargetCells.size(); ++Target)
                Nearest = std::min<int>(Nearest, PushDistance(Board, static_cast<int>(Target), Cell, Hero));
            Total += Nearest;
        }
        return Total;
    }

    void Place(const std::vector<int>& Cells, bool On)
    {
        for (int Cell : Cells)
            Move(Cell, On);
    }

    void Move(int Cell, bool On)
    {
        Boxes[Cell] = On;
        if (On)
            Free.Clear(Cell);
        else
            Free.Set(Cell);
    }

    // True when the group can be brought onto targets, false when it surely cannot; Unsure
    // tells when the search ran out of room first.
    bool Solvable(const std::vector<int>& Start, int Hero, bool& Unsure)
    {
        using Entry = std::pair<int, size_t>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> Open;
        std::vector<std::pair<std::vector<int>, int>> States;
        std::unordered_set<uint64_t> Stored;
        Place(Start, true);
        int HeroNumber = Walk(Hero);
        Place(Start, false);
        States.push_back({Start, Hero});
        Stored.insert(KeyOf(Start, HeroNumber, Board));
        Open.push({Estimate(Start, Hero), 0});
        while (!Open.empty()) {
            auto [Cost, At] = Open.top();
            Open.pop();
            if (Cost == 0)
                return true;
            std::vector<int> Cells = States[At].first;
            int From = States[At].second;
            Place(Cells, true);
            Walk(From);
            BitBoard Reached = Seen;
            for (size_t Box = 0; Box < Cells.size(); ++Box)
                for (const Direction& Way : Directions) {
                    int Cell = Cells[Box], To = Cell + Way.Step;
                    if (!Reached.Has(Cell - Way.Step) || !Board.Open[To] || Boxes[To] || !Board.Good[To])
                        continue;
                    Move(Cell, false);
                    Move(To, true);
                    bool Stuck = IsFrozen(Board, Boxes, To, Marks, Frozen) &&
                                 std::any_of(Frozen.begin(), Frozen.end(),
                                             [&](int Held) { return !Board.Target[Held]; });
                    std::vector<int> Next = Cells;
                    Next[Box] = To;
                    int NextNumber = Stuck ? 0 : Walk(Cell);
                    Move(To, false);
                    Move(Cell, true);
                    if (Stuck || !Stored.insert(KeyOf(Next, NextNumber, Board)).second)
                        continue;
                    if (States.size() >= MostGroupStates) {
                        Place(Cells, false);
                        Unsure = true;
                        return false;
                    }
                    Open.push({Estimate(Next, Cell), States.size()});
                    States.push_back({Next, Cell});
                }
            Place(Cells, false);
        }
        return false;
    }
};

} // namespace

bool IsDeadGroup(const SolverBoard& Board, const std::vector<uint8_t>& Boxes, int Cell, int Hero,
                 DeadlockMemory& Memory)
{
    if (Board.Spare != 0)
        return false;
    // The group: boxes touching the pushed one or each other, nearest first.
    std::vector<int> Group{Cell};
    for (size_t Next = 0; Next < Group.size() && Group.size() < MostGroupBoxes; ++Next)
        for (int Across = -1; Across <= 1; ++Across)
            for (int Down = -1; Down <= 1; ++Down) {
                int Near = Group[Next] + Across * PaddedRows + Down;
                if (Boxes[Near] && std::find(Group.begin(), Group.end(), Near) == Group.end() &&
                    Group.size() < MostGroupBoxes)
                    Group.push_back(Near);
            }
    if (Group.size() < 2)
        return false;
    return IsDeadBoxes(Board, Group, Hero, Memory);
}

bool IsDeadBoxes(const SolverBoard& Board, const std::vector<int>& Group, int Hero,
                 DeadlockMemory& Memory)
{
    if (Board.Spare != 0 || Group.size() > MostCorralBoxes)
        return false;
    GroupSearch Search(Board, Memory);
    Search.Place(Group, true);
    int HeroNumber = Search.Walk(Hero);
    Search.Place(Group, false);
    uint64_t Key = GroupSearch::KeyOf(Group, HeroNumber, Board);
    auto Found = Memory.Known.find(Key);
    if (Found != Memory.Known.end())
        return Found->second;
    ++Memory.Searches;
    bool Unsure = false;
    bool Dead = !Search.Solvable(Group, Hero, Unsure) && !Unsure;
    Memory.Learned += Dead;
    // Past the cap the memory forgets what it knows, so that it stays small beside the store.
    if (Memory.Known.size() >= MostKnownGroups)
        Memory.Known.clear();
    Memory.Known[Key] = Dead;
    return Dead;
}
