/*
 * Decides whether a level can be solved by a breadth-first search over pushes, so the first
 * solutions found use the fewest pushes. MakeLayout turns the grid into numbered open cells,
 * targets, and the cells from which a box can still reach a target. Each state is a bit key of box
 * cells plus the smallest cell number the hero can reach, stored once in a StateStore found
 * through an open-addressing table. SolveLevel expands the states one layer per push and prunes
 * dead ones with IsDead; SolutionTo rebuilds the moves through the parents, and Scratch is the one
 * board they all load and change.
 */
#include "Solver.h"
#include "Board.h"
#include "GameState.h"
#include "SolverBoard.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// Bits of a state's key for the number of its hero's cell: room for every cell and one more.
constexpr int HeroBits = 9;
constexpr int WordBits = 64;
// Marks the start state, which has no parent.
constexpr uint32_t NoParent = UINT32_MAX;
// The table's first size. It is a power of two, as SlotFor's mask needs, and MakeRoom only doubles
// it, so it stays one.
constexpr size_t FirstSlotCount = size_t(1) << 16;
constexpr uint64_t HashSeed = 0x9E3779B97F4A7C15ull;
constexpr uint64_t HashFactor = 0xFF51AFD7ED558CCDull;
constexpr int HashShift = 29;


// What stays the same while solving. Open cells are those of the hero's area; a box outside
// it can never be reached, so it counts as wall.
struct Layout {
    std::vector<bool> Open;
    std::vector<bool> Target;
    // A box here can still be pushed onto some target, other boxes aside.
    std::vector<bool> Good;
    // Each open cell's bit in a key, NoCell elsewhere; Cells maps a bit number back to its cell.
    std::vector<int> Number;
    std::vector<int> Cells;
    int Start = 0;
    int TargetCount = 0;
    int BoxCount = 0;
    // The key's length in words: 150 open cells need 150 box bits and 9 hero bits, 159 bits, so
    // (159 + 63) / 64 = 3 words.
    int Words = 0;
    // A target outside the hero's area with no box on it can never be filled, so SolveLevel gives
    // up at once.
    bool TargetOutOfReach = false;
};

// The working board of the state in hand, and the walk over it.
struct Scratch {
    // Boxes is indexed by cell and BoxCells lists the same boxes; every change updates both.
    std::vector<uint8_t> Boxes;
    std::vector<int> BoxCells;
    // Seen holds the Stamp of the walk that last reached each cell, so a new walk needs no
    // clearing.
    std::vector<uint32_t> Seen;
    uint32_t Stamp = 0;
    std::vector<int> Distance;
    // The direction index of the step that first reached each cell; SolutionTo follows it backward
    // to rebuild a path.
    std::vector<int8_t> ArrivedBy;
    std::vector<int> Queue;
};

struct StateRecord {
    // Parent is the index of the state one push earlier; Moves counts steps and pushes from the
    // start.
    uint32_t Parent;
    uint32_t Moves;
    // The cell the pushed box left, where the hero now stands, and the push's direction.
    int16_t BoxFrom;
    int8_t Direction;
};

// Keys of Words words each, in the order stored, found through an open-addressing table.
struct StateStore {
    int Words = 0;
    std::vector<uint64_t> Keys;
    // Records[i] goes with the Words words of Keys from i * Words. Slots hold an index plus one,
    // so 0 marks an empty slot.
    std::vector<StateRecord> Records;
    std::vector<uint32_t> Slots;
};

struct Push {
    int BoxFrom;
    int Direction;
    // The hero's steps to the cell behind the box, before the push.
    int Distance;
};

// Starts from the targets and pulls boxes back from them, so Good ends as every open cell from
// which some run of pushes, on an otherwise empty board, brings a box to a target.
void MarkGoodCells(Layout& Level)
{
    Level.Good.assign(PaddedCells, false);
    std::vector<int> Queue;
    for (int Cell : Level.Cells)
        if (Level.Target[Cell]) {
            Level.Good[Cell] = true;
            Queue.push_back(Cell);
        }
    // Pulling a box back from a target: it came from From, pushed by a hero behind From.
    for (size_t Next = 0; Next < Queue.size(); ++Next)
        for (const Direction& Way : Directions) {
            int From = Queue[Next] - Way.Step;
            // The box's old cell and the hero's cell behind it must both be open; the !Good test
            // queues each cell once.
            if (Level.Open[From] && Level.Open[From - Way.Step] && !Level.Good[From]) {
                Level.Good[From] = true;
                Queue.push_back(From);
            }
        }
}

