/*
 * Checks Kartonik levels from the command line: main reads the options and gathers the files
 * named, or those of a level index. Each file is first read as a collection and checked level by
 * level; a file that does not read as one is checked as a single level file. Every level goes
 * through CheckOne, which shares the run's clock and cuts the search's time to what is left, and
 * then through CheckAndReport, which runs the check and turns its result into report lines.
 * Reports are kept by file name, and the exit status is the worst seen: unreadable, then faulty,
 * then good.
 */
#include "CollectionFile.h"
#include "LevelChecks.h"
#include "Stats.h"
#include "GameState.h"
#include "Messages.h"
#include "Numbers.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Exit statuses. At the end main tests for unreadable files before faulty ones, so 2 wins over 1
// when both happen.
constexpr int AllGood = 0;
constexpr int LevelFaulty = 1;
constexpr int UsageOrUnreadable = 2;

const char* const HelpText =
    "Usage: kartonik-check [OPTION]... [--] FILE...\n"
    "       kartonik-check [OPTION]... --index INDEX\n"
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
    "A collection file (many levels in the common plain-text format, # walls, @ player,\n"
    "$ boxes, . targets) is checked level by level as kartonik-convert would convert it,\n"
    "each line naming the level's number, title and size; a level it would skip is an error.\n"
    "Each line is written as soon as it is known. A file named twice is checked once and\n"
    "its lines are said again.\n"
    "\n"
    "  --index INDEX    check every level that the level index INDEX names, as the game\n"
    "                   resolves its lines (paths relative to the working directory)\n"
    "  --solution       print each solution: l r u d for steps, L R U D for pushes\n"
    "  --stats          print each solvable level's difficulty figures: pushes, moves,\n"
    "                   box changes, the solver's states, and the score built from them\n"
    "  --max-seconds S  the search's limit of time per level, 0 for none (default 10,\n"
    "                   at most 31622400, a year); S is digits, with a fraction if need be\n"
    "  --max-states N   the search's limit of states per level, 1 to 20000000 (default\n"
    "                   8000000); it bounds memory: at most 100 bytes a state, under 1 GB\n"
    "                   by default and 2 GB at the most\n"
    "  --max-total-seconds S  the limit of time for the whole run, 0 for none (default);\n"
    "                   the levels not reached by then are each named as not checked\n"
    "  --               the arguments after it are level files, even those starting with -\n"
    "  --help           this text\n"
    "\n"
    "While searching it shows its progress on standard error when that is a terminal.\n"
    "\n"
    "Exit status: 0 when every level is playable and solvable, 1 when any is not or was\n"
    "not checked within --max-total-seconds, 2 for usage errors and files that cannot be read.\n";

// Longer limits than a year are surely typing errors.
constexpr double MostSeconds = 366 * 24 * 3600.0;
// The most states a search may store: 2 GB at StateBytes a state.
constexpr uint64_t MostStates = 20000000;
static_assert(MostStates * StateBytes == 2000000000, "the help text says 2 GB");
// The progress line's width in characters; the line is cut to it and padded to it.
constexpr int ProgressWidth = 79;
// Set by ShowSearch and cleared once the line is wiped, so a check that showed no progress leaves
// standard error untouched.
bool ProgressShown = false;

// One line on the terminal, written over each time.
void ShowSearch(const std::string& File, const SolveProgress& Now)
{
    // snprintf cuts whatever does not fit in ProgressWidth characters, so a long file name
    // shortens the figures rather than wrapping the line.
    char Line[ProgressWidth + 1];
    // The rate is 0 in the first instant, when no time has passed, so nothing is divided by zero.
    std::snprintf(Line, sizeof Line, "%s: %s, %lld states, %d pushes deep, %.0f states/s",
                  File.c_str(), Now.Exact ? "fewest pushes" : "any solution",
                  static_cast<long long>(Now.States), Now.Depth,
                  Now.Seconds > 0 ? Now.States / Now.Seconds : 0.0);
    // A carriage return followed by padding to the full width, so a shorter line wholly covers the
    // longer one before it.
    std::fprintf(stderr, "\r%-*s", ProgressWidth, Line);
    std::fflush(stderr);
    ProgressShown = true;
}

int UsageError(const std::string& Message)
{
    return SayUsageError("kartonik-check", Message, UsageOrUnreadable);
}

// What one file's check said, kept to be said again when the file is named again.
struct FileReport {
    // The lines in the order they were said; a repeated name prints them again unchanged.
    std::vector<std::string> Lines;
    // Readable false leads main to exit status 2, Faulty true to 1.
    bool Readable = false;
    bool Faulty = false;
};

