// Writes the level pack's table of figures: packtable INDEX OLD-TABLE MAX-STATES > NEW-TABLE,
// run in the source tree. Each level of the index is solved within MAX-STATES states; a level
// whose fewest pushes the solver cannot prove keeps the solution (and its claim of fewest
// pushes) that OLD-TABLE holds for its path, which must still play, unless the solver's has
// fewer pushes.
#include "GameState.h"
#include "Generator.h"
#include "LevelChecks.h"
#include "Levels.h"
#include "PackFigures.h"
#include "Stats.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount != 4) {
        std::cerr << "Usage: packtable INDEX OLD-TABLE MAX-STATES > NEW-TABLE\n";
        return 2;
    }
    std::vector<IndexEntry> Entries;
    std::vector<Finding> Findings;
    std::string Failure;
    if (!ReadLevelIndex(Arguments[1], Entries, Findings, Failure)) {
        std::cerr << "packtable: " << Arguments[1] << ": " << Failure << '\n';
        return 2;
    }
    std::vector<PackRow> OldRows;
    ReadPackTable(Arguments[2], OldRows);
    std::map<std::string, PackRow> Old;
    for (const PackRow& Row : OldRows)
        Old[Row.Path] = Row;
    int64_t Limit = std::atoll(Arguments[3]);
    std::cout << "# level room boxes pushes fewest moves box-changes states score solution\n"
                 "# fewest: solver (the checker's solver proved it), pulls (the generator's "
                 "exhaustive pull search did), bound (no solution can do without a push of it), "
                 "no (pushes of a solution only)\n";
    for (const IndexEntry& Entry : Entries) {
        ResetGameState();
        LoadLevel(Entry.Path);
        LevelGrid Grid = Board;
        int32_t Column = HeroColumn, Row = HeroRow;
        SolveResult Solved = SolveLevel(Grid, Column, Row, Limit);
        std::string Fewest = "solver", Solution = Solved.Solution;
        if (Solved.Outcome != SolveOutcome::Solved || !Solved.Proven) {
            // The stored solution, unless the solver found one with fewer pushes.
            auto Found = Old.find(Entry.Path);
            bool StoredPlays = Found != Old.end() &&
                               SolutionSolves(Grid, Column, Row, Found->second.Solution);
            if (StoredPlays && (Solved.Outcome != SolveOutcome::Solved ||
                                Found->second.Pushes <= Solved.Pushes)) {
                Fewest = Found->second.Fewest == "solver" ? "no" : Found->second.Fewest;
                Solution = Found->second.Solution;
            } else if (Solved.Outcome == SolveOutcome::Solved) {
                Fewest = "no";
            } else {
                std::cerr << "packtable: " << Entry.Path << ": not solved and no stored solution "
                          << "that plays\n";
                return 1;
            }
        }
        LevelFigures Figures = FiguresOf(Grid, Column, Row, Solution, Solved.States,
                                         Fewest != "no");
        // No push of the solution could be done without: proven fewest by the bound.
        if (Fewest != "solver" && Figures.PushLowerBound == Figures.Pushes) {
            Fewest = "bound";
            Figures.FewestProven = true;
        }
        int Width = 0, Height = 0;
        RoomSize(Grid, Column, Row, Width, Height);
        std::cout << PackTableLine({Entry.Path, std::to_string(Width) + "x" + std::to_string(Height),
                                    Figures.Boxes, Figures.Pushes, Fewest, Figures.Moves,
                                    Figures.BoxChanges, Figures.States, Figures.Score, Solution})
                  << '\n';
        std::cerr << Entry.Path << ": " << FiguresText(Figures) << '\n';
    }
    return 0;
}