// Only cells of the hero's area become open and numbered, in the order of the column-then-row
// scan. As it goes, it fills Work's boxes, which the caller uses as the start position.
Layout MakeLayout(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow, Scratch& Work)
{
    Layout Level;
    Level.Open.assign(PaddedCells, false);
    Level.Target.assign(PaddedCells, false);
    Level.Number.assign(PaddedCells, NoCell);
    Level.Start = PaddedCell(HeroColumn, HeroRow);
    Work.Boxes.assign(PaddedCells, 0);
    std::vector<bool> Area = HeroArea(Grid, HeroColumn, HeroRow);
    for (int Column = 0; Column < GridColumns; ++Column)
        for (int Row = 0; Row < GridRows; ++Row) {
            int32_t Code = Grid[CellIndex(Column, Row)];
            bool IsTarget = Code == GameTile::Target || Code == GameTile::Goal;
            bool IsBox = Code == GameTile::Box || Code == GameTile::Goal;
            if (!Area[CellIndex(Column, Row)]) {
                // Outside the area, a target without a box is out of reach; a box already on a
                // target there fills it and counts for nothing.
                Level.TargetOutOfReach = Level.TargetOutOfReach || (IsTarget && !IsBox);
                continue;
            }
            int Cell = PaddedCell(Column, Row);
            Level.Open[Cell] = true;
            Level.Target[Cell] = IsTarget;
            Level.Number[Cell] = static_cast<int>(Level.Cells.size());
            Level.Cells.push_back(Cell);
            Level.TargetCount += IsTarget;
            if (IsBox) {
                Work.Boxes[Cell] = 1;
                Work.BoxCells.push_back(Cell);
            }
        }
    Level.BoxCount = static_cast<int>(Work.BoxCells.size());
    Level.Words = (static_cast<int>(Level.Cells.size()) + HeroBits + WordBits - 1) / WordBits;
    MarkGoodCells(Level);
    Work.Seen.assign(PaddedCells, 0);
    Work.Distance.assign(PaddedCells, 0);
    Work.ArrivedBy.assign(PaddedCells, 0);
    return Level;
}

// Walks from Start over open cells without boxes, leaving Distance and ArrivedBy for each
// cell whose Seen is the new Stamp. Returns the smallest cell number reached, the number
// after the last when no open cell is.
int Walk(const Layout& Level, Scratch& Work, int Start)
{
    // If Stamp wraps around to 0, old stamps could match again, so Seen is cleared and counting
    // restarts at 1.
    if (++Work.Stamp == 0) {
        std::fill(Work.Seen.begin(), Work.Seen.end(), 0);
        Work.Stamp = 1;
    }
    Work.Queue.assign(1, Start);
    Work.Seen[Start] = Work.Stamp;
    Work.Distance[Start] = 0;
    int Smallest = static_cast<int>(Level.Cells.size());
    for (size_t Next = 0; Next < Work.Queue.size(); ++Next) {
        int Cell = Work.Queue[Next];
        // The smallest number reached is the hero's key, so two states that differ only in where
        // the hero stands within one region share a key.
        if (Level.Number[Cell] != NoCell)
            Smallest = std::min(Smallest, Level.Number[Cell]);
        // Breadth-first, so Distance is the fewest steps to each cell.
        for (int Way = 0; Way < 4; ++Way) {
            int Ahead = Cell + Directions[Way].Step;
            if (!Level.Open[Ahead] || Work.Boxes[Ahead] || Work.Seen[Ahead] == Work.Stamp)
                continue;
            Work.Seen[Ahead] = Work.Stamp;
            Work.Distance[Ahead] = Work.Distance[Cell] + 1;
            Work.ArrivedBy[Ahead] = static_cast<int8_t>(Way);
            Work.Queue.push_back(Ahead);
        }
    }
    return Smallest;
}

bool IsBlocked(const Layout& Level, const Scratch& Work, int Cell)
{
    return !Level.Open[Cell] || Work.Boxes[Cell];
}

