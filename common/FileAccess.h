#pragma once
#include <string>
#include <sys/types.h>

// Why a file of this kind is no file to read or replace, or nullptr for a regular file.
const char* NotRegularReason(mode_t Mode);

// The reason of a failed call: the system's text for Error, or Otherwise when the call left no
// error number, so that a failure never reads "Success".
std::string FailureText(int Error, const char* Otherwise);

// Opens Path, following links, with Flags (O_RDONLY or O_WRONLY), and only if it is a regular
// file: a FIFO, device, socket or directory is refused before it is opened and, should it have
// been swapped in meanwhile, after. The open never waits for a FIFO's other end. Returns the
// descriptor, or -1 with the reason in Failure.
int OpenRegularFile(const std::string& Path, int Flags, std::string& Failure);
