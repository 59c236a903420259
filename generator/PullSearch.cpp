#include "Generator.h"
#include "GameState.h"
#include "Stats.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int Words = 4;
constexpr int MaxCells = Words * 64;
constexpr int NoCell = -1;
constexpr uint32_t NoParent = UINT32_MAX;
constexpr size_t FirstSlots = size_t(1) << 12;
constexpr uint64_t HashFactor = 0xFF51AFD7ED558CCDull;

using BoxSet = std::array<uint64_t, Words>;

struct Way {
    int Dx;
    int Dy;
    char Walk;
    char Push;
};
// The solver's order: left, right, up, down; a direction's opposite is its number xor 1.
const Way Ways[] = {{-1, 0, 'l', 'L'}, {1, 0, 'r', 'R'}, {0, -1, 'u', 'U'}, {0, 1, 'd', 'D'}};

bool Has(const BoxSet& Boxes, int Cell) { return (Boxes[Cell / 64] >> (Cell % 64)) & 1; }
void Put(BoxSet& Boxes, int Cell) { Boxes[Cell / 64] |= uint64_t(1) << (Cell % 64); }
void Take(BoxSet& Boxes, int Cell) { Boxes[Cell / 64] &= ~(uint64_t(1) << (Cell % 64)); }

// The room's floor squares, numbered, with their neighbours.
struct Floorplan {
    std::vector<int> GridIndex;
    std::vector<std::array<int, 4>> Next;
    std::vector<int> Number;
    int Cells = 0;
};

Floorplan MakeFloorplan(const LevelGrid& Room)
{
    Floorplan Plan;
    Plan.Number.assign(GridCells, NoCell);
    for (int Index = 0; Index < GridCells; ++Index)
        if (Room[Index] != GameTile::Wall) {
            Plan.Number[Index] = static_cast<int>(Plan.GridIndex.size());
            Plan.GridIndex.push_back(Index);
        }
    Plan.Cells = static_cast<int>(Plan.GridIndex.size());
    for (int Index : Plan.GridIndex) {
        std::array<int, 4> Near;
        for (int Direction = 0; Direction < 4; ++Direction) {
            int Column = Index / GridRows + Ways[Direction].Dx;
            int Row = Index % GridRows + Ways[Direction].Dy;
            Near[Direction] = IsOnGrid(Column, Row) ? Plan.Number[CellIndex(Column, Row)] : NoCell;
        }
        Plan.Next.push_back(Near);
    }
    return Plan;
}

struct Pull {
    int16_t BoxFrom;
    int16_t BoxTo;
    int16_t HeroTo;
};

struct Record {
    uint32_t Parent;
    Pull Move;
    uint16_t Depth;
};

// States of one round: the boxes and the smallest square of the hero's zone, looked up
// through an open-addressing table.
struct Store {
    std::vector<BoxSet> Boxes;
    std::vector<int16_t> Hero;
    std::vector<Record> Records;
    std::vector<uint32_t> Slots;
};

size_t SlotFor(const Store& States, const BoxSet& Boxes, int Hero)
{
    uint64_t Hash = static_cast<uint64_t>(Hero) + 1;
    for (uint64_t Word : Boxes) {
        Hash = (Hash ^ Word) * HashFactor;
        Hash ^= Hash >> 29;
    }
    size_t Mask = States.Slots.size() - 1;
    for (size_t Slot = Hash & Mask;; Slot = (Slot + 1) & Mask) {
        uint32_t Held = States.Slots[Slot];
        if (Held == 0 || (States.Hero[Held - 1] == Hero && States.Boxes[Held - 1] == Boxes))
            return Slot;
    }
}

