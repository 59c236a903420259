// The checker on any file: its raw reading agrees with the reading rules, its findings point
// at lines the file has and print no control byte, and its solver, under a small state cap,
// agrees with a plain search by the game's own move rule.
#include "Board.h"
#include "FuzzSupport.h"
#include "GameState.h"
#include "LevelChecks.h"
#include "LineReader.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_set>

namespace {

constexpr const char* LevelPath = "level.txt";
// The checker's solver must report between 0 and this many states.
constexpr int64_t SolverStates = 100;
// The plain search stops here: small levels it searches to the end.
constexpr size_t SearchStates = 500;
// The checker reads at least one line more than the game's rows, and as much of an index as
// the game.
constexpr size_t RowsKept = GridRows + 1;
// The index reader may stop after this many entries; CountWithin accepts that.
constexpr size_t IndexLinesKept = 10000;
// Column and row steps: left, right, up, down.
const int32_t Steps[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Bytes 0x80 and above fail one of the two tests whether char is signed or not.
bool IsPrintable(const std::string& Text)
{
    return std::all_of(Text.begin(), Text.end(), [](char Byte) { return Byte >= ' ' && Byte < 0x7F; });
}

// Undecided means the search reached its cap before either answer.
enum class SearchOutcome { Solved, Unsolvable, Undecided };

// The key is the grid's raw bytes followed by the hero's column and row as one byte each, so
// boards that differ only in the hero's cell get distinct keys.
std::string StateKey(const LevelGrid& Grid, int32_t Column, int32_t Row)
{
    std::string Key(reinterpret_cast<const char*>(Grid.data()), sizeof Grid);
    Key += static_cast<char>(Column);
    Key += static_cast<char>(Row);
    return Key;
}

// A board counts as solved once no Target cell is left on it.
bool HasTarget(const LevelGrid& Grid)
{
    return std::find(Grid.begin(), Grid.end(), GameTile::Target) != Grid.end();
}

// Breadth first over every board the game's move rule can reach, up to SearchStates.
SearchOutcome PlainSearch(const LevelGrid& Start, int32_t Column, int32_t Row)
{
    struct State {
        LevelGrid Grid;
        int32_t Column, Row;
    };
    // The start is marked seen at once, so no move back to it is queued again.
    std::unordered_set<std::string> Seen{StateKey(Start, Column, Row)};
    std::deque<State> Queue{{Start, Column, Row}};
    while (!Queue.empty()) {
        State Here = Queue.front();
        Queue.pop_front();
        // The test is made on leaving the queue, so a start without targets returns Solved before
        // any move.
        if (!HasTarget(Here.Grid))
            return SearchOutcome::Solved;
        for (const auto& Step : Steps) {
            State Next = Here;
            if (MoveOnGrid(Next.Grid, Next.Column, Next.Row, Step[0], Step[1]) == MoveResult::Blocked)
                continue;
            // The insert fails for a board and hero already seen, which skips that move.
            if (!Seen.insert(StateKey(Next.Grid, Next.Column, Next.Row)).second)
                continue;
            // The start counts, so with a cap of 500 the 500th new state found ends the search as
            // Undecided.
            if (Seen.size() > SearchStates)
                return SearchOutcome::Undecided;
            Queue.push_back(Next);
        }
    }
    // The queue emptied within the cap, so every reachable board still has a target.
    return SearchOutcome::Unsolvable;
}

void CheckRawLevel(const RawLevel& Raw, const uint8_t* Data, size_t Size)
{
    std::vector<std::string> Pieces = ExpectedPieces(Data, Size);
    FUZZ_REQUIRE(CountWithin(Raw.Rows.size(), Pieces.size(), RowsKept));
    FUZZ_REQUIRE(Raw.Lines >= 0 && Raw.Lines <= static_cast<int>(Pieces.size()));
    ShadowBuffer Buffer;
    int LastLine = 1;
    // After the pieces "wwwww" LF and "b" LF, the buffer starts "b", LF, zero, "ww", LF, zero, and
    // row 2's cells must be exactly those leftovers.
    for (size_t Index = 0; Index < Raw.Rows.size(); ++Index) {
        const RawRow& Row = Raw.Rows[Index];
        Buffer.Store(Pieces[Index]);
        FUZZ_REQUIRE(Row.Cells == Buffer.Bytes.substr(0, GridColumns));
        FUZZ_REQUIRE(Row.Length >= 0 && Row.Length < LineBufferSize);
        // Line numbers never decrease and never pass the count of lines read.
        FUZZ_REQUIRE(Row.Line >= LastLine && Row.Line <= Raw.Lines);
        LastLine = Row.Line;
    }
}

void CheckIndexReading(const uint8_t* Data, size_t Size)
{
    std::vector<IndexEntry> Entries;
    std::vector<Finding> Findings;
    std::string Failure;
    // Reading the same bytes as an index must succeed on any input.
    FUZZ_REQUIRE(ReadLevelIndex(LevelPath, Entries, Findings, Failure));
    std::vector<std::string> Pieces = ExpectedPieces(Data, Size);
    FUZZ_REQUIRE(CountWithin(Entries.size(), Pieces.size(), IndexLinesKept));
    ShadowBuffer Buffer;
    for (size_t Index = 0; Index < Entries.size(); ++Index) {
        Buffer.Store(Pieces[Index]);
        // The text stops at the first zero byte, and its last byte is dropped before comparing.
        std::string Path = Buffer.Text();
        if (!Path.empty())
            Path.pop_back();
        FUZZ_REQUIRE(SamePath(Entries[Index].Path, Path));
        // Entries are numbered 1, 2, 3 in piece order.
        FUZZ_REQUIRE(Entries[Index].Line == static_cast<int>(Index) + 1);
    }
    for (const Finding& Found : Findings)
        FUZZ_REQUIRE(IsSafeMessage(FindingLine(LevelPath, Found)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    PrivateFolder Folder;
    WriteInput(LevelPath, Data, Size);
    // Messages from the checker go into Errors rather than to the real error stream.
    CapturedErrors Errors;

    RawLevel Raw;
    std::string Failure;
    // The raw reading must succeed on any bytes.
    FUZZ_REQUIRE(ReadRawLevel(LevelPath, Raw, Failure));
    CheckRawLevel(Raw, Data, Size);

    LevelCheck Check = CheckLevelFile(LevelPath, SolverStates);
    FUZZ_REQUIRE(Check.Readable);
    for (const Finding& Found : Check.Findings) {
        FUZZ_REQUIRE(Found.Line >= 0 && Found.Line <= std::max(Raw.Lines, 1));
        FUZZ_REQUIRE(!Found.Text.empty() && IsPrintable(Found.Text));
    }
    // rfind at position 0 tests that each report line begins with the path.
    for (const std::string& Line : ReportLines(LevelPath, Check, true))
        FUZZ_REQUIRE(Line.rfind(LevelPath, 0) == 0 && IsPrintable(Line));
    std::vector<RowBytes> Rows = ExpectedRows(Data, Size);
    int Heroes = 0;
    for (const RowBytes& Row : Rows)
        Heroes += static_cast<int>(std::count(Row.begin(), Row.end(), 'h'));
    // More or fewer than one 'h' in the rows the game reads must make the checker report an error.
    if (Heroes != 1)
        FUZZ_REQUIRE(HasErrors(Check));

    // CheckLevelFile left the board as the game loads it.
    const SolveResult& Solve = Check.Solve;
    FUZZ_REQUIRE(Solve.States >= 0 && Solve.States <= SolverStates);
    // The plain search runs on that same board and hero.
    SearchOutcome Plain = PlainSearch(Board, HeroColumn, HeroRow);
    if (Solve.Outcome == SolveOutcome::Solved) {
        FUZZ_REQUIRE(!Check.ReplayFailed);
        FUZZ_REQUIRE(Solve.Moves == static_cast<int>(Solve.Solution.size()));
        FUZZ_REQUIRE(Plain != SearchOutcome::Unsolvable);
        // A solution needs no push exactly when the board has no target to fill.
        FUZZ_REQUIRE((Solve.Pushes == 0) == !HasTarget(Board));
    }
    // The two searches may not contradict each other, and Undecided on either side is left
    // unchecked.
    if (Solve.Outcome == SolveOutcome::Unsolvable)
        FUZZ_REQUIRE(Plain != SearchOutcome::Solved);
    if (Plain == SearchOutcome::Solved)
        FUZZ_REQUIRE(Solve.Outcome != SolveOutcome::Unsolvable);

    // The index check comes last and reads the same file again.
    CheckIndexReading(Data, Size);
    return 0;
}
