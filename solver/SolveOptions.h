#pragma once
// The limits a search runs under and the progress it reports: what the searches share with
// their callers.
#include <cstdint>
#include <functional>

// What the search is doing, handed to SolveOptions::Progress about once a second.
struct SolveProgress {
    int64_t States = 0;
    // Pushes: the solution length under test (exact search) or the deepest position (guided).
    int Depth = 0;
    double Seconds = 0;
    // The exact search, or else the guided one.
    bool Exact = false;
};

// The search takes at most about StateBytes bytes for each state of its limit (key, record,
// table and list of waiting positions): under a gigabyte at the default.
constexpr int64_t StateBytes = 100;
constexpr int64_t DefaultStateLimit = 8000000;
constexpr double DefaultSecondLimit = 10;

struct SolveOptions {
    int64_t MaxStates = DefaultStateLimit;
    // 0: no time limit.
    double MaxSeconds = DefaultSecondLimit;
    std::function<void(const SolveProgress&)> Progress;
};
