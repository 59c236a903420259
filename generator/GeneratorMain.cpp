#include "Generator.h"
#include "Levels.h"
#include "FileAccess.h"
#include "FileWriting.h"
#include "Messages.h"
#include "Stats.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int AllMade = 0;
constexpr int GaveUp = 1;
constexpr int UsageOrUnwritable = 2;

const char* const HelpText =
    "Usage: kartonik-gen [OPTION]...\n"
    "\n"
    "Makes Kartonik levels: carves a room on the 20 x 13 board, puts the boxes on their\n"
    "targets and pulls them away (the reverse of pushes, so every level starts solvable),\n"
    "then proves each level with the checker's solver and plays its solution by the game's\n"
    "move rule. Prints one line of figures per level; the same options give the same levels.\n"
    "\n"
    "  --seed N          the seed (default 1)\n"
    "  --count N         how many levels (default 10)\n"
    "  --boxes MIN-MAX   boxes per level, or one number (default 3-4)\n"
    "  --size WxH        the room's largest width and height, at most 18x11 (default 10x8)\n"
    "  --out DIR         write each level to DIR/gen-SEED-NNN.txt; without it the levels\n"
    "                    are printed after their figures. A file of one of those names\n"
    "                    (a link too) ends the run before any work, unless --force\n"
    "  --force           replace such files (a link itself, never what it leads to)\n"
    "  --solution        print each level's solution: l r u d steps, L R U D pushes\n"
    "  --goal-room       pack the targets into a goal room with one door, a one-wide\n"
    "                    entrance off a main room, and pull the boxes out one a round;\n"
    "                    --size is then the whole of both (try --size 18x11 --boxes 8-20\n"
    "                    --rounds 40)\n"
    "  --min-pushes N    drop candidates with fewer pushes (default 0)\n"
    "  --min-bound N     drop candidates whose pushes that no solution can do without (each\n"
    "                    target given a box of its own, other boxes aside) are fewer than N\n"
    "  --pull-states N   states of each round of the pull search (default 300000)\n"
    "  --rounds N        rounds of the pull search; one gives fewest pushes, more give\n"
    "                    longer levels (default 1)\n"
    "  --max-states N    the solver's limit of states per level (default 500000)\n"
    "  --max-candidates N  give up after N candidates (default 100000)\n"
    "  --help            this text\n"
    "\n"
    "Exit status: 0 when every level was made, 1 when the run gave up, 2 for usage errors,\n"
    "an output folder that cannot be written and level files that are there already.\n";

int UsageError(const std::string& Message)
{
    std::cerr << "kartonik-gen: " << Message << "\nTry 'kartonik-gen --help'.\n";
    return UsageOrUnwritable;
}

bool ParseNumber(const std::string& Text, int64_t Lowest, int64_t Highest, int64_t& Value)
{
    if (Text.empty() || Text.find_first_not_of("0123456789") != std::string::npos ||
        Text.size() > 18)
        return false;
    Value = std::strtoll(Text.c_str(), nullptr, 10);
    return Value >= Lowest && Value <= Highest;
}

// "A-B" or "A" into two numbers within the bounds, the first not above the second.
bool ParsePair(const std::string& Text, char Between, int64_t Lowest, int64_t Highest,
               int64_t& First, int64_t& Second)
{
    size_t At = Text.find(Between);
    if (At == std::string::npos) {
        if (!ParseNumber(Text, Lowest, Highest, First))
            return false;
        Second = First;
        return true;
    }
    return ParseNumber(Text.substr(0, At), Lowest, Highest, First) &&
           ParseNumber(Text.substr(At + 1), Lowest, Highest, Second);
}

