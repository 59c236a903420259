#pragma once
#include "Level.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Ends the run with the broken rule when Condition does not hold; libFuzzer keeps the input.
#define FUZZ_REQUIRE(Condition) \
    ((Condition) ? static_cast<void>(0) : FuzzFailure(#Condition, __FILE__, __LINE__))
[[noreturn]] void FuzzFailure(const char* Condition, const char* File, int Line);

// Works in one private temporary folder while it lives, and then goes back, so that libFuzzer
// finds its corpus and writes its findings by the paths it was given. The folder is made once
// and removed at exit: under TMPDIR when set, else in memory (/dev/shm) when there is one, so
// that saves stay cheap.
struct PrivateFolder {
    PrivateFolder();
    ~PrivateFolder();
    std::string PreviousPath;
};

// Replaces Path with exactly the fuzzer's bytes.
void WriteInput(const std::string& Path, const uint8_t* Data, size_t Size);
std::string ReadWholeFile(const std::string& Path);
// The names in the working folder, sorted.
std::vector<std::string> FolderNames();

// The pieces that the level-file reader must hand over for these bytes, worked out on their
// own: a CR LF pair becomes one LF, a piece ends after its LF or after LineBufferSize - 1
// bytes, and the end of the bytes ends the last piece.
std::vector<std::string> ExpectedPieces(const uint8_t* Data, size_t Size);

// The one line buffer of a load: zero-filled at the start, never cleared between lines.
struct ShadowBuffer {
    ShadowBuffer();
    void Store(const std::string& Piece);
    // The real buffer holds the same bytes; past the longest piece both are all zero.
    bool Matches(const char* Buffer, bool WholeBuffer) const;
    // The text up to the first zero byte.
    std::string Text() const;
    std::string Bytes;
    size_t Touched = 0;
};

// A reader may stop after Cap lines (a bound on what it reads, at least Cap): Read of Expected
// pieces is right when it is all of them, or at least Cap of them.
bool CountWithin(size_t Read, size_t Expected, size_t Cap);

// An index path as read, against the line's text: the same, or cut short when it is longer
// than any path can be.
bool SamePath(const std::string& Read, const std::string& Expected);

constexpr int32_t NotALetter = -1;
// The position of Byte in Letters (the zero byte never counts), or NotALetter.
int32_t LetterCode(char Byte, const char* Letters);

using RowBytes = std::array<char, GridColumns>;

// The first GridColumns bytes of the line buffer after each of the first GridRows pieces:
// what every level-file reader turns into the cells of one row.
std::vector<RowBytes> ExpectedRows(const uint8_t* Data, size_t Size);

// A message line is safe to print: printable ASCII and well-formed UTF-8 only, with no C1
// control and no mark that turns the direction of the text, and not longer than a screenful.
bool IsSafeMessage(const std::string& Line);
// Every line of Text, one message each, is safe.
bool AllSafeMessages(const std::string& Text);

// Sends the standard error stream of C++ to a string while it lives; sanitizers write to the
// descriptor itself, so their reports still show.
struct CapturedErrors {
    CapturedErrors();
    ~CapturedErrors();
    std::string Text() const { return Stream.str(); }
    std::ostringstream Stream;
    std::streambuf* Previous;
};
