/*
 * Runs kartonik-convert: main reads the options into exactly one of four modes (--out,
 * --to-collection, --to-level, --count), checks how they combine, and hands off to ToLevelFiles,
 * ToCollection, ToOneLevel or CountLevels. Each writing mode first builds every file's text in
 * memory as Output records, and OutputsFree checks all their paths before WriteOutputs writes any
 * of them. Level files are read through the game's own loader, which fills the global Board,
 * HeroColumn and HeroRow, so each such load must start from ResetGameState. Every path returns one
 * of the three exit statuses below.
 */
#include "CollectionFile.h"
#include "FileAccess.h"
#include "FileWriting.h"
#include "GameState.h"
#include "LineReader.h"
#include "Levels.h"
#include "Messages.h"
#include "Numbers.h"

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Exit statuses as the help text gives them; 2 also covers any read, write or folder failure.
constexpr int AllConverted = 0;
constexpr int SomeSkipped = 1;
constexpr int UsageOrUnreadable = 2;

// Names of the two files that --out writes into the folder beside the numbered level files.
constexpr const char* IndexName = "levelindex.txt";
constexpr const char* TitlesName = "titles.txt";
// Level files are numbered with at least this many digits, so that they sort in order.
constexpr size_t LeastDigits = 3;
// Passed to mkdir, so the process umask still clears bits from it.
constexpr mode_t NewFolderMode = 0777;
// A Kartonik hero's column before a load: a file without "h" leaves it so.
constexpr int32_t NoHero = -1;
// The highest --level: more levels than any collection file within its size bound holds.
constexpr uint64_t MaxLevelNumber = 999999999;

const char* const HelpText =
    "Usage: kartonik-convert [--force] COLLECTION --out DIR\n"
    "       kartonik-convert [--force] --to-collection FILE LEVEL-FILE...\n"
    "       kartonik-convert [--force] --to-collection FILE --index INDEX\n"
    "       kartonik-convert [--force] COLLECTION [--level N] --to-level FILE\n"
    "       kartonik-convert --count COLLECTION\n"
    "\n"
    "Converts between Kartonik level files and collection files, the common plain-text\n"
    "format in which levels of this kind are published: many levels in one file, one\n"
    "character a square (# wall, @ player, + player on a target, $ box, * box on a target,\n"
    ". target, space, - or _ floor), text lines such as titles between the levels.\n"
    "\n"
    "  --out DIR             write each level of COLLECTION that fits the board of 20 x 13\n"
    "                        squares as a level file DIR/NNN.txt (NNN its number in the\n"
    "                        collection), DIR/levelindex.txt naming them in order (paths\n"
    "                        relative to DIR) and DIR/titles.txt with their titles. A level\n"
    "                        that fits only turned a quarter is turned; a player on a\n"
    "                        target starts on the nearest free floor instead\n"
    "  --to-collection FILE  write the level files named, or those the level index INDEX\n"
    "                        names (paths as the game resolves them), into one collection\n"
    "                        file, each titled with its file name\n"
    "  --to-level FILE       write level N (--level, 1 if not given) of COLLECTION as the\n"
    "                        level file FILE, taken as --out takes it; COLLECTION may also\n"
    "                        be a Kartonik level file, whose one level is level 1\n"
    "  --count               print how many levels COLLECTION holds, skipped ones counted\n"
    "  --force               replace files that are there already; without it nothing is\n"
    "                        written when one is\n"
    "  --help                this text\n"
    "\n"
    "Says one line for each level skipped, with its number, title, size and the reason, and\n"
    "one for each level changed to fit.\n"
    "\n"
    "Exit status: 0 when every level was converted, 1 when some were skipped (with --to-level:\n"
    "the level asked for), 2 for usage errors, files that cannot be read (with --count: a file\n"
    "that is no collection file), a level number that the file does not hold, and files that\n"
    "are there already or cannot be written.\n";

// Usage mistakes and failed files both end with status 2; this one goes through the shared usage
// message.
int UsageError(const std::string& Message)
{
    return SayUsageError("kartonik-convert", Message, UsageOrUnreadable);
}

