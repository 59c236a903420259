/*
 * Reads kartonik-gen's options, then checks before any work that the output folder takes new files
 * and that none of the run's file names is taken. It then asks GenerateLevel for one level at a
 * time and writes or prints each with its figures. A watch thread beside the loop draws progress
 * from two atomic counters and ends the process at the time limit. Both sides take OutputLock
 * around a level's output, so a run stopped by time leaves no level half written or half printed.
 */
#include "Generator.h"
#include "Levels.h"
#include "FileAccess.h"
#include "FileWriting.h"
#include "Messages.h"
#include "Numbers.h"
#include "Solver.h"
#include "Stats.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The exit statuses main returns; the watch thread's time limit also ends the process with GaveUp.
constexpr int AllMade = 0;
constexpr int GaveUp = 1;
constexpr int UsageOrUnwritable = 2;

// The pull search takes at most about this many bytes for each state of a round (boxes, hero,
// record, a share of the table, and room for its lists to grow).
constexpr uint64_t PullStateBytes = 200;
// The limits keep each search under 2 GB; the two run one after the other.
constexpr uint64_t MostPullStates = 10000000;
// MostSolveStates times the solver's StateBytes must also give 2 GB, so StateBytes is 100, the
// figure the help text gives for --max-states.
constexpr uint64_t MostSolveStates = 20000000;
static_assert(MostPullStates * PullStateBytes == 2000000000, "the help text says 2 GB");
static_assert(MostSolveStates * StateBytes == 2000000000, "the help text says 2 GB");
// Far longer than the longest levels made in rooms of 18 x 11: a higher floor drops every
// candidate.
constexpr uint64_t MostMinPushes = 1000;
constexpr uint64_t MostCount = 100000;
constexpr uint64_t MostBoxes = 30;
constexpr uint64_t MostRounds = 100;
constexpr uint64_t MostCandidates = 100000000;
constexpr uint64_t DefaultSeconds = 600;
constexpr uint64_t MostSeconds = 7 * 24 * 3600;
// A line on standard error at least this often when it is no terminal; a terminal's line is
// drawn again every second.
constexpr auto HeartbeatPeriod = std::chrono::seconds(10);
constexpr auto TerminalPeriod = std::chrono::seconds(1);

// Its ranges repeat the Numbers table, MostBoxes and the --size check in main, so a change to one
// must be made in the other.
const char* const HelpText =
    "Usage: kartonik-gen [OPTION]...\n"
    "\n"
    "Makes Kartonik levels: carves a room on the 20 x 13 board, puts the boxes on their\n"
    "targets and pulls them away (the reverse of pushes, so every level starts solvable),\n"
    "then proves each level with the checker's solver and plays its solution by the game's\n"
    "move rule. Prints one line of figures per level; the same options give the same levels.\n"
    "\n"
    "  --seed N          the seed, 0 to 18446744073709551615 (default 1)\n"
    "  --count N         how many levels, 1 to 100000 (default 10)\n"
    "  --boxes MIN-MAX   boxes per level, or one number, 1 to 30 (default 3-4)\n"
    "  --size WxH        the room's largest width and height, 3x3 to 18x11 (default 10x8)\n"
    "  --out DIR         write each level to DIR/gen-SEED-NNN.txt; without it the levels\n"
    "                    are printed after their figures. A file of one of those names\n"
    "                    (a link too) ends the run before any work, unless --force\n"
    "  --force           replace such files (a link itself, never what it leads to)\n"
    "  --solution        print each level's solution: l r u d steps, L R U D pushes\n"
    "  --goal-room       pack the targets into a goal room with one door, a one-wide\n"
    "                    entrance off a main room, and pull the boxes out one a round;\n"
    "                    --size is then the whole of both (try --size 18x11 --boxes 8-20)\n"
    "  --min-pushes N    drop candidates with fewer pushes, 0 to 1000 (default 0)\n"
    "  --min-bound N     drop candidates whose pushes that no solution can do without (each\n"
    "                    target given a box of its own, other boxes aside) are fewer than N,\n"
    "                    0 to 1000 (default 0)\n"
    "  --pull-states N   states of each round of the pull search, 1 to 10000000 (default\n"
    "                    300000); at most 200 bytes a state\n"
    "  --rounds N        rounds of the pull search, 1 to 100; one gives fewest pushes, more\n"
    "                    give longer levels (default 1; with --goal-room at least two a box)\n"
    "  --max-states N    the solver's limit of states per level, 1 to 20000000 (default\n"
    "                    500000); at most 100 bytes a state\n"
    "  --max-candidates N  give up after N candidates, 1 to 100000000 (default 100000)\n"
    "  --max-seconds S   give up after S seconds, 1 to 604800 (default 600)\n"
    "  --quiet           no progress on standard error\n"
    "  --help            this text\n"
    "\n"
    "Memory stays under 2 GB at any limits, under 100 MB at the defaults. Progress goes to\n"
    "standard error: a line drawn anew each second on a terminal, else a line every 10 s.\n"
    "Levels already written when the run gives up stay, each whole.\n"
    "\n"
    "Exit status: 0 when every level was made, 1 when the run gave up (too many candidates\n"
    "or too long), 2 for usage errors, an output folder that cannot be written and level\n"
    "files that are there already.\n";

