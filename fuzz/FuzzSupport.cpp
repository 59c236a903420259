/*
 * Shared helpers for the fuzz targets. PrivateFolder makes one temporary folder per process,
 * enters it for each input and leaves it again; WriteInput and ReadWholeFile then work on relative
 * names inside it, so a PrivateFolder must be alive first. ExpectedPieces, ShadowBuffer and
 * ExpectedRows model the level-file line reader on their own, for the targets to compare against.
 * IsSafeMessage decodes a line with iconv and rejects hidden codes, and CapturedErrors diverts
 * std::cerr while it lives.
 */
#include "FuzzSupport.h"
#include "LineReader.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* MemoryFolder = "/dev/shm";
// Empty until the first PrivateFolder is made; every later one reuses it, and it is removed at
// exit.
std::string PrivatePath;

// Errors are ignored so that removal at exit never throws.
void RemovePrivateFolder()
{
    std::error_code Ignored;
    fs::remove_all(PrivatePath, Ignored);
}

// TMPDIR is used when set and not empty, then /dev/shm when writable and searchable, then the
// library's temporary folder.
std::string TemporaryRoot()
{
    const char* Chosen = std::getenv("TMPDIR");
    if (Chosen && *Chosen)
        return Chosen;
    if (access(MemoryFolder, W_OK | X_OK) == 0)
        return MemoryFolder;
    return fs::temp_directory_path().string();
}

} // namespace

// abort ends the process, so libFuzzer records the input as a crash.
void FuzzFailure(const char* Condition, const char* File, int Line)
{
    std::fprintf(stderr, "%s:%d: rule broken: %s\n", File, Line, Condition);
    std::abort();
}

// PreviousPath is taken in the initializer list, before the chdir below changes it.
PrivateFolder::PrivateFolder() : PreviousPath(fs::current_path().string())
{
    if (PrivatePath.empty()) {
        // mkdtemp replaces the XXXXXX in place in Template's buffer, which is why Template is
        // stored only after the call.
        std::string Template = TemporaryRoot() + "/kartonik-fuzz-XXXXXX";
        FUZZ_REQUIRE(mkdtemp(Template.data()) != nullptr);
        PrivatePath = Template;
        std::atexit(RemovePrivateFolder);
    }
    // Nothing here empties the folder, so files left by an earlier input remain.
    FUZZ_REQUIRE(chdir(PrivatePath.c_str()) == 0);
}

PrivateFolder::~PrivateFolder()
{
    FUZZ_REQUIRE(chdir(PreviousPath.c_str()) == 0);
}

// "wb" truncates any earlier file and keeps every byte as given, CR included.
void WriteInput(const std::string& Path, const uint8_t* Data, size_t Size)
{
    std::FILE* File = std::fopen(Path.c_str(), "wb");
    FUZZ_REQUIRE(File != nullptr);
    FUZZ_REQUIRE(std::fwrite(Data, 1, Size, File) == Size);
    FUZZ_REQUIRE(std::fclose(File) == 0);
}

