#include "FramePacer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

const FrameTime Start = seconds(1000);

// Runs frames on a made-up clock: each frame works for its time from Work, then waits as the
// pacer says, waking Overshoot late whenever it really sleeps. Gives when each frame began.
std::vector<FrameTime> BeginTimes(int FramesPerSecond, const std::vector<nanoseconds>& Work,
                                  nanoseconds Overshoot = nanoseconds(0))
{
    FramePacer Pacer;
    StartFramePacer(Pacer, FramesPerSecond, Start);
    std::vector<FrameTime> Begins{Start};
    FrameTime Now = Start;
    for (nanoseconds Time : Work) {
        Now += Time;
        FrameTime Wake = AdvanceFramePacer(Pacer, Now);
        Now = Wake > Now ? Wake + Overshoot : Now;
        Begins.push_back(Now);
    }
    return Begins;
}

TEST(FramePacerTest, LateWakeUpsDoNotAddUp)
{
    // An hour at 60 frames a second, with uneven work and every sleep 0.3 ms too long: frame N
    // still begins within that 0.3 ms of exactly N sixtieths of a second.
    const int Frames = 3600 * 60;
    std::mt19937 Random(7);
    std::uniform_int_distribution<int> WorkMicroseconds(500, 16000);
    std::vector<nanoseconds> Work;
    for (int I = 0; I < Frames; ++I)
        Work.push_back(std::chrono::microseconds(WorkMicroseconds(Random)));
    const nanoseconds Overshoot = std::chrono::microseconds(300);
    std::vector<FrameTime> Begins = BeginTimes(60, Work, Overshoot);
    for (int Frame = 0; Frame <= Frames; ++Frame) {
        FrameTime Exact = Start + nanoseconds(int64_t(Frame) * 1000000000 / 60);
        ASSERT_GE(Begins[Frame], Exact) << Frame;
        ASSERT_LE(Begins[Frame], Exact + Overshoot) << Frame;
    }
    EXPECT_EQ(Begins[Frames] - Overshoot, Start + seconds(3600));
}

TEST(FramePacerTest, AFrameLessThanAPeriodLateIsMadeUpByTheNext)
{
    // 100 frames a second; frame 2 works 15 ms. Frame 3 begins at once, and frame 4 is back
    // on the 10 ms grid.
    std::vector<FrameTime> Begins =
        BeginTimes(100, {milliseconds(2), milliseconds(2), milliseconds(15), milliseconds(2),
                         milliseconds(2)});
    std::vector<FrameTime> Expected = {Start, Start + milliseconds(10), Start + milliseconds(20),
                                       Start + milliseconds(35), Start + milliseconds(40),
                                       Start + milliseconds(50)};
    EXPECT_EQ(Begins, Expected);
}

TEST(FramePacerTest, AFrameMoreThanAPeriodLateStartsAfreshWithoutABurst)
{
    // Frame 1 stalls for 57 ms, past the 30 ms at which frame 3 was due: frame 2 begins at
    // once and the frames after it a whole period apart, however many were missed.
    std::vector<FrameTime> Begins = BeginTimes(
        100, {milliseconds(2), milliseconds(57), milliseconds(2), milliseconds(2)});
    std::vector<FrameTime> Expected = {Start, Start + milliseconds(10), Start + milliseconds(67),
                                       Start + milliseconds(77), Start + milliseconds(87)};
    EXPECT_EQ(Begins, Expected);

    // Exactly one period late is still made up: the frame after it begins at once too.
    Begins = BeginTimes(100, {milliseconds(20), milliseconds(2), milliseconds(2)});
    Expected = {Start, Start + milliseconds(20), Start + milliseconds(22),
                Start + milliseconds(30)};
    EXPECT_EQ(Begins, Expected);
}

} // namespace
