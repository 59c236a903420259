// Preloaded into an unmodified program by the frame benchmark. Notes in the file named by
// KARTONIK_SWAP_LOG, one line per buffer swap (the end of every displayed frame): the
// monotonic times at which the swap began and ended, and how long the main thread had slept in
// all before it began, so that the waiting between two frames can be told from their work.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int LogFile = -1;
std::atomic<int64_t> MainThreadSlept{0};

int64_t MonotonicNanoseconds()
{
    timespec Now{};
    clock_gettime(CLOCK_MONOTONIC, &Now);
    return int64_t(Now.tv_sec) * 1000000000 + Now.tv_nsec;
}

bool OnMainThread() { return syscall(SYS_gettid) == getpid(); }

template <typename Function> Function Next(const char* Name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, Name));
}

__attribute__((constructor)) void OpenLog()
{
    if (const char* Path = std::getenv("KARTONIK_SWAP_LOG"))
        LogFile = open(Path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

} // namespace

extern "C" {

void glXSwapBuffers(void* Display, unsigned long Drawable)
{
    using Swap = void (*)(void*, unsigned long);
    static Swap Real = Next<Swap>("glXSwapBuffers");
    int64_t Slept = MainThreadSlept.load();
    int64_t Begin = MonotonicNanoseconds();
    Real(Display, Drawable);
    int64_t End = MonotonicNanoseconds();
    if (LogFile < 0)
        return;
    char Line[96];
    int Length = std::snprintf(Line, sizeof Line, "%lld %lld %lld\n", (long long)Begin,
                               (long long)End, (long long)Slept);
    if (write(LogFile, Line, Length) != Length)
        LogFile = -1;
}

int nanosleep(const timespec* Request, timespec* Remaining)
{
    using Sleep = int (*)(const timespec*, timespec*);
    static Sleep Real = Next<Sleep>("nanosleep");
    int64_t Begin = MonotonicNanoseconds();
    int Result = Real(Request, Remaining);
    if (OnMainThread())
        MainThreadSlept += MonotonicNanoseconds() - Begin;
    return Result;
}

int clock_nanosleep(clockid_t Clock, int Flags, const timespec* Request, timespec* Remaining)
{
    using Sleep = int (*)(clockid_t, int, const timespec*, timespec*);
    static Sleep Real = Next<Sleep>("clock_nanosleep");
    int64_t Begin = MonotonicNanoseconds();
    int Result = Real(Clock, Flags, Request, Remaining);
    if (OnMainThread())
        MainThreadSlept += MonotonicNanoseconds() - Begin;
    return Result;
}

} // extern "C"
