#include "SearchPass.h"
#include "BoxRoute.h"
#include "Corral.h"

#include <algorithm>
#include <functional>

namespace {

// Bits of a state's key for the number of its hero's cell: room for every cell and one more.
constexpr int HeroBits = 9;
constexpr uint32_t NoParent = UINT32_MAX;
constexpr int MostPushes = UINT16_MAX;
// Positions expanded between looks at the clock.
constexpr int ClockInterval = 128;
// Open-list entries a state may have on average before the list counts as full: a state
// re-opened with fewer pushes adds an entry.
constexpr int64_t OpenEntriesPerState = 2;

constexpr int IndexBits = 32;
// What an empty room target adds to the guided search's figure: more than bringing the next
// box in from afar takes, so that a box home always counts as progress.
constexpr int RoomTargetWeight = 40;
// The share of the bound in that figure: without it the boxes left behind crowd the way.
constexpr int BoundShare = 4;

void PushOpen(OpenList& Open, int Priority, int Bound, uint32_t Moves, uint32_t Index)
{
    if (Open.Buckets.size() <= size_t(Priority))
        Open.Buckets.resize(Priority + 1);
    std::vector<std::vector<uint64_t>>& Bucket = Open.Buckets[Priority];
    if (Bucket.size() <= size_t(Bound))
        Bucket.resize(Bound + 1);
    Bucket[Bound].push_back(uint64_t(Moves) << IndexBits | Index);
    std::push_heap(Bucket[Bound].begin(), Bucket[Bound].end(), std::greater<uint64_t>());
    Open.Lowest = std::min(Open.Lowest, size_t(Priority));
    ++Open.Size;
}

bool PopOpen(OpenList& Open, int& Priority, uint32_t& Index)
{
    for (; Open.Lowest < Open.Buckets.size(); ++Open.Lowest)
        for (std::vector<uint64_t>& Entries : Open.Buckets[Open.Lowest])
            if (!Entries.empty()) {
                Priority = static_cast<int>(Open.Lowest);
                std::pop_heap(Entries.begin(), Entries.end(), std::greater<uint64_t>());
                Index = static_cast<uint32_t>(Entries.back());
                Entries.pop_back();
                --Open.Size;
                return true;
            }
    return false;
}

void FlipBit(uint64_t* Key, int Bit)
{
    Key[Bit / WordBits] ^= uint64_t(1) << (Bit % WordBits);
}

void PutHeroNumber(const SolverBoard& Board, uint64_t* Key, int HeroNumber)
{
    int Offset = static_cast<int>(Board.Cells.size());
    for (int Bit = 0; Bit < HeroBits; ++Bit) {
        uint64_t Mask = uint64_t(1) << ((Offset + Bit) % WordBits);
        uint64_t& Word = Key[(Offset + Bit) / WordBits];
        Word = (HeroNumber >> Bit) & 1 ? Word | Mask : Word & ~Mask;
    }
}

int KeyWords(const SolverBoard& Board)
{
    return (static_cast<int>(Board.Cells.size()) + HeroBits + WordBits - 1) / WordBits;
}

void PlaceBoxes(std::vector<uint8_t>& Boxes, std::vector<int>& BoxCells,
                const std::vector<int>& Cells)
{
    for (int Cell : BoxCells)
        Boxes[Cell] = 0;
    BoxCells = Cells;
    for (int Cell : BoxCells)
        Boxes[Cell] = 1;
}

} // namespace

SearchPass::SearchPass(const SolverBoard& Board, const SolveOptions& Options,
                       SharedSearch& Shared, SolverClock::time_point Started)
    : Board(Board), Options(Options), Shared(Shared), Started(Started)
{
    for (int Cell : Board.Cells)
        OpenCells.Set(Cell);
}