// Adds the state unless it is known; false when it was.
bool AddState(Store& States, const BoxSet& Boxes, int Hero, const Record& Entry)
{
    if ((States.Records.size() + 1) * 2 > States.Slots.size()) {
        States.Slots.assign(std::max(FirstSlots, States.Slots.size() * 2), 0);
        for (uint32_t Index = 0; Index < States.Records.size(); ++Index)
            States.Slots[SlotFor(States, States.Boxes[Index], States.Hero[Index])] = Index + 1;
    }
    size_t Slot = SlotFor(States, Boxes, Hero);
    if (States.Slots[Slot] != 0)
        return false;
    States.Boxes.push_back(Boxes);
    States.Hero.push_back(static_cast<int16_t>(Hero));
    States.Records.push_back(Entry);
    States.Slots[Slot] = static_cast<uint32_t>(States.Records.size());
    return true;
}

// The squares a hero at Start can walk to among the boxes; the smallest of them comes back.
int Zone(const Floorplan& Plan, const BoxSet& Boxes, int Start, std::vector<int>& Reached,
         std::vector<int>& Seen, int& Stamp, std::vector<int8_t>* ArrivedBy = nullptr)
{
    ++Stamp;
    Reached.assign(1, Start);
    Seen[Start] = Stamp;
    int Smallest = Start;
    for (size_t Next = 0; Next < Reached.size(); ++Next)
        for (int Direction = 0; Direction < 4; ++Direction) {
            int Ahead = Plan.Next[Reached[Next]][Direction];
            if (Ahead == NoCell || Has(Boxes, Ahead) || Seen[Ahead] == Stamp)
                continue;
            Seen[Ahead] = Stamp;
            if (ArrivedBy)
                (*ArrivedBy)[Ahead] = static_cast<int8_t>(Direction);
            Smallest = std::min(Smallest, Ahead);
            Reached.push_back(Ahead);
        }
    return Smallest;
}

struct Searcher {
    const Floorplan& Plan;
    const std::vector<bool>& IsTarget;
    const std::vector<std::vector<int>>& Distance;
    std::vector<int> Reached;
    std::vector<int> Seen;
    int Stamp = 0;
};

std::vector<Pull> PathTo(const Store& States, uint32_t Index)
{
    std::vector<Pull> Path;
    for (uint32_t At = Index; States.Records[At].Parent != NoParent; At = States.Records[At].Parent)
        Path.push_back(States.Records[At].Move);
    std::reverse(Path.begin(), Path.end());
    return Path;
}

// How often the pulled box differs from the one pulled before.
int Changes(const std::vector<Pull>& Path)
{
    int Count = 0;
    for (size_t At = 0; At < Path.size(); ++At)
        Count += At == 0 || Path[At].BoxFrom != Path[At - 1].BoxTo;
    return Count;
}

int BoxesOffTargets(const Searcher& Work, const BoxSet& Boxes)
{
    int Off = 0;
    for (int Cell = 0; Cell < Work.Plan.Cells; ++Cell)
        Off += Has(Boxes, Cell) && !Work.IsTarget[Cell];
    return Off;
}

int DistanceSum(const Searcher& Work, const BoxSet& Boxes)
{
    int Sum = 0;
    for (int Cell = 0; Cell < Work.Plan.Cells; ++Cell)
        if (Has(Boxes, Cell)) {
            int Nearest = INT32_MAX / 4;
            for (const std::vector<int>& FromTarget : Work.Distance)
                Nearest = std::min(Nearest, FromTarget[Cell]);
            Sum += Nearest;
        }
    return Sum;
}

