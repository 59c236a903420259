#include "Messages.h"

#include <cstdio>
#include <iostream>
#include <vector>

namespace {

// Code points that a terminal does not print as themselves: the C1 controls and the marks
// and embeddings that turn the direction of the text around them.
bool IsInvisibleCode(unsigned Code)
{
    return (Code >= 0x80 && Code <= 0x9F) || Code == 0x200E || Code == 0x200F ||
           (Code >= 0x202A && Code <= 0x202E) || (Code >= 0x2066 && Code <= 0x2069);
}

// The length of the printable UTF-8 character at At, or 0 when its bytes are to be escaped.
size_t PrintableLength(const std::string& Text, size_t At)
{
    unsigned char Lead = static_cast<unsigned char>(Text[At]);
    if (Lead < 0x80)
        return Lead >= 0x20 && Lead < 0x7F && Lead != '\\' && Lead != '"' ? 1 : 0;
    size_t Length = Lead >= 0xF8 ? 0 : Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC0 ? 2 : 0;
    if (Length == 0 || At + Length > Text.size())
        return 0;
    unsigned Code = Lead & (0x7F >> Length);
    for (size_t Next = 1; Next < Length; ++Next) {
        unsigned char Byte = static_cast<unsigned char>(Text[At + Next]);
        if ((Byte & 0xC0) != 0x80)
            return 0;
        Code = Code << 6 | (Byte & 0x3F);
    }
    // The shortest form only, no surrogate halves, nothing past the last code point.
    const unsigned Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (Code < Least[Length] || (Code >= 0xD800 && Code <= 0xDFFF) || Code > 0x10FFFF ||
        IsInvisibleCode(Code))
        return 0;
    return Length;
}

std::string Escape(char Byte)
{
    if (Byte == '\\' || Byte == '"')
        return std::string("\\") + Byte;
    char Text[5];
    std::snprintf(Text, sizeof Text, "\\x%02X", static_cast<unsigned char>(Byte));
    return Text;
}

} // namespace

std::string ShownPath(const std::string& Path)
{
    std::vector<std::string> Characters;
    for (size_t At = 0; At < Path.size();) {
        size_t Length = PrintableLength(Path, At);
        Characters.push_back(Length > 0 ? Path.substr(At, Length) : Escape(Path[At]));
        At += Length > 0 ? Length : 1;
    }
    bool Cut = Characters.size() > ShownPathHead + ShownPathTail;
    std::string Shown;
    for (size_t Index = 0; Index < Characters.size(); ++Index) {
        if (Cut && Index == ShownPathHead) {
            Shown += "...";
            Index = Characters.size() - ShownPathTail;
        }
        Shown += Characters[Index];
    }
    return Shown;
}

int SayUsageError(const std::string& Tool, const std::string& Message, int Status)
{
    std::cerr << Tool << ": " << Message << "\nTry '" << Tool << " --help'.\n";
    return Status;
}