// main returns this result as its exit status.
int UsageError(const std::string& Message)
{
    return SayUsageError("kartonik-gen", Message, UsageOrUnwritable);
}

// "A-B" or "A" into two numbers within the bounds.
bool ParsePair(const std::string& Text, char Between, uint64_t Lowest, uint64_t Highest,
               uint64_t& First, uint64_t& Second)
{
    // Split at the first Between only: "3-4" gives 3 and 4, while text with none, such as "5",
    // gives 5 for both.
    size_t At = Text.find(Between);
    if (At == std::string::npos) {
        if (!ParseWholeNumber(Text, Lowest, Highest, First))
            return false;
        Second = First;
        return true;
    }
    // Both halves share one range, so a caller with a tighter bound for one half, as --size has
    // for its height, checks that itself.
    return ParseWholeNumber(Text.substr(0, At), Lowest, Highest, First) &&
           ParseWholeNumber(Text.substr(At + 1), Lowest, Highest, Second);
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
    // AT_EACCESS asks with the effective user and group; write and search permission on a folder
    // are what creating a file inside it takes.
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
        // lstat looks at a link itself, so a link, even one leading nowhere, counts as a taken
        // name.
        if (lstat(Path.c_str(), &Status) != 0)
            continue;
        // Without Replace any entry stops the run; with it only a folder does.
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
    // Seed 7 and level 5 give "gen-7-005.txt"; past 999 the number grows, as in "gen-7-1234.txt".
    // The longest name, a 20-digit seed and level 100000, is 35 characters, well inside 64.
    char Name[64];
    std::snprintf(Name, sizeof Name, "gen-%llu-%03d.txt", static_cast<unsigned long long>(Seed),
                  Number);
    return Name;
}

// The run as the watch sees it: what it has done, and the lock that a level's output holds,
// so that the run never ends in the middle of one.
std::mutex OutputLock;
// Written by the generating thread and read by the watch, hence atomic; LevelsMade is set after
// each level is out.
std::atomic<int64_t> CandidatesTried{0};
std::atomic<int> LevelsMade{0};
// Set once in main before the watch starts, then only read.
bool ProgressOnTerminal = false;

std::string ProgressText(int Count, double Seconds)
{
    return "kartonik-gen: " + std::to_string(LevelsMade.load()) + " of " +
           std::to_string(Count) + " levels, " + std::to_string(CandidatesTried.load()) +
           " candidates, " + std::to_string(static_cast<int64_t>(Seconds)) + " s";
}

// Clears the terminal's progress line; the output lock is held.
void ClearProgress()
{
    if (ProgressOnTerminal)
        std::cerr << "\r\033[K" << std::flush;
}