// Leaves Distance and ArrivedBy for each cell reached; returns the smallest cell number
// reached, the number after the last when the hero reaches no open cell.
int Walker::Walk(const SolverBoard& Board, const std::vector<uint8_t>& Boxes, int Start)
{
    if (++Stamp == 0) {
        std::fill(Seen.begin(), Seen.end(), 0);
        Stamp = 1;
    }
    // Plain pointers and a queue of fixed size: this walk is the search's inner loop.
    const uint8_t* Open = Board.Open.data();
    const uint8_t* Box = Boxes.data();
    const int* Number = Board.Number.data();
    uint32_t* Visited = Seen.data();
    int* Steps = Distance.data();
    int8_t* Way = ArrivedBy.data();
    Queue.resize(PaddedCells);
    int* Pending = Queue.data();
    int Last = 0;
    Pending[Last++] = Start;
    Visited[Start] = Stamp;
    Steps[Start] = 0;
    int Smallest = static_cast<int>(Board.Cells.size());
    for (int Next = 0; Next < Last; ++Next) {
        int Cell = Pending[Next];
        if (Number[Cell] != NoCell && Number[Cell] < Smallest)
            Smallest = Number[Cell];
        for (int Turn = 0; Turn < 4; ++Turn) {
            int Ahead = Cell + Directions[Turn].Step;
            if (!Open[Ahead] || Box[Ahead] || Visited[Ahead] == Stamp)
                continue;
            Visited[Ahead] = Stamp;
            Steps[Ahead] = Steps[Cell] + 1;
            Way[Ahead] = static_cast<int8_t>(Turn);
            Pending[Last++] = Ahead;
        }
    }
    return Smallest;
}

// The steps from the walk's start to Cell, which it reached.
std::string Walker::PathTo(int Start, int Cell) const
{
    std::string Path;
    for (; Cell != Start; Cell -= Directions[ArrivedBy[Cell]].Step)
        Path += Directions[ArrivedBy[Cell]].Walk;
    return std::string(Path.rbegin(), Path.rend());
}


void SearchPass::LoadBoxes(const uint64_t* Key)
{
    for (int Cell : BoxCells)
        Boxes[Cell] = 0;
    BoxCells.clear();
    int CellCount = static_cast<int>(Board.Cells.size());
    for (int Word = 0; Word < Store.Words; ++Word)
        for (uint64_t Bits = Key[Word]; Bits != 0; Bits &= Bits - 1) {
            int Number = Word * WordBits + __builtin_ctzll(Bits);
            if (Number >= CellCount)
                break;
            Boxes[Board.Cells[Number]] = 1;
            BoxCells.push_back(Board.Cells[Number]);
        }
}

// Boxes that can no longer move, off targets, beyond the spare ones: the position is dead.
bool SearchPass::IsDeadAfterPush(int Cell)
{
    if (!IsFrozen(Board, Boxes, Cell, Marks, Frozen))
        return false;
    int OffTarget = 0;
    for (int Held : Frozen)
        OffTarget += !Board.Target[Held];
    return OffTarget > Board.Spare;
}

// Whether the free cells beside Cell stay joined round it when Cell is blocked: all those
// that share a side with it lie in one run of free cells round its eight neighbours.
bool SearchPass::StaysJoinedRound(int Cell) const
{
    const int Ring[8] = {-1, PaddedRows - 1, PaddedRows, PaddedRows + 1,
                         1, 1 - PaddedRows, -PaddedRows, -PaddedRows - 1};
    int Blocked = -1;
    for (int At = 0; At < 8 && Blocked < 0; ++At)
        if (!IsFree(Cell + Ring[At]))
            Blocked = At;
    if (Blocked < 0)
        return true;
    int Runs = 0;
    bool InRun = false, Beside = false;
    for (int Step = 1; Step <= 8; ++Step) {
        int At = (Blocked + Step) % 8;
        if (IsFree(Cell + Ring[At])) {
            Beside = (InRun && Beside) || At % 2 == 0;
            InRun = true;
        } else {
            Runs += InRun && Beside;
            InRun = false;
        }
    }
    return Runs <= 1;
}

