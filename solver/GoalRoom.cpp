#include "GoalRoom.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

namespace {

// Rooms of more targets than this are left to the plain search: their fill order is a bit mask.
constexpr int MostRoomTargets = 64;
// Pull searches the fill order may take before it gives up on the room.
constexpr int MostPullSearches = 4000;
constexpr int NoLocal = -1;

struct PullSearch {
    const SolverBoard& Board;
    const GoalRoom& Room;
    // The cells the hero may use while pulling: the room and its door, numbered from 0.
    std::vector<int> Local = std::vector<int>(PaddedCells, NoLocal);
    std::vector<int> Cells;
    std::vector<uint8_t> Occupied = std::vector<uint8_t>(PaddedCells, 0);
    std::vector<int> Targets;
    int Searches = 0;
    std::unordered_set<uint64_t> Failed;
    // Filled in reverse: the box pulled out first is the last to go in.
    std::vector<int> Order, Entrance, Pushes, HeroAfter;

    PullSearch(const SolverBoard& Board, const GoalRoom& Room) : Board(Board), Room(Room)
    {
        for (int Cell : Board.Cells)
            if (Room.Inside[Cell] || Cell == Room.Door) {
                Local[Cell] = static_cast<int>(Cells.size());
                Cells.push_back(Cell);
            }
    }

    bool IsFree(int Cell) const { return Local[Cell] != NoLocal && !Occupied[Cell]; }

    // The fewest pulls that bring the box on Target out to a cell beside the door, the hero on
    // the door, the boxes marked Occupied staying; the hero comes in through the door. -1 for
    // none; else Entry gets that cell and Last the hero's cell before the first pull.
    int Pull(int Target, int& Entry, int& Last)
    {
        ++Searches;
        int Count = static_cast<int>(Cells.size());
        std::vector<int> Cost(size_t(Count) * Count, -1), First(size_t(Count) * Count, NoCell);
        std::deque<int> Queue;
        int Start = Local[Target] * Count + Local[Room.Door];
        Cost[Start] = 0;
        Queue.push_back(Start);
        while (!Queue.empty()) {
            int State = Queue.front();
            Queue.pop_front();
            int Box = Cells[State / Count], Hero = Cells[State % Count];
            if (Hero == Room.Door && Box != Room.Door) {
                // The push in through the door is made by a hero outside the room.
                bool Beside = false;
                for (const Direction& Way : Directions) {
                    int Behind = Room.Door + Way.Step;
                    Beside = Beside || (Box + Way.Step == Room.Door && Board.Open[Behind] &&
                                        !Room.Inside[Behind]);
                }
                if (Beside) {
                    Entry = Box;
                    Last = First[State];
                    return Cost[State];
                }
            }
            for (const Direction& Way : Directions) {
                int Ahead = Hero + Way.Step;
                if (!IsFree(Ahead))
                    continue;
                if (Ahead != Box) {
                    int Next = Local[Box] * Count + Local[Ahead];
                    if (Cost[Next] < 0 || Cost[Next] > Cost[State]) {
                        Cost[Next] = Cost[State];
                        First[Next] = First[State];
                        Queue.push_front(Next);
                    }
                }
                // The hero beside the box steps away from it, drawing it along.
                int Behind = Hero - Way.Step;
                if (Behind != Box || !IsFree(Ahead))
                    continue;
                int Next = Local[Hero] * Count + Local[Ahead];
                if (Cost[Next] < 0 || Cost[Next] > Cost[State] + 1) {
                    Cost[Next] = Cost[State] + 1;
                    First[Next] = First[State] == NoCell ? Hero : First[State];
                    Queue.push_back(Next);
                }
            }
        }
        return -1;
    }

    // Pulls the boxes of Left out one by one, backing up when the ones left get stuck.
    bool Empty(uint64_t Left)
    {
        if (Left == 0)
            return true;
        if (Failed.count(Left) || Searches > MostPullSearches)
            return false;
        for (size_t At = 0; At < Targets.size(); ++At)
            if (Left >> At & 1) {
                Occupied[Targets[At]] = 0;
                int Entry = NoCell, Last = NoCell;
                int Pulls = Pull(Targets[At], Entry, Last);
                bool Done = false;
                if (Pulls >= 0) {
                    Order.push_back(Targets[At]);
                    Entrance.push_back(Entry);
                    Pushes.push_back(Pulls);
                    HeroAfter.push_back(Last == NoCell ? Room.Door : Last);
                    Done = Empty(Left & ~(uint64_t(1) << At));
                    if (!Done) {
                        Order.pop_back();
                        Entrance.pop_back();
                        Pushes.pop_back();
                        HeroAfter.pop_back();
                    }
                }
                Occupied[Targets[At]] = 1;
                if (Done)
                    return true;
            }
        Failed.insert(Left);
        return false;
    }
};

// The open cells joined to From without passing Door, marked in Seen.
std::vector<int> Component(const SolverBoard& Board, int Door, int From, std::vector<uint8_t>& Seen)
{
    std::vector<int> Cells{From};
    Seen[From] = 1;
    for (size_t Next = 0; Next < Cells.size(); ++Next)
        for (const Direction& Way : Directions) {
            int Ahead = Cells[Next] + Way.Step;
            if (Board.Open[Ahead] && Ahead != Door && !Seen[Ahead]) {
                Seen[Ahead] = 1;
                Cells.push_back(Ahead);
            }
        }
    return Cells;
}

} // namespace

bool FindGoalRoom(const SolverBoard& Board, GoalRoom& Room)
{
    std::vector<uint8_t> Box(PaddedCells, 0);
    for (int Cell : Board.StartBoxes)
        Box[Cell] = 1;
    // The room with the most targets, the smallest among those: its door nearest to them.
    int BestTargets = 0;
    size_t BestSize = 0;
    for (int Door : Board.Cells) {
        std::vector<uint8_t> Seen(PaddedCells, 0);
        for (const Direction& Way : Directions) {
            int From = Door + Way.Step;
            if (!Board.Open[From] || Seen[From])
                continue;
            std::vector<int> Cells = Component(Board, Door, From, Seen);
            int Targets = 0;
            bool Empty = true;
            for (int Cell : Cells) {
                Targets += Board.Target[Cell];
                Empty = Empty && !Box[Cell] && Cell != Board.Start;
            }
            if (!Empty || Targets < 2 || Targets < BestTargets || Targets > MostRoomTargets ||
                (Targets == BestTargets && Cells.size() >= BestSize))
                continue;
            BestTargets = Targets;
            BestSize = Cells.size();
            Room.Door = Door;
            Room.Inside.assign(PaddedCells, 0);
            for (int Cell : Cells)
                Room.Inside[Cell] = 1;
        }
    }
    if (BestSize == 0)
        return false;
    PullSearch Search(Board, Room);
    for (int Cell : Board.TargetCells)
        if (Room.Inside[Cell]) {
            Search.Targets.push_back(Cell);
            Search.Occupied[Cell] = 1;
        }
    if (!Search.Empty((uint64_t(1) << (Search.Targets.size() - 1) << 1) - 1))
        return false;
    Room.Order.assign(Search.Order.rbegin(), Search.Order.rend());
    Room.Entrance.assign(Search.Entrance.rbegin(), Search.Entrance.rend());
    Room.Pushes.assign(Search.Pushes.rbegin(), Search.Pushes.rend());
    Room.HeroAfter.assign(Search.HeroAfter.rbegin(), Search.HeroAfter.rend());
    return true;
}
