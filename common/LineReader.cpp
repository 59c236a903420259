/*
 * Reads a regular file line by line through stdio, turning CR LF into LF. A line longer than
 * LineBufferSize - 1 bytes is handed over in several pieces. Each piece gets its own line number
 * and counts against MaxLines.
 */
#include "LineReader.h"
#include "FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

// fgets into Buffer, except that a CR LF pair is stored as a single LF, as a translating text
// mode would store it. Returns false when nothing was left to read.
static bool ReadLinePiece(std::FILE* File, char* Buffer)
{
    int Count = 0;
    while (Count < LineBufferSize - 1) {
        int Byte = std::getc(File);
        if (Byte == EOF)
            break;
        // A lone CR, or a CR at the end of the file, is kept as it is.
        if (Byte == '\r') {
            int Next = std::getc(File);
            if (Next == '\n')
                Byte = '\n';
            else if (Next != EOF)
                std::ungetc(Next, File);
        }
        Buffer[Count++] = static_cast<char>(Byte);
        if (Byte == '\n')
            break;
    }
    // Nothing read means end of file or a read error; ReadLines tells them apart with ferror.
    if (Count == 0)
        return false;
    Buffer[Count] = '\0';
    return true;
}

bool ReadLines(const std::string& Path, int MaxLines, const LineHandler& OnLine,
               std::string& Failure)
{
    int Descriptor = OpenRegularFile(Path, O_RDONLY, Failure);
    if (Descriptor < 0)
        return false;
    // Once fdopen succeeds, the FILE owns the descriptor and fclose closes it.
    std::FILE* File = fdopen(Descriptor, "r");
    if (!File) {
        Failure = FailureText(errno, "cannot open the file");
        close(Descriptor);
        return false;
    }
    std::vector<char> Buffer(LineBufferSize, '\0');
    bool ReadError = false;
    // A MaxLines of 0 or less sets no limit.
    for (int LineNumber = 0; MaxLines <= 0 || LineNumber < MaxLines; ++LineNumber) {
        if (!ReadLinePiece(File, Buffer.data())) {
            ReadError = std::ferror(File) != 0;
            if (ReadError)
                Failure = FailureText(errno, "read error");
            break;
        }
        OnLine(Buffer.data(), LineNumber);
    }
    std::fclose(File);
    return !ReadError;
}