// The folder exists, or can be made, and this user may make files in it. Asked of the
// system, not by a probe file that a link or FIFO of that name could stand in for.
bool CanWriteTo(const std::string& Folder, std::string& Failure)
{
    std::error_code Error;
    std::filesystem::create_directories(Folder, Error);
    if (Error) {
        Failure = Error.message();
        return false;
    }
    if (faccessat(AT_FDCWD, Folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        Failure = FailureText(errno, "cannot make files there");
        return false;
    }
    return true;
}

// No level file of the run is there already, or, with Replace, none is a folder: said before
// any work rather than after hours.
bool NamesAreFree(const std::vector<std::string>& Paths, bool Replace)
{
    for (const std::string& Path : Paths) {
        struct stat Status;
        if (lstat(Path.c_str(), &Status) != 0)
            continue;
        if (!Replace || S_ISDIR(Status.st_mode)) {
            std::cerr << "kartonik-gen: \"" << ShownPath(Path) << "\" is there already"
                      << (Replace ? " and is a folder\n" : "; --force replaces it\n");
            return false;
        }
    }
    return true;
}

std::string FileName(uint64_t Seed, int Number)
{
    char Name[64];
    std::snprintf(Name, sizeof Name, "gen-%llu-%03d.txt", static_cast<unsigned long long>(Seed),
                  Number);
    return Name;
}

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    GeneratorOptions Options;
    std::string OutFolder;
    bool WithSolution = false;
    bool Replace = false;
    for (int Index = 1; Index < ArgumentCount; ++Index) {
        std::string Argument = Arguments[Index];
        if (Argument == "--help") {
            std::cout << HelpText;
            return AllMade;
        }
        if (Argument == "--solution" || Argument == "--force") {
            (Argument == "--solution" ? WithSolution : Replace) = true;
            continue;
        }
        if (Argument == "--goal-room") {
            Options.GoalRoom = true;
            continue;
        }
        const std::vector<std::string> Valued = {"--seed", "--count", "--boxes", "--size",
                                                  "--out", "--min-pushes", "--min-bound", "--pull-states",
                                                  "--rounds", "--max-states", "--max-candidates"};
        if (std::find(Valued.begin(), Valued.end(), Argument) == Valued.end())
            return UsageError(Argument.rfind("--", 0) == 0 ? "unknown option " + Argument
                                                           : "unexpected argument " + Argument);
        if (Index + 1 == ArgumentCount)
            return UsageError(Argument + " needs a value");
        std::string Value = Arguments[++Index];
        int64_t First = 0, Second = 0;
        if (Argument == "--seed") {
            if (!ParseNumber(Value, 0, INT64_MAX, First))
                return UsageError("--seed needs a whole number");
            Options.Seed = static_cast<uint64_t>(First);
        } else if (Argument == "--count") {
            if (!ParseNumber(Value, 1, 100000, First))
                return UsageError("--count needs a number from 1 to 100000");
            Options.Count = static_cast<int>(First);
        } else if (Argument == "--boxes") {
            if (!ParsePair(Value, '-', 1, 30, First, Second) || First > Second)
                return UsageError("--boxes needs MIN-MAX or one number, from 1 to 30");
            Options.MinBoxes = static_cast<int>(First);
            Options.MaxBoxes = static_cast<int>(Second);
        } else if (Argument == "--size") {
            if (!ParsePair(Value, 'x', 3, 18, First, Second) || Value.find('x') == std::string::npos ||
                Second > 11)
                return UsageError("--size needs WxH, width 3 to 18 and height 3 to 11");
            Options.Width = static_cast<int>(First);
            Options.Height = static_cast<int>(Second);
        } else if (Argument == "--out") {
            OutFolder = Value;
        } else if (Argument == "--min-pushes" || Argument == "--min-bound") {
            if (!ParseNumber(Value, 0, 100000, First))
                return UsageError(Argument + " needs a whole number");
            (Argument == "--min-pushes" ? Options.MinPushes : Options.MinBound) =
                static_cast<int>(First);
        } else if (Argument == "--pull-states" || Argument == "--max-states" ||
                   Argument == "--max-candidates") {
            if (!ParseNumber(Value, 1, 100000000, First))
                return UsageError(Argument + " needs a number from 1 to 100000000");
            (Argument == "--pull-states"  ? Options.PullStates
             : Argument == "--max-states" ? Options.SolveStates
                                          : Options.MaxCandidates) = First;
        } else if (Argument == "--rounds") {
            if (!ParseNumber(Value, 1, 100, First))
                return UsageError("--rounds needs a number from 1 to 100");
            Options.Stages = static_cast<int>(First);
        }
    }
    std::string Failure;
    if (!OutFolder.empty() && !CanWriteTo(OutFolder, Failure)) {
        std::cerr << "kartonik-gen: cannot write levels to \"" << ShownPath(OutFolder)
                  << "\": " << Failure << '\n';
        return UsageOrUnwritable;
    }
    std::vector<std::string> Paths;
    for (int Number = 1; !OutFolder.empty() && Number <= Options.Count; ++Number)
        Paths.push_back(OutFolder + "/" + FileName(Options.Seed, Number));
    if (!NamesAreFree(Paths, Replace))
        return UsageOrUnwritable;

    bool Progress = isatty(STDERR_FILENO);
    Random Rng{Options.Seed};
    std::vector<std::string> Made;
    int64_t Candidates = 0;
    int LevelsMade = 0;
    if (Progress)
        Options.Progress = [&](int64_t Tried) {
            std::cerr << "\r\033[Kkartonik-gen: " << LevelsMade << " of " << Options.Count
                      << " levels, candidate " << Tried << std::flush;
        };
    for (int Number = 1; Number <= Options.Count; ++Number) {
        GeneratedLevel Level;
        if (!GenerateLevel(Options, Rng, Made, Candidates, Level)) {
            if (Progress)
                std::cerr << '\n';
            std::cerr << "kartonik-gen: gave up after " << Candidates << " candidates with "
                      << Number - 1 << " of " << Options.Count << " levels\n";
            return GaveUp;
        }
        std::string Name = FileName(Options.Seed, Number);
        std::string Text = LevelFileText(Level.Grid, Level.HeroColumn, Level.HeroRow);
        if (!OutFolder.empty()) {
            Name = Paths[Number - 1];
            if (!WriteNewFile(Name, Text, Replace, Failure)) {
                std::cerr << "kartonik-gen: cannot write \"" << ShownPath(Name)
                          << "\": " << Failure << '\n';
                return UsageOrUnwritable;
            }
        }
        int Width = 0, Height = 0;
        RoomSize(Level.Grid, Level.HeroColumn, Level.HeroRow, Width, Height);
        LevelFigures Figures = FiguresOf(Level.Grid, Level.HeroColumn, Level.HeroRow,
                                         Level.Solution, Level.States, Level.FewestPushes);
        if (Progress)
            std::cerr << "\r\033[K";
        std::cout << Name << ": " << Width << "x" << Height << " room, " << Figures.Boxes
                  << " boxes, " << FiguresText(Figures) << '\n';
        if (WithSolution)
            std::cout << Name << ": solution: " << Level.Solution << '\n';
        if (OutFolder.empty())
            std::cout << Text;
        std::cout.flush();
        LevelsMade = Number;
    }
    if (Progress)
        std::cerr << "\r\033[K";
    return AllMade;
}
