#include "Messages.h"

#include <cstdio>

// Writes the name given as the programs show names in their messages, so that the launchers'
// own messages escape and shorten names the same way.
int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount != 2) {
        std::fputs("usage: kartonik-shown-path NAME\n", stderr);
        return 2;
    }
    std::fputs(ShownPath(Arguments[1]).c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