// The smallest cell number the hero reaches after the push of the box from HeroCell onto
// To. When blocking To splits none of the parent's walk, that walk holds but for the two
// cells, and only cells that the box's old cell opens up need a walk of their own.
int SearchPass::HeroNumberAfterPush(int HeroCell, int To)
{
    bool Kept = ParentSmallest < static_cast<int>(Board.Cells.size()) &&
                Board.Cells[ParentSmallest] != To &&
                (!ParentWalk.Reached(To) || StaysJoinedRound(To));
    if (!Kept)
        return SmallestReached(Board, Free, HeroCell);
    int Smallest = std::min(ParentSmallest, Board.Number[HeroCell]);
    Free.Clear(HeroCell);
    for (int Way = 0; Way < 4; ++Way) {
        int Beside = HeroCell + Directions[Way].Step;
        if (IsFree(Beside) && !ParentWalk.Reached(Beside))
            Smallest = std::min(Smallest, SmallestReached(Board, Free, Beside));
    }
    Free.Set(HeroCell);
    return Smallest;
}

// The bound after a push of Box onto To, the board showing it: one less than the parent's
// when the push brings the box one nearer its target in the parent's matching, since a push
// lowers no distance by more than one.
int SearchPass::BoundAfterPush(int Column, int Box, int To, int ParentBound)
{
    if (IsDeadAfterPush(To))
        return NoBound;
    int Target = TargetOfBox[Box];
    if (Target >= 0 && PushDistance(Board, Target, To, Box) + 1 ==
                           PushDistance(Board, Target, Box, ParentHero))
        return ParentBound - 1;
    return LowerBoundAfterPush(Board, BoxCells, Box, Column, ParentMatch, BoundWork);
}

// Stores the position on the board now, reached from Parent by Move. False when the store
// is full.
bool SearchPass::AddPosition(const uint64_t* ParentKey, uint32_t Parent, const StateRecord& From,
                             const BoxMove& Move, int Bound)
{
    uint64_t Key[MostKeyWords];
    std::copy(ParentKey, ParentKey + Store.Words, Key);
    FlipBit(Key, Board.Number[Move.From]);
    FlipBit(Key, Board.Number[Move.To]);
    PutHeroNumber(Board, Key, Move.Pushes == 1 ? HeroNumberAfterPush(Move.From, Move.To)
                                               : SmallestReached(Board, Free, Move.Hero));
    StateRecord Record{Parent,
                       From.Moves + uint32_t(ParentWalk.Distance[Move.From - Directions[Move.Way].Step]) +
                           uint32_t(Move.Pushes),
                       uint16_t(From.Pushes + Move.Pushes),
                       uint16_t(Bound),
                       int16_t(Move.Hero),
                       int8_t(Move.Way),
                       0};
    bool Added = false;
    uint32_t Index = FindOrAdd(Store, Key, Added);
    if (Index == NoState)
        return false;
    StateRecord& Held = RecordOf(Store, Index);
    bool Shorter = !Added && !Held.Closed && Record.Pushes < Held.Pushes;
    if (Added || Shorter ||
        (!Held.Closed && Record.Pushes == Held.Pushes && Record.Moves < Held.Moves))
        Held = Record;
    if (Added || Shorter) {
        PushOpen(Open, Record.Pushes + Weight * Bound, Bound, Record.Moves, Index);
        Depth = std::max(Depth, int(Record.Pushes));
        if (Bound == 0 && Weight > 1 && Found == NoState)
            Found = Index;
    }
    return true;
}

// Whether a box on Cell can only go on along Step: walls on both sides across it.
bool SearchPass::IsTunnel(int Cell, int Step) const
{
    int Across = Step == 1 || Step == -1 ? PaddedRows : 1;
    return !Board.Open[Cell + Across] && !Board.Open[Cell - Across];
}

