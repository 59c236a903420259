/*
 * Parses numbers strictly: only digits count, and a value outside its range is refused rather than
 * clamped.
 */
#include "Numbers.h"

#include <cstdlib>

namespace {

bool AllDigits(const std::string& Text)
{
    return !Text.empty() && Text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

bool ParseWholeNumber(const std::string& Text, uint64_t Lowest, uint64_t Highest,
                      uint64_t& Value)
{
    if (!AllDigits(Text))
        return false;
    uint64_t Number = 0;
    for (char Digit : Text) {
        uint64_t Next = static_cast<uint64_t>(Digit - '0');
        // Number * 10 + Next fits in 64 bits exactly when this check passes, so
        // "18446744073709551616" is refused at its last digit.
        if (Number > (UINT64_MAX - Next) / 10)
            return false;
        Number = Number * 10 + Next;
    }
    if (Number < Lowest || Number > Highest)
        return false;
    Value = Number;
    return true;
}

bool ParseSeconds(const std::string& Text, double Highest, double& Value)
{
    size_t Point = Text.find('.');
    // "2.5" and "3" pass; ".5", "2." and "1.2.3" fail, because each side of the point must hold
    // digits.
    if (!AllDigits(Text.substr(0, Point)) ||
        (Point != std::string::npos && !AllDigits(Text.substr(Point + 1))))
        return false;
    double Seconds = std::strtod(Text.c_str(), nullptr);
    // A run of digits too long for a double becomes infinity and is refused here.
    if (!(Seconds <= Highest))
        return false;
    Value = Seconds;
    return true;
}
