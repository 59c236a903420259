#include "BoxRoute.h"

#include <algorithm>
#include <deque>

std::string BoxRoute(const SolverBoard& Board, const std::vector<uint8_t>& Boxes, int Hero,
                     int From, int To, int HeroEnd)
{
    // States are (box, hero) pairs; a step of the hero costs nothing, a push one.
    auto IsFree = [&](int Cell) { return Board.Open[Cell] && (!Boxes[Cell] || Cell == From); };
    std::vector<int> Cost(size_t(PaddedCells) * PaddedCells, -1);
    std::vector<int> CameFrom(Cost.size(), -1);
    std::vector<char> Letter(Cost.size(), 0);
    std::deque<int> Queue;
    int Start = From * PaddedCells + Hero;
    Cost[Start] = 0;
    Queue.push_back(Start);
    int Goal = To * PaddedCells + HeroEnd;
    while (!Queue.empty()) {
        int State = Queue.front();
        Queue.pop_front();
        if (State == Goal)
            break;
        int Box = State / PaddedCells, At = State % PaddedCells;
        for (const Direction& Way : Directions) {
            int Ahead = At + Way.Step;
            if (!IsFree(Ahead))
                continue;
            int Next = -1, Extra = 0;
            if (Ahead != Box) {
                Next = Box * PaddedCells + Ahead;
            } else if (IsFree(Box + Way.Step)) {
                Next = (Box + Way.Step) * PaddedCells + Ahead;
                Extra = 1;
            }
            if (Next < 0 || (Cost[Next] >= 0 && Cost[Next] <= Cost[State] + Extra))
                continue;
            Cost[Next] = Cost[State] + Extra;
            CameFrom[Next] = State;
            Letter[Next] = Extra ? Way.Push : Way.Walk;
            if (Extra)
                Queue.push_back(Next);
            else
                Queue.push_front(Next);
        }
    }
    std::string Moves;
    if (Cost[Goal] < 0)
        return Moves;
    for (int State = Goal; State != Start; State = CameFrom[State])
        Moves += Letter[State];
    std::reverse(Moves.begin(), Moves.end());
    return Moves;
}