// The guided search's plan for the push that Move holds: a box entering the goal room goes
// on to the room's next target, a box pushed into a corridor goes on to its end; pushes that
// the plan rules out give false.
bool SearchPass::Planned(BoxMove& Move)
{
    int Step = Directions[Move.Way].Step;
    if (Room) {
        if (Room->Inside[Move.From])
            return false;
        if (Room->Inside[Move.To]) {
            size_t Next = 0;
            while (Next < Room->Order.size() && Boxes[Room->Order[Next]])
                ++Next;
            if (Next == Room->Order.size() || Move.To != Room->Entrance[Next] ||
                RoomBoxes != static_cast<int>(Next))
                return false;
            Move.Pushes += Room->Pushes[Next];
            Move.To = Room->Order[Next];
            Move.Hero = Room->HeroAfter[Next];
            return true;
        }
    }
    // A box in a corridor, off target, with corridor ahead, walls on both sides of both cells:
    // with no spare box it must go on along the corridor some time (going back would undo
    // the push), and the hero's ways are the same whichever of the two cells it blocks, so
    // pushing it on at once loses no push.
    if (!Tunnels || Board.Spare != 0)
        return true;
    while (IsTunnel(Move.To, Step) && !Board.Target[Move.To]) {
        int Ahead = Move.To + Step;
        if (!Board.Open[Ahead] || Boxes[Ahead] || !IsTunnel(Ahead, Step) || !Board.Good[Ahead] ||
            (Room && Room->Inside[Ahead]))
            break;
        Move.Hero = Move.To;
        Move.To = Ahead;
        ++Move.Pushes;
    }
    return true;
}

// Every push open to the hero of the position. False when the store is full.
bool SearchPass::Expand(uint32_t Index)
{
    uint64_t ParentKey[MostKeyWords];
    std::copy(KeyOf(Store, Index), KeyOf(Store, Index) + Store.Words, ParentKey);
    StateRecord Parent = RecordOf(Store, Index);
    LoadBoxes(ParentKey);
    Free = OpenCells;
    RoomBoxes = 0;
    for (int Box : BoxCells) {
        Free.Clear(Box);
        RoomBoxes += Room && Room->Inside[Box];
    }
    ParentHero = Parent.Parent == NoParent ? Board.Start : Parent.HeroCell;
    ParentSmallest = ParentWalk.Walk(Board, Boxes, ParentHero);
    std::vector<int> Pushable = BoxCells;
    int ParentBound = LowerBound(Board, BoxCells, ParentHero, ParentMatch);
    if (!FillFirst)
        ParentBound = Parent.Bound;
    for (size_t Column = 0; Column < Pushable.size(); ++Column) {
        int Row = Column + 1 < ParentMatch.RowOfColumn.size()
                      ? ParentMatch.RowOfColumn[Column + 1] - 1 : -1;
        TargetOfBox[Pushable[Column]] = Row < ParentMatch.Targets ? Row : -1;
    }
    bool Restricted = false;
    if (Corrals) {
        for (int Cell : Board.Cells)
            Reached[Cell] = ParentWalk.Reached(Cell);
        bool Dead = false;
        Restricted = CorralPushes(Board, Boxes, BoxCells, Reached, Room ? &Room->Inside : nullptr,
                                  ParentHero, Memory, Allowed, Dead);
        if (Dead)
            return true;
    }
    for (size_t Column = 0; Column < Pushable.size(); ++Column)
        for (int Way = 0; Way < 4; ++Way) {
            if (Restricted && !(Allowed[Column] >> Way & 1))
                continue;
            int Box = Pushable[Column];
            int Step = Directions[Way].Step, To = Box + Step;
            if (!ParentWalk.Reached(Box - Step) || !Board.Open[To] || Boxes[To] ||
                (Board.Spare == 0 && !Board.Good[To]))
                continue;
            BoxMove Move{Box, To, Box, Way, 1};
            if (!Planned(Move))
                continue;
            Boxes[Box] = 0;
            Boxes[Move.To] = 1;
            BoxCells[Column] = Move.To;
            Free.Set(Box);
            Free.Clear(Move.To);
            int Bound = NoBound;
            if (Move.Pushes == 1)
                Bound = BoundAfterPush(static_cast<int>(Column), Box, To, ParentBound);
            else if (!IsDeadAfterPush(Move.To))
                Bound = LowerBound(Board, BoxCells, Move.Hero, BoundWork);
            if (Bound != NoBound && Learn && IsDeadGroup(Board, Boxes, Move.To, Move.Hero, Memory))
                Bound = NoBound;
            if (Bound != NoBound && FillFirst)
                Bound = Guide(Bound, RoomBoxes + Room->Inside[Move.To], Move.Hero);
            // Pushes past what a record holds count as dead: no real level gets near.
            bool Room = Bound == NoBound || Parent.Pushes + Move.Pushes + Bound > MostPushes ||
                        AddPosition(ParentKey, Index, Parent, Move, Bound);
            Boxes[Move.To] = 0;
            Boxes[Box] = 1;
            BoxCells[Column] = Box;
            Free.Set(Move.To);
            Free.Clear(Box);
            if (!Room)
                return false;
        }
    return true;
}