// A box in a square of four blocked cells can never move again: each of its pushes needs a
// free cell on one side or the other.
bool IsFrozen(const Layout& Level, const Scratch& Work, int Cell)
{
    // Across moves by PaddedRows and Along by one cell; together they try each of the four
    // two-by-two squares that hold Cell.
    for (int Across : {-PaddedRows, PaddedRows})
        for (int Along : {-1, 1})
            if (IsBlocked(Level, Work, Cell + Across) && IsBlocked(Level, Work, Cell + Along) &&
                IsBlocked(Level, Work, Cell + Across + Along))
                return true;
    return false;
}

// Too few boxes left that may still end on a target. With more boxes than targets a box may
// stay stuck for good, so stuck boxes are counted rather than forbidden.
bool IsDead(const Layout& Level, const Scratch& Work)
{
    int Stuck = 0;
    for (int Cell : Work.BoxCells)
        if (!Level.Good[Cell] || (!Level.Target[Cell] && IsFrozen(Level, Work, Cell)))
            ++Stuck;
    return Level.BoxCount - Stuck < Level.TargetCount;
}

bool AllTargetsCovered(const Layout& Level, const Scratch& Work)
{
    int Covered = 0;
    // One box per cell, so this counts the filled targets; there may be more boxes than targets.
    for (int Cell : Work.BoxCells)
        Covered += Level.Target[Cell];
    return Covered == Level.TargetCount;
}

void SetBit(std::vector<uint64_t>& Key, int Bit, bool On)
{
    // Bit / WordBits picks the word and Bit % WordBits the bit within it; bit 70, for example, is
    // bit 6 of word 1.
    uint64_t Mask = uint64_t(1) << (Bit % WordBits);
    Key[Bit / WordBits] = On ? Key[Bit / WordBits] | Mask : Key[Bit / WordBits] & ~Mask;
}

// The hero's number goes in the HeroBits bits right after the box bits, lowest bit first.
void PutHeroNumber(const Layout& Level, std::vector<uint64_t>& Key, int HeroNumber)
{
    int Offset = static_cast<int>(Level.Cells.size());
    for (int Bit = 0; Bit < HeroBits; ++Bit)
        SetBit(Key, Offset + Bit, (HeroNumber >> Bit) & 1);
}

void LoadBoxes(const Layout& Level, Scratch& Work, const uint64_t* Key)
{
    // Clears the previous boxes through their list rather than the whole board, then sets one box
    // for each set key bit, in ascending order.
    for (int Cell : Work.BoxCells)
        Work.Boxes[Cell] = 0;
    Work.BoxCells.clear();
    int CellCount = static_cast<int>(Level.Cells.size());
    for (int Word = 0; Word < Level.Words; ++Word)
        for (uint64_t Bits = Key[Word]; Bits != 0; Bits &= Bits - 1) {
            int Number = Word * WordBits + __builtin_ctzll(Bits);
            // Bits at or past CellCount hold the hero's number, not boxes.
            if (Number >= CellCount)
                break;
            Work.Boxes[Level.Cells[Number]] = 1;
            Work.BoxCells.push_back(Level.Cells[Number]);
        }
}

size_t SlotFor(const StateStore& Store, const uint64_t* Key)
{
    // Mixes each key word into the hash, then probes linearly. It returns either the slot holding
    // an equal key or the first empty one, which AddState then fills; the probe ends because
    // MakeRoom always leaves empty slots.
    uint64_t Hash = HashSeed;
    for (int Word = 0; Word < Store.Words; ++Word) {
        Hash = (Hash ^ Key[Word]) * HashFactor;
        Hash ^= Hash >> HashShift;
    }
    size_t Mask = Store.Slots.size() - 1;
    for (size_t Slot = Hash & Mask;; Slot = (Slot + 1) & Mask) {
        uint32_t Held = Store.Slots[Slot];
        if (Held == 0 ||
            std::equal(Key, Key + Store.Words, &Store.Keys[size_t(Held - 1) * Store.Words]))
            return Slot;
    }
}

