/*
 * Reads a level file the way the game's line reader splits it, reports lines the game reads
 * otherwise than they look, and checks that the loaded board can be played and solved.
 * ReadRawLevel turns each buffer piece into a RawRow; FormatFindings and PlayabilityFindings turn
 * those rows and the board into findings. CheckLevelFile loads through LoadLevel and
 * CheckLevelGrid assigns Board, HeroColumn and HeroRow directly, each after ResetGameState, and
 * CheckLoadedLevel then solves from those shared globals. ReportLines and FindingLine turn a
 * LevelCheck into text.
 */
#include "LevelChecks.h"
#include "Board.h"
#include "GameState.h"
#include "LineReader.h"
#include "Levels.h"
#include "Messages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The bytes that mean something in a level file; the game reads every other byte as floor.
constexpr const char* TileCharacters = "wbtgh ";
constexpr char HeroCharacter = 'h';
constexpr int NoPosition = -1;
constexpr char FirstPrintable = '!';
constexpr char LastPrintable = '~';

// Offsets from the piece's start of its first line end and first zero byte; NewlineAt is
// NoPosition when no line end lies in the first LineBufferSize - 1 bytes.
struct PieceEnds {
    int NewlineAt;
    int ZeroAt;
};

// The zero test is needed because strchr also matches the string's own terminator, which would
// make a zero byte count as a tile.
bool IsTileCharacter(char Byte)
{
    return Byte != '\0' && std::strchr(TileCharacters, Byte) != nullptr;
}

// A column's byte as the board shows it: its tile letter, or a space for floor.
char BoardLetter(char Byte)
{
    return IsTileCharacter(Byte) ? Byte : ' ';
}

// Bytes from '!' to '~' are quoted, others shown in hex: a tab gives 0x09.
std::string ByteText(char Byte)
{
    if (Byte >= FirstPrintable && Byte <= LastPrintable)
        return std::string("'") + Byte + "'";
    char Hex[8];
    std::snprintf(Hex, sizeof Hex, "0x%02X", static_cast<unsigned char>(Byte));
    return Hex;
}

std::string ColumnsText(int First, int Last)
{
    if (First == Last)
        return "column " + std::to_string(First) + " reads";
    return "columns " + std::to_string(First) + "-" + std::to_string(Last) + " read";
}

// Describes the columns past the line's end, which the game still turns into cells. BoardLetter
// turns the line end and zero byte into spaces, so a tile letter among those columns comes from an
// earlier, longer line, while all spaces read as floor.
std::string ShortLineText(const RawRow& Row)
{
    std::string Shown;
    for (int Column = Row.Length; Column < GridColumns; ++Column)
        Shown += BoardLetter(Row.Cells[Column]);
    std::string Text = "line is " + std::to_string(Row.Length) + " characters long; " +
                       ColumnsText(Row.Length, GridColumns - 1);
    if (Shown.find_first_not_of(' ') == std::string::npos)
        return Text + " as floor";
    return Text + " as \"" + Shown + "\", left in the game's line buffer by a longer line above";
}

// Example: "column 4 'x', column 9 0x09". An empty result tells the caller to add no finding.
std::string OddBytesText(const RawRow& Row)
{
    std::string Listed;
    for (int Column = 0; Column < std::min(Row.Length, GridColumns); ++Column)
        if (!IsTileCharacter(Row.Cells[Column]))
            Listed += (Listed.empty() ? "" : ", ") + std::string("column ") +
                      std::to_string(Column) + " " + ByteText(Row.Cells[Column]);
    return Listed.empty() ? Listed : "no tile character, read as floor: " + Listed;
}

Finding Warning(int Line, const std::string& Text)
{
    return {Line, Severity::Warning, Text};
}

Finding Error(int Line, const std::string& Text)
{
    return {Line, Severity::Error, Text};
}