// A file that cannot be opened yields an empty string.
std::string ReadWholeFile(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

std::vector<std::string> FolderNames()
{
    std::vector<std::string> Names;
    for (const fs::directory_entry& Entry : fs::directory_iterator("."))
        Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

// For the bytes a CR LF b CR c, the pieces are "a" LF and then "b" CR "c": the lone CR stays, and
// the end of the bytes ends the last piece.
std::vector<std::string> ExpectedPieces(const uint8_t* Data, size_t Size)
{
    std::vector<std::string> Pieces;
    std::string Piece;
    for (size_t Index = 0; Index < Size; ++Index) {
        char Byte = static_cast<char>(Data[Index]);
        // A CR is dropped only when an LF follows it, so a CR as the last byte is kept.
        if (Byte == '\r' && Index + 1 < Size && Data[Index + 1] == '\n')
            continue;
        Piece += Byte;
        // Cutting at LineBufferSize - 1 bytes leaves room for the zero that Store writes after the
        // piece.
        if (Byte == '\n' || Piece.size() == LineBufferSize - 1) {
            Pieces.push_back(Piece);
            Piece.clear();
        }
    }
    if (!Piece.empty())
        Pieces.push_back(Piece);
    return Pieces;
}

ShadowBuffer::ShadowBuffer() : Bytes(LineBufferSize, '\0') {}

// Only the piece and one zero are written, and bytes past them stay from earlier, longer pieces.
// Touched is the farthest byte ever written, counting that zero.
void ShadowBuffer::Store(const std::string& Piece)
{
    std::copy(Piece.begin(), Piece.end(), Bytes.begin());
    Bytes[Piece.size()] = '\0';
    Touched = std::max(Touched, Piece.size() + 1);
}

bool ShadowBuffer::Matches(const char* Buffer, bool WholeBuffer) const
{
    size_t Length = WholeBuffer ? Bytes.size() : Touched;
    return std::memcmp(Buffer, Bytes.data(), Length) == 0;
}

std::string ShadowBuffer::Text() const
{
    return std::string(Bytes.c_str());
}

// With Cap 10000, reading 5 of 5 passes, 10000 of 12000 passes, 9000 of 12000 fails, and reading
// more than Expected always fails.
bool CountWithin(size_t Read, size_t Expected, size_t Cap)
{
    return Read == Expected || (Read >= Cap && Read < Expected);
}

// A longer Expected passes when Read has at least PATH_MAX bytes and is its prefix.
bool SamePath(const std::string& Read, const std::string& Expected)
{
    if (Expected.size() <= PATH_MAX)
        return Read == Expected;
    return Read.size() >= PATH_MAX && Expected.compare(0, Read.size(), Read) == 0;
}

// The zero byte is excluded because strchr would find the terminator. With "wbtg", 't' gives 2 and
// 'x' gives NotALetter.
int32_t LetterCode(char Byte, const char* Letters)
{
    const char* Found = Byte == '\0' ? nullptr : std::strchr(Letters, Byte);
    return Found ? static_cast<int32_t>(Found - Letters) : NotALetter;
}

// Each row copies the shadow buffer's first GridColumns bytes, so it carries zeros and leftovers
// from longer earlier lines. Pieces after GridRows rows are ignored.
std::vector<RowBytes> ExpectedRows(const uint8_t* Data, size_t Size)
{
    std::vector<RowBytes> Rows;
    ShadowBuffer Buffer;
    for (const std::string& Piece : ExpectedPieces(Data, Size)) {
        if (Rows.size() == GridRows)
            break;
        Buffer.Store(Piece);
        RowBytes Row;
        std::copy(Buffer.Bytes.begin(), Buffer.Bytes.begin() + GridColumns, Row.begin());
        Rows.push_back(Row);
    }
    return Rows;
}

namespace {

// Far more than a message with a shortened name needs, far less than a name could be.
constexpr size_t MaxMessageBytes = 2000;

// C0 controls and tab, DEL and the C1 range, the two directional marks, and the embedding,
// override and isolate controls.
bool IsHiddenCode(char32_t Code)
{
    return Code < 0x20 || (Code >= 0x7F && Code <= 0x9F) || Code == 0x200E || Code == 0x200F ||
           (Code >= 0x202A && Code <= 0x202E) || (Code >= 0x2066 && Code <= 0x2069);
}

// Decodes by the C library's converter, which refuses malformed, overlong and surrogate forms.
bool DecodeUtf8(const std::string& Text, std::u32string& Codes)
{
    // Opened once and reused; the call below resets its shift state before each conversion.
    static iconv_t Converter = iconv_open("UTF-32LE", "UTF-8");
    FUZZ_REQUIRE(Converter != reinterpret_cast<iconv_t>(-1));
    iconv(Converter, nullptr, nullptr, nullptr, nullptr);
    std::string In = Text;
    // One code per input byte is enough room, since every UTF-8 sequence has at least one byte.
    Codes.assign(Text.size(), U'\0');
    char* InNext = In.data();
    size_t InLeft = In.size();
    char* OutNext = reinterpret_cast<char*>(Codes.data());
    size_t OutLeft = Codes.size() * sizeof(char32_t);
    // Invalid or incomplete input makes iconv fail, and the line counts as unsafe.
    if (iconv(Converter, &InNext, &InLeft, &OutNext, &OutLeft) == static_cast<size_t>(-1))
        return false;
    // OutLeft is the unused room, so this trims the codes to those written.
    Codes.resize(Codes.size() - OutLeft / sizeof(char32_t));
    return InLeft == 0;
}

} // namespace

// The size test comes first, so an oversized line is never decoded.
bool IsSafeMessage(const std::string& Line)
{
    std::u32string Codes;
    return Line.size() <= MaxMessageBytes && DecodeUtf8(Line, Codes) &&
           std::none_of(Codes.begin(), Codes.end(), IsHiddenCode);
}

// An empty Text passes, and a final LF adds no empty line to check.
bool AllSafeMessages(const std::string& Text)
{
    std::istringstream Lines(Text);
    std::string Line;
    while (std::getline(Lines, Line))
        if (!IsSafeMessage(Line))
            return false;
    return true;
}

// Stream is declared before Previous, so it already exists when rdbuf redirects std::cerr to it
// here.
CapturedErrors::CapturedErrors() : Previous(std::cerr.rdbuf(Stream.rdbuf())) {}

CapturedErrors::~CapturedErrors()
{
    // Restores the earlier buffer, so output after this object is gone reaches the real stream.
    std::cerr.rdbuf(Previous);
}
