#pragma once
#include <string>
#include <sys/types.h>

// Writes all of Text to File, going on after short writes. False with the reason in Failure.
bool WriteAll(int File, const std::string& Text, std::string& Failure);

// The mode that a file made with Mode gets under the process's umask.
mode_t ModeUnderUmask(mode_t Mode);

// Syncs the folder that holds Path with Sync, so that a rename in it lasts. A folder that
// cannot be opened, or a file system that cannot sync a folder, is no failure. False with the
// reason in Failure.
bool SyncFolderOf(const std::string& Path, int (*Sync)(int), std::string& Failure);

// Makes Path a regular file holding exactly Text, or leaves everything as it was: the text
// goes to a new temporary file beside Path, made with O_EXCL and O_NOFOLLOW, is synced, and
// takes Path's name. A file already at Path is replaced only when Replace is set; a link
// there is replaced itself, never followed. False with the reason in Failure.
bool WriteNewFile(const std::string& Path, const std::string& Text, bool Replace,
                  std::string& Failure);
