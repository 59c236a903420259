/*
 * Writes a file in one step: the text goes to a temporary file with a random name beside the
 * target, made exclusively. It is given its mode, synced, and renamed onto the target, and then
 * the target's folder is synced so that the rename lasts. A failure before the rename removes the
 * temporary file and leaves the target as it was. TakeName either replaces an existing file or
 * refuses one, through a no-replace rename or a hard link.
 */
#include "FileWriting.h"
#include "FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Mode of a new file, before the umask.
constexpr mode_t NewFileMode = 0666;
// Names tried for the temporary file before giving up; each is new and random.
constexpr int TemporaryNameTries = 100;

std::string TemporaryName(const fs::path& Target)
{
    // Seeded once in each process. The process id is mixed in so that two processes seeded at the
    // same moment still draw different names.
    static std::mt19937_64 Numbers(std::random_device{}() ^ static_cast<uint64_t>(getpid()));
    char Suffix[24];
    // 48 random bits make 12 hex digits, so the target "dir/a.txt" gets a temporary name of the
    // form "dir/.a.txt.0123456789ab.tmp".
    std::snprintf(Suffix, sizeof Suffix, ".%012llx.tmp",
                  static_cast<unsigned long long>(Numbers() & 0xFFFFFFFFFFFFULL));
    return (Target.parent_path() / ("." + Target.filename().string() + Suffix)).string();
}

// Gives the temporary file Target's name: over a file there only when Replace is set.
bool TakeName(const std::string& Temporary, const fs::path& Target, bool Replace,
              std::string& Failure)
{
    // rename replaces any file at Target in one step, so a reader sees either the old file or the
    // new one.
    if (Replace) {
        if (std::rename(Temporary.c_str(), Target.c_str()) == 0)
            return true;
    } else if (renameat2(AT_FDCWD, Temporary.c_str(), AT_FDCWD, Target.c_str(),
                         RENAME_NOREPLACE) == 0) {
        return true;
    } else if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the no-replace rename: a hard link also refuses an existing
        // name.
        if (link(Temporary.c_str(), Target.c_str()) == 0) {
            // The link left the file with two names; only the temporary one is dropped.
            unlink(Temporary.c_str());
            return true;
        }
    }
    // errno comes from the last call that failed, either rename, renameat2 or link.
    Failure = errno == EEXIST ? "the file exists already"
                              : FailureText(errno, "cannot give the new file its name");
    return false;
}

} // namespace

bool WriteAll(int File, const std::string& Text, std::string& Failure)
{
    size_t Written = 0;
    while (Written < Text.size()) {
        ssize_t Count = write(File, Text.data() + Written, Text.size() - Written);
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count <= 0) {
            // A write of 0 bytes leaves no error number, so the reason becomes the fallback text.
            Failure = FailureText(Count < 0 ? errno : 0, "the file took only part of the text");
            return false;
        }
        Written += static_cast<size_t>(Count);
    }
    return true;
}

mode_t ModeUnderUmask(mode_t Mode)
{
    // The umask can only be read by setting it.
    mode_t Mask = umask(0);
    umask(Mask);
    return Mode & ~Mask;
}

bool SyncFolderOf(const std::string& Path, int (*Sync)(int), std::string& Failure)
{
    fs::path Folder = fs::path(Path).parent_path();
    if (Folder.empty())
        Folder = ".";
    int Handle = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Handle < 0)
        return true;
    // EINVAL means the file system cannot sync a folder, which counts as success.
    bool Synced = Sync(Handle) == 0 || errno == EINVAL;
    if (!Synced)
        Failure = FailureText(errno, "unknown error");
    close(Handle);
    return Synced;
}

bool WriteNewFile(const std::string& Path, const std::string& Text, bool Replace,
                  std::string& Failure)
{
    fs::path Target(Path);
    std::string Temporary;
    int File = -1;
    for (int Try = 0; Try < TemporaryNameTries && File < 0; ++Try) {
        Temporary = TemporaryName(Target);
        // O_EXCL makes a name that is already taken fail with EEXIST, and another name is then
        // tried. The mode 0600 keeps the text private until the final mode is set.
        File = open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    S_IRUSR | S_IWUSR);
        if (File < 0 && errno != EEXIST) {
            Failure = FailureText(errno, "cannot make a temporary file");
            return false;
        }
    }
    if (File < 0) {
        Failure = "cannot make a temporary file: every name tried was taken";
        return false;
    }
    bool Written = WriteAll(File, Text, Failure);
    // The final mode is 0666 under the umask, as a plain new file would get it.
    if (Written && fchmod(File, ModeUnderUmask(NewFileMode)) != 0) {
        Failure = FailureText(errno, "cannot set the file's mode");
        Written = false;
    }
    // The data reaches the disk before the rename, so the name never points at unwritten text
    // after a crash.
    if (Written && fsync(File) != 0) {
        Failure = FailureText(errno, "cannot sync the file");
        Written = false;
    }
    close(File);
    if (!Written || !TakeName(Temporary, Target, Replace, Failure)) {
        unlink(Temporary.c_str());
        return false;
    }
    std::string Unsynced;
    // At this point the target already holds the new text, so the message says so.
    if (!SyncFolderOf(Path, fsync, Unsynced)) {
        Failure = "written, but cannot sync the folder: " + Unsynced;
        return false;
    }
    return true;
}