// Says one line on stderr and returns 2, so a caller can write "return Failed(...)"; OutputsFree
// calls it only for the message.
int Failed(const std::string& Message)
{
    std::cerr << "kartonik-convert: " << Message << '\n';
    return UsageOrUnreadable;
}

std::string Quoted(const std::string& Path)
{
    return "\"" + ShownPath(Path) + "\"";
}

// A file to write: where, and what.
struct Output {
    std::string Path;
    std::string Text;
};

// Refuses before anything is written: a file in the way unless Force, and never a folder.
bool OutputsFree(const std::vector<Output>& Outputs, bool Force)
{
    for (const Output& File : Outputs) {
        struct stat Status;
        // lstat, not stat: a symbolic link at the path counts as a file in the way rather than
        // being followed. Any lstat failure, such as no such file, counts the path as free, and
        // the write reports the real problem later.
        if (lstat(File.Path.c_str(), &Status) != 0)
            continue;
        // A folder is refused even with --force.
        if (S_ISDIR(Status.st_mode)) {
            Failed("cannot write " + Quoted(File.Path) + ": Is a directory");
            return false;
        }
        if (!Force) {
            Failed(Quoted(File.Path) + " is there already; --force replaces it");
            return false;
        }
    }
    return true;
}

bool WriteOutputs(const std::vector<Output>& Outputs, bool Force)
{
    for (const Output& File : Outputs) {
        std::string Failure;
        // Stops at the first failure; files written before it stay on disk.
        if (!WriteNewFile(File.Path, File.Text, Force, Failure)) {
            Failed("cannot write " + Quoted(File.Path) + ": " + Failure);
            return false;
        }
    }
    return true;
}

std::string NumberedName(int Number, size_t Digits)
{
    std::string Text = std::to_string(Number);
    // Pads to Digits with zeros: 7 with 3 digits gives "007.txt", and 1234 with 3 digits gives
    // "1234.txt" with no padding.
    return std::string(Digits > Text.size() ? Digits - Text.size() : 0, '0') + Text + ".txt";
}

int ToLevelFiles(const std::string& CollectionPath, const std::string& Folder, bool Force)
{
    std::vector<CollectionLevel> Levels;
    std::string Failure;
    // A collection that cannot be read fails before the output folder is even looked at.
    if (!ReadCollectionFile(CollectionPath, Levels, Failure))
        return Failed("cannot read the collection " + Quoted(CollectionPath) + ": " + Failure);
    std::error_code Error;
    // With the error_code form, a folder that cannot be checked reads as absent, and mkdir reports
    // it later.
    fs::file_status Status = fs::status(Folder, Error);
    if (fs::exists(Status) && !fs::is_directory(Status))
        return Failed("cannot write into " + Quoted(Folder) + ": Not a directory");

    // The width comes from the level count: 12 levels give 3 digits (001.txt), and 1500 give 4
    // (0001.txt).
    size_t Digits = std::max(LeastDigits, std::to_string(Levels.size()).size());
    std::vector<Output> Outputs;
    std::string Index, Titles;
    int Skipped = 0;
    std::string Shown = ShownPath(CollectionPath);
    for (const CollectionLevel& Level : Levels) {
        // A skipped level gets no file, and since names use Level.Number, its number is left as a
        // gap in the numbering.
        if (!Level.Taken) {
            std::cout << Shown << ": " << LevelLabel(Level) << ": skipped: " << Level.Skipped
                      << '\n';
            ++Skipped;
            continue;
        }
        for (const std::string& Change : Level.Changes)
            std::cout << Shown << ": " << LevelLabel(Level) << ": " << Change << '\n';
        // The collection's own level number, not a running count, so names match the numbers the
        // messages print.
        std::string Name = NumberedName(Level.Number, Digits);
        Outputs.push_back({(fs::path(Folder) / Name).string(),
                           LevelFileText(Level.Grid, Level.HeroColumn, Level.HeroRow)});
        Index += Name + '\n';
        // Title lines are "NNN.txt", a tab, then the title flattened to one line.
        Titles += Name + '\t' + OneLineTitle(Level.Title) + '\n';
    }
    // The index last, so that it names only files already written.
    Outputs.push_back({(fs::path(Folder) / TitlesName).string(), Titles});
    Outputs.push_back({(fs::path(Folder) / IndexName).string(), Index});
    // Everything is checked before the folder is made, so a refusal leaves no new folder behind.
    if (!OutputsFree(Outputs, Force))
        return UsageOrUnreadable;
    // mkdir makes only the last folder; a missing parent makes it fail with errno's reason.
    if (!fs::exists(Status) && mkdir(Folder.c_str(), NewFolderMode) != 0)
        return Failed("cannot make the folder " + Quoted(Folder) + ": " +
                      FailureText(errno, "unknown error"));
    if (!WriteOutputs(Outputs, Force))
        return UsageOrUnreadable;
    // The written count is the level total minus those skipped.
    std::cout << Shown << ": " << Levels.size() << " levels: " << Levels.size() - Skipped
              << " written to " << Quoted(Folder) << ", " << Skipped << " skipped\n";
    // Status 1 when any level was skipped, even though the others were written.
    return Skipped > 0 ? SomeSkipped : AllConverted;
}