// Checks the level file File, or the level Taken of a collection file shown as Shown, and
// says so. RunLimitFirst: the time left of the run is the search's limit, lower than
// --max-seconds.
FileReport CheckAndReport(const std::string& File, const std::string& Shown,
                          const CollectionLevel* Taken, const SolveOptions& Options,
                          bool RunLimitFirst, bool WithSolution, bool WithStats)
{
    // The callback is set on a copy and holds Shown by reference, so it lives only as long as this
    // call.
    SolveOptions ForFile = Options;
    if (isatty(STDERR_FILENO))
        ForFile.Progress = [&Shown](const SolveProgress& Now) { ShowSearch(Shown, Now); };
    // A non-null Taken checks that collection level's grid and hero; a null Taken reads File
    // itself.
    LevelCheck Check =
        Taken ? CheckLevelGrid(Taken->Grid, Taken->HeroColumn, Taken->HeroRow, ForFile)
              : CheckLevelFile(File, ForFile);
    if (ProgressShown) {
        // Wipes the progress line with spaces and returns the cursor, so the report lines that
        // follow start at the beginning of the line.
        std::fprintf(stderr, "\r%*s\r", ProgressWidth, "");
        ProgressShown = false;
    }
    FileReport Report;
    Report.Lines = ReportLines(Shown, Check, WithSolution);
    // Tells the reader that an undecided verdict came from the run's limit, not from
    // --max-seconds.
    if (RunLimitFirst && Check.Solve.OutOfTime)
        Report.Lines.push_back(Shown + ": note: that time limit was what was left of the " +
                               "run's (--max-total-seconds)");
    // The board the check loaded is still the game's.
    if (WithStats && Check.Solve.Outcome == SolveOutcome::Solved)
        Report.Lines.push_back(Shown + ": figures: " +
                               FiguresText(FiguresOf(Board, HeroColumn, HeroRow,
                                                     Check.Solve.Solution, Check.Solve.States,
                                                     Check.Solve.Proven)));
    Report.Readable = Check.Readable;
    // Faulty follows HasErrors over the whole check, not only over the solve outcome.
    Report.Faulty = HasErrors(Check);
    return Report;
}

