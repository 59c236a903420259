#include "LevelChecks.h"
#include "Stats.h"
#include "GameState.h"
#include "Messages.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int AllGood = 0;
constexpr int LevelFaulty = 1;
constexpr int UsageOrUnreadable = 2;

const char* const HelpText =
    "Usage: kartonik-check [--solution] [--stats] [--max-seconds S] [--max-states N] FILE...\n"
    "       kartonik-check [--solution] [--stats] [--max-seconds S] [--max-states N] --index INDEX\n"
    "\n"
    "Reads each Kartonik level file exactly as the game reads it and reports, one line per\n"
    "finding, with the file and line where one applies:\n"
    "  warnings  the format: not 13 lines, lines shorter or longer than 20 characters,\n"
    "            bytes that are no tile character (the game reads them as floor);\n"
    "  errors    no hero or more than one, a hero who can reach the board's edge,\n"
    "            fewer boxes than targets, no target, and a level no moves can solve;\n"
    "  and whether the level is solvable, with the fewest pushes, or undecided when the\n"
    "  search reaches a limit. When the limit ends the search for the fewest pushes after a\n"
    "  solution was found, it says \"solvable in P pushes (fewest not proven)\".\n"
    "\n"
    "  --index INDEX    check every level that the level index INDEX names, as the game\n"
    "                   resolves its lines (paths relative to the working directory)\n"
    "  --solution       print each solution: l r u d for steps, L R U D for pushes\n"
    "  --stats          print each solvable level's difficulty figures: pushes, moves,\n"
    "                   box changes, the solver's states, and the score built from them\n"
    "  --max-seconds S  the search's limit of time per level, 0 for none (default 10)\n"
    "  --max-states N   the search's limit of states per level (default 8000000); it\n"
    "                   bounds memory: at most 100 bytes a state, under 1 GB by default\n"
    "  --help           this text\n"
    "\n"
    "While searching it shows its progress on standard error when that is a terminal.\n"
    "\n"
    "Exit status: 0 when every level is playable and solvable, 1 when any is not,\n"
    "2 for usage errors and files that cannot be read.\n";

// Longer limits than a year are surely typing errors.
constexpr double MostSeconds = 366 * 24 * 3600.0;
constexpr int ProgressWidth = 79;
bool ProgressShown = false;

// One line on the terminal, written over each time.
void ShowSearch(const std::string& File, const SolveProgress& Now)
{
    char Line[ProgressWidth + 1];
    std::snprintf(Line, sizeof Line, "%s: %s, %lld states, %d pushes deep, %.0f states/s",
                  File.c_str(), Now.Exact ? "fewest pushes" : "any solution",
                  static_cast<long long>(Now.States), Now.Depth,
                  Now.Seconds > 0 ? Now.States / Now.Seconds : 0.0);
    std::fprintf(stderr, "\r%-*s", ProgressWidth, Line);
    std::fflush(stderr);
    ProgressShown = true;
}

int UsageError(const std::string& Message)
{
    std::cerr << "kartonik-check: " << Message << "\nTry 'kartonik-check --help'.\n";
    return UsageOrUnreadable;
}

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    std::vector<std::string> Files;
    std::string IndexPath;
    bool WithSolution = false;
    SolveOptions Options;
    bool WithStats = false;
    for (int Index = 1; Index < ArgumentCount; ++Index) {
        std::string Argument = Arguments[Index];
        if (Argument == "--help") {
            std::cout << HelpText;
            return AllGood;
        } else if (Argument == "--solution") {
            WithSolution = true;
        } else if (Argument == "--stats") {
            WithStats = true;
        } else if (Argument == "--index" || Argument == "--max-states" ||
                   Argument == "--max-seconds") {
            if (Index + 1 == ArgumentCount)
                return UsageError(Argument + " needs a value");
            std::string Value = Arguments[++Index];
            if (Argument == "--index") {
                IndexPath = Value;
                continue;
            }
            char* End = nullptr;
            if (Argument == "--max-seconds") {
                Options.MaxSeconds = std::strtod(Value.c_str(), &End);
                if (Value.empty() || *End != '\0' || !(Options.MaxSeconds >= 0) ||
                    Options.MaxSeconds > MostSeconds)
                    return UsageError("--max-seconds needs a number of seconds, 0 for no limit");
                continue;
            }
            Options.MaxStates = std::strtoll(Value.c_str(), &End, 10);
            if (Value.empty() || *End != '\0' || Options.MaxStates <= 0)
                return UsageError("--max-states needs a positive whole number");
        } else if (Argument.size() > 1 && Argument[0] == '-') {
            return UsageError("unknown option " + ShownPath(Argument));
        } else {
            Files.push_back(Argument);
        }
    }
    if (!IndexPath.empty() && !Files.empty())
        return UsageError("give level files or --index, not both");

    bool Unreadable = false;
    if (!IndexPath.empty()) {
        std::vector<IndexEntry> Entries;
        std::vector<Finding> Findings;
        std::string Failure;
        if (!ReadLevelIndex(IndexPath, Entries, Findings, Failure)) {
            std::cerr << "kartonik-check: cannot read the level index \"" << ShownPath(IndexPath)
                      << "\": " << Failure << '\n';
            return UsageOrUnreadable;
        }
        for (const Finding& Found : Findings)
            std::cout << FindingLine(ShownPath(IndexPath), Found) << '\n';
        for (const IndexEntry& Entry : Entries)
            Files.push_back(Entry.Path);
        if (Entries.empty())
            std::cout << ShownPath(IndexPath)
                      << ": warning: the index names no level; the game ends at once\n";
    }
    if (Files.empty())
        return UsageError("no level file given");

    bool Faulty = false;
    bool ShowProgress = isatty(STDERR_FILENO);
    for (const std::string& File : Files) {
        std::string Shown = ShownPath(File);
        if (ShowProgress)
            Options.Progress = [&Shown](const SolveProgress& Now) { ShowSearch(Shown, Now); };
        LevelCheck Check = CheckLevelFile(File, Options);
        if (ShowProgress && ProgressShown) {
            std::fprintf(stderr, "\r%*s\r", ProgressWidth, "");
            ProgressShown = false;
        }
        for (const std::string& Line : ReportLines(Shown, Check, WithSolution))
            std::cout << Line << '\n';
        // The board the check loaded is still the game's.
        if (WithStats && Check.Solve.Outcome == SolveOutcome::Solved)
            std::cout << Shown << ": figures: "
                      << FiguresText(FiguresOf(Board, HeroColumn, HeroRow, Check.Solve.Solution,
                                               Check.Solve.States, Check.Solve.Proven))
                      << '\n';
        Unreadable = Unreadable || !Check.Readable;
        Faulty = Faulty || HasErrors(Check);
    }
    if (Unreadable)
        return UsageOrUnreadable;
    return Faulty ? LevelFaulty : AllGood;
}
