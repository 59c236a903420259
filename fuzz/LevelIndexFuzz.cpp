// The game's LoadLevelIndex on any index: the level list exactly as the reading rules give it,
// then a run through the list with NextLevel and a restart, as the game plays it.
#include "FuzzSupport.h"
#include "GameState.h"
#include "Levels.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Two levels the index may name; the fuzzer finds their names in the seeds.
const char* const LevelFiles[][2] = {
    {"lvl/a.txt", "wwwwwwwwwwwwwwwwwwww\nw h b t            w\n"},
    {"lvl/b.txt", "wwwwwwwwwwwwwwwwwwww\nwwwwwwwwwwwwwwwwwwww\nw      g     b  t hw\n"},
};
// Names an index may give that are no level file: a reader that opens them blocks or fails.
constexpr const char* FifoPath = "lvl/fifo";
constexpr const char* FolderPath = "lvl/folder";
// How many levels of a long list are played: enough to pass the end of most lists.
constexpr int PlayedLevels = 12;
// However long the index, the game reads at least this many of its lines.
constexpr size_t IndexLinesKept = 10000;

void MakeLevelFiles()
{
    std::filesystem::create_directories(FolderPath);
    if (!std::filesystem::exists(FifoPath))
        FUZZ_REQUIRE(mkfifo(FifoPath, 0600) == 0);
    for (const auto& File : LevelFiles)
        if (!std::filesystem::exists(File[0]))
            WriteInput(File[0], reinterpret_cast<const uint8_t*>(File[1]),
                       std::char_traits<char>::length(File[1]));
}

// The paths the index must give: the text of each line up to its first zero byte, less its
// last character.
std::vector<std::string> ExpectedPaths(const uint8_t* Data, size_t Size)
{
    std::vector<std::string> Paths;
    ShadowBuffer Buffer;
    for (const std::string& Piece : ExpectedPieces(Data, Size)) {
        Buffer.Store(Piece);
        std::string Path = Buffer.Text();
        if (!Path.empty())
            Path.pop_back();
        Paths.push_back(Path);
    }
    return Paths;
}

// Paths that stay inside the private folder: only these are played, so that no input makes
// the harness read the machine's other files.
bool StaysInside(const std::string& Path)
{
    return Path.empty() || (Path[0] != '/' && Path.find("..") == std::string::npos);
}

void CheckPlayState()
{
    FUZZ_REQUIRE(LevelPosition >= 0 && LevelPosition <= LevelCount);
    FUZZ_REQUIRE(IsOnGrid(HeroColumn, HeroRow));
    FUZZ_REQUIRE(SolvedDelay == 0);
}

void PlayTheList()
{
    int Played = std::min(LevelCount, PlayedLevels);
    for (int Level = 0; Level < Played; ++Level) {
        NextLevel();
        FUZZ_REQUIRE(!GameEnded && LevelPosition == Level + 1);
        CheckPlayState();
    }
    if (Played > 0) {
        // The restart key: the same entry again.
        --LevelPosition;
        NextLevel();
        FUZZ_REQUIRE(!GameEnded && LevelPosition == Played);
        CheckPlayState();
    }
    if (Played == LevelCount) {
        NextLevel();
        FUZZ_REQUIRE(GameEnded && LevelPosition == LevelCount);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    PrivateFolder Folder;
    MakeLevelFiles();
    WriteInput(LevelIndexPath, Data, Size);
    std::vector<std::string> Expected = ExpectedPaths(Data, Size);

    CapturedErrors Errors;
    ResetGameState();
    LoadLevelIndex();
    FUZZ_REQUIRE(!LevelIndexFailed);
    FUZZ_REQUIRE(LevelCount == static_cast<int32_t>(LevelList.size()));
    FUZZ_REQUIRE(CountWithin(LevelList.size(), Expected.size(), IndexLinesKept));
    FUZZ_REQUIRE(std::equal(LevelList.begin(), LevelList.end(), Expected.begin(), SamePath));

    if (std::all_of(LevelList.begin(), LevelList.end(), StaysInside))
        PlayTheList();
    // Names that cannot be opened are reported, escaped and shortened.
    FUZZ_REQUIRE(AllSafeMessages(Errors.Text()));
    return 0;
}
