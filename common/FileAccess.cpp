/*
 * Decides whether a file is a regular one and opens a path only then. OpenRegularFile checks the
 * kind twice: by path with stat before opening, and on the open descriptor with fstat after it, so
 * a file swapped in between the two is still caught. Each refusal leaves its text in Failure,
 * taken from NotRegularReason or FailureText.
 */
#include "FileAccess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* NotRegularReason(mode_t Mode)
{
    if (S_ISREG(Mode))
        return nullptr;
    if (S_ISDIR(Mode))
        return "Is a directory";
    if (S_ISFIFO(Mode))
        return "Is a FIFO, not a regular file";
    if (S_ISCHR(Mode) || S_ISBLK(Mode))
        return "Is a device, not a regular file";
    // stat and fstat follow links, so OpenRegularFile never reaches this branch.
    if (S_ISLNK(Mode))
        return "Is a symbolic link";
    if (S_ISSOCK(Mode))
        return "Is a socket, not a regular file";
    return "Is not a regular file";
}

std::string FailureText(int Error, const char* Otherwise)
{
    return Error != 0 ? std::strerror(Error) : Otherwise;
}

static bool IsRegular(const struct stat& Status, std::string& Failure)
{
    if (const char* Reason = NotRegularReason(Status.st_mode)) {
        Failure = Reason;
        return false;
    }
    return true;
}

int OpenRegularFile(const std::string& Path, int Flags, std::string& Failure)
{
    // Merely opening a device may act on it, so its kind is looked at first.
    struct stat Status;
    if (stat(Path.c_str(), &Status) != 0) {
        Failure = FailureText(errno, "cannot look at the file");
        return -1;
    }
    if (!IsRegular(Status, Failure))
        return -1;
    // O_NONBLOCK keeps the open of a FIFO that was swapped in from waiting for a writer.
    int File = open(Path.c_str(), Flags | O_NONBLOCK | O_CLOEXEC);
    if (File < 0) {
        Failure = FailureText(errno, "cannot open the file");
        return -1;
    }
    // O_NONBLOCK was needed only for the open; it is cleared so that later reads and writes on the
    // descriptor wait as usual.
    int Mode = fcntl(File, F_GETFL);
    if (fstat(File, &Status) != 0 || Mode < 0 || fcntl(File, F_SETFL, Mode & ~O_NONBLOCK) != 0) {
        Failure = FailureText(errno, "cannot open the file");
        close(File);
        return -1;
    }
    if (!IsRegular(Status, Failure)) {
        close(File);
        return -1;
    }
    return File;
}
