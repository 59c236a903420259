#pragma once
#include <string>

// A file name as a message shows it, so that no name can steer the terminal or flood it:
// control bytes, bytes that are no UTF-8, the characters that reorder text, the backslash and
// the double quote are written as escapes (\x1B, \\, \"), and a name of more than
// ShownPathHead + ShownPathTail characters keeps only its two ends around "...".
std::string ShownPath(const std::string& Path);

constexpr size_t ShownPathHead = 100;
constexpr size_t ShownPathTail = 50;

// A command-line tool's refusal of its arguments: "Tool: Message" and where to find help, on
// standard error. Returns Status, for the tool's exit.
int SayUsageError(const std::string& Tool, const std::string& Message, int Status);
