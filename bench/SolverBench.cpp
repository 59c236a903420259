// Times the checker on every level of the indexes given, at its default limits:
// kartonik-bench [INDEX...], run where the indexes' paths resolve (the source tree or the run
// folder). Without an index it takes the shipped pack and, when present, the solver's own sets:
// roomy and crowded levels, and levels with a goal room. Each level is checked in a child process of its own, so that the
// peak memory shown is that level's.
#include "LevelChecks.h"
#include "Levels.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const BenchIndexPaths[] = {"bench/levels/levelindex.txt",
                                        "bench/levels/goalrooms.txt"};
constexpr double KilobytesPerMegabyte = 1024;

struct Measure {
    SolveOutcome Outcome;
    bool Proven;
    bool OutOfTime;
    bool ReplayFailed;
    int Pushes;
    int Moves;
    long long States;
    double Seconds;
};

const char* Verdict(const Measure& Result)
{
    if (Result.ReplayFailed)
        return "REPLAY FAILED";
    switch (Result.Outcome) {
    case SolveOutcome::Solved: return Result.Proven ? "fewest" : "solved, not proven";
    case SolveOutcome::Unsolvable: return "unsolvable";
    default: return Result.OutOfTime ? "undecided, time" : "undecided, states";
    }
}

// Checks the level in a child process; false when the child fails.
bool MeasureLevel(const std::string& Path, Measure& Result, double& PeakMegabytes)
{
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return false;
    pid_t Child = fork();
    if (Child < 0)
        return false;
    if (Child == 0) {
        close(Pipe[0]);
        auto Start = std::chrono::steady_clock::now();
        LevelCheck Check = CheckLevelFile(Path);
        Measure Out{Check.Solve.Outcome, Check.Solve.Proven, Check.Solve.OutOfTime,
                    Check.ReplayFailed, Check.Solve.Pushes, Check.Solve.Moves,
                    static_cast<long long>(Check.Solve.States),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count()};
        bool Written = write(Pipe[1], &Out, sizeof Out) == static_cast<ssize_t>(sizeof Out);
        _exit(Written && Check.Readable ? 0 : 1);
    }
    close(Pipe[1]);
    bool Read = read(Pipe[0], &Result, sizeof Result) == static_cast<ssize_t>(sizeof Result);
    close(Pipe[0]);
    int Status = 0;
    struct rusage Usage {};
    if (wait4(Child, &Status, 0, &Usage) != Child)
        return false;
    PeakMegabytes = Usage.ru_maxrss / KilobytesPerMegabyte;
    return Read && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    std::vector<std::string> Indexes(Arguments + 1, Arguments + ArgumentCount);
    if (Indexes.empty()) {
        Indexes.push_back(LevelIndexPath);
        for (const char* Path : BenchIndexPaths)
            if (std::filesystem::exists(Path))
                Indexes.push_back(Path);
    }
    std::printf("%-28s %-18s %6s %6s %10s %8s %8s\n", "level", "verdict", "pushes", "moves",
                "states", "seconds", "peak MB");
    int Status = 0;
    for (const std::string& IndexPath : Indexes) {
        std::vector<IndexEntry> Entries;
        std::vector<Finding> Findings;
        std::string Failure;
        if (!ReadLevelIndex(IndexPath, Entries, Findings, Failure)) {
            std::fprintf(stderr, "kartonik-bench: cannot read \"%s\": %s\n", IndexPath.c_str(),
                         Failure.c_str());
            return 2;
        }
        double Total = 0;
        for (const IndexEntry& Entry : Entries) {
            Measure Result{};
            double Peak = 0;
            if (!MeasureLevel(Entry.Path, Result, Peak)) {
                std::printf("%-28s cannot be checked\n", Entry.Path.c_str());
                Status = 1;
                continue;
            }
            Total += Result.Seconds;
            std::printf("%-28s %-18s %6d %6d %10lld %8.3f %8.1f\n", Entry.Path.c_str(),
                        Verdict(Result), Result.Pushes, Result.Moves, Result.States,
                        Result.Seconds, Peak);
            std::fflush(stdout);
        }
        std::printf("%-28s %-18s %6s %6s %10s %8.3f\n", IndexPath.c_str(), "all", "", "", "",
                    Total);
    }
    return Status;
}