// Keeps the table at most half full, so that probes stay short.
void MakeRoom(StateStore& Store)
{
    // Example: with 65536 slots, 32767 records pass, since (32767 + 1) * 2 = 65536; at 32768 the
    // table doubles to 131072 and every stored key is placed again. On an empty store it sizes the
    // table to FirstSlotCount.
    if ((Store.Records.size() + 1) * 2 <= Store.Slots.size())
        return;
    Store.Slots.assign(std::max(FirstSlotCount, Store.Slots.size() * 2), 0);
    for (uint32_t Index = 0; Index < Store.Records.size(); ++Index)
        Store.Slots[SlotFor(Store, &Store.Keys[size_t(Index) * Store.Words])] = Index + 1;
}

uint32_t AddState(StateStore& Store, size_t Slot, const std::vector<uint64_t>& Key,
                  const StateRecord& Record)
{
    uint32_t Index = static_cast<uint32_t>(Store.Records.size());
    // The key's words are appended in the same order as Records, so the new index finds its key at
    // Index * Words. Slot must come from SlotFor after the last MakeRoom.
    Store.Keys.insert(Store.Keys.end(), Key.begin(), Key.end());
    Store.Records.push_back(Record);
    Store.Slots[Slot] = Index + 1;
    return Index;
}

int HeroCellOf(const Layout& Level, const StateRecord& Record)
{
    return Record.Parent == NoParent ? Level.Start : Record.BoxFrom;
}

std::vector<Push> ReachablePushes(const Layout& Level, Scratch& Work, int HeroCell)
{
    Walk(Level, Work, HeroCell);
    std::vector<Push> Pushes;
    for (int Box : Work.BoxCells)
        for (int Way = 0; Way < 4; ++Way) {
            // A push needs the hero to reach the cell behind the box and the cell ahead to be free
            // of wall and box.
            int From = Box - Directions[Way].Step, To = Box + Directions[Way].Step;
            if (Work.Seen[From] == Work.Stamp && !IsBlocked(Level, Work, To))
                Pushes.push_back({Box, Way, Work.Distance[From]});
        }
    return Pushes;
}

void MoveBox(Scratch& Work, int From, int To)
{
    Work.Boxes[From] = 0;
    Work.Boxes[To] = 1;
    // Each cell appears in BoxCells once, so only the moved box changes.
    std::replace(Work.BoxCells.begin(), Work.BoxCells.end(), From, To);
}

// Makes every push open to the hero of state Index. A state met again within the layer being
// built takes the new way when it has fewer moves. False once the store is full.
bool ExpandState(const Layout& Level, Scratch& Work, StateStore& Store, uint32_t Index,
                 uint32_t NextLayer, int64_t StateLimit, std::vector<uint32_t>& Solved)
{
    // The parent's key is copied because AddState grows Keys, which may move its storage while
    // pushes are added.
    std::vector<uint64_t> ParentKey(&Store.Keys[size_t(Index) * Store.Words],
                                    &Store.Keys[size_t(Index + 1) * Store.Words]);
    StateRecord Parent = Store.Records[Index];
    LoadBoxes(Level, Work, ParentKey.data());
    // The push list is built before the loop, so moving boxes and walking inside the loop do not
    // change it.
    for (const Push& Move : ReachablePushes(Level, Work, HeroCellOf(Level, Parent))) {
        int To = Move.BoxFrom + Directions[Move.Direction].Step;
        MoveBox(Work, Move.BoxFrom, To);
        if (!IsDead(Level, Work)) {
            std::vector<uint64_t> Key = ParentKey;
            SetBit(Key, Level.Number[Move.BoxFrom], false);
            SetBit(Key, Level.Number[To], true);
            // After the push the hero stands on BoxFrom; the walk from there gives the new key's
            // hero number.
            PutHeroNumber(Level, Key, Walk(Level, Work, Move.BoxFrom));
            StateRecord Record{Index, Parent.Moves + uint32_t(Move.Distance) + 1,
                               static_cast<int16_t>(Move.BoxFrom),
                               static_cast<int8_t>(Move.Direction)};
            // Room is made before SlotFor, because a resize moves the slots and a slot found
            // earlier would be stale.
            MakeRoom(Store);
            size_t Slot = SlotFor(Store, Key.data());
            uint32_t Held = Store.Slots[Slot];
            if (Held == 0) {
                // The limit is checked only when a state is new, so the store holds at most
                // StateLimit records.
                if (static_cast<int64_t>(Store.Records.size()) >= StateLimit)
                    return false;
                uint32_t Added = AddState(Store, Slot, Key, Record);
                if (AllTargetsCovered(Level, Work))
                    Solved.push_back(Added);
            } else if (Held - 1 >= NextLayer && Record.Moves < Store.Records[Held - 1].Moves) {
                Store.Records[Held - 1] = Record;
            }
        }
        // Undoes the push, so the next push starts from the parent's boxes.
        MoveBox(Work, To, Move.BoxFrom);
    }
    return true;
}

