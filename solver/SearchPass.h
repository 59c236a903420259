#pragma once
// One best-first search over push positions, run by the exact search (A*, fewest pushes) and
// by the guided one (any solution, led harder by the bound) side by side.
#include "BitBoard.h"
#include "DeadlockPatterns.h"
#include "Directions.h"
#include "GoalRoom.h"
#include "LowerBound.h"
#include "SolveOptions.h"
#include "SolverBoard.h"
#include "StateStore.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

using SolverClock = std::chrono::steady_clock;
// Seconds between calls of SolveOptions::Progress.
constexpr double ProgressInterval = 1.0;
// Seconds after which the exact search may stop at the guided one's solution.
constexpr double OvertakeAfter = 1.0;

enum class PassEnd { Found, Exhausted, OutOfStates, OutOfTime, Overtaken };

// What the two searches running at once tell each other.
struct SharedSearch {
    // The answer is settled: the other search may stop.
    std::atomic<bool> Stop{false};
    // The pushes of the guided search's solution; 0 while it has none.
    std::atomic<int> GuidedPushes{0};
    std::mutex ProgressLock;
};

// Positions waiting, by priority and within it by bound, lowest first (the deepest first among
// equal priorities); among equals, those reached in the fewest moves first, so that the
// solution taken has few moves. Each entry holds its moves above its index.
struct OpenList {
    std::vector<std::vector<std::vector<uint64_t>>> Buckets;
    size_t Lowest = 0;
    int64_t Size = 0;
};

// A walk of the hero over open cells without boxes.
struct Walker {
    std::vector<uint32_t> Seen = std::vector<uint32_t>(PaddedCells, 0);
    uint32_t Stamp = 0;
    std::vector<int> Distance = std::vector<int>(PaddedCells, 0);
    std::vector<int8_t> ArrivedBy = std::vector<int8_t>(PaddedCells, 0);
    std::vector<int> Queue;

    bool Reached(int Cell) const { return Seen[Cell] == Stamp; }
    int Walk(const SolverBoard& Board, const std::vector<uint8_t>& Boxes, int Start);
    std::string PathTo(int Start, int Cell) const;
};

// A box pushed From a cell to To, over Pushes pushes in a row, the first of them in direction
// Way, the hero ending on Hero.
struct BoxMove {
    int From;
    int To;
    int Hero;
    int Way;
    int Pushes;
};

// Ordered by pushes made plus Weight times the bound: with Weight 1 (A*) the first solution
// taken has the fewest pushes, as the bound never says more than the pushes still needed and
// falls by at most one a push.
struct SearchPass {
    const SolverBoard& Board;
    const SolveOptions& Options;
    SharedSearch& Shared;
    SolverClock::time_point Started;
    // Seconds after Started at which the pass stops; 0 for none. Once the guided search has a
    // solution, the exact one stops at SolvedDeadline instead when that is set.
    double Deadline = 0;
    double SolvedDeadline = 0;
    // Called once when the pass has run SlowAfter seconds.
    std::function<void()> Slow;
    double SlowAfter = 0;
    int Weight = 1;
    StateStore Store;
    OpenList Open;
    uint32_t Found = NoState;
    int Depth = 0;
    // Exact pass: no solution has fewer pushes than this, from the positions taken so far.
    int Floor = 0;
    double NextProgress = ProgressInterval;
    // The guided search's plan: boxes enter the goal room only to fill it in its order, and go
    // through corridors in one move. With either, an exhausted search proves nothing.
    const GoalRoom* Room = nullptr;
    // The guided search heads for the room's next target with the box nearest it, rather than
    // for every target at once: it stores Guide's figure where the bound goes.
    bool FillFirst = false;
    std::vector<int> OrderTarget;
    bool Tunnels = false;
    // Groups of boxes found stuck by a search of their own prune every position holding them.
    bool Learn = false;
    // When boxes shut the hero out of an area that needs work and only pushes into it can
    // help, only those are tried; such an area that can never be solved ends the position.
    bool Corrals = false;
    std::vector<uint8_t> Reached = std::vector<uint8_t>(PaddedCells, 0);
    std::vector<uint8_t> Allowed;
    DeadlockMemory Memory;
    int RoomBoxes = 0;
    bool MayOvertake = false;

    std::vector<uint8_t> Boxes = std::vector<uint8_t>(PaddedCells, 0);
    std::vector<int> BoxCells;
    Walker ParentWalk;
    // The parent's smallest cell number reached, and the target its bound gives each box.
    int ParentSmallest = 0;
    int ParentHero = 0;
    std::vector<int> TargetOfBox = std::vector<int>(PaddedCells, -1);
    // The free cells of the board in hand.
    BitBoard Free;
    BitBoard OpenCells;
    std::vector<uint8_t> Marks = std::vector<uint8_t>(PaddedCells, 0);
    std::vector<int> Frozen;
    // The parent's matching, which each push mends, and the one mended.
    BoundScratch ParentMatch;
    BoundScratch BoundWork;

    SearchPass(const SolverBoard& Board, const SolveOptions& Options, SharedSearch& Shared,
               SolverClock::time_point Started);

    PassEnd Run(int64_t StateLimit);
    // The moves of the solution that ends at Found, walked over the board of the start.
    std::string Solution();
    int FoundPushes() { return RecordOf(Store, Found).Pushes; }

private:
    void LoadBoxes(const uint64_t* Key);
    bool IsDeadAfterPush(int Cell);
    bool IsFree(int Cell) const { return Board.Open[Cell] && !Boxes[Cell]; }
    bool StaysJoinedRound(int Cell) const;
    int HeroNumberAfterPush(int HeroCell, int To);
    int BoundAfterPush(int Column, int Box, int To, int ParentBound);
    bool AddPosition(const uint64_t* ParentKey, uint32_t Parent, const StateRecord& From,
                     const BoxMove& Move, int Bound);
    bool IsTunnel(int Cell, int Step) const;
    bool Planned(BoxMove& Move);
    bool Expand(uint32_t Index);
    int Guide(int Bound, int Home, int Hero) const;
    bool OnTime();
};
