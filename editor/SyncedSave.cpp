#include "SyncedSave.h"
#include "EditorState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static bool SameTime(const timespec& A, const timespec& B)
{
    return A.tv_sec == B.tv_sec && A.tv_nsec == B.tv_nsec;
}

// Any write, truncation, change of mode or owner, or replacement of the file changes one of
// these; the bytes are compared as well, for changes within one tick of the file clock.
static bool SameFile(const struct stat& Status)
{
    return Status.st_dev == LastSyncedSave.Device && Status.st_ino == LastSyncedSave.Inode &&
           Status.st_size == LastSyncedSave.Size &&
           SameTime(Status.st_mtim, LastSyncedSave.Modified) &&
           SameTime(Status.st_ctim, LastSyncedSave.Changed);
}

bool HoldsSyncedSave(const std::string& Path, const std::string& Text)
{
    if (!LastSyncedSave.Valid || LastSyncedSave.Text != Text)
        return false;
    // Non-blocking, so that a FIFO put in the file's place cannot hold the frame.
    int File = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (File < 0)
        return false;
    struct stat Status;
    bool Holds = fstat(File, &Status) == 0 && S_ISREG(Status.st_mode) && SameFile(Status);
    if (Holds) {
        std::string Bytes(Text.size() + 1, '\0');
        ssize_t Count = pread(File, Bytes.data(), Bytes.size(), 0);
        Holds = Count == static_cast<ssize_t>(Text.size()) && Bytes.compare(0, Count, Text) == 0;
    }
    close(File);
    return Holds;
}

void RememberSyncedSave(const std::string& Path, const std::string& Text)
{
    struct stat Status;
    LastSyncedSave = SyncedSaveRecord();
    if (stat(Path.c_str(), &Status) != 0)
        return;
    LastSyncedSave.Valid = true;
    LastSyncedSave.Text = Text;
    LastSyncedSave.Device = Status.st_dev;
    LastSyncedSave.Inode = Status.st_ino;
    LastSyncedSave.Size = Status.st_size;
    LastSyncedSave.Modified = Status.st_mtim;
    LastSyncedSave.Changed = Status.st_ctim;
}
