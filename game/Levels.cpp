#include "Levels.h"
#include "GameState.h"
#include "LineReader.h"
#include "Messages.h"

#include <climits>
#include <filesystem>
#include <iostream>

static void ReportUnreadable(const char* What, const std::string& Path, const std::string& Reason)
{
    std::cerr << "kartonik: cannot open " << What << " \"" << ShownPath(Path) << "\": " << Reason
              << '\n';
}

// Started by hand where there is no index at all: say where the game must run and who sets it.
static void ReportWrongFolder()
{
    std::error_code Failure;
    if (!std::filesystem::exists(std::filesystem::symlink_status(LevelIndexPath, Failure)))
        std::cerr << "kartonik: run the game in a folder that holds its gfx/ and lvl/ (build/run/ "
                     "in a build); the installed kartonik command does that for you\n";
}

// The path on one index line: its text up to the first zero byte, without its last character.
std::string IndexLinePath(const char* Buffer)
{
    std::string Path(Buffer);
    if (!Path.empty())
        Path.pop_back();
    if (Path.size() > PATH_MAX)
        Path.resize(PATH_MAX);
    return Path;
}

// An index that cannot be read ends the game at once, like a missing one; one line more than
// the game keeps is read to tell whether there are more.
void LoadLevelIndex()
{
    std::string Failure;
    bool TooLong = false;
    auto TakeLine = [&TooLong](const char* Buffer, int Line) {
        TooLong = Line == MaxIndexLines;
        if (TooLong)
            return;
        LevelList.push_back(IndexLinePath(Buffer));
        ++LevelCount;
    };
    if (!ReadLines(LevelIndexPath, MaxIndexLines + 1, TakeLine, Failure)) {
        ReportUnreadable("level index", LevelIndexPath, Failure);
        ReportWrongFolder();
        LevelIndexFailed = true;
        LevelList.clear();
        LevelCount = 0;
    } else if (TooLong) {
        std::cerr << "kartonik: level index \"" << LevelIndexPath << "\" has more than "
                  << MaxIndexLines << " lines; the game plays the first " << MaxIndexLines << '\n';
    }
}

static int32_t GameTileFor(char Character)
{
    switch (Character) {
    case 'w': return GameTile::Wall;
    case 'b': return GameTile::Box;
    case 't': return GameTile::Target;
    case 'g': return GameTile::Goal;
    default: return GameTile::Floor;
    }
}

void LoadLevel(const std::string& Path)
{
    std::string Failure;
    bool Opened = ReadLines(Path, GridRows, [](const char* Buffer, int Row) {
        for (int Column = 0; Column < GridColumns; ++Column) {
            Board[CellIndex(Column, Row)] = GameTileFor(Buffer[Column]);
            if (Buffer[Column] == 'h') {
                HeroColumn = Column;
                HeroRow = Row;
            }
        }
    }, Failure);
    if (Opened) {
        LastFailedLevel.reset();
    } else if (LastFailedLevel != Path) {
        ReportUnreadable("level file", Path, Failure);
        LastFailedLevel = Path;
    }
}

void NextLevel()
{
    if (LevelPosition < 0 || LevelPosition + 1 > LevelCount) {
        GameEnded = true;
        return;
    }
    SolvedDelay = 0;
    LoadLevel(LevelList[LevelPosition]);
    ++LevelPosition;
}

char LevelFileCharacter(int32_t Code)
{
    switch (Code) {
    case GameTile::Wall: return 'w';
    case GameTile::Box: return 'b';
    case GameTile::Target: return 't';
    case GameTile::Goal: return 'g';
    default: return ' ';
    }
}

std::string LevelFileText(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow)
{
    std::string Text;
    for (int Row = 0; Row < GridRows; ++Row) {
        for (int Column = 0; Column < GridColumns; ++Column)
            Text += Column == HeroColumn && Row == HeroRow
                        ? 'h'
                        : LevelFileCharacter(Grid[CellIndex(Column, Row)]);
        Text += '\n';
    }
    return Text;
}
