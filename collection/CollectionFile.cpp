/*
 * Turns a text file of box-pushing levels into CollectionLevel records placed on the fixed board,
 * and writes a board back out as level text. ReadLine takes each line into the shared Parser: a
 * line that draws rows, plainly or run-length coded, grows the current Block, and any other line
 * ends it through EndLevel and is kept as an Entry between levels. Each ended block is drawn with
 * a margin, flood-filled to find its outside, checked for faults, cropped and placed on the board,
 * turned if needed. After the last line AssignTitles gives titles and authors to levels by their
 * nearness in Entries, converting them from Latin-1 when any line is not UTF-8.
 */
#include "CollectionFile.h"
#include "GameState.h"
#include "LineReader.h"
#include "Messages.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <sys/stat.h>
#include <utility>

namespace {

constexpr char WallMark = '#';
constexpr char PlayerMark = '@';
constexpr char PlayerOnTargetMark = '+';
constexpr char BoxMark = '$';
constexpr char GoalMark = '*';
constexpr char TargetMark = '.';
constexpr char FloorMark = ' ';
// Every character a row may hold besides digits and '|'; - and _ are read as floor.
constexpr const char* RowCharacters = "#@+$*. -_";
// A line drawing more squares than this is no level row: far past the board, it could only
// be measured, and a run-length line could ask for any amount of memory.
constexpr long long MaxLineSquares = 1000000;
// Of a level larger than this only the size is kept, to say that it is too big.
constexpr long long MaxLevelSquares = 4000000;
// The UTF-8 byte order mark, dropped from the first line only.
constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

const int Steps[][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};

// A line of only spaces and tabs becomes empty.
std::string Trimmed(const std::string& Text)
{
    size_t First = Text.find_first_not_of(" \t");
    if (First == std::string::npos)
        return std::string();
    return Text.substr(First, Text.find_last_not_of(" \t") - First + 1);
}

// The rows that one line draws, plainly or in run-length form ("4#" for "####", "|" between
// rows), with - and _ as spaces. False when the line is no level row: another character, a
// count with nothing after it, or no wall at all.
bool LineRows(const std::string& Line, std::vector<std::string>& Rows)
{
    // An empty line returns false for having no wall, so blank lines end a level.
    Rows.assign(1, std::string());
    long long Count = 0, Squares = 0;
    bool Counting = false, Wall = false;
    for (char Byte : Line) {
        // Digits build a count for the next mark; checking each digit keeps Count from
        // overflowing.
        if (Byte >= '0' && Byte <= '9') {
            Count = Count * 10 + (Byte - '0');
            Counting = true;
            if (Count > MaxLineSquares)
                return false;
            continue;
        }
        // A count must be followed by a mark. Example: "3#|#.#" draws "###" and "#.#", while "3|"
        // or "0#" make no row.
        if (Counting && (Count == 0 || Byte == '|'))
            return false;
        if (Byte == '|') {
            Rows.emplace_back();
            continue;
        }
        // A zero byte is refused on its own, as strchr would match the terminator of
        // RowCharacters.
        if (Byte == '\0' || std::strchr(RowCharacters, Byte) == nullptr)
            return false;
        long long Times = Counting ? Count : 1;
        Squares += Times;
        if (Squares > MaxLineSquares)
            return false;
        Rows.back().append(static_cast<size_t>(Times), Byte == '-' || Byte == '_' ? FloorMark : Byte);
        Wall = Wall || Byte == WallMark;
        Count = 0;
        Counting = false;
    }
    return !Counting && Wall;
}

// Takes each sequence's length from its lead byte: 0x80 to 0xC1 are continuation bytes or leads of
// overlong two-byte forms, and 0xF8 up leads nothing. The rebuilt code point must not be overlong,
// a surrogate or above 0x10FFFF. Example: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9, at least 0x80, so
// it passes.
bool IsUtf8(const std::string& Text)
{
    for (size_t At = 0; At < Text.size();) {
        unsigned char Lead = static_cast<unsigned char>(Text[At]);
        size_t Length = Lead < 0x80 ? 1 : Lead >= 0xF8 ? 0 : Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3
                                          : Lead >= 0xC2                   ? 2 : 0;
        if (Length == 0 || At + Length > Text.size())
            return false;
        unsigned Code = Length == 1 ? Lead : Lead & (0x7F >> Length);
        for (size_t Next = 1; Next < Length; ++Next) {
            unsigned char Byte = static_cast<unsigned char>(Text[At + Next]);
            if ((Byte & 0xC0) != 0x80)
                return false;
            Code = Code << 6 | (Byte & 0x3F);
        }
        const unsigned Least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (Code < Least[Length] || (Code >= 0xD800 && Code <= 0xDFFF) || Code > 0x10FFFF)
            return false;
        At += Length;
    }
    return true;
}

// Each byte from 0x80 up is the code point of equal value, written as two bytes: 0xE9 becomes C3
// A9.
std::string Latin1ToUtf8(const std::string& Text)
{
    std::string Converted;
    for (char Byte : Text) {
        unsigned char Code = static_cast<unsigned char>(Byte);
        if (Code < 0x80) {
            Converted += Byte;
        } else {
            Converted += static_cast<char>(0xC0 | Code >> 6);
            Converted += static_cast<char>(0x80 | (Code & 0x3F));
        }
    }
    return Converted;
}

// Text that could name a level: no comment, and not a rule of dashes or stars.
bool IsTitleText(const std::string& Text)
{
    if (Text.empty() || Text[0] == ';')
        return false;
    // Non-ASCII bytes count as letters, so titles in any encoding pass.
    return std::any_of(Text.begin(), Text.end(), [](char Byte) {
        return std::isalnum(static_cast<unsigned char>(Byte)) || static_cast<unsigned char>(Byte) >= 0x80;
    });
}

// Blank also stands for each line between levels that keeps nothing, such as a one-line comment or
// an empty Title:.
enum class Kind { Blank, Level, Text, Title, Author };

// A line between the levels, or one level's rows as a whole.
struct Entry {
    Kind What = Kind::Blank;
    std::string Text;
};

// The rows of the level being read.
struct Block {
    // First line number of the rows; 0 means no level is open, since numbers start at 1.
    int Line = 0;
    std::vector<std::string> Rows;
    long long Squares = 0;
    long long RowCount = 0;
    long long Widest = 0;
    // Set once Squares passes MaxLevelSquares; from then on Rows stays empty and only RowCount and
    // Widest grow.
    bool Measured = false;
};

// Entries and Levels grow in file order, Current collects the open level, InComment skips lines
// until a comment-end: line, and AllUtf8 falls at the first line that is not UTF-8.
struct Parser {
    std::vector<Entry> Entries;
    std::vector<CollectionLevel> Levels;
    Block Current;
    bool InComment = false;
    bool AllUtf8 = true;
};

std::string SizeText(long long Width, long long Height)
{
    return std::to_string(Width) + "x" + std::to_string(Height);
}

// '+' becomes a target and '@' plain floor: the hero's square is kept apart in HeroColumn and
// HeroRow.
int32_t TileFor(char Mark)
{
    switch (Mark) {
    case WallMark: return GameTile::Wall;
    case BoxMark: return GameTile::Box;
    case GoalMark: return GameTile::Goal;
    case TargetMark:
    case PlayerOnTargetMark: return GameTile::Target;
    default: return GameTile::Floor;
    }
}

// The level's rows drawn into a rectangle with a margin of one square all round, and which of
// its squares lie outside: reached from the margin without crossing a wall.
struct Drawing {
    int Width = 0;
    int Height = 0;
    std::vector<char> Marks;
    std::vector<bool> Outside;
    int At(int Column, int Row) const { return Row * Width + Column; }
};

Drawing DrawLevel(const std::vector<std::string>& Rows)
{
    Drawing Drawn;
    size_t Widest = 0;
    for (const std::string& Row : Rows)
        Widest = std::max(Widest, Row.size());
    // Shorter rows are padded with floor; the margin makes square 0, 0 floor, so the fill can
    // start there and go round the level.
    Drawn.Width = static_cast<int>(Widest) + 2;
    Drawn.Height = static_cast<int>(Rows.size()) + 2;
    Drawn.Marks.assign(static_cast<size_t>(Drawn.Width) * Drawn.Height, FloorMark);
    for (size_t Row = 0; Row < Rows.size(); ++Row)
        std::copy(Rows[Row].begin(), Rows[Row].end(),
                  Drawn.Marks.begin() + Drawn.At(1, static_cast<int>(Row) + 1));
    Drawn.Outside.assign(Drawn.Marks.size(), false);
    std::vector<std::pair<int, int>> Pending{{0, 0}};
    Drawn.Outside[0] = true;
    while (!Pending.empty()) {
        auto [Column, Row] = Pending.back();
        Pending.pop_back();
        for (const auto& Step : Steps) {
            int Next = Drawn.At(Column + Step[0], Row + Step[1]);
            // The flood stops only at walls and at squares already reached, so boxes and targets
            // outside the walls are reached too.
            if (Column + Step[0] < 0 || Column + Step[0] >= Drawn.Width || Row + Step[1] < 0 ||
                Row + Step[1] >= Drawn.Height || Drawn.Outside[Next] ||
                Drawn.Marks[Next] == WallMark)
                continue;
            Drawn.Outside[Next] = true;
            Pending.push_back({Column + Step[0], Row + Step[1]});
        }
    }
    return Drawn;
}

// Why the level's marks make no level, or an empty text.
std::string MarksFault(const Drawing& Drawn)
{
    // Players are counted inside and out; the checks run in order and only the first fault is
    // reported.
    int Players = 0;
    bool PlayerOut = false, BoxOut = false, TargetOut = false;
    for (size_t Square = 0; Square < Drawn.Marks.size(); ++Square) {
        char Mark = Drawn.Marks[Square];
        bool Player = Mark == PlayerMark || Mark == PlayerOnTargetMark;
        Players += Player;
        if (!Drawn.Outside[Square])
            continue;
        PlayerOut = PlayerOut || Player;
        BoxOut = BoxOut || Mark == BoxMark || Mark == GoalMark;
        TargetOut = TargetOut || Mark == TargetMark || Mark == GoalMark || Mark == PlayerOnTargetMark;
    }
    if (Players == 0)
        return "no player ('@' or '+')";
    if (Players > 1)
        return std::to_string(Players) + " players; a level has one";
    // A gap in the wall lets the flood from the margin reach the player, so a player outside means
    // the level is open.
    if (PlayerOut)
        return "the player stands outside the walls: the level is not closed";
    if (BoxOut)
        return "a box stands outside the walls";
    if (TargetOut)
        return "a target lies outside the walls";
    return std::string();
}

std::string CountsFault(const LevelGrid& Grid)
{
    auto Count = [&Grid](int32_t Code) { return std::count(Grid.begin(), Grid.end(), Code); };
    long Boxes = Count(GameTile::Box) + Count(GameTile::Goal);
    long Targets = Count(GameTile::Target) + Count(GameTile::Goal);
    // Checks run in order: no target at all, then every target being a Goal, then too few boxes, a
    // Goal counting as both box and target.
    if (Targets == 0)
        return "no target";
    if (Count(GameTile::Target) == 0)
        return "every target already holds a box: the level is solved before the first move";
    if (Boxes < Targets)
        return "fewer boxes (" + std::to_string(Boxes) + ") than targets (" +
               std::to_string(Targets) + ")";
    return std::string();
}

// A level file has no player on a target: the hero goes to the nearest free floor square it
// can walk to, which is the same start up to a walk. False when there is none.
bool MoveHeroOffTarget(CollectionLevel& Level)
{
    // Breadth-first search over Floor and Target squares only, so walls and boxes block it; the
    // first Floor square taken from the queue is the nearest, and the hero's old square keeps its
    // Target tile.
    std::vector<int> Distance(GridCells, -1);
    std::deque<std::pair<int, int>> Pending{{Level.HeroColumn, Level.HeroRow}};
    Distance[CellIndex(Level.HeroColumn, Level.HeroRow)] = 0;
    while (!Pending.empty()) {
        auto [Column, Row] = Pending.front();
        Pending.pop_front();
        int32_t Here = Level.Grid[CellIndex(Column, Row)];
        if (Here == GameTile::Floor) {
            int Steps = Distance[CellIndex(Column, Row)];
            Level.HeroColumn = Column;
            Level.HeroRow = Row;
            Level.Changes.push_back("the player stood on a target, where a Kartonik hero cannot "
                                    "start; the hero starts on the nearest free floor, " +
                                    std::to_string(Steps) + (Steps == 1 ? " step" : " steps") +
                                    " away, and the target stays");
            return true;
        }
        for (const auto& Step : Steps) {
            int NextColumn = Column + Step[0], NextRow = Row + Step[1];
            if (!IsOnGrid(NextColumn, NextRow) || Distance[CellIndex(NextColumn, NextRow)] >= 0)
                continue;
            int32_t Next = Level.Grid[CellIndex(NextColumn, NextRow)];
            if (Next != GameTile::Floor && Next != GameTile::Target)
                continue;
            Distance[CellIndex(NextColumn, NextRow)] = Distance[CellIndex(Column, Row)] + 1;
            Pending.push_back({NextColumn, NextRow});
        }
    }
    return false;
}

// Puts the drawn level, its outside made wall, in the middle of the board, turned a quarter
// clockwise when Turned.
void PlaceLevel(const Drawing& Drawn, int Left, int Top, bool Turned, CollectionLevel& Level)
{
    int Width = static_cast<int>(Level.Width), Height = static_cast<int>(Level.Height);
    int BoardLeft = (GridColumns - (Turned ? Height : Width)) / 2;
    int BoardTop = (GridRows - (Turned ? Width : Height)) / 2;
    // Squares beyond the level stay wall, and so do the outside squares of its drawing.
    Level.Grid.fill(GameTile::Wall);
    for (int Row = 0; Row < Height; ++Row)
        for (int Column = 0; Column < Width; ++Column) {
            int Square = Drawn.At(Left + Column, Top + Row);
            char Mark = Drawn.Outside[Square] ? WallMark : Drawn.Marks[Square];
            // Turned sends a drawn square at Column, Row to board column Height - 1 - Row and
            // board row Column. Example: with Width 3 and Height 2 the top-left square lands in
            // column 1, row 0, the top-right corner of the turned block two wide and three high.
            int BoardColumn = BoardLeft + (Turned ? Height - 1 - Row : Column);
            int BoardRow = BoardTop + (Turned ? Column : Row);
            Level.Grid[CellIndex(BoardColumn, BoardRow)] = TileFor(Mark);
            if (Mark == PlayerMark || Mark == PlayerOnTargetMark) {
                Level.HeroColumn = BoardColumn;
                Level.HeroRow = BoardRow;
            }
        }
}

void TakeLevel(const Block& Rows, CollectionLevel& Level)
{
    // A measured block has no rows to draw; its size is kept only for the message.
    if (Rows.Measured) {
        Level.Width = Rows.Widest;
        Level.Height = Rows.RowCount;
        Level.Skipped = "too big for the board of " + SizeText(GridColumns, GridRows);
        return;
    }
    Drawing Drawn = DrawLevel(Rows.Rows);
    Level.Skipped = MarksFault(Drawn);
    if (!Level.Skipped.empty())
        return;
    // Crops to the squares not outside, walls included; MarksFault has placed the player inside,
    // so the box is never empty.
    int Left = Drawn.Width, Top = Drawn.Height, Right = -1, Bottom = -1;
    for (int Row = 0; Row < Drawn.Height; ++Row)
        for (int Column = 0; Column < Drawn.Width; ++Column)
            if (!Drawn.Outside[Drawn.At(Column, Row)]) {
                Left = std::min(Left, Column);
                Right = std::max(Right, Column);
                Top = std::min(Top, Row);
                Bottom = std::max(Bottom, Row);
            }
    Level.Width = Right - Left + 1;
    Level.Height = Bottom - Top + 1;
    // The level is turned only when it does not fit upright but fits turned.
    bool Fits = Level.Width <= GridColumns && Level.Height <= GridRows;
    bool FitsTurned = Level.Height <= GridColumns && Level.Width <= GridRows;
    if (!Fits && !FitsTurned) {
        Level.Skipped = "too big for the board of " + SizeText(GridColumns, GridRows);
        return;
    }
    PlaceLevel(Drawn, Left, Top, !Fits, Level);
    if (!Fits)
        Level.Changes.push_back("turned a quarter clockwise to fit the board");
    // Counting reads the placed grid, so it follows PlaceLevel; the hero is moved off a target
    // only once the level is otherwise sound.
    Level.Skipped = CountsFault(Level.Grid);
    if (!Level.Skipped.empty())
        return;
    if (Level.Grid[CellIndex(Level.HeroColumn, Level.HeroRow)] == GameTile::Target &&
        !MoveHeroOffTarget(Level)) {
        Level.Skipped = "the player stands on a target and can walk to no free floor square, "
                        "where a Kartonik hero would have to start";
        return;
    }
    Level.Taken = true;
}

void EndLevel(Parser& Reading)
{
    // No rows since the last level ended, so a run of non-row lines adds no level.
    if (Reading.Current.Line == 0)
        return;
    CollectionLevel Level;
    // Numbers count every level, skipped ones too, in file order.
    Level.Number = static_cast<int>(Reading.Levels.size()) + 1;
    Level.Line = Reading.Current.Line;
    TakeLevel(Reading.Current, Level);
    // A skipped level keeps only its number, line, size and reason.
    if (!Level.Taken) {
        Level.Grid = LevelGrid{};
        Level.Changes.clear();
    }
    Reading.Levels.push_back(Level);
    // A Level entry marks the level's place among the lines between levels, which AssignTitles
    // reads.
    Reading.Entries.push_back({Kind::Level, std::string()});
    Reading.Current = Block();
}

void AddRows(Parser& Reading, std::vector<std::string>& Rows, int LineNumber)
{
    Block& Current = Reading.Current;
    if (Current.Line == 0)
        Current.Line = LineNumber;
    // Rows are moved out of the caller's vector. Once measured, a level stays measured, and later
    // rows are counted but not kept.
    for (std::string& Row : Rows) {
        long long Length = static_cast<long long>(Row.size());
        Current.Widest = std::max(Current.Widest, Length);
        ++Current.RowCount;
        Current.Squares += Length;
        Current.Measured = Current.Measured || Current.Squares > MaxLevelSquares;
        if (Current.Measured)
            Current.Rows.clear();
        else
            Current.Rows.push_back(std::move(Row));
    }
}

// The key of a "Key: value" line in lower case, and its value, for the keys that mean
// something between levels.
bool FieldOf(const std::string& Line, std::string& Key, std::string& Value)
{
    // Key and Value are filled for any colon, but the result is true only for the four keys; other
    // keys leave the line to be judged as text. Only ASCII letters are lowered.
    size_t Colon = Line.find(':');
    if (Colon == std::string::npos)
        return false;
    Key = Trimmed(Line.substr(0, Colon));
    std::transform(Key.begin(), Key.end(), Key.begin(),
                   [](char Byte) { return Byte >= 'A' && Byte <= 'Z' ? Byte - 'A' + 'a' : Byte; });
    Value = Trimmed(Line.substr(Colon + 1));
    return Key == "title" || Key == "author" || Key == "comment" || Key == "comment-end";
}

void ReadLine(Parser& Reading, std::string Line, int LineNumber)
{
    // Trailing carriage returns, tabs and spaces go first, so CRLF files and padded rows read
    // alike.
    while (!Line.empty() && (Line.back() == '\r' || Line.back() == '\t' || Line.back() == ' '))
        Line.pop_back();
    // Every line counts toward AllUtf8, comment lines too.
    Reading.AllUtf8 = Reading.AllUtf8 && IsUtf8(Line);
    std::string Key, Value;
    bool Field = FieldOf(Line, Key, Value);
    if (Reading.InComment) {
        Reading.InComment = !(Field && Key == "comment-end");
        return;
    }
    std::vector<std::string> Rows;
    // A row line never ends the level, so a level is one run of consecutive row lines.
    if (LineRows(Line, Rows)) {
        AddRows(Reading, Rows, LineNumber);
        return;
    }
    EndLevel(Reading);
    Entry Between;
    std::string Text = Trimmed(Line);
    // Comment: with an empty value opens a block comment; with a value, like an empty Title: or
    // Author:, it stays a Blank entry and splits paragraphs as a blank line does.
    if (Field && Key == "comment" && Value.empty())
        Reading.InComment = true;
    else if (Field && (Key == "title" || Key == "author") && !Value.empty())
        Between = {Key == "title" ? Kind::Title : Kind::Author, Value};
    else if (!Field && IsTitleText(Text))
        Between = {Kind::Text, Text};
    Reading.Entries.push_back(Between);
}

struct Choice {
    // Offers rank 0 for Title: and Author: lines and 1 or 2 for lone text, so an untouched Choice
    // keeps rank 3 and an empty Text.
    int Rank = 3;
    size_t Distance = 0;
    std::string Text;
};

void Offer(std::vector<Choice>& Choices, int Level, int Rank, size_t Distance,
           const std::string& Text)
{
    if (Level < 0)
        return;
    Choice& Best = Choices[Level];
    // Lower rank wins, then the shorter distance; on a full tie the first offer stays.
    if (Rank < Best.Rank || (Rank == Best.Rank && Distance < Best.Distance))
        Best = {Rank, Distance, Text};
}

// Titles come from a Title: line, else from a text line alone between blank lines or levels.
// A line touching a level's rows belongs to it; a "Title:" line with blank lines around it
// belongs to the level above, as the format writes them after the rows; a lone line with
// blank lines around it to the level below, unless the file ends with such a line, which
// shows that its titles come after their levels. The nearest line wins.
void AssignTitles(const std::vector<Entry>& Entries, std::vector<CollectionLevel>& Levels)
{
    // LevelAt splits Entries into gaps: gap 0 before the first level, gap k between levels k - 1
    // and k counted from 0, and a last gap after the last level.
    std::vector<size_t> LevelAt;
    for (size_t Index = 0; Index < Entries.size(); ++Index)
        if (Entries[Index].What == Kind::Level)
            LevelAt.push_back(Index);
    if (LevelAt.empty())
        return;
    // Calls Visit for each run of non-blank entries in one gap, with the gap's bounds From and To
    // and the run's First and End.
    auto EachParagraph = [&](size_t Gap, auto&& Visit) {
        size_t From = Gap == 0 ? 0 : LevelAt[Gap - 1] + 1;
        size_t To = Gap == LevelAt.size() ? Entries.size() : LevelAt[Gap];
        for (size_t First = From; First < To;) {
            if (Entries[First].What == Kind::Blank) {
                ++First;
                continue;
            }
            size_t End = First;
            while (End < To && Entries[End].What != Kind::Blank)
                ++End;
            Visit(From, To, First, End);
            First = End;
        }
    };
    // True when exactly one entry of the run is Text; a run with two text lines gives no title.
    auto LoneText = [&](size_t First, size_t End) {
        return std::count_if(Entries.begin() + First, Entries.begin() + End,
                             [](const Entry& Item) { return Item.What == Kind::Text; }) == 1;
    };
    // Only the gap after the last level decides TitlesAfter.
    bool TitlesAfter = false;
    EachParagraph(LevelAt.size(), [&](size_t, size_t, size_t First, size_t End) {
        TitlesAfter = TitlesAfter || LoneText(First, End);
    });
    std::vector<Choice> Titles(Levels.size()), Authors(Levels.size());
    for (size_t Gap = 0; Gap <= LevelAt.size(); ++Gap) {
        int Above = static_cast<int>(Gap) - 1;
        int Below = Gap < LevelAt.size() ? static_cast<int>(Gap) : -1;
        EachParagraph(Gap, [&](size_t From, size_t To, size_t First, size_t End) {
            bool TouchesAbove = Above >= 0 && First == From;
            bool TouchesBelow = Below >= 0 && End == To;
            bool Lone = LoneText(First, End);
            for (size_t Index = First; Index < End; ++Index) {
                const Entry& Item = Entries[Index];
                int Level = -1, Rank = 0;
                if (Item.What == Kind::Title || Item.What == Kind::Author) {
                    // A Title: or Author: line goes to a level it touches, above first, else to
                    // the level above; before the first level that is -1, which Offer ignores.
                    Level = TouchesAbove ? Above : TouchesBelow ? Below : Above;
                } else if (Item.What == Kind::Text && Lone) {
                    bool Touches = TouchesAbove || TouchesBelow;
                    // Example: rows, blank, "Easy one", blank, rows makes the gap Blank, Text,
                    // Blank; the text touches neither level, so with TitlesAfter false it goes
                    // below at rank 2 and distance To - 1 - Index = 1.
                    if (TouchesAbove && (!TouchesBelow || TitlesAfter))
                        Level = Above;
                    else if (TouchesBelow)
                        Level = Below;
                    else
                        Level = TitlesAfter || Below < 0 ? Above : Below;
                    Rank = Touches ? 1 : 2;
                } else {
                    continue;
                }
                // Distance counts entries from the chosen level's side of the gap, so within a
                // rank the nearest line wins.
                size_t Distance = Level == Above ? Index - From : To - 1 - Index;
                Offer(Item.What == Kind::Author ? Authors : Titles, Level, Rank, Distance,
                      Item.Text);
            }
        });
    }
    for (size_t Level = 0; Level < Levels.size(); ++Level) {
        Levels[Level].Title = Titles[Level].Text;
        Levels[Level].Author = Authors[Level].Text;
    }
}

char MarkFor(int32_t Code, bool Hero)
{
    // The hero overrides the tile and is written '+' on a Target.
    if (Hero)
        return Code == GameTile::Target ? PlayerOnTargetMark : PlayerMark;
    switch (Code) {
    case GameTile::Wall: return WallMark;
    case GameTile::Box: return BoxMark;
    case GameTile::Target: return TargetMark;
    case GameTile::Goal: return GoalMark;
    default: return FloorMark;
    }
}

} // namespace