bool ReadIndex(const std::string& Path, std::vector<std::string>& LevelPaths)
{
    std::string Failure;
    // Each index line is passed through IndexLinePath, up to MaxIndexLines lines; paths are
    // appended to LevelPaths, which main has already checked is empty.
    bool Read = ReadLines(Path, MaxIndexLines, [&LevelPaths](const char* Buffer, int) {
        LevelPaths.push_back(IndexLinePath(Buffer));
    }, Failure);
    // The failure is said here, so main only has to return 2.
    if (!Read)
        Failed("cannot read the level index " + Quoted(Path) + ": " + Failure);
    return Read;
}

std::vector<std::string> SplitLines(const std::string& Text)
{
    std::vector<std::string> Lines;
    std::istringstream Stream(Text);
    // getline drops each '\n'; a last line without one is still kept, and empty text gives no
    // lines.
    for (std::string Line; std::getline(Stream, Line);)
        Lines.push_back(Line);
    return Lines;
}

// Loads a Kartonik level file into the game's board, from a fresh game state, as the game
// reads it. False when the file places no hero.
bool LoadLevelFile(const std::string& Path)
{
    // The game state is global, so a previous load would leak into this one without the reset.
    ResetGameState();
    // Set after the reset, since the loader leaves HeroColumn as it is when the file has no 'h'.
    HeroColumn = NoHero;
    LoadLevel(Path);
    return HeroColumn != NoHero;
}

// The level file as a level of a collection, read back to make sure it comes back; empty
// with the reason in Skipped when it cannot.
std::string LevelAsCollection(const std::string& Path, std::string& Skipped)
{
    if (!LoadLevelFile(Path)) {
        Skipped = "no hero ('h')";
        return std::string();
    }
    // Titled with the file name less its extension: "levels/007.txt" gives "007".
    std::string Text =
        CollectionLevelText(Board, HeroColumn, HeroRow, fs::path(Path).stem().string());
    // Read back through the collection reader; anything but exactly one taken level means the text
    // would not come back as written.
    std::vector<CollectionLevel> Back = ReadCollectionLines(SplitLines(Text));
    if (Back.size() != 1 || !Back[0].Taken) {
        // One level that was not taken keeps the reader's own reason; any other count gets a
        // general one.
        Skipped = Back.size() == 1 ? Back[0].Skipped : "it cannot be written as one level";
        return std::string();
    }
    return Text;
}

