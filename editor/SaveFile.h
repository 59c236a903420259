#pragma once
#include <string>

// Replaces the file at Path, or the file its symbolic links lead to, by Text, so that the file
// is whole after the call or as it was: the text goes to a temporary file beside it, is synced
// and renamed over it, and the folder is synced. Only a regular file (or none) is replaced.
// Where the folder takes no new file but the file itself is writable, the file is rewritten in
// place instead. Returns false with the reason in Failure; the file is then unchanged.
bool SaveTextWhole(const std::string& Path, const std::string& Text, std::string& Failure);

// The temporary file that a save to Target writes first: hidden, beside Target, always the
// same, so that a save cut short by a kill leaves only it behind and the next one reuses it.
std::string TemporaryPathFor(const std::string& Target);