std::vector<CollectionLevel> ReadCollectionLines(const std::vector<std::string>& Lines)
{
    Parser Reading;
    for (size_t Index = 0; Index < Lines.size(); ++Index) {
        std::string Line = Lines[Index];
        if (Index == 0 && Line.compare(0, 3, ByteOrderMark) == 0)
            Line.erase(0, 3);
        ReadLine(Reading, Line, static_cast<int>(Index) + 1);
    }
    // Closes a level whose rows run to the end of the file.
    EndLevel(Reading);
    AssignTitles(Reading.Entries, Reading.Levels);
    // Titles are assigned first; when any line is not UTF-8 the file is taken as Latin-1, and only
    // titles and authors are converted.
    if (!Reading.AllUtf8)
        for (CollectionLevel& Level : Reading.Levels) {
            Level.Title = Latin1ToUtf8(Level.Title);
            Level.Author = Latin1ToUtf8(Level.Author);
        }
    return Reading.Levels;
}

bool ReadCollectionFile(const std::string& Path, std::vector<CollectionLevel>& Levels,
                        std::string& Failure)
{
    Levels.clear();
    struct stat Status;
    bool Known = stat(Path.c_str(), &Status) == 0;
    // A file known to be too large is refused before any reading.
    if (Known && Status.st_size > MaxCollectionBytes) {
        Failure = "larger than " + std::to_string(MaxCollectionBytes / (1024 * 1024)) +
                  " MiB, more than any collection of levels";
        return false;
    }
    // Lines starts as one empty line that each piece extends; an empty line left after the last
    // line end is removed below.
    std::vector<std::string> Lines(1);
    long long Bytes = 0;
    bool TooLarge = false;
    // Each piece holds a byte at least: a file that hands over more pieces than it had bytes
    // grows while it is read, and the reading stops there.
    int MaxPieces = Known ? static_cast<int>(Status.st_size) + 2 : 1;
    // A piece of LineBufferSize - 1 bytes without a line end goes on in the next piece.
    bool Read = ReadLines(Path, MaxPieces, [&](const char* Buffer, int Number) {
        TooLarge = TooLarge || Number + 1 == MaxPieces;
        std::string Piece(Buffer);
        Bytes += static_cast<long long>(Piece.size());
        TooLarge = TooLarge || Bytes > MaxCollectionBytes;
        // Once TooLarge is set, every later piece is dropped and the whole read refused.
        if (TooLarge)
            return;
        bool Ends = !Piece.empty() && Piece.back() == '\n';
        if (Ends)
            Piece.pop_back();
        Lines.back() += Piece;
        if (Ends || Piece.size() < static_cast<size_t>(LineBufferSize - 1))
            Lines.emplace_back();
    }, Failure);
    if (!Read)
        return false;
    if (TooLarge) {
        Failure = "it grew while it was read";
        return false;
    }
    if (Lines.back().empty())
        Lines.pop_back();
    Levels = ReadCollectionLines(Lines);
    // Only a file with no level fails; a file whose levels were all skipped returns true with
    // their reasons.
    if (Levels.empty()) {
        Failure = "no level in it: a level is rows of # walls with one player (@)";
        return false;
    }
    return true;
}