// One round of the breadth-first pull search from the given roots. Every state stored has
// the fewest pushes back to the roots, since each layer is stored only once the one before is
// whole. With OneBox a path pulls no other box than its first.
void SearchRound(Searcher& Work, Store& States, int64_t Budget, bool OneBox)
{
    for (uint32_t Index = 0; Index < States.Records.size(); ++Index) {
        if (static_cast<int64_t>(States.Records.size()) >= Budget)
            return;
        BoxSet Boxes = States.Boxes[Index];
        uint16_t Depth = States.Records[Index].Depth;
        Zone(Work.Plan, Boxes, States.Hero[Index], Work.Reached, Work.Seen, Work.Stamp);
        std::vector<int> Walkable = Work.Reached;
        for (int Hero : Walkable)
            for (int Direction = 0; Direction < 4; ++Direction) {
                int Box = Work.Plan.Next[Hero][Direction];
                int Behind = Work.Plan.Next[Hero][Direction ^ 1];
                if (Box == NoCell || !Has(Boxes, Box) || Behind == NoCell || Has(Boxes, Behind))
                    continue;
                if (OneBox && Depth > 0 && Box != States.Records[Index].Move.BoxTo)
                    continue;
                BoxSet Pulled = Boxes;
                Take(Pulled, Box);
                Put(Pulled, Hero);
                int Key = Zone(Work.Plan, Pulled, Behind, Work.Reached, Work.Seen, Work.Stamp);
                Record Entry{Index,
                             {static_cast<int16_t>(Box), static_cast<int16_t>(Hero),
                              static_cast<int16_t>(Behind)},
                             static_cast<uint16_t>(Depth + 1)};
                AddState(States, Pulled, Key, Entry);
            }
    }
}

// The state to start from: in the first round a deepest one, so that its pushes are fewest;
// in later rounds the one whose boxes stand farthest from the targets. Ties go to more boxes
// off their targets and more changes of box.
uint32_t PickState(const Searcher& Work, const Store& States, bool Deepest, Random& Rng)
{
    uint16_t MaxDepth = 0;
    for (const Record& Entry : States.Records)
        MaxDepth = std::max(MaxDepth, Entry.Depth);
    if (MaxDepth == 0)
        return NoParent;
    uint32_t Best = NoParent;
    std::array<int, 4> BestRank{};
    for (uint32_t Index = 0; Index < States.Records.size(); ++Index) {
        uint16_t Depth = States.Records[Index].Depth;
        if (Depth == 0 || (Deepest && Depth != MaxDepth))
            continue;
        std::array<int, 4> Rank{Deepest ? 0 : DistanceSum(Work, States.Boxes[Index]),
                                BoxesOffTargets(Work, States.Boxes[Index]), 0,
                                RandomBelow(Rng, 1 << 20)};
        if (Best != NoParent && Rank[0] < BestRank[0])
            continue;
        if (Best != NoParent && Rank[0] == BestRank[0] && Rank[1] < BestRank[1])
            continue;
        Rank[2] = Changes(PathTo(States, Index));
        if (Best == NoParent || Rank > BestRank) {
            Best = Index;
            BestRank = Rank;
        }
    }
    return Best;
}

// Whether the hero can pull any box from here: a round that starts where the hero is shut in
// gets nowhere.
bool CanPull(Searcher& Work, const BoxSet& Boxes, int Hero)
{
    Zone(Work.Plan, Boxes, Hero, Work.Reached, Work.Seen, Work.Stamp);
    for (int At : Work.Reached)
        for (int Direction = 0; Direction < 4; ++Direction) {
            int Box = Work.Plan.Next[At][Direction];
            int Behind = Work.Plan.Next[At][Direction ^ 1];
            if (Box != NoCell && Has(Boxes, Box) && Behind != NoCell && !Has(Boxes, Behind))
                return true;
        }
    return false;
}

// For a one-box round: a state whose box went at least half as far from the targets as the
// farthest could, taken at random so that the boxes spread through the room, with the hero
// free to pull on.
uint32_t PickSpread(Searcher& Work, const Store& States, Random& Rng)
{
    int RootSum = DistanceSum(Work, States.Boxes[0]);
    std::vector<int> Gains(States.Records.size(), 0);
    for (uint32_t Index = 0; Index < States.Records.size(); ++Index)
        if (States.Records[Index].Depth > 0)
            Gains[Index] = DistanceSum(Work, States.Boxes[Index]) - RootSum;
    int MaxGain = *std::max_element(Gains.begin(), Gains.end());
    std::vector<uint32_t> Far;
    for (uint32_t Index = 0; Index < States.Records.size(); ++Index)
        if (MaxGain > 0 && Gains[Index] * 2 >= MaxGain)
            Far.push_back(Index);
    while (!Far.empty()) {
        size_t Pick = static_cast<size_t>(RandomBelow(Rng, static_cast<int>(Far.size())));
        if (CanPull(Work, States.Boxes[Far[Pick]], States.Hero[Far[Pick]]))
            return Far[Pick];
        Far.erase(Far.begin() + Pick);
    }
    return NoParent;
}

