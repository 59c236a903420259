// The generator's rate: candidates tried and proven levels made per minute for 3, 6 and 10
// boxes, each for a while of the given seconds (default 60). Not a test: kartonik-genbench [S].
#include "Generator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int ArgumentCount, char** Arguments)
{
    double Seconds = ArgumentCount > 1 ? std::atof(Arguments[1]) : 60;
    struct Setting {
        int Boxes;
        int Width;
        int Height;
    };
    const Setting Settings[] = {{3, 10, 8}, {6, 14, 9}, {10, 18, 11}};
    std::printf("%6s %6s %12s %12s %16s %16s\n", "boxes", "room", "candidates", "levels",
                "candidates/min", "levels/min");
    for (const Setting& Run : Settings) {
        GeneratorOptions Options;
        Options.MinBoxes = Options.MaxBoxes = Run.Boxes;
        Options.Width = Run.Width;
        Options.Height = Run.Height;
        Random Rng{Options.Seed};
        std::vector<std::string> Made;
        int64_t Candidates = 0;
        int Levels = 0;
        auto Start = std::chrono::steady_clock::now();
        double Spent = 0;
        while (Spent < Seconds) {
            // One candidate at a time, so that the clock is looked at between them.
            Options.MaxCandidates = Candidates + 1;
            GeneratedLevel Level;
            Levels += GenerateLevel(Options, Rng, Made, Candidates, Level);
            Spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        }
        std::printf("%6d %3dx%-2d %12lld %12d %16.1f %16.1f\n", Run.Boxes, Run.Width, Run.Height,
                    static_cast<long long>(Candidates), Levels, Candidates * 60 / Spent,
                    Levels * 60 / Spent);
    }
    return 0;
}