// The guided search's figure for a position whose bound is Bound, with Home boxes in the room:
// each empty room target weighs RoomTargetWeight, and the next one the fewest pushes that
// bring a box from outside onto it, other boxes aside; a share of the bound keeps the other
// boxes on their way. Once the room is full, the bound. 0 only when solved.
int SearchPass::Guide(int Bound, int Home, int Hero) const
{
    int Left = static_cast<int>(Room->Order.size()) - Home;
    if (Left == 0)
        return Bound;
    int Nearest = NoWay;
    for (int Box : BoxCells)
        if (!Room->Inside[Box])
            Nearest = std::min<int>(Nearest, PushDistance(Board, OrderTarget[Home], Box, Hero));
    if (Nearest == NoWay)
        return NoBound;
    return RoomTargetWeight * Left + Nearest + Bound / BoundShare;
}

// Looks at the clock: false when time is up or the other search has settled the answer;
// shows progress now and then.
bool SearchPass::OnTime()
{
    double Now = std::chrono::duration<double>(SolverClock::now() - Started).count();
    if (Options.Progress && Now >= NextProgress) {
        NextProgress = Now + ProgressInterval;
        std::lock_guard<std::mutex> Hold(Shared.ProgressLock);
        Options.Progress({Store.Count, Depth, Now, Weight == 1});
    }
    if (Slow && Now >= SlowAfter) {
        std::function<void()> Start = std::move(Slow);
        Slow = nullptr;
        Start();
    }
    MayOvertake = Options.MaxSeconds > 0 && Now >= OvertakeAfter;
    if (Shared.Stop)
        return false;
    if (Shared.GuidedPushes > 0 && SolvedDeadline > 0 && Now >= SolvedDeadline)
        return false;
    return Deadline <= 0 || Now < Deadline;
}