void PlaceTargets(const Floorplan& Plan, Random& Rng, int Count, std::vector<bool>& IsTarget)
{
    IsTarget.assign(Plan.Cells, false);
    bool Clustered = RandomBelow(Rng, 3) != 0;
    std::vector<int> Chosen{RandomBelow(Rng, Plan.Cells)};
    IsTarget[Chosen[0]] = true;
    while (static_cast<int>(Chosen.size()) < Count) {
        std::vector<int> Options;
        if (Clustered)
            for (int Cell : Chosen)
                for (int Near : Plan.Next[Cell])
                    if (Near != NoCell && !IsTarget[Near])
                        Options.push_back(Near);
        if (Options.empty())
            for (int Cell = 0; Cell < Plan.Cells; ++Cell)
                if (!IsTarget[Cell])
                    Options.push_back(Cell);
        int Cell = Options[RandomBelow(Rng, static_cast<int>(Options.size()))];
        IsTarget[Cell] = true;
        Chosen.push_back(Cell);
    }
}

// Fewest pushes that bring a lone box from each square to the target, other boxes aside.
std::vector<int> PushDistance(const Floorplan& Plan, int Target)
{
    std::vector<int> Distance(Plan.Cells, INT32_MAX / 4);
    std::vector<int> Queue{Target};
    Distance[Target] = 0;
    for (size_t Next = 0; Next < Queue.size(); ++Next)
        for (int Direction = 0; Direction < 4; ++Direction) {
            int From = Plan.Next[Queue[Next]][Direction];
            int Hero = From == NoCell ? NoCell : Plan.Next[From][Direction];
            if (Hero == NoCell || Distance[From] <= Distance[Queue[Next]] + 1)
                continue;
            Distance[From] = Distance[Queue[Next]] + 1;
            Queue.push_back(From);
        }
    return Distance;
}

char WalkLetter(int Direction) { return Ways[Direction].Walk; }

// The pushes that undo Pulls, last pull first, with the steps between them, for a hero who
// starts at Hero.
std::string PushesUndoing(const Floorplan& Plan, BoxSet Boxes, const std::vector<Pull>& Pulls,
                          int Hero)
{
    std::vector<int> Reached, Seen(Plan.Cells, 0);
    std::vector<int8_t> ArrivedBy(Plan.Cells, 0);
    int Stamp = 0;
    std::string Moves;
    for (auto Undo = Pulls.rbegin(); Undo != Pulls.rend(); ++Undo) {
        Zone(Plan, Boxes, Hero, Reached, Seen, Stamp, &ArrivedBy);
        std::string Path;
        for (int Cell = Undo->HeroTo; Cell != Hero;
             Cell = Plan.Next[Cell][ArrivedBy[Cell] ^ 1])
            Path += WalkLetter(ArrivedBy[Cell]);
        Moves.append(Path.rbegin(), Path.rend());
        int Direction = 0;
        while (Plan.Next[Undo->BoxTo][Direction] != Undo->BoxFrom)
            ++Direction;
        Moves += Ways[Direction].Push;
        Take(Boxes, Undo->BoxTo);
        Put(Boxes, Undo->BoxFrom);
        Hero = Undo->BoxTo;
    }
    return Moves;
}

} // namespace