int ToCollection(const std::string& Target, const std::vector<std::string>& LevelPaths,
                 bool Force)
{
    // Every level file must be readable before anything is written.
    for (const std::string& Path : LevelPaths) {
        std::string Failure;
        // Reads at most GridRows lines and throws them away, only to prove every file readable, so
        // one bad path gives status 2 before any text is built.
        if (!ReadLines(Path, GridRows, [](const char*, int) {}, Failure))
            return Failed("cannot read the level file " + Quoted(Path) + ": " + Failure);
    }
    std::string Text;
    int Skipped = 0;
    for (size_t Index = 0; Index < LevelPaths.size(); ++Index) {
        const std::string& Path = LevelPaths[Index];
        std::string Reason;
        std::string Level = LevelAsCollection(Path, Reason);
        if (Level.empty()) {
            // The position in the argument or index list, counted from 1, serves as the level
            // number in the message.
            std::cout << ShownPath(Path) << ": level " << Index + 1 << " \""
                      << ShownPath(fs::path(Path).stem().string()) << "\": skipped: " << Reason
                      << '\n';
            ++Skipped;
            continue;
        }
        // One "\n" between levels, none before the first.
        Text += (Text.empty() ? "" : "\n") + Level;
    }
    // When every level was skipped, no file is written and the status is 1, not 2.
    if (Text.empty()) {
        std::cout << Quoted(Target) << ": not written: no level could be converted\n";
        return SomeSkipped;
    }
    std::vector<Output> Outputs{{Target, Text}};
    if (!OutputsFree(Outputs, Force) || !WriteOutputs(Outputs, Force))
        return UsageOrUnreadable;
    std::cout << ShownPath(Target) << ": " << LevelPaths.size() - Skipped << " levels written, "
              << Skipped << " skipped\n";
    return Skipped > 0 ? SomeSkipped : AllConverted;
}

std::string CountText(size_t Count, const char* Thing)
{
    // 1 gives "1 level", and 0 or 2 give "0 levels" or "2 levels".
    return std::to_string(Count) + " " + Thing + (Count == 1 ? "" : "s");
}

// One level as a level file: of a collection file when the collection reader finds levels in
// it, as the checker decides, otherwise of a Kartonik level file, whose one level is level 1.
int ToOneLevel(const std::string& Path, uint64_t Number, const std::string& Target, bool Force)
{
    std::vector<CollectionLevel> Levels;
    std::string Failure, Text, Label, Changes;
    std::string Shown = ShownPath(Path);
    // Success of the collection reader alone decides the format; when it fails, its Failure text
    // is dropped and overwritten by the ReadLines attempt below.
    if (ReadCollectionFile(Path, Levels, Failure)) {
        // main keeps Number at 1 or more, and this check keeps Number - 1 inside Levels; an empty
        // collection refuses every number.
        if (Number > Levels.size())
            return Failed(Quoted(Path) + " holds " + CountText(Levels.size(), "level") +
                          ": there is no level " + std::to_string(Number));
        const CollectionLevel& Level = Levels[Number - 1];
        Label = LevelLabel(Level);
        if (!Level.Taken) {
            std::cout << Shown << ": " << Label << ": skipped: " << Level.Skipped << '\n';
            return SomeSkipped;
        }
        for (const std::string& Change : Level.Changes)
            Changes += Shown + ": " + Label + ": " + Change + '\n';
        Text = LevelFileText(Level.Grid, Level.HeroColumn, Level.HeroRow);
    } else {
        // A file that is neither a collection nor readable within GridRows lines gives status 2.
        if (!ReadLines(Path, GridRows, [](const char*, int) {}, Failure))
            return Failed("cannot read " + Quoted(Path) + ": " + Failure);
        if (Number != 1)
            return Failed(Quoted(Path) + " is a level file, not a collection file: it holds "
                          "level 1 alone");
        LoadLevelFile(Path);
        Label = "level 1";
        Text = LevelFileText(Board, HeroColumn, HeroRow);
    }
    std::vector<Output> Outputs{{Target, Text}};
    if (!OutputsFree(Outputs, Force) || !WriteOutputs(Outputs, Force))
        return UsageOrUnreadable;
    // Printed only after a successful write; a refused or failed write has already returned 2.
    std::cout << Changes << Shown << ": " << Label << ": written to " << Quoted(Target) << '\n';
    return AllConverted;
}

