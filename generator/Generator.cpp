#include "Generator.h"
#include "Directions.h"
#include "GameState.h"
#include "Solver.h"
#include "Stats.h"

#include <algorithm>

namespace {

int BoxesOnTargets(const LevelGrid& Grid)
{
    return static_cast<int>(std::count(Grid.begin(), Grid.end(), GameTile::Goal));
}

// A goal room's level starts with every box out of the goal room.
bool GoalRoomEmpty(const PulledLevel& Level)
{
    std::vector<bool> Room = GoalRoomArea(Level.Grid, Level.HeroColumn, Level.HeroRow);
    if (std::find(Room.begin(), Room.end(), true) == Room.end())
        return false;
    for (int Cell = 0; Cell < GridCells; ++Cell)
        if (Room[Cell] && (Level.Grid[Cell] == GameTile::Box || Level.Grid[Cell] == GameTile::Goal))
            return false;
    return true;
}

// Proves a candidate: the solver's fewest pushes when its budget allows, else the pulls'
// own solution. False when neither solution plays.
bool Prove(const GeneratorOptions& Options, const PulledLevel& Pulled, GeneratedLevel& Level)
{
    Level = Pulled;
    SolveResult Solved = SolveLevel(Pulled.Grid, Pulled.HeroColumn, Pulled.HeroRow,
                                    Options.SolveStates);
    Level.States = Solved.States;
    if (Solved.Outcome == SolveOutcome::Unsolvable)
        return false;
    if (Solved.Outcome == SolveOutcome::Solved && Solved.Proven) {
        // Both searches claim the fewest pushes: they must agree.
        if (Pulled.FewestPushes && Solved.Pushes != CountPushes(Pulled.Solution))
            return false;
        Level.Solution = Solved.Solution;
        Level.FewestPushes = true;
    } else if (Solved.Outcome == SolveOutcome::Solved && !Pulled.FewestPushes &&
               Solved.Pushes < CountPushes(Pulled.Solution)) {
        Level.Solution = Solved.Solution;
    }
    if (!Level.FewestPushes && PushLowerBound(Level.Grid, Level.HeroColumn, Level.HeroRow) ==
                                   CountPushes(Level.Solution)) {
        // The solution does no push that some box could do without: none has fewer.
        Level.FewestPushes = true;
    }
    return SolutionSolves(Level.Grid, Level.HeroColumn, Level.HeroRow, Level.Solution);
}

} // namespace

bool GenerateLevel(const GeneratorOptions& Options, Random& Rng, std::vector<std::string>& Made,
                   int64_t& Candidates, GeneratedLevel& Level)
{
    while (Candidates < Options.MaxCandidates) {
        ++Candidates;
        if (Options.Progress)
            Options.Progress(Candidates);
        int Boxes = Options.MinBoxes + RandomBelow(Rng, Options.MaxBoxes - Options.MinBoxes + 1);
        LevelGrid Room;
        if (!Options.GoalRoom)
            Room = CarveRoom(Rng, Options.Width, Options.Height);
        else if (!CarveGoalRoom(Rng, Options.Width, Options.Height, Boxes, Room))
            continue;
        PulledLevel Pulled;
        // A goal room empties one box a round, and its boxes need rounds to spread.
        int Stages = Options.GoalRoom ? std::max(Options.Stages, GoalRoomRoundsPerBox * Boxes)
                                      : Options.Stages;
        if (!PullLevel(Room, Rng, Boxes, Options.PullStates, Stages, Pulled))
            continue;
        TrimDeadFloor(Pulled);
        // A level should move every box, and most of them off their targets.
        int Pushes = CountPushes(Pulled.Solution);
        if (Pushes < Options.MinPushes || CountBoxChanges(Pulled.Solution) < Boxes ||
            BoxesOnTargets(Pulled.Grid) * 4 > Boxes || (Options.GoalRoom && !GoalRoomEmpty(Pulled)))
            continue;
        if (Options.MinBound > 0 &&
            PushLowerBound(Pulled.Grid, Pulled.HeroColumn, Pulled.HeroRow) < Options.MinBound)
            continue;
        std::string Form = CanonicalForm(Pulled.Grid, Pulled.HeroColumn, Pulled.HeroRow);
        if (std::find(Made.begin(), Made.end(), Form) != Made.end())
            continue;
        if (!Prove(Options, Pulled, Level))
            continue;
        Made.push_back(Form);
        return true;
    }
    return false;
}