// Only the first piece of a long line reports, so a line split into three pieces gives one
// long-line warning and its later pieces are skipped whole, odd bytes and all. The short-line and
// odd-byte warnings can come on top of the length warning.
void AddRowFindings(const RawLevel& Level, int Index, std::vector<Finding>& Found)
{
    const RawRow& Row = Level.Rows[Index];
    if (Index > 0 && Level.Rows[Index - 1].Continues)
        return;
    if (Row.Continues)
        Found.push_back(Warning(Row.Line, "line is longer than " +
                                              std::to_string(LineBufferSize - 1) +
                                              " characters; the game reads each piece of that "
                                              "many as a row of its own, moving the rows below"));
    else if (Row.Length > GridColumns)
        Found.push_back(Warning(Row.Line, "line is " + std::to_string(Row.Length) +
                                              " characters long; the game ignores all after the " +
                                              std::to_string(GridColumns) + "th"));
    if (Row.Length < GridColumns)
        Found.push_back(Warning(Row.Line, ShortLineText(Row)));
    std::string Odd = OddBytesText(Row);
    if (!Odd.empty())
        Found.push_back(Warning(Row.Line, Odd));
}

struct Place {
    int Column;
    int Row;
    int Line;
};

// Scans in reading order, row by row and left to right, so the last entry is the hero the
// multiple-hero error names.
std::vector<Place> HeroPlaces(const RawLevel& Level)
{
    std::vector<Place> Heroes;
    int Rows = std::min(static_cast<int>(Level.Rows.size()), GridRows);
    for (int Row = 0; Row < Rows; ++Row)
        for (int Column = 0; Column < GridColumns; ++Column)
            if (Level.Rows[Row].Cells[Column] == HeroCharacter)
                Heroes.push_back({Column, Row, Level.Rows[Row].Line});
    return Heroes;
}

std::string PlaceText(int Column, int Row)
{
    return "column " + std::to_string(Column) + ", row " + std::to_string(Row);
}

// Rows beyond the pieces read have no file line and give 0, so their finding is shown for the
// whole file.
int LineOfRow(const RawLevel& Level, int Row)
{
    return Row < static_cast<int>(Level.Rows.size()) ? Level.Rows[Row].Line : 0;
}

bool IsOnRing(int Column, int Row)
{
    return Column == 0 || Column == GridColumns - 1 || Row == 0 || Row == GridRows - 1;
}

void AddHeroFindings(const RawLevel& Level, std::vector<Finding>& Found)
{
    std::vector<Place> Heroes = HeroPlaces(Level);
    if (Heroes.empty())
        Found.push_back(Error(0, "no hero ('h'); the game leaves the hero where it was, at " +
                                     PlaceText(0, 0) + " when the game starts"));
    if (Heroes.size() > 1)
        Found.push_back(Error(Heroes.back().Line,
                              std::to_string(Heroes.size()) +
                                  " heroes; the game takes the last one, at " +
                                  PlaceText(Heroes.back().Column, Heroes.back().Row)));
}

// Reports only the first ring cell, in row-major order, that is set in HeroArea's vector, so a
// level open in many places gets one error.
void AddEdgeFinding(const RawLevel& Level, const LevelGrid& Grid, int32_t HeroColumn,
                    int32_t HeroRow, std::vector<Finding>& Found)
{
    std::vector<bool> Area = HeroArea(Grid, HeroColumn, HeroRow);
    for (int Row = 0; Row < GridRows; ++Row)
        for (int Column = 0; Column < GridColumns; ++Column)
            if (IsOnRing(Column, Row) && Area[CellIndex(Column, Row)]) {
                Found.push_back(Error(LineOfRow(Level, Row),
                                      "the hero can reach the board's edge at " +
                                          PlaceText(Column, Row) +
                                          "; close the level with a ring of wall"));
                return;
            }
}

