#include "SaveFile.h"
#include "EditorState.h"
#include "FileAccess.h"
#include "FileWriting.h"
#include "Messages.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Far more than any sane chain of links; a loop of links ends here.
constexpr int MaxSymbolicLinks = 40;
// Mode of a new save file, before the umask.
constexpr mode_t NewFileMode = 0666;
// Tries at taking the temporary file while other savers rename it away.
constexpr int TemporaryFileTries = 3;

std::string TemporaryPathFor(const std::string& Target)
{
    fs::path Path(Target);
    return (Path.parent_path() / ("." + Path.filename().string() + ".tmp")).string();
}

namespace {

// The file that a save replaces: Path or, if it is a symbolic link, what it leads to.
bool SaveTarget(const std::string& Path, fs::path& Target, std::string& Failure)
{
    Target = Path;
    std::error_code Error;
    for (int Links = 0; fs::is_symlink(fs::symlink_status(Target, Error)); ++Links) {
        fs::path Next = fs::read_symlink(Target, Error);
        if (Error || Links == MaxSymbolicLinks) {
            Failure = Error ? Error.message() : std::strerror(ELOOP);
            return false;
        }
        Target = Next.is_absolute() ? Next : Target.parent_path() / Next;
    }
    return true;
}

bool Fail(std::string& Failure, const char* Otherwise)
{
    Failure = FailureText(errno, Otherwise);
    return false;
}

bool SyncFile(int File, std::string& Failure)
{
    return SyncToDisk(File) == 0 || Fail(Failure, "cannot sync the file");
}

// Makes the rename itself last.
bool SyncFolder(const fs::path& Target, std::string& Failure)
{
    std::string Reason;
    if (SyncFolderOf(Target.string(), SyncToDisk, Reason))
        return true;
    Failure = "saved, but cannot sync the folder: " + Reason;
    return false;
}

// The rewrite in place of the plain truncating stream, for a folder that takes no new file.
bool WriteInPlace(int File, const std::string& Text, std::string& Failure)
{
    if (ftruncate(File, 0) != 0)
        return Fail(Failure, "cannot empty the file");
    return WriteAll(File, Text, Failure) && SyncFile(File, Failure);
}

// The folder forbids a new file or a rename, where the file itself may still be writable.
bool FolderRefuses(int Error)
{
    return Error == EACCES || Error == EPERM || Error == EROFS;
}

bool IsStillNamed(int File, const std::string& Path)
{
    struct stat Opened, Named;
    return fstat(File, &Opened) == 0 && lstat(Path.c_str(), &Named) == 0 &&
           Opened.st_dev == Named.st_dev && Opened.st_ino == Named.st_ino;
}

// Opens the temporary file, made anew or left by a save that was killed, locked and empty.
// The lock keeps two editors saving at once out of one file: the second one fails this time.
// It is only good on the file still under the temporary name, as another saver may have
// renamed it away between our open and our lock. Error is set when it fails.
int TakeTemporaryFile(const std::string& Path, std::string& Failure, int& Error)
{
    for (int Try = 0; Try < TemporaryFileTries; ++Try) {
        struct stat Named;
        if (lstat(Path.c_str(), &Named) == 0 && !S_ISREG(Named.st_mode)) {
            Failure =
                "\"" + ShownPath(Path) + "\" is in the way: " + NotRegularReason(Named.st_mode);
            Error = EEXIST;
            return -1;
        }
        int File = open(Path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        S_IRUSR | S_IWUSR);
        if (File < 0) {
            Error = errno;
            Failure = FailureText(Error, "cannot make a temporary file");
            return -1;
        }
        if (flock(File, LOCK_EX | LOCK_NB) != 0) {
            Error = errno;
            Failure = Error == EWOULDBLOCK ? "another save to it is under way"
                                           : FailureText(Error, "cannot lock the temporary file");
            close(File);
            return -1;
        }
        if (IsStillNamed(File, Path)) {
            if (ftruncate(File, 0) == 0)
                return File;
            Error = errno;
            Failure = FailureText(Error, "cannot empty the temporary file");
            close(File);
            return -1;
        }
        close(File);
    }
    Error = EBUSY;
    Failure = "the temporary file \"" + ShownPath(Path) + "\" keeps changing";
    return -1;
}

// Writes Text to the temporary file and renames it over Target. Existing, open for writing
// when Target exists, takes the text in place where the folder refuses the new file.
bool ReplaceThroughTemporary(const fs::path& Target, int Existing, mode_t Mode,
                             const std::string& Text, std::string& Failure)
{
    std::string Temporary = TemporaryPathFor(Target.string());
    int Error = 0;
    int New = TakeTemporaryFile(Temporary, Failure, Error);
    if (New < 0)
        return Existing >= 0 && FolderRefuses(Error) && WriteInPlace(Existing, Text, Failure);
    bool Written = WriteAll(New, Text, Failure) &&
                   (fchmod(New, Mode) == 0 || Fail(Failure, "cannot set the file's mode")) &&
                   SyncFile(New, Failure);
    bool Renamed = Written && ReplaceSaveFile(Temporary.c_str(), Target.c_str()) == 0;
    Error = errno;
    if (!Renamed)
        unlink(Temporary.c_str());
    close(New);
    if (Renamed)
        return SyncFolder(Target, Failure);
    if (!Written)
        return false;
    if (Existing >= 0 && FolderRefuses(Error))
        return WriteInPlace(Existing, Text, Failure);
    Failure = FailureText(Error, "cannot rename the temporary file");
    return false;
}

} // namespace

bool SaveTextWhole(const std::string& Path, const std::string& Text, std::string& Failure)
{
    fs::path Target;
    if (!SaveTarget(Path, Target, Failure))
        return false;
    // A file in place must be a regular one that this user may write; anything else, say a
    // device, would be replaced by a regular file, or written to.
    int Existing = -1;
    mode_t Mode = ModeUnderUmask(NewFileMode);
    struct stat Status;
    if (lstat(Target.c_str(), &Status) == 0) {
        Existing = OpenRegularFile(Target.string(), O_WRONLY, Failure);
        if (Existing < 0) {
            if (Target != fs::path(Path))
                Failure = "it links to \"" + ShownPath(Target.string()) + "\": " + Failure;
            return false;
        }
        Mode = Status.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Fail(Failure, "cannot look at the file");
    }
    bool Saved = ReplaceThroughTemporary(Target, Existing, Mode, Text, Failure);
    if (Existing >= 0)
        close(Existing);
    return Saved;
}