std::string SolutionTo(const Layout& Level, Scratch& Work, const StateStore& Store,
                       uint32_t Index, const std::vector<int>& StartBoxes)
{
    std::vector<StateRecord> Pushes;
    // Follows the parents back to the start, then reverses, giving the pushes from first to last;
    // the board is reset to StartBoxes to replay them.
    for (uint32_t At = Index; Store.Records[At].Parent != NoParent; At = Store.Records[At].Parent)
        Pushes.push_back(Store.Records[At]);
    std::reverse(Pushes.begin(), Pushes.end());
    for (int Cell : Work.BoxCells)
        Work.Boxes[Cell] = 0;
    Work.BoxCells = StartBoxes;
    for (int Cell : Work.BoxCells)
        Work.Boxes[Cell] = 1;
    std::string Moves;
    int Hero = Level.Start;
    for (const StateRecord& Record : Pushes) {
        const Direction& Way = Directions[Record.Direction];
        Walk(Level, Work, Hero);
        std::string Path;
        // ArrivedBy leads backward from the cell behind the box to the hero, so the letters come
        // last first and are reversed before they are appended.
        for (int Cell = Record.BoxFrom - Way.Step; Cell != Hero;
             Cell -= Directions[Work.ArrivedBy[Cell]].Step)
            Path += Directions[Work.ArrivedBy[Cell]].Walk;
        Moves.append(Path.rbegin(), Path.rend());
        Moves += Way.Push;
        MoveBox(Work, Record.BoxFrom, Record.BoxFrom + Way.Step);
        Hero = Record.BoxFrom;
    }
    return Moves;
}

} // namespace

std::vector<bool> HeroArea(const LevelGrid& Grid, int32_t Column, int32_t Row)
{
    // A flood fill by a stack over every non-wall cell, boxes included, starting at the hero's
    // cell.
    std::vector<bool> Area(GridCells, false);
    std::vector<std::pair<int32_t, int32_t>> Pending{{Column, Row}};
    if (IsOnGrid(Column, Row))
        Area[CellIndex(Column, Row)] = true;
    while (!Pending.empty()) {
        auto [AtColumn, AtRow] = Pending.back();
        Pending.pop_back();
        for (const Direction& Way : Directions) {
            int32_t NextColumn = AtColumn + Way.Dx, NextRow = AtRow + Way.Dy;
            if (GameCellAt(Grid, NextColumn, NextRow) == GameTile::Wall ||
                Area[CellIndex(NextColumn, NextRow)])
                continue;
            Area[CellIndex(NextColumn, NextRow)] = true;
            Pending.push_back({NextColumn, NextRow});
        }
    }
    // A hero on a wall is left out of his own area, though neighbours reached from him stay in.
    if (GameCellAt(Grid, Column, Row) == GameTile::Wall && IsOnGrid(Column, Row))
        Area[CellIndex(Column, Row)] = false;
    return Area;
}

