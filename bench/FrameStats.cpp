// Figures of one benchmark case from the swap log that the preloaded library wrote.
//   framestats now
//   framestats quiet SECONDS
//   framestats LOG LIMIT LAUNCH FROM TO
// LAUNCH, FROM and TO are monotonic nanoseconds: when the program was started, and the time
// span measured. Prints frames per second over LIMIT, frame interval p50, p99 and max, frame
// work p50 and p99 (milliseconds), and the time from launch to the first frame (ms).
// "quiet" tells how quiet the machine is: it sleeps to deadlines 10 ms apart for SECONDS and
// prints how late it woke up, p50, p99 and max in ms. On a quiet machine all are well under 1.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <ctime>
#include <vector>

namespace {

struct Swap {
    int64_t Begin, End, Slept;
};

int64_t MonotonicNanoseconds()
{
    timespec Now{};
    clock_gettime(CLOCK_MONOTONIC, &Now);
    return int64_t(Now.tv_sec) * 1000000000 + Now.tv_nsec;
}

// Nearest rank, in milliseconds.
double Percentile(std::vector<int64_t> Values, double Percent)
{
    std::sort(Values.begin(), Values.end());
    size_t Rank = static_cast<size_t>(std::ceil(Percent / 100 * Values.size()));
    return Values[std::clamp<size_t>(Rank, 1, Values.size()) - 1] / 1e6;
}

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount == 2 && std::string_view(Arguments[1]) == "now") {
        std::printf("%" PRId64 "\n", MonotonicNanoseconds());
        return 0;
    }
    if (ArgumentCount == 3 && std::string_view(Arguments[1]) == "quiet") {
        const int64_t Period = 10000000;
        std::vector<int64_t> Lateness;
        int64_t Due = MonotonicNanoseconds();
        for (int64_t End = Due + int64_t(std::atof(Arguments[2]) * 1e9); Due < End;) {
            Due += Period;
            timespec Wake{static_cast<time_t>(Due / 1000000000), static_cast<long>(Due % 1000000000)};
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &Wake, nullptr);
            Lateness.push_back(MonotonicNanoseconds() - Due);
        }
        std::printf("%.2f %.2f %.2f\n", Percentile(Lateness, 50), Percentile(Lateness, 99),
                    Percentile(Lateness, 100));
        return 0;
    }
    if (ArgumentCount != 6) {
        std::fprintf(stderr, "usage: framestats now | quiet SECONDS | LOG LIMIT LAUNCH FROM TO\n");
        return 2;
    }
    std::FILE* Log = std::fopen(Arguments[1], "r");
    if (!Log) {
        std::perror(Arguments[1]);
        return 1;
    }
    double Limit = std::atof(Arguments[2]);
    int64_t Launch = std::atoll(Arguments[3]), From = std::atoll(Arguments[4]),
            To = std::atoll(Arguments[5]);
    std::vector<Swap> All, Span;
    Swap S{};
    while (std::fscanf(Log, "%" SCNd64 " %" SCNd64 " %" SCNd64, &S.Begin, &S.End, &S.Slept) == 3) {
        All.push_back(S);
        if (S.End >= From && S.End <= To)
            Span.push_back(S);
    }
    std::fclose(Log);
    if (Span.size() < 2) {
        std::fprintf(stderr, "framestats: fewer than two frames in %s\n", Arguments[1]);
        return 1;
    }
    std::vector<int64_t> Intervals, Work;
    for (size_t I = 1; I < Span.size(); ++I) {
        Intervals.push_back(Span[I].End - Span[I - 1].End);
        Work.push_back(Span[I].Begin - Span[I - 1].Begin - (Span[I].Slept - Span[I - 1].Slept));
    }
    double Rate = (Span.size() - 1) * 1e9 / (Span.back().End - Span.front().End);
    double FirstFrame = (All.front().End - Launch) / 1e6;
    std::printf("%.4f %.2f %.2f %.2f %.2f %.2f %.0f\n", Rate / Limit, Percentile(Intervals, 50),
                Percentile(Intervals, 99), Percentile(Intervals, 100), Percentile(Work, 50),
                Percentile(Work, 99), FirstFrame);
    return 0;
}
