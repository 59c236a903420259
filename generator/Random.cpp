#include "Generator.h"

uint64_t NextRandom(Random& Rng)
{
    uint64_t Value = (Rng.State += 0x9E3779B97F4A7C15ull);
    Value = (Value ^ (Value >> 30)) * 0xBF58476D1CE4E5B9ull;
    Value = (Value ^ (Value >> 27)) * 0x94D049BB133111EBull;
    return Value ^ (Value >> 31);
}

int RandomBelow(Random& Rng, int Bound)
{
    // The top 32 bits scaled to the bound: no modulo bias worth the name for small bounds.
    return static_cast<int>(((NextRandom(Rng) >> 32) * static_cast<uint64_t>(Bound)) >> 32);
}