PassEnd SearchPass::Run(int64_t StateLimit)
{
    StartStore(Store, KeyWords(Board), StateLimit);
    PlaceBoxes(Boxes, BoxCells, Board.StartBoxes);
    int Bound = LowerBound(Board, BoxCells, Board.Start, BoundWork);
    if (Bound == NoBound)
        return PassEnd::Exhausted;
    if (Bound > MostPushes)
        return PassEnd::OutOfStates;
    FillFirst = FillFirst && Room;
    if (FillFirst) {
        OrderTarget.clear();
        for (int Cell : Room->Order)
            OrderTarget.push_back(static_cast<int>(
                std::find(Board.TargetCells.begin(), Board.TargetCells.end(), Cell) -
                Board.TargetCells.begin()));
        Bound = Guide(Bound, 0, Board.Start);
        if (Bound == NoBound)
            return PassEnd::OutOfStates;
    }
    uint64_t Key[MostKeyWords] = {};
    for (int Cell : BoxCells)
        FlipBit(Key, Board.Number[Cell]);
    PutHeroNumber(Board, Key, ParentWalk.Walk(Board, Boxes, Board.Start));
    bool Added = false;
    uint32_t Start = FindOrAdd(Store, Key, Added);
    if (Start == NoState)
        return PassEnd::OutOfStates;
    RecordOf(Store, Start) = {NoParent, 0, 0, uint16_t(Bound), int16_t(NoCell), 0, 0};
    PushOpen(Open, Weight * Bound, Bound, 0, Start);
    if (Bound == 0)
        Found = Start;
    int64_t MostOpen = OpenEntriesPerState * StateLimit;
    int Priority = 0;
    uint32_t Index = 0;
    for (int64_t Expanded = 0; Found == NoState && PopOpen(Open, Priority, Index); ++Expanded) {
        StateRecord& Record = RecordOf(Store, Index);
        if (Record.Closed || Record.Pushes + Weight * Record.Bound != Priority)
            continue;
        // The guided search's positions cost more: it looks at the other search each time.
        if (Shared.Stop)
            return PassEnd::OutOfTime;
        if (Record.Bound == 0) {
            Found = Index;
            break;
        }
        Record.Closed = 1;
        if (Weight == 1) {
            Depth = Floor = Priority;
            // The guided search's solution ends a long proof once no shorter one can be left.
            // Not under a state limit alone, nor in the first second, so that the states
            // counted do not hang on how fast the other thread went.
            int Other = Shared.GuidedPushes;
            if (MayOvertake && Other > 0 && FewestPossible(Board, Priority) >= Other)
                return PassEnd::Overtaken;
        }
        if (!Expand(Index) || Open.Size > MostOpen)
            return PassEnd::OutOfStates;
        if (Expanded % ClockInterval == 0 && !OnTime())
            return PassEnd::OutOfTime;
    }
    if (Found == NoState)
        return PassEnd::Exhausted;
    if (Weight > 1)
        Shared.GuidedPushes = FoundPushes();
    return PassEnd::Found;
}

// The moves of the solution that ends at Found, walked over the board of the start.
std::string SearchPass::Solution()
{
    std::vector<uint32_t> Chain;
    for (uint32_t At = Found; RecordOf(Store, At).Parent != NoParent; At = RecordOf(Store, At).Parent)
        Chain.push_back(At);
    std::reverse(Chain.begin(), Chain.end());
    PlaceBoxes(Boxes, BoxCells, Board.StartBoxes);
    std::string Moves;
    int Hero = Board.Start;
    for (uint32_t At : Chain) {
        const StateRecord& Record = RecordOf(Store, At);
        const Direction& Way = Directions[Record.Direction];
        // The box that moved: the cells whose bits differ between the two keys.
        int Moved[2] = {NoCell, NoCell}, Count = 0;
        const uint64_t* Key = KeyOf(Store, At);
        const uint64_t* ParentKey = KeyOf(Store, Record.Parent);
        for (int Number = 0; Number < static_cast<int>(Board.Cells.size()) && Count < 2; ++Number)
            if ((Key[Number / WordBits] ^ ParentKey[Number / WordBits]) >> (Number % WordBits) & 1)
                Moved[Count++] = Board.Cells[Number];
        int From = Boxes[Moved[0]] ? Moved[0] : Moved[1], To = From == Moved[0] ? Moved[1] : Moved[0];
        if (Record.Pushes == RecordOf(Store, Record.Parent).Pushes + 1) {
            ParentWalk.Walk(Board, Boxes, Hero);
            Moves += ParentWalk.PathTo(Hero, From - Way.Step);
            Moves += Way.Push;
        } else {
            Moves += BoxRoute(Board, Boxes, Hero, From, To, Record.HeroCell);
        }
        Boxes[From] = 0;
        Boxes[To] = 1;
        Hero = Record.HeroCell;
    }
    return Moves;
}
