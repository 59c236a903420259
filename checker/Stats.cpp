#include "Stats.h"
#include "GameState.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <vector>

namespace {

constexpr int Unreachable = INT_MAX / 4;
constexpr double StatesWeight = 10.0;
constexpr double PushesPerPoint = 10.0;

struct Step {
    int Dx;
    int Dy;
};

Step StepFor(char Letter)
{
    switch (std::tolower(static_cast<unsigned char>(Letter))) {
    case 'l': return {-1, 0};
    case 'r': return {1, 0};
    case 'u': return {0, -1};
    default: return {0, 1};
    }
}

const Step Steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool IsOpen(const std::vector<bool>& Area, int Column, int Row)
{
    return IsOnGrid(Column, Row) && Area[CellIndex(Column, Row)];
}

// Fewest pushes of a lone box from every square of the area to Target.
std::vector<int> PushDistances(const std::vector<bool>& Area, int Target)
{
    std::vector<int> Distance(GridCells, Unreachable);
    std::vector<int> Queue{Target};
    Distance[Target] = 0;
    for (size_t Next = 0; Next < Queue.size(); ++Next) {
        int Column = Queue[Next] / GridRows, Row = Queue[Next] % GridRows;
        for (const Step& Way : Steps) {
            // The box came from one square back, pushed by a hero two squares back.
            int FromColumn = Column - Way.Dx, FromRow = Row - Way.Dy;
            if (!IsOpen(Area, FromColumn, FromRow) ||
                !IsOpen(Area, FromColumn - Way.Dx, FromRow - Way.Dy))
                continue;
            int From = CellIndex(FromColumn, FromRow);
            if (Distance[From] <= Distance[Queue[Next]] + 1)
                continue;
            Distance[From] = Distance[Queue[Next]] + 1;
            Queue.push_back(From);
        }
    }
    return Distance;
}

} // namespace

int CountBoxChanges(const std::string& Solution)
{
    int Column = 0, Row = 0, Changes = 0;
    bool AnyBox = false;
    int BoxColumn = 0, BoxRow = 0;
    for (char Letter : Solution) {
        Step Way = StepFor(Letter);
        Column += Way.Dx;
        Row += Way.Dy;
        if (!std::isupper(static_cast<unsigned char>(Letter)))
            continue;
        // The hero now stands where the box stood; a different box if that is not where
        // the last pushed box went.
        if (!AnyBox || Column != BoxColumn || Row != BoxRow)
            ++Changes;
        AnyBox = true;
        BoxColumn = Column + Way.Dx;
        BoxRow = Row + Way.Dy;
    }
    return Changes;
}

int DifficultyScore(int Pushes, int BoxChanges, int64_t States)
{
    return static_cast<int>(std::lround(StatesWeight * std::log10(static_cast<double>(States) + 1) +
                                        BoxChanges + Pushes / PushesPerPoint));
}

int PushLowerBound(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow)
{
    std::vector<bool> Area = HeroArea(Grid, HeroColumn, HeroRow);
    std::vector<int> Boxes, Targets;
    for (int Cell = 0; Cell < GridCells; ++Cell) {
        if (!Area[Cell])
            continue;
        if (Grid[Cell] == GameTile::Box || Grid[Cell] == GameTile::Goal)
            Boxes.push_back(Cell);
        if (Grid[Cell] == GameTile::Target || Grid[Cell] == GameTile::Goal)
            Targets.push_back(Cell);
    }
    if (Boxes.empty() || Targets.empty())
        return 0;
    std::vector<int> NearestTarget(Boxes.size(), Unreachable);
    int ByTargets = 0;
    for (int Target : Targets) {
        std::vector<int> Distance = PushDistances(Area, Target);
        int NearestBox = Unreachable;
        for (size_t Box = 0; Box < Boxes.size(); ++Box) {
            NearestTarget[Box] = std::min(NearestTarget[Box], Distance[Boxes[Box]]);
            NearestBox = std::min(NearestBox, Distance[Boxes[Box]]);
        }
        if (NearestBox == Unreachable)
            return 0;
        ByTargets += NearestBox;
    }
    int ByBoxes = 0;
    // With spare boxes some may stay where they are, so only the targets' sum holds.
    if (Boxes.size() == Targets.size())
        for (int Nearest : NearestTarget) {
            if (Nearest == Unreachable)
                return 0;
            ByBoxes += Nearest;
        }
    return std::max(ByBoxes, ByTargets);
}

LevelFigures FiguresOf(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                       const std::string& Solution, int64_t States, bool FewestProven)
{
    LevelFigures Figures;
    Figures.Boxes = static_cast<int>(std::count(Grid.begin(), Grid.end(), GameTile::Box) +
                                     std::count(Grid.begin(), Grid.end(), GameTile::Goal));
    Figures.Moves = static_cast<int>(Solution.size());
    Figures.Pushes = static_cast<int>(std::count_if(Solution.begin(), Solution.end(), [](char C) {
        return std::isupper(static_cast<unsigned char>(C));
    }));
    Figures.BoxChanges = CountBoxChanges(Solution);
    Figures.States = States;
    Figures.FewestProven = FewestProven;
    Figures.PushLowerBound = PushLowerBound(Grid, HeroColumn, HeroRow);
    Figures.Score = DifficultyScore(Figures.Pushes, Figures.BoxChanges, States);
    return Figures;
}

std::string FiguresText(const LevelFigures& Figures)
{
    return "pushes " + std::to_string(Figures.Pushes) +
           (Figures.FewestProven ? "" : " (fewest not proven, at least " +
                                            std::to_string(Figures.PushLowerBound) + ")") +
           ", moves " + std::to_string(Figures.Moves) + ", box changes " +
           std::to_string(Figures.BoxChanges) + ", states " + std::to_string(Figures.States) +
           ", score " + std::to_string(Figures.Score);
}