// A Goal tile counts as both a box and a target: 3 Box, 1 Goal and 2 Target tiles give 4 boxes for
// 3 targets, a note. No Target tile at all is an error even when Goal tiles exist, and the
// branches exclude each other, so that board gets no count finding besides it.
void AddBoxFindings(const LevelGrid& Grid, std::vector<Finding>& Found)
{
    auto Count = [&Grid](int32_t Code) {
        return static_cast<int>(std::count(Grid.begin(), Grid.end(), Code));
    };
    int Boxes = Count(GameTile::Box) + Count(GameTile::Goal);
    int Targets = Count(GameTile::Target) + Count(GameTile::Goal);
    if (Count(GameTile::Target) == 0)
        Found.push_back(Error(0, "no target to fill; the game counts the level solved at once"));
    else if (Boxes < Targets)
        Found.push_back(Error(0, "fewer boxes (" + std::to_string(Boxes) + ") than targets (" +
                                     std::to_string(Targets) + ")"));
    else if (Boxes > Targets)
        Found.push_back({0, Severity::Note,
                         std::to_string(Boxes) + " boxes for " + std::to_string(Targets) +
                             (Targets == 1 ? " target" : " targets") +
                             "; the spare ones may stay on floor"});
}

// 2.5 gives "2.5 seconds" and 1 gives "1 second".
std::string SecondsText(double Seconds)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, "%g", Seconds);
    return Text + std::string(Seconds == 1 ? " second" : " seconds");
}

const char* SeverityWord(Severity Level)
{
    switch (Level) {
    case Severity::Note: return "note";
    case Severity::Warning: return "warning";
    default: return "error";
    }
}

} // namespace

// Level is reset first, so no rows from an earlier read remain. The callback keeps each buffer's
// first GridColumns bytes and the offsets of its line end and zero byte; the loop below then gives
// each piece its file line and length.
bool ReadRawLevel(const std::string& Path, RawLevel& Level, std::string& Failure)
{
    Level = RawLevel();
    std::vector<PieceEnds> Ends;
    // One piece more than the game reads tells whether the file goes on past its rows.
    bool Opened = ReadLines(Path, GridRows + 1, [&](const char* Buffer, int) {
        // The line end is looked for only within the LineBufferSize - 1 bytes one piece holds, the
        // zero byte across the whole buffer.
        const char* Newline =
            static_cast<const char*>(std::memchr(Buffer, '\n', LineBufferSize - 1));
        const char* Zero = static_cast<const char*>(std::memchr(Buffer, '\0', LineBufferSize));
        Ends.push_back({Newline ? static_cast<int>(Newline - Buffer) : NoPosition,
                        static_cast<int>(Zero - Buffer)});
        RawRow Row;
        // Cells keeps bytes past the line's end too, since the game turns them into cells.
        Row.Cells.assign(Buffer, GridColumns);
        Level.Rows.push_back(Row);
    }, Failure);
    if (!Opened)
        return false;
    // A piece ends at its first line end, or after LineBufferSize - 1 bytes when it has none.
    // Only the file's last piece may end at its zero byte, with no line end of its own; a line
    // end found after that zero is left over from an earlier line.
    int Line = 1;
    // Example: a line of 2 × (LineBufferSize - 1) + 5 bytes arrives as three pieces; the first two
    // continue with length LineBufferSize - 1, the third has length 5, all three share one Line,
    // and only then does Line advance.
    for (size_t Index = 0; Index < Level.Rows.size(); ++Index) {
        bool Last = Index + 1 == Level.Rows.size();
        RawRow& Row = Level.Rows[Index];
        Row.Line = Line;
        if (Ends[Index].NewlineAt != NoPosition && (!Last || Ends[Index].NewlineAt < Ends[Index].ZeroAt))
            Row.Length = Ends[Index].NewlineAt;
        else if (!Last)
            Row.Continues = true;
        else
            Row.Length = Ends[Index].ZeroAt;
        if (Row.Continues)
            Row.Length = LineBufferSize - 1;
        else
            ++Line;
    }
    // Line is one past the last line that ended, so Lines counts whole file lines, not pieces.
    Level.Lines = Line - 1;
    return true;
}

