#pragma once
#include <chrono>
#include <cstdint>

// A point in time on the monotonic clock, counted from that clock's zero.
using FrameTime = std::chrono::nanoseconds;

// Holds a frame loop to a steady rate. Frame N of a run is due at Origin + N periods, an
// absolute deadline, so the lateness of one wake-up is made up in the next frame instead of
// adding up. A frame that comes in more than a period late starts a new run from now rather
// than rushing out frames to catch up.
struct FramePacer {
    int FramesPerSecond = 1;
    FrameTime Origin{};
    int64_t Frames = 0;
};

// Sets the rate and counts the current frame as beginning at Now.
void StartFramePacer(FramePacer& Pacer, int FramesPerSecond, FrameTime Now);

// When the frame after the current one is due.
FrameTime NextFrameDue(const FramePacer& Pacer);

// Called at the end of a frame, at Now: moves on to the next frame and returns when it is to
// begin, which is Now itself for a frame that came in late.
FrameTime AdvanceFramePacer(FramePacer& Pacer, FrameTime Now);

FrameTime MonotonicNow();

// Ends a frame: sleeps until the next one is due.
void WaitForNextFrame(FramePacer& Pacer);