SolveResult SolveLevel(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                       const SolveOptions& Options)
{
    SolveResult Result;
    Result.Outcome = SolveOutcome::Unsolvable;
    SolverBoard Prepared;
    Result.Reason = PrepareBoard(Grid, HeroColumn, HeroRow, Prepared);
    // A non-empty reason from PrepareBoard ends the check as Unsolvable with that reason.
    if (!Result.Reason.empty())
        return Result;
    auto Started = std::chrono::steady_clock::now();
    Scratch Work;
    Layout Level = MakeLayout(Grid, HeroColumn, HeroRow, Work);
    if (Level.TargetOutOfReach || IsDead(Level, Work))
        return Result;
    // Kept for SolutionTo, since the search keeps changing Work's boxes.
    const std::vector<int> StartBoxes = Work.BoxCells;
    StateStore Store;
    Store.Words = Level.Words;
    std::vector<uint64_t> Key(Level.Words, 0);
    for (int Cell : Work.BoxCells)
        SetBit(Key, Level.Number[Cell], true);
    PutHeroNumber(Level, Key, Walk(Level, Work, Level.Start));
    MakeRoom(Store);
    // The root record has no parent and no moves; its hero cell comes from Level.Start, so its
    // BoxFrom is not used.
    AddState(Store, SlotFor(Store, Key.data()), Key, {NoParent, 0, NoCell, 0});

    std::vector<uint32_t> Solved;
    // A level solved at the start gets the empty solution, and the loop below does not run.
    if (AllTargetsCovered(Level, Work))
        Solved.push_back(0);
    bool Room = true;
    // Each pass expands the states from LayerStart to LayerEnd and appends the states one push
    // deeper. The search stops after a layer that found a solution, when a layer adds nothing, or
    // when Room turns false.
    for (uint32_t LayerStart = 0, LayerEnd = 1; LayerStart < LayerEnd && Solved.empty() && Room;
         LayerStart = LayerEnd, LayerEnd = static_cast<uint32_t>(Store.Records.size()))
        for (uint32_t Index = LayerStart; Index < LayerEnd && Room; ++Index) {
            Room = ExpandState(Level, Work, Store, Index, LayerEnd, Options.MaxStates, Solved);
            // The clock is read every 256 states, so the limit can be overrun by up to 255
            // expansions.
            if (Options.MaxSeconds > 0 && Index % 256 == 0 &&
                std::chrono::duration<double>(std::chrono::steady_clock::now() - Started)
                        .count() > Options.MaxSeconds) {
                Room = false;
                Result.OutOfTime = true;
            }
        }

    Result.States = static_cast<int64_t>(Store.Records.size());
    if (Solved.empty()) {
        // If Room is still true, every reachable live state was expanded and no solution exists;
        // otherwise a limit ended the search.
        Result.Outcome = Room ? SolveOutcome::Unsolvable : SolveOutcome::Undecided;
        return Result;
    }
    // Every entry of Solved was added in the same, shallowest layer, so all share the push count;
    // the one with the fewest moves is taken.
    uint32_t Best = *std::min_element(Solved.begin(), Solved.end(), [&](uint32_t A, uint32_t B) {
        return Store.Records[A].Moves < Store.Records[B].Moves;
    });
    Result.Outcome = SolveOutcome::Solved;
    Result.Proven = true;
    Result.Solution = SolutionTo(Level, Work, Store, Best, StartBoxes);
    Result.Moves = static_cast<int>(Result.Solution.size());
    Result.Pushes = static_cast<int>(std::count_if(Result.Solution.begin(), Result.Solution.end(),
                                                   [](char Letter) { return Letter < 'a'; }));
    return Result;
}

// The same search with only a state limit; a MaxSeconds of 0 means no time limit.
SolveResult SolveLevel(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                       int64_t StateLimit)
{
    SolveOptions Options;
    Options.MaxStates = StateLimit;
    Options.MaxSeconds = 0;
    return SolveLevel(Grid, HeroColumn, HeroRow, Options);
}

bool SolutionSolves(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                    const std::string& Moves)
{
    LevelGrid Played = Grid;
    // Each letter must name a direction and the game's move must do exactly that: a walk letter
    // that pushes, or a push letter that only walks, fails the solution.
    for (char Letter : Moves) {
        const Direction* Way = std::find_if(std::begin(Directions), std::end(Directions),
                                            [Letter](const Direction& Candidate) {
                                                return Letter == Candidate.Walk ||
                                                       Letter == Candidate.Push;
                                            });
        if (Way == std::end(Directions))
            return false;
        MoveResult Expected = Letter == Way->Walk ? MoveResult::Walked : MoveResult::Pushed;
        if (MoveOnGrid(Played, HeroColumn, HeroRow, Way->Dx, Way->Dy) != Expected)
            return false;
    }
    // The game's own test, on the played board for a moment.
    std::swap(Board, Played);
    bool Solved = IsSolved();
    std::swap(Board, Played);
    return Solved;
}
