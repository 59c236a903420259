/*
 * Finds one box's route with a 0-1 breadth-first search over box and hero cells, then reads the
 * letters back from the goal.
 */
#include "BoxRoute.h"

#include <algorithm>
#include <deque>

std::string BoxRoute(const SolverBoard& Board, const std::vector<uint8_t>& Boxes, int Hero,
                     int From, int To, int HeroEnd)
{
    // States are (box, hero) pairs; a step of the hero costs nothing, a push one.
    auto IsFree = [&](int Cell) { return Board.Open[Cell] && (!Boxes[Cell] || Cell == From); };
    // By the cells' numbers, so that only open cells take room.
    int Count = static_cast<int>(Board.Cells.size());
    // For example, with 30 open cells, box number 2 and hero number 5 give state 65.
    auto StateOf = [&](int Box, int At) { return Board.Number[Box] * Count + Board.Number[At]; };
    std::vector<int> Cost(size_t(Count) * Count, -1);
    std::vector<int> CameFrom(Cost.size(), -1);
    std::vector<char> Letter(Cost.size(), 0);
    // Walks go to the front and pushes to the back, so states leave the queue in order of pushes,
    // and the first time the goal comes out its push count is the fewest.
    std::deque<int> Queue;
    int Start = StateOf(From, Hero);
    Cost[Start] = 0;
    Queue.push_back(Start);
    int Goal = StateOf(To, HeroEnd);
    while (!Queue.empty()) {
        int State = Queue.front();
        Queue.pop_front();
        if (State == Goal)
            break;
        int Box = Board.Cells[State / Count], At = Board.Cells[State % Count];
        for (const Direction& Way : Directions) {
            int Ahead = At + Way.Step;
            if (!IsFree(Ahead))
                continue;
            int Next = -1, Extra = 0;
            if (Ahead != Box) {
                Next = StateOf(Box, Ahead);
            } else if (IsFree(Box + Way.Step)) {
                Next = StateOf(Box + Way.Step, Ahead);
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
    // CameFrom leads back from the goal, so the letters come out last first and are then reversed.
    for (int State = Goal; State != Start; State = CameFrom[State])
        Moves += Letter[State];
    std::reverse(Moves.begin(), Moves.end());
    return Moves;
}
