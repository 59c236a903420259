#include "Corral.h"

#include <algorithm>

bool CorralPushes(const SolverBoard& Board, const std::vector<uint8_t>& Boxes,
                  const std::vector<int>& BoxCells, const std::vector<uint8_t>& Reached,
                  const std::vector<uint8_t>* Skip, int Hero, DeadlockMemory& Memory,
                  std::vector<uint8_t>& Allowed, bool& Dead)
{
    Dead = false;
    std::vector<int> Area(PaddedCells, -1);
    std::vector<int> Queue;
    int Areas = 0;
    int Fewest = -1;
    std::vector<uint8_t> Pushes(BoxCells.size(), 0);
    for (int Start : Board.Cells) {
        if (Reached[Start] || Boxes[Start] || Area[Start] >= 0)
            continue;
        // One area: free cells the hero cannot reach, joined side by side.
        int Number = Areas++;
        Queue.assign(1, Start);
        Area[Start] = Number;
        bool Skipped = false, Work = false;
        for (size_t Next = 0; Next < Queue.size(); ++Next) {
            int Cell = Queue[Next];
            Skipped = Skipped || (Skip && (*Skip)[Cell]);
            Work = Work || Board.Target[Cell];
            for (const Direction& Way : Directions) {
                int Ahead = Cell + Way.Step;
                if (Board.Open[Ahead] && !Boxes[Ahead] && !Reached[Ahead] && Area[Ahead] < 0) {
                    Area[Ahead] = Number;
                    Queue.push_back(Ahead);
                }
            }
        }
        if (Skipped)
            continue;
        // The fence: boxes beside the area. Every push the hero can make of them must go in,
        // and every push into the area must be one the hero can make.
        std::vector<int> Fence;
        std::fill(Pushes.begin(), Pushes.end(), 0);
        int Count = 0;
        bool Inward = true;
        for (size_t Box = 0; Box < BoxCells.size() && Inward; ++Box) {
            int Cell = BoxCells[Box];
            bool Beside = false;
            for (const Direction& Way : Directions)
                Beside = Beside || Area[Cell + Way.Step] == Number;
            if (!Beside)
                continue;
            Fence.push_back(Cell);
            Work = Work || !Board.Target[Cell];
            for (int Way = 0; Way < 4 && Inward; ++Way) {
                int Step = Directions[Way].Step;
                int To = Cell + Step, From = Cell - Step;
                if (!Board.Open[To] || !Board.Open[From])
                    continue;
                bool Into = Area[To] == Number;
                // The hero must be inside to make this push: not before the area opens.
                if (Area[From] == Number)
                    continue;
                if (Into && Reached[From]) {
                    Pushes[Box] |= uint8_t(1) << Way;
                    ++Count;
                } else if (Into || (Reached[From] && !Boxes[To]) || Boxes[To] || Boxes[From]) {
                    // A push into the area the hero cannot make yet, one out of it, or one
                    // that other boxes may free later.
                    Inward = false;
                }
            }
        }
        if (!Inward || !Work)
            continue;
        if (Count == 0 || (Fence.size() <= MostCorralBoxes && IsDeadBoxes(Board, Fence, Hero, Memory))) {
            Dead = true;
            return true;
        }
        if (Fewest < 0 || Count < Fewest) {
            Fewest = Count;
            Allowed = Pushes;
        }
    }
    return Fewest >= 0;
}