// Pieces past GridRows get no row findings; the extra piece ReadRawLevel reads lets a longer file
// be reported at that piece's line.
std::vector<Finding> FormatFindings(const RawLevel& Level)
{
    std::vector<Finding> Found;
    int Pieces = static_cast<int>(Level.Rows.size());
    for (int Index = 0; Index < std::min(Pieces, GridRows); ++Index)
        AddRowFindings(Level, Index, Found);
    if (Pieces > GridRows)
        Found.push_back(Warning(Level.Rows[GridRows].Line,
                                "the game reads " + std::to_string(GridRows) +
                                    " rows; it ignores this line and all after it"));
    else if (Pieces < GridRows)
        Found.push_back(Warning(0, "file has " + std::to_string(Pieces) + " lines, not " +
                                       std::to_string(GridRows) +
                                       "; the rows after them keep the board's cells from "
                                       "before, wall when the level comes first"));
    return Found;
}

std::vector<Finding> PlayabilityFindings(const RawLevel& Level, const LevelGrid& Grid,
                                         int32_t HeroColumn, int32_t HeroRow)
{
    std::vector<Finding> Found;
    AddHeroFindings(Level, Found);
    AddEdgeFinding(Level, Grid, HeroColumn, HeroRow, Found);
    AddBoxFindings(Grid, Found);
    return Found;
}

namespace {

// Checks and solves the level on the game's board, read from Raw.
void CheckLoadedLevel(const RawLevel& Raw, const SolveOptions& Options, LevelCheck& Check)
{
    Check.Findings = FormatFindings(Raw);
    // Board, HeroColumn and HeroRow are the game's shared state, filled by the caller before this
    // runs.
    std::vector<Finding> Playability = PlayabilityFindings(Raw, Board, HeroColumn, HeroRow);
    Check.Findings.insert(Check.Findings.end(), Playability.begin(), Playability.end());
    Check.Solve = SolveLevel(Board, HeroColumn, HeroRow, Options);
    // Replay is tried only on a found solution, so an unsolvable or undecided level keeps
    // ReplayFailed false.
    Check.ReplayFailed = Check.Solve.Outcome == SolveOutcome::Solved &&
                         !SolutionSolves(Board, HeroColumn, HeroRow, Check.Solve.Solution);
}

} // namespace

// An unopenable file ends the check before the game state is touched. ResetGameState before
// LoadLevel gives rows the file lacks the fresh board's cells, as when the level comes first.
LevelCheck CheckLevelFile(const std::string& Path, const SolveOptions& Options)
{
    LevelCheck Check;
    Check.StateLimit = Options.MaxStates;
    Check.SecondLimit = Options.MaxSeconds;
    RawLevel Raw;
    Check.Readable = ReadRawLevel(Path, Raw, Check.Failure);
    if (!Check.Readable)
        return Check;
    ResetGameState();
    LoadLevel(Path);
    CheckLoadedLevel(Raw, Options, Check);
    return Check;
}

// Each row is taken from LevelFileText as GridColumns bytes followed by one separator byte. Lines
// stay 0 and Length is GridColumns, so no line-length warning arises.
LevelCheck CheckLevelGrid(const LevelGrid& Grid, int32_t Column, int32_t Row,
                          const SolveOptions& Options)
{
    LevelCheck Check;
    Check.StateLimit = Options.MaxStates;
    Check.SecondLimit = Options.MaxSeconds;
    Check.Readable = true;
    ResetGameState();
    Board = Grid;
    HeroColumn = Column;
    HeroRow = Row;
    // The rows as a level file would hold them; they name no line of any file.
    RawLevel Raw;
    std::string Text = LevelFileText(Grid, Column, Row);
    for (int Line = 0; Line < GridRows; ++Line) {
        RawRow Shown;
        Shown.Length = GridColumns;
        Shown.Cells = Text.substr(Line * (GridColumns + 1), GridColumns);
        Raw.Rows.push_back(Shown);
    }
    Raw.Lines = GridRows;
    CheckLoadedLevel(Raw, Options, Check);
    return Check;
}

// MaxSeconds 0 gives no time limit, per the declaration, so the verdict rests on StateLimit alone.
LevelCheck CheckLevelFile(const std::string& Path, int64_t StateLimit)
{
    SolveOptions Options;
    Options.MaxStates = StateLimit;
    Options.MaxSeconds = 0;
    return CheckLevelFile(Path, Options);
}

