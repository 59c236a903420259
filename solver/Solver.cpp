#include "Solver.h"
#include "Board.h"
#include "GameState.h"
#include "SearchPass.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace {

// The exact search and the guided one each get this share of the state budget, so that both
// together stay within it. The guided one orders positions by pushes made plus GuidedWeight
// times the bound: it heads for a solution rather than the shortest.
constexpr int SearchShare = 2;
constexpr int GuidedWeight = 3;
// Once the guided search has a solution, the exact one gives up its proof at this share of the
// time limit, as it did when the two ran one after the other.
constexpr int SolvedTimeShare = 2;
constexpr double GuidedDelay = 0.05;

void TakeSolution(SolveResult& Result, SearchPass& Pass, bool Proven)
{
    Result.Outcome = SolveOutcome::Solved;
    Result.Proven = Proven;
    Result.Solution = Pass.Solution();
    Result.Moves = static_cast<int>(Result.Solution.size());
    Result.Pushes = CountPushes(Result.Solution);
}

} // namespace

// The exact search runs here and the guided one in a thread of its own, each within its own
// share of the states, so that with a state limit alone the answer is the same however the
// threads are timed: the exact search's when it finished, else the guided one's.
SolveResult SolveLevel(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                       const SolveOptions& Options)
{
    SolveResult Result;
    Result.Outcome = SolveOutcome::Unsolvable;
    SolverBoard Board;
    Result.Reason = PrepareBoard(Grid, HeroColumn, HeroRow, Board);
    if (!Result.Reason.empty())
        return Result;
    SolverClock::time_point Started = SolverClock::now();
    SharedSearch Shared;
    int64_t Share = std::max<int64_t>(1, Options.MaxStates / SearchShare);
    SearchPass Exact(Board, Options, Shared, Started);
    Exact.Deadline = Options.MaxSeconds;
    Exact.SolvedDeadline = Options.MaxSeconds / SolvedTimeShare;
    Exact.Tunnels = true;
    SearchPass Guided(Board, Options, Shared, Started);
    Guided.Weight = GuidedWeight;
    Guided.Deadline = Options.MaxSeconds;
    Guided.Tunnels = true;
    Guided.Learn = true;
    Guided.FillFirst = true;
    Guided.Corrals = true;
    GoalRoom Room;
    PassEnd GuidedEnd = PassEnd::OutOfStates;
    std::thread GuidedThread;
    // The guided search starts once the exact one has taken a while, so that quick levels pay
    // for no second thread; it works out the room's order in its own thread.
    auto StartGuided = [&] {
        GuidedThread = std::thread([&] {
            if (FindGoalRoom(Board, Room))
                Guided.Room = &Room;
            GuidedEnd = Guided.Run(Share);
        });
    };
    Exact.Slow = StartGuided;
    Exact.SlowAfter = GuidedDelay;
    PassEnd ExactEnd = Exact.Run(Share);
    if (ExactEnd == PassEnd::Found || ExactEnd == PassEnd::Exhausted)
        Shared.Stop = true;
    else if (!GuidedThread.joinable())
        StartGuided();
    if (GuidedThread.joinable())
        GuidedThread.join();
    Result.States = Exact.Store.Count;
    if (ExactEnd == PassEnd::Exhausted)
        return Result;
    if (ExactEnd == PassEnd::Found) {
        TakeSolution(Result, Exact, true);
        return Result;
    }
    Result.States += Guided.Store.Count;
    Result.OutOfTime = ExactEnd == PassEnd::OutOfTime || GuidedEnd == PassEnd::OutOfTime;
    if (GuidedEnd == PassEnd::Found) {
        // No position the exact search left waiting can lead to fewer pushes than its floor.
        TakeSolution(Result, Guided, Guided.FoundPushes() <= FewestPossible(Board, Exact.Floor));
        Result.OutOfTime = Result.OutOfTime && !Result.Proven;
    } else {
        // The guided search skips positions its plan rules out: having seen all the others
        // without a solution proves nothing.
        Result.Outcome = SolveOutcome::Undecided;
    }
    return Result;
}

SolveResult SolveLevel(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                       int64_t StateLimit)
{
    SolveOptions Options;
    Options.MaxStates = StateLimit;
    Options.MaxSeconds = 0;
    return SolveLevel(Grid, HeroColumn, HeroRow, Options);
}

bool SolutionSolves(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                    const std::string& Moves)
{
    LevelGrid Played = Grid;
    for (char Letter : Moves) {
        const Direction* Way = DirectionOfLetter(Letter);
        if (!Way)
            return false;
        MoveResult Expected = Letter == Way->Walk ? MoveResult::Walked : MoveResult::Pushed;
        if (MoveOnGrid(Played, HeroColumn, HeroRow, Way->Dx, Way->Dy) != Expected)
            return false;
    }
    // The game's own test, on the played board for a moment.
    std::swap(Board, Played);
    bool Solved = IsSolved();
    std::swap(Board, Played);
    return Solved;
}
