#include "FramePacer.h"

#include <cerrno>
#include <ctime>

constexpr int64_t NanosecondsPerSecond = 1000000000;

void StartFramePacer(FramePacer& Pacer, int FramesPerSecond, FrameTime Now)
{
    Pacer.FramesPerSecond = FramesPerSecond;
    Pacer.Origin = Now;
    Pacer.Frames = 0;
}

// Whole frames times the exact period, so that 60 frames take exactly one second.
static FrameTime FrameDue(const FramePacer& Pacer, int64_t Frame)
{
    return Pacer.Origin + FrameTime(Frame * NanosecondsPerSecond / Pacer.FramesPerSecond);
}

FrameTime NextFrameDue(const FramePacer& Pacer) { return FrameDue(Pacer, Pacer.Frames + 1); }

FrameTime AdvanceFramePacer(FramePacer& Pacer, FrameTime Now)
{
    FrameTime Due = NextFrameDue(Pacer);
    // More than a period past due: the missed frames are not rushed out; a new run begins.
    if (Now > FrameDue(Pacer, Pacer.Frames + 2)) {
        StartFramePacer(Pacer, Pacer.FramesPerSecond, Now);
        return Now;
    }
    ++Pacer.Frames;
    return Due > Now ? Due : Now;
}

static timespec ToTimespec(FrameTime Time)
{
    timespec Result{};
    Result.tv_sec = static_cast<time_t>(Time.count() / NanosecondsPerSecond);
    Result.tv_nsec = static_cast<long>(Time.count() % NanosecondsPerSecond);
    return Result;
}

FrameTime MonotonicNow()
{
    timespec Now{};
    clock_gettime(CLOCK_MONOTONIC, &Now);
    return FrameTime(static_cast<int64_t>(Now.tv_sec) * NanosecondsPerSecond + Now.tv_nsec);
}

void WaitForNextFrame(FramePacer& Pacer)
{
    FrameTime Now = MonotonicNow();
    FrameTime Begin = AdvanceFramePacer(Pacer, Now);
    if (Begin <= Now)
        return;
    // An absolute deadline: a sleep cut short by a signal resumes towards the same moment.
    timespec Wake = ToTimespec(Begin);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &Wake, nullptr) == EINTR) {
    }
}