std::string CollectionLevelText(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                                const std::string& Title)
{
    // Around the board a margin of one square; the walls that touch no square of the level,
    // not even at a corner, and are reached from the margin are left blank.
    const int Width = GridColumns + 2, Height = GridRows + 2;
    // Maps squares from -1 to GridColumns and GridRows, the margin included, into the enlarged
    // arrays.
    auto At = [](int Column, int Row) { return (Row + 1) * Width + Column + 1; };
    // The hero's square counts as level even when its tile is Wall.
    auto IsLevel = [&](int Column, int Row) {
        return IsOnGrid(Column, Row) && (Grid[CellIndex(Column, Row)] != GameTile::Wall ||
                                         (Column == HeroColumn && Row == HeroRow));
    };
    std::vector<bool> Drawn(Width * Height, false);
    // A square is drawn when it or any of its eight neighbours is a level square, so walls meeting
    // the level only at a corner stay.
    for (int Row = 0; Row < GridRows; ++Row)
        for (int Column = 0; Column < GridColumns; ++Column)
            for (int Dy = -1; Dy <= 1; ++Dy)
                for (int Dx = -1; Dx <= 1; ++Dx)
                    Drawn[At(Column, Row)] = Drawn[At(Column, Row)] || IsLevel(Column + Dx, Row + Dy);
    std::vector<bool> Blank(Width * Height, false);
    // Flood from the margin corner through undrawn squares; walls enclosed by drawn squares are
    // never reached and stay in the text.
    std::vector<std::pair<int, int>> Pending{{-1, -1}};
    Blank[At(-1, -1)] = true;
    while (!Pending.empty()) {
        auto [Column, Row] = Pending.back();
        Pending.pop_back();
        for (const auto& Step : Steps) {
            int NextColumn = Column + Step[0], NextRow = Row + Step[1];
            if (NextColumn < -1 || NextColumn > GridColumns || NextRow < -1 || NextRow > GridRows ||
                Blank[At(NextColumn, NextRow)] || Drawn[At(NextColumn, NextRow)])
                continue;
            Blank[At(NextColumn, NextRow)] = true;
            Pending.push_back({NextColumn, NextRow});
        }
    }
    std::vector<std::string> Rows;
    for (int Row = 0; Row < GridRows; ++Row) {
        std::string Line;
        for (int Column = 0; Column < GridColumns; ++Column)
            Line += Blank[At(Column, Row)]
                        ? FloorMark
                        : MarkFor(Grid[CellIndex(Column, Row)],
                                  Column == HeroColumn && Row == HeroRow);
        Rows.push_back(Line);
    }
    // Crops to the columns and rows holding any mark; a board with no level square leaves First
    // above Last and gives no rows.
    size_t Left = GridColumns, Right = 0;
    int First = GridRows, Last = -1;
    for (int Row = 0; Row < GridRows; ++Row) {
        size_t Start = Rows[Row].find_first_not_of(FloorMark);
        if (Start == std::string::npos)
            continue;
        Left = std::min(Left, Start);
        Right = std::max(Right, Rows[Row].find_last_not_of(FloorMark));
        First = std::min(First, Row);
        Last = Row;
    }
    std::string Text;
    for (int Row = First; Row <= Last; ++Row) {
        // Each row is cut after its last mark, so no line carries trailing spaces.
        size_t End = Rows[Row].find_last_not_of(FloorMark);
        // A blank line would end the level: parts of a board apart from each other are drawn
        // joined by a row of wall.
        Text += End == std::string::npos ? std::string(Right + 1 - Left, WallMark)
                                         : Rows[Row].substr(Left, End + 1 - Left);
        Text += '\n';
    }
    // The Title: line follows the rows, where AssignTitles gives it to the level above.
    std::string Shown = OneLineTitle(Title);
    if (!Shown.empty())
        Text += "Title: " + Shown + '\n';
    return Text;
}

// Control bytes, line ends among them, become spaces before trimming, so a title cannot split its
// Title: line.
std::string OneLineTitle(const std::string& Text)
{
    std::string Line;
    for (char Byte : Text)
        Line += static_cast<unsigned char>(Byte) < 0x20 || Byte == 0x7F ? ' ' : Byte;
    return Trimmed(Line);
}

std::string LevelLabel(const CollectionLevel& Level)
{
    // Example: level 3 with an empty title and a 10 by 8 size reads level 3 (10x8).
    std::string Label = "level " + std::to_string(Level.Number);
    if (!Level.Title.empty())
        Label += " \"" + ShownPath(Level.Title) + "\"";
    return Label + " (" + SizeText(Level.Width, Level.Height) + ")";
}
