/*
 * Reads a small picture file into memory and checks its BMP header before any decoder sees it.
 * ReadPictureFile limits how many bytes are read, and CheckPictureHeader limits the size the
 * header declares, so both bounds are kept before decoding.
 */
#include "PictureFile.h"
#include "FileAccess.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

bool ReadPictureFile(const char* Path, std::vector<unsigned char>& Bytes, std::string& Reason)
{
    Bytes.clear();
    int File = OpenRegularFile(Path, O_RDONLY, Reason);
    if (File < 0)
        return false;
    unsigned char Chunk[4096];
    // Reading goes on while the bytes so far are within the limit. A file just over the limit
    // therefore shows itself after one more chunk: at most MaxPictureFileBytes + 4096 bytes are
    // ever held.
    while (Bytes.size() <= MaxPictureFileBytes) {
        ssize_t Got = read(File, Chunk, sizeof Chunk);
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got < 0) {
            Reason = FailureText(errno, "read error");
            close(File);
            return false;
        }
        if (Got == 0)
            break;
        Bytes.insert(Bytes.end(), Chunk, Chunk + Got);
    }
    close(File);
    if (Bytes.size() > MaxPictureFileBytes) {
        Reason = "larger than " + std::to_string(MaxPictureFileBytes) + " bytes";
        return false;
    }
    return true;
}

static uint32_t Little32(const std::vector<unsigned char>& Bytes, std::size_t At)
{
    // The top byte is widened before its shift, because an int shifted into its sign bit would
    // overflow.
    return Bytes[At] | Bytes[At + 1] << 8 | Bytes[At + 2] << 16 | uint32_t(Bytes[At + 3]) << 24;
}

static uint32_t Little16(const std::vector<unsigned char>& Bytes, std::size_t At)
{
    return Bytes[At] | Bytes[At + 1] << 8;
}

// The header is read as SFML's decoder reads it: the size of the info header after the 14-byte
// file header says where the width and height stand and how wide they are; a negative height
// marks a picture stored top row first.
bool CheckPictureHeader(const std::vector<unsigned char>& Bytes, std::string& Reason)
{
    constexpr std::size_t FileHeader = 14;
    if (Bytes.size() < 2 || Bytes[0] != 'B' || Bytes[1] != 'M') {
        Reason = Bytes.empty() ? "an empty file" : "not a BMP picture";
        return false;
    }
    // Twenty-six bytes cover the header-size field and both sides in either layout. For the
    // 40-byte kind, the height ends at byte 25.
    if (Bytes.size() < FileHeader + 12) {
        Reason = "a BMP header cut short";
        return false;
    }
    uint32_t InfoSize = Little32(Bytes, FileHeader);
    int64_t Width, Height;
    // The 12-byte core header stores the sides as unsigned 16-bit numbers.
    if (InfoSize == 12) {
        Width = Little16(Bytes, FileHeader + 4);
        Height = Little16(Bytes, FileHeader + 6);
    } else if (InfoSize == 40 || InfoSize == 56 || InfoSize == 108 || InfoSize == 124) {
        // The larger headers store signed 32-bit sides. Holding them in 64 bits lets even
        // -2147483648 be negated.
        Width = static_cast<int32_t>(Little32(Bytes, FileHeader + 4));
        Height = static_cast<int32_t>(Little32(Bytes, FileHeader + 8));
        Height = Height < 0 ? -Height : Height;
    } else {
        Reason = "a BMP header of unknown kind";
        return false;
    }
    // For example, 32 x 32 passes, while 0 x 5 and 64 x 16 are refused with the declared size in
    // the reason.
    if (Width >= 1 && Height >= 1 && Width <= MaxPictureSide && Height <= MaxPictureSide)
        return true;
    Reason = "declares " + std::to_string(Width) + " x " + std::to_string(Height) + " pixels, ";
    if (Width < 1 || Height < 1)
        Reason += "no picture";
    else
        Reason += "more than " + std::to_string(MaxPictureSide) + " x " +
                  std::to_string(MaxPictureSide);
    return false;
}
