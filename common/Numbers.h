#pragma once
#include <cstdint>
#include <string>

// Reads Text as a whole number from Lowest to Highest. Only digits count: a sign, a space, a
// base prefix or a number past Highest (however long) is refused, so that a typing error is
// never read as some other number.
bool ParseWholeNumber(const std::string& Text, uint64_t Lowest, uint64_t Highest,
                      uint64_t& Value);

// Reads seconds from 0 to Highest: digits, with a fraction after one point if need be ("2.5").
bool ParseSeconds(const std::string& Text, double Highest, double& Value);