// Warnings and notes never count; an undecided search does, as does an unsolvable one.
bool HasErrors(const LevelCheck& Check)
{
    return !Check.Readable || Check.Solve.Outcome != SolveOutcome::Solved || Check.ReplayFailed ||
           std::any_of(Check.Findings.begin(), Check.Findings.end(),
                       [](const Finding& Found) { return Found.Level == Severity::Error; });
}

// Lines come in a fixed order: findings, the unsolvable or undecided reason, then for a solved
// level the summary, a replay failure and the solution. An unreadable file gives one line only.
std::vector<std::string> ReportLines(const std::string& Path, const LevelCheck& Check,
                                     bool WithSolution)
{
    std::vector<std::string> Lines;
    if (!Check.Readable) {
        Lines.push_back(FindingLine(Path, Error(0, "cannot read the file: " + Check.Failure)));
        return Lines;
    }
    for (const Finding& Found : Check.Findings)
        Lines.push_back(FindingLine(Path, Found));
    const SolveResult& Solve = Check.Solve;
    std::string States = std::to_string(Solve.States) + " states";
    if (Solve.Outcome == SolveOutcome::Unsolvable)
        Lines.push_back(FindingLine(
            Path, Error(0, "unsolvable: " +
                               (Solve.Reason.empty() ? "no position of the " + States +
                                                           " searched leads on to a solution"
                                                     : Solve.Reason))));
    if (Solve.Outcome == SolveOutcome::Undecided && Solve.OutOfTime)
        Lines.push_back(FindingLine(Path, Error(0, "undecided after " + States + " and " +
                                                       SecondsText(Check.SecondLimit) +
                                                       ", the time limit; --max-seconds "
                                                       "raises it")));
    else if (Solve.Outcome == SolveOutcome::Undecided)
        Lines.push_back(FindingLine(Path, Error(0, "undecided after " + States +
                                                       ", the limit of " +
                                                       std::to_string(Check.StateLimit) +
                                                       "; --max-states raises it")));
    if (Solve.Outcome != SolveOutcome::Solved)
        return Lines;
    Lines.push_back(Path + ": solvable in " + std::to_string(Solve.Pushes) + " pushes" +
                    (Solve.Proven ? "" : " (fewest not proven)") + ", " +
                    std::to_string(Solve.Moves) + " moves (" + States + ")");
    if (Check.ReplayFailed)
        Lines.push_back(FindingLine(Path, Error(0, "the solution found fails when played by "
                                                   "the game's move rule")));
    if (WithSolution)
        Lines.push_back(Path + ": solution: " + Solve.Solution);
    return Lines;
}

// LineNumber counts from 0, so findings and entries store it plus 1. The line past MaxIndexLines
// is read only to warn that the rest is ignored and yields no entry.
bool ReadLevelIndex(const std::string& Path, std::vector<IndexEntry>& Entries,
                    std::vector<Finding>& Findings, std::string& Failure)
{
    return ReadLines(Path, MaxIndexLines + 1, [&](const char* Buffer, int LineNumber) {
        if (LineNumber == MaxIndexLines) {
            Findings.push_back(Warning(LineNumber + 1, "the game reads " +
                                                           std::to_string(MaxIndexLines) +
                                                           " lines; it ignores this line and all "
                                                           "after it"));
            return;
        }
        std::string Level = IndexLinePath(Buffer);
        if (std::strchr(Buffer, '\n') == nullptr)
            Findings.push_back(Warning(LineNumber + 1, "line has no line end; the game drops "
                                                       "its last character and reads \"" +
                                                           ShownPath(Level) + "\""));
        Entries.push_back({LineNumber + 1, Level});
    }, Failure);
}

std::string FindingLine(const std::string& Path, const Finding& Found)
{
    std::string Where = Found.Line > 0 ? Path + ":" + std::to_string(Found.Line) : Path;
    return Where + ": " + SeverityWord(Found.Level) + ": " + Found.Text;
}