bool PullLevel(const LevelGrid& Room, Random& Rng, int Boxes, int64_t StateBudget, int Stages,
               PulledLevel& Level)
{
    Floorplan Plan = MakeFloorplan(Room);
    if (Plan.Cells > MaxCells || Plan.Cells < Boxes * 2 + 2)
        return false;
    // A room that brings its own targets (a goal room) has its boxes pulled out one a round.
    std::vector<bool> IsTarget(Plan.Cells, false);
    for (int Cell = 0; Cell < Plan.Cells; ++Cell)
        IsTarget[Cell] = Room[Plan.GridIndex[Cell]] == GameTile::Target;
    bool OneBox = std::find(IsTarget.begin(), IsTarget.end(), true) != IsTarget.end();
    if (!OneBox)
        PlaceTargets(Plan, Rng, Boxes, IsTarget);
    std::vector<std::vector<int>> Distance;
    for (int Cell = 0; Cell < Plan.Cells; ++Cell)
        if (IsTarget[Cell])
            Distance.push_back(PushDistance(Plan, Cell));
    Searcher Work{Plan, IsTarget, Distance, {}, std::vector<int>(Plan.Cells, 0), 0};

    // The solved board, with the hero in each of the zones its boxes leave.
    BoxSet Start{};
    for (int Cell = 0; Cell < Plan.Cells; ++Cell)
        if (IsTarget[Cell])
            Put(Start, Cell);
    Store States;
    std::vector<bool> Zoned(Plan.Cells, false);
    for (int Cell = 0; Cell < Plan.Cells; ++Cell) {
        if (IsTarget[Cell] || Zoned[Cell])
            continue;
        int Key = Zone(Plan, Start, Cell, Work.Reached, Work.Seen, Work.Stamp);
        for (int Reached : Work.Reached)
            Zoned[Reached] = true;
        AddState(States, Start, Key, {NoParent, {0, 0, static_cast<int16_t>(Cell)}, 0});
    }

    std::vector<Pull> Pulls;
    Level.States = 0;
    int Rounds = 0;
    for (; Rounds < Stages; ++Rounds) {
        SearchRound(Work, States, StateBudget, OneBox);
        Level.States += static_cast<int64_t>(States.Records.size());
        uint32_t Picked = OneBox ? PickSpread(Work, States, Rng)
                                 : PickState(Work, States, Rounds == 0, Rng);
        // A later round that takes the boxes no farther from the targets only adds pushes.
        if (Picked == NoParent ||
            (Rounds > 0 && DistanceSum(Work, States.Boxes[Picked]) <= DistanceSum(Work, States.Boxes[0])))
            break;
        std::vector<Pull> Path = PathTo(States, Picked);
        Pulls.insert(Pulls.end(), Path.begin(), Path.end());
        BoxSet Boxes = States.Boxes[Picked];
        int Hero = Path.back().HeroTo;
        States = Store();
        int Key = Zone(Plan, Boxes, Hero, Work.Reached, Work.Seen, Work.Stamp);
        AddState(States, Boxes, Key, {NoParent, {0, 0, static_cast<int16_t>(Hero)}, 0});
    }
    if (Pulls.empty())
        return false;

    BoxSet Final = States.Boxes[0];
    Level.Grid = Room;
    for (int Cell = 0; Cell < Plan.Cells; ++Cell) {
        bool Box = Has(Final, Cell);
        Level.Grid[Plan.GridIndex[Cell]] = IsTarget[Cell] ? (Box ? GameTile::Goal : GameTile::Target)
                                                          : (Box ? GameTile::Box : GameTile::Floor);
    }
    // A level file cannot put the hero on a target: the hero starts on the nearest square of
    // the zone that is none.
    Zone(Plan, Final, Pulls.back().HeroTo, Work.Reached, Work.Seen, Work.Stamp);
    auto Free = std::find_if(Work.Reached.begin(), Work.Reached.end(),
                             [&](int Cell) { return !IsTarget[Cell]; });
    if (Free == Work.Reached.end())
        return false;
    int HeroCell = Plan.GridIndex[*Free];
    Level.HeroColumn = HeroCell / GridRows;
    Level.HeroRow = HeroCell % GridRows;
    Level.Solution = PushesUndoing(Plan, Final, Pulls, *Free);
    Level.FewestPushes = Rounds == 1 && !OneBox;
    return true;
}