// Beside the run: the progress line or heartbeat, and the end of the run at its time limit,
// which a search deep in a candidate would not notice.
void WatchRun(int Count, uint64_t Seconds, bool Quiet, std::mutex& Waiting,
              std::condition_variable& Finished, bool& Done)
{
    auto Start = std::chrono::steady_clock::now();
    auto Deadline = Start + std::chrono::seconds(Seconds);
    auto NextLine = Start + (ProgressOnTerminal ? TerminalPeriod : HeartbeatPeriod);
    std::unique_lock<std::mutex> Lock(Waiting);
    // The wait ends early only when Done turns true, which ends the loop; otherwise it times out
    // at the sooner of the next progress line and the deadline.
    while (!Finished.wait_until(Lock, std::min(NextLine, Deadline), [&] { return Done; })) {
        auto Now = std::chrono::steady_clock::now();
        // Taking OutputLock waits out any level being written or printed, so the exit below never
        // cuts one in half.
        std::lock_guard<std::mutex> Output(OutputLock);
        if (Now >= Deadline) {
            ClearProgress();
            std::cerr << "kartonik-gen: gave up after " << Seconds << " s (--max-seconds) and "
                      << CandidatesTried.load() << " candidates with " << LevelsMade.load()
                      << " of " << Count << " levels" << std::endl;
            // _Exit skips destructors and buffer flushing; main flushes standard output before it
            // lets go of the lock, so no printed level is left in a buffer.
            std::_Exit(GaveUp);
        }
        if (Now < NextLine)
            continue;
        double Elapsed = std::chrono::duration<double>(Now - Start).count();
        // On a terminal the line is drawn over itself; otherwise a full line unless --quiet, which
        // also keeps ProgressOnTerminal false.
        if (ProgressOnTerminal)
            std::cerr << "\r\033[K" << ProgressText(Count, Elapsed) << std::flush;
        else if (!Quiet)
            std::cerr << ProgressText(Count, Elapsed) << std::endl;
        // Stepped from the last time rather than from Now, so lines keep their beat from Start:
        // 10, 20, 30 s for the heartbeat.
        NextLine += ProgressOnTerminal ? TerminalPeriod : HeartbeatPeriod;
    }
}

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    GeneratorOptions Options;
    std::string OutFolder;
    bool WithSolution = false;
    bool Replace = false;
    bool Quiet = false;
    uint64_t Seconds = DefaultSeconds;
    // The options that take one whole number: name, range, and where it goes.
    struct NumberOption {
        const char* Name;
        uint64_t Lowest;
        uint64_t Highest;
        // The casts narrow without loss, as each option's Highest fits its field.
        std::function<void(uint64_t)> Set;
    };
    const std::vector<NumberOption> Numbers = {
        {"--seed", 0, UINT64_MAX, [&](uint64_t Value) { Options.Seed = Value; }},
        {"--count", 1, MostCount, [&](uint64_t Value) { Options.Count = static_cast<int>(Value); }},
        {"--min-pushes", 0, MostMinPushes,
         [&](uint64_t Value) { Options.MinPushes = static_cast<int>(Value); }},
        {"--min-bound", 0, MostMinPushes,
         [&](uint64_t Value) { Options.MinBound = static_cast<int>(Value); }},
        {"--pull-states", 1, MostPullStates,
         [&](uint64_t Value) { Options.PullStates = static_cast<int64_t>(Value); }},
        {"--rounds", 1, MostRounds, [&](uint64_t Value) { Options.Stages = static_cast<int>(Value); }},
        {"--max-states", 1, MostSolveStates,
         [&](uint64_t Value) { Options.SolveStates = static_cast<int64_t>(Value); }},
        {"--max-candidates", 1, MostCandidates,
         [&](uint64_t Value) { Options.MaxCandidates = static_cast<int64_t>(Value); }},
        {"--max-seconds", 1, MostSeconds, [&](uint64_t Value) { Seconds = Value; }},
    };
    // Options may come in any order and may repeat; a repeated valued option keeps its last value.
    for (int Index = 1; Index < ArgumentCount; ++Index) {
        std::string Argument = Arguments[Index];
        if (Argument == "--help") {
            std::cout << HelpText;
            // Arguments are read left to right and the first error returns, so --help after a bad
            // argument is never reached.
            return AllMade;
        }
        if (Argument == "--solution" || Argument == "--force" || Argument == "--quiet" ||
            Argument == "--goal-room") {
            WithSolution = WithSolution || Argument == "--solution";
            Replace = Replace || Argument == "--force";
            Quiet = Quiet || Argument == "--quiet";
            Options.GoalRoom = Options.GoalRoom || Argument == "--goal-room";
            continue;
        }
        auto Number = std::find_if(Numbers.begin(), Numbers.end(),
                                   [&](const NumberOption& Option) { return Argument == Option.Name; });
        bool Valued = Number != Numbers.end() || Argument == "--boxes" || Argument == "--size" ||
                      Argument == "--out";
        if (!Valued)
            return UsageError(Argument.rfind("--", 0) == 0
                                  ? "unknown option " + ShownPath(Argument)
                                  : "unexpected argument " + ShownPath(Argument));
        if (Index + 1 == ArgumentCount)
            return UsageError(Argument + " needs a value");
        // The next argument is taken whatever it is: "--out --quiet" writes to a folder named
        // --quiet.
        std::string Value = Arguments[++Index];
        uint64_t First = 0, Second = 0;
        if (Number != Numbers.end()) {
            if (!ParseWholeNumber(Value, Number->Lowest, Number->Highest, First))
                return UsageError(Argument + " needs a whole number from " +
                                  std::to_string(Number->Lowest) + " to " +
                                  std::to_string(Number->Highest));
            Number->Set(First);
        } else if (Argument == "--boxes") {
            // "4-3" parses but is refused by First > Second; "4" means exactly four boxes.
            if (!ParsePair(Value, '-', 1, MostBoxes, First, Second) || First > Second)
                return UsageError("--boxes needs MIN-MAX or one number, from 1 to 30");
            Options.MinBoxes = static_cast<int>(First);
            Options.MaxBoxes = static_cast<int>(Second);
        } else if (Argument == "--size") {
            // ParsePair allows one number and one range for both sides, so the 'x' is demanded
            // here and the height's limit of 11 checked apart: "5" and "12x12" both fail.
            if (!ParsePair(Value, 'x', 3, 18, First, Second) || Value.find('x') == std::string::npos ||
                Second > 11)
                return UsageError("--size needs WxH, width 3 to 18 and height 3 to 11");
            Options.Width = static_cast<int>(First);
            Options.Height = static_cast<int>(Second);
        } else {
            OutFolder = Value;
        }
    }
    std::string Failure;
    // Checked before the watch starts or any level is made, so a bad folder costs no work.
    if (!OutFolder.empty() && !CanWriteTo(OutFolder, Failure)) {
        std::cerr << "kartonik-gen: cannot write levels to \"" << ShownPath(OutFolder)
                  << "\": " << Failure << '\n';
        return UsageOrUnwritable;
    }
    std::vector<std::string> Paths;
    // Without --out Paths stays empty and NamesAreFree has nothing to check.
    for (int Number = 1; !OutFolder.empty() && Number <= Options.Count; ++Number)
        Paths.push_back(OutFolder + "/" + FileName(Options.Seed, Number));
    if (!NamesAreFree(Paths, Replace))
        return UsageOrUnwritable;

    ProgressOnTerminal = !Quiet && isatty(STDERR_FILENO);
    std::mutex Waiting;
    std::condition_variable Finished;
    bool Done = false;
    // std::thread copies its arguments, so the flag goes by std::ref for EndWatch's change to
    // reach the watch; the mutex and condition variable go the same way.
    std::thread Watch(WatchRun, Options.Count, Seconds, Quiet, std::ref(Waiting),
                      std::ref(Finished), std::ref(Done));
    // Must run before every return once the watch exists: destroying a joinable std::thread calls
    // std::terminate. Done is set under Waiting so the watch cannot check it and then sleep past
    // the notify.
    auto EndWatch = [&] {
        {
            std::lock_guard<std::mutex> Lock(Waiting);
            Done = true;
        }
        Finished.notify_all();
        Watch.join();
        ClearProgress();
    };
    // GenerateLevel calls this as each candidate starts; it writes the global counter the watch
    // reads.
    Options.Progress = [](int64_t Tried) { CandidatesTried = Tried; };
    // The seed is the generator's state itself, so the same options give the same levels.
    Random Rng{Options.Seed};
    // Canonical forms of the levels made so far, which GenerateLevel checks and extends, so no
    // level is a mirror image or turn of an earlier one.
    std::vector<std::string> Made;
    // Never reset between levels, so --max-candidates bounds the whole run rather than each level.
    int64_t Candidates = 0;
    for (int Number = 1; Number <= Options.Count; ++Number) {
        GeneratedLevel Level;
        if (!GenerateLevel(Options, Rng, Made, Candidates, Level)) {
            EndWatch();
            std::cerr << "kartonik-gen: gave up after " << Candidates << " candidates with "
                      << Number - 1 << " of " << Options.Count << " levels\n";
            return GaveUp;
        }
        // Name, text and figures are worked out before OutputLock is taken, so the watch waits on
        // it only while a level is written and printed.
        std::string Name = FileName(Options.Seed, Number);
        std::string Text = LevelFileText(Level.Grid, Level.HeroColumn, Level.HeroRow);
        int Width = 0, Height = 0;
        RoomSize(Level.Grid, Level.HeroColumn, Level.HeroRow, Width, Height);
        LevelFigures Figures = FiguresOf(Level.Grid, Level.HeroColumn, Level.HeroRow,
                                         Level.Solution, Level.States, Level.FewestPushes);
        // A unique_lock because a failed write must release it before EndWatch: joining a watch
        // that waits for this lock would never return.
        std::unique_lock<std::mutex> Output(OutputLock);
        if (!OutFolder.empty()) {
            // With --out the figures line shows the whole path; without it, the bare file name
            // labels the printed level.
            Name = Paths[Number - 1];
            if (!WriteNewFile(Name, Text, Replace, Failure)) {
                Output.unlock();
                EndWatch();
                std::cerr << "kartonik-gen: cannot write \"" << ShownPath(Name)
                          << "\": " << Failure << '\n';
                return UsageOrUnwritable;
            }
        }
        // The progress line is wiped before standard output is written, so on a shared terminal
        // the figures do not land on it.
        ClearProgress();
        std::string Shown = ShownPath(Name);
        std::cout << Shown << ": " << Width << "x" << Height << " room, " << Figures.Boxes
                  << " boxes, " << FiguresText(Figures) << '\n';
        if (WithSolution)
            std::cout << Shown << ": solution: " << Level.Solution << '\n';
        if (OutFolder.empty())
            std::cout << Text;
        // Flushed while the lock is still held, so a time-limit exit from the watch finds nothing
        // of this level in a buffer.
        std::cout.flush();
        // Raised only after the level is out, so the progress line never counts a level not yet
        // written.
        LevelsMade = Number;
    }
    EndWatch();
    return AllMade;
}
