// The shared line reader against the reading rules worked out on their own: every piece, the
// whole buffer after it, and a line limit that stops it early.
#include "FuzzSupport.h"
#include "LineReader.h"

#include <algorithm>

namespace {

constexpr const char* InputPath = "input.txt";

void CheckRead(const std::vector<std::string>& Pieces, int MaxLines)
{
    ShadowBuffer Shadow;
    int Count = 0;
    std::string Failure;
    bool Opened = ReadLines(InputPath, MaxLines, [&](const char* Buffer, int LineNumber) {
        FUZZ_REQUIRE(LineNumber == Count);
        FUZZ_REQUIRE(Count < static_cast<int>(Pieces.size()));
        Shadow.Store(Pieces[Count]);
        // The whole buffer at the first and last line; in between, the part any line reached.
        bool Whole = Count == 0 || Count + 1 == static_cast<int>(Pieces.size());
        FUZZ_REQUIRE(Shadow.Matches(Buffer, Whole));
        ++Count;
    }, Failure);
    FUZZ_REQUIRE(Opened);
    int Expected = static_cast<int>(Pieces.size());
    if (MaxLines > 0)
        Expected = std::min(Expected, MaxLines);
    FUZZ_REQUIRE(Count == Expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    PrivateFolder Folder;
    WriteInput(InputPath, Data, Size);
    std::vector<std::string> Pieces = ExpectedPieces(Data, Size);
    CheckRead(Pieces, 0);
    CheckRead(Pieces, GridRows);
    return 0;
}