int CountLevels(const std::string& Path)
{
    std::vector<CollectionLevel> Levels;
    std::string Failure;
    // The count includes skipped levels, as the help text says; a file the reader refuses gives
    // status 2.
    if (!ReadCollectionFile(Path, Levels, Failure))
        return Failed("cannot read the collection " + Quoted(Path) + ": " + Failure);
    std::cout << Levels.size() << '\n';
    return AllConverted;
}

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    std::vector<std::string> Files;
    std::string OutFolder, CollectionTarget, LevelTarget, IndexPath, LevelText;
    bool Force = false, Count = false;
    for (int Index = 1; Index < ArgumentCount; ++Index) {
        std::string Argument = Arguments[Index];
        if (Argument == "--help") {
            std::cout << HelpText;
            return AllConverted;
        } else if (Argument == "--force") {
            Force = true;
        } else if (Argument == "--count") {
            Count = true;
        } else if (Argument == "--out" || Argument == "--to-collection" ||
                   Argument == "--index" || Argument == "--to-level" || Argument == "--level") {
            // A value must follow and must be non-empty: "--out ''" is refused.
            if (Index + 1 == ArgumentCount || Arguments[Index + 1][0] == '\0')
                return UsageError(Argument + (Argument == "--level" ? " needs a level number"
                                                                    : " needs a file or folder name"));
            // The conditional picks which string takes the value; given twice, an option keeps its
            // last value.
            std::string Value = Arguments[++Index];
            (Argument == "--out"             ? OutFolder
             : Argument == "--index"         ? IndexPath
             : Argument == "--to-level"      ? LevelTarget
             : Argument == "--level"         ? LevelText
                                             : CollectionTarget) = Value;
        } else if (Argument == "--") {
            // After "--", every argument is a file, even one starting with '-'.
            for (++Index; Index < ArgumentCount; ++Index)
                Files.push_back(Arguments[Index]);
        } else if (Argument.size() > 1 && Argument[0] == '-') {
            // A lone "-" has size 1, so it falls through and is taken as a file name.
            return UsageError("unknown option " + ShownPath(Argument));
        } else {
            Files.push_back(Argument);
        }
    }
    // Count adds as 0 or 1; exactly one mode must be chosen.
    int Modes = !OutFolder.empty() + !CollectionTarget.empty() + !LevelTarget.empty() + Count;
    if (Modes != 1)
        return UsageError("give one of --out DIR, --to-collection FILE, --to-level FILE or "
                          "--count");
    if (!IndexPath.empty() && CollectionTarget.empty())
        return UsageError("--index goes with --to-collection");
    if (!LevelText.empty() && LevelTarget.empty())
        return UsageError("--level goes with --to-level");
    if (!CollectionTarget.empty()) {
        if (!IndexPath.empty() && !Files.empty())
            return UsageError("give level files or --index, not both");
        // ReadIndex has already said why it failed, so only the status is returned here.
        if (!IndexPath.empty() && !ReadIndex(IndexPath, Files))
            return UsageOrUnreadable;
        if (Files.empty())
            return UsageError(IndexPath.empty() ? "no level file given"
                                                : "the index names no level file");
        return ToCollection(CollectionTarget, Files, Force);
    }
    // Every other mode works on exactly one input file.
    if (Files.size() != 1)
        return UsageError(std::string(Count ? "--count" : !OutFolder.empty() ? "--out" : "--to-level") +
                          " takes one collection file");
    if (Count)
        return CountLevels(Files[0]);
    if (!OutFolder.empty())
        return ToLevelFiles(Files[0], OutFolder, Force);
    uint64_t Number = 1;
    // Without --level the number stays 1; a given one must parse as a whole number from 1 to
    // MaxLevelNumber.
    if (!LevelText.empty() && !ParseWholeNumber(LevelText, 1, MaxLevelNumber, Number))
        return UsageError("--level " + ShownPath(LevelText) + ": give a level number from 1 to " +
                          std::to_string(MaxLevelNumber));
    return ToOneLevel(Files[0], Number, LevelTarget, Force);
}