// Seconds with their fraction, to compare with limits that may have one.
double SecondsSince(std::chrono::steady_clock::time_point Start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// Says the lines at once and keeps them in Report, to be said again when the file is named again.
void SayAndKeep(FileReport& Report, const std::vector<std::string>& Lines)
{
    for (const std::string& Line : Lines) {
        std::cout << Line << '\n';
        Report.Lines.push_back(Line);
    }
}

// The levels of a collection file, each checked as a level file and named by its number and
// title, each said as soon as it is known; a level the reader skipped is an error.
template <typename CheckOne>
FileReport CheckCollection(const std::string& File, const std::vector<CollectionLevel>& Levels,
                           CheckOne&& Check)
{
    FileReport Report;
    // The collection was read, so the file as a whole counts as readable even when its levels are
    // faulty or skipped.
    Report.Readable = true;
    for (const CollectionLevel& Level : Levels) {
        std::string Shown = ShownPath(File) + ": " + LevelLabel(Level);
        // A skipped level costs no search but makes the whole file faulty.
        if (!Level.Taken) {
            SayAndKeep(Report, {Shown + ": error: skipped: " + Level.Skipped});
            Report.Faulty = true;
            continue;
        }
        // The reader's changes to the level are said first, as notes, so they come before the
        // verdict they led to.
        std::vector<std::string> Notes;
        for (const std::string& Change : Level.Changes)
            Notes.push_back(Shown + ": note: " + Change);
        SayAndKeep(Report, Notes);
        FileReport One = Check(Shown, &Level);
        SayAndKeep(Report, One.Lines);
        // One faulty level marks the whole file faulty.
        Report.Faulty = Report.Faulty || One.Faulty;
    }
    return Report;
}

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    // A verdict is on its way out as soon as it is known, even into a file or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    auto Start = std::chrono::steady_clock::now();
    std::vector<std::string> Files;
    std::string IndexPath;
    bool WithIndex = false;
    bool WithSolution = false;
    bool WithStats = false;
    SolveOptions Options;
    double TotalSeconds = 0;
    std::string TotalText;
    bool OptionsEnded = false;
    // Arguments are read in order, so a repeated option with a value overwrites the earlier value.
    for (int Index = 1; Index < ArgumentCount; ++Index) {
        std::string Argument = Arguments[Index];
        // After --, a lone "-" and anything not starting with '-' are taken as file names.
        if (OptionsEnded || Argument.size() < 2 || Argument[0] != '-') {
            Files.push_back(Argument);
            continue;
        }
        if (Argument == "--") {
            OptionsEnded = true;
        } else if (Argument == "--help") {
            std::cout << HelpText;
            return AllGood;
        } else if (Argument == "--solution") {
            WithSolution = true;
        } else if (Argument == "--stats") {
            WithStats = true;
        } else if (Argument == "--index" || Argument == "--max-states" ||
                   Argument == "--max-seconds" || Argument == "--max-total-seconds") {
            // An option that needs a value but comes last has nothing to take.
            if (Index + 1 == ArgumentCount)
                return UsageError(Argument + " needs a value");
            std::string Value = Arguments[++Index];
            uint64_t States = 0;
            if (Argument == "--index") {
                if (Value.empty())
                    return UsageError("--index needs the name of a level index, not \"\"");
                IndexPath = Value;
                WithIndex = true;
            } else if (Argument == "--max-states") {
                if (!ParseWholeNumber(Value, 1, MostStates, States))
                    return UsageError("--max-states needs a whole number from 1 to " +
                                      std::to_string(MostStates));
                Options.MaxStates = static_cast<int64_t>(States);
            } else if (!ParseSeconds(Value, MostSeconds, Argument == "--max-seconds"
                                                             ? Options.MaxSeconds
                                                             : TotalSeconds)) {
                return UsageError(Argument + " needs a number of seconds up to a year, " +
                                  "0 for no limit");
            } else if (Argument == "--max-total-seconds") {
                // The text as typed is kept, to be echoed in the ran-out message rather than a
                // reformatted double.
                TotalText = Value;
            }
        } else {
            return UsageError("unknown option " + ShownPath(Argument));
        }
    }
    // An index supplies the list of files itself, so giving file names as well is refused.
    if (WithIndex && !Files.empty())
        return UsageError("give level files or --index, not both");

    if (WithIndex) {
        std::vector<IndexEntry> Entries;
        std::vector<Finding> Findings;
        std::string Failure;
        if (!ReadLevelIndex(IndexPath, Entries, Findings, Failure)) {
            std::cerr << "kartonik-check: cannot read the level index \"" << ShownPath(IndexPath)
                      << "\": " << Failure << '\n';
            return UsageOrUnreadable;
        }
        // Findings about the index itself are said before any level.
        for (const Finding& Found : Findings)
            std::cout << FindingLine(ShownPath(IndexPath), Found) << '\n';
        for (const IndexEntry& Entry : Entries)
            Files.push_back(Entry.Path);
        // An empty index is only a warning here; Files then stays empty and the usage error below
        // follows, with status 2.
        if (Entries.empty())
            std::cout << ShownPath(IndexPath)
                      << ": warning: the index names no level; the game ends at once\n";
    }
    if (Files.empty())
        return UsageError("no level file given");

    bool Unreadable = false;
    bool Faulty = false;
    // Keyed by the name as given, so two spellings of one path are checked twice.
    std::map<std::string, FileReport> Reported;
    for (const std::string& File : Files) {
        auto Known = Reported.find(File);
        // One level within the run's time: a level file, or a level of a collection file.
        auto CheckOne = [&](const std::string& Shown, const CollectionLevel* Taken) {
            // Options is copied on each call, so cutting MaxSeconds for one level does not shorten
            // the next.
            SolveOptions ForFile = Options;
            double Left = TotalSeconds - SecondsSince(Start);
            FileReport Report;
            // With a run limit and no time left, the level is reported faulty but readable, which
            // gives exit status 1 as the help text promises.
            if (TotalSeconds > 0 && Left <= 0) {
                Report.Lines.push_back(Shown + ": error: not checked: the run's time limit of " +
                                       TotalText + " s (--max-total-seconds) ran out");
                Report.Readable = Report.Faulty = true;
                return Report;
            }
            // Example: --max-total-seconds 60 at 55 s with --max-seconds 10 leaves 5 s, below 10,
            // so the search gets 5 s and a timeout is noted as the run's.
            bool RunLimitFirst =
                TotalSeconds > 0 && (Options.MaxSeconds == 0 || Left < Options.MaxSeconds);
            if (RunLimitFirst)
                ForFile.MaxSeconds = Left;
            return CheckAndReport(File, Shown, Taken, ForFile, RunLimitFirst, WithSolution,
                                  WithStats);
        };
        if (Known == Reported.end()) {
            std::vector<CollectionLevel> Levels;
            std::string Failure;
            FileReport Report;
            // The reader's failure text is dropped: the file is then checked by CheckOne as one
            // level file.
            if (ReadCollectionFile(File, Levels, Failure)) {
                Report = CheckCollection(File, Levels, CheckOne);
            } else {
                FileReport One = CheckOne(ShownPath(File), nullptr);
                SayAndKeep(Report, One.Lines);
                Report.Readable = One.Readable;
                Report.Faulty = One.Faulty;
            }
            // Known now points at the new entry, so the flags below read one place for new and
            // repeated names alike.
            Known = Reported.emplace(File, Report).first;
        } else {
            // A repeated name prints its stored lines again without a new search; its flags still
            // count below.
            for (const std::string& Line : Known->second.Lines)
                std::cout << Line << '\n';
        }
        Unreadable = Unreadable || !Known->second.Readable;
        Faulty = Faulty || Known->second.Faulty;
    }
    // Any unreadable file gives status 2, even when others are faulty.
    if (Unreadable)
        return UsageOrUnreadable;
    return Faulty ? LevelFaulty : AllGood;
}
