/*
 * Gives each search position, a key of Words 64-bit words, a dense index, keeping keys and records
 * in chunks of 16384 states that never move once made. An open-addressed table holds index plus
 * one per key, 0 marking an empty slot. StartStore sets the table's cap from the limit; FindOrAdd
 * grows the table, probes it and appends new keys; KeyOf and RecordOf read by index.
 */
#include "StateStore.h"

#include <algorithm>

namespace {

// An index splits into its chunk (the bits above 14) and its place in the chunk (the low 14 bits).
constexpr int ChunkBits = 14;
constexpr uint32_t ChunkStates = uint32_t(1) << ChunkBits;
constexpr size_t FirstSlotCount = size_t(1) << 12;
constexpr uint64_t HashSeed = 0x9E3779B97F4A7C15ull;
constexpr uint64_t HashFactor = 0xFF51AFD7ED558CCDull;
constexpr int HashShift = 29;

uint64_t HashOf(const uint64_t* Key, int Words)
{
    uint64_t Hash = HashSeed;
    for (int Word = 0; Word < Words; ++Word) {
        Hash = (Hash ^ Key[Word]) * HashFactor;
        Hash ^= Hash >> HashShift;
    }
    return Hash;
}

bool SameKey(const uint64_t* One, const uint64_t* Other, int Words)
{
    for (int Word = 0; Word < Words; ++Word)
        if (One[Word] != Other[Word])
            return false;
    return true;
}

size_t SlotFor(const StateStore& Store, const uint64_t* Key)
{
    size_t Mask = Store.Slots.size() - 1;
    // Linear probing; the mask needs a power-of-two size, which every size set here is (4096,
    // doubled). It ends at the key or the first empty slot.
    for (size_t Slot = HashOf(Key, Store.Words) & Mask;; Slot = (Slot + 1) & Mask) {
        uint32_t Held = Store.Slots[Slot];
        if (Held == 0 || SameKey(Key, KeyOf(Store, Held - 1), Store.Words))
            return Slot;
    }
}

// The table doubles while it is over half full, up to its cap of under 2.5 slots for each
// state the limit allows, where it is at most four fifths full: probes stay short and the
// table takes at most 10 bytes for each state of the limit.
void MakeRoom(StateStore& Store)
{
    // For example, 4096 slots double once Count + 1 reaches 2049.
    if ((size_t(Store.Count) + 1) * 2 <= Store.Slots.size() || Store.Slots.size() >= Store.MostSlots)
        return;
    Store.Slots.assign(std::min(Store.MostSlots, std::max(FirstSlotCount, Store.Slots.size() * 2)), 0);
    // Every slot was cleared, so each key is placed again by its index.
    for (uint32_t Index = 0; Index < Store.Count; ++Index)
        Store.Slots[SlotFor(Store, KeyOf(Store, Index))] = Index + 1;
}

} // namespace

void StartStore(StateStore& Store, int Words, int64_t Limit)
{
    Store = StateStore();
    Store.Words = Words;
    // Keeps every index below NoState.
    Store.Limit = std::min<int64_t>(Limit, NoState - 1);
    size_t Slots = FirstSlotCount;
    // The cap is the first doubling of 4096 at least 1.25 times the limit: a limit of 4,000,000
    // gives 8,388,608.
    while (Slots < static_cast<size_t>(Store.Limit) + static_cast<size_t>(Store.Limit) / 4)
        Slots *= 2;
    Store.MostSlots = Slots;
    Store.Slots.assign(FirstSlotCount, 0);
}

const uint64_t* KeyOf(const StateStore& Store, uint32_t Index)
{
    return Store.KeyChunks[Index >> ChunkBits].get() + size_t(Index & (ChunkStates - 1)) * Store.Words;
}

StateRecord& RecordOf(StateStore& Store, uint32_t Index)
{
    return Store.RecordChunks[Index >> ChunkBits][Index & (ChunkStates - 1)];
}

uint32_t FindOrAdd(StateStore& Store, const uint64_t* Key, bool& Added)
{
    // Growing before the probe keeps the slot found valid for the insert.
    MakeRoom(Store);
    size_t Slot = SlotFor(Store, Key);
    Added = Store.Slots[Slot] == 0;
    if (!Added)
        return Store.Slots[Slot] - 1;
    // At the limit, a new key gets NoState while Added stays true.
    if (Store.Count >= Store.Limit)
        return NoState;
    uint32_t Index = Store.Count++;
    // A new chunk starts at index 0, 16384, 32768 and so on.
    if ((Index & (ChunkStates - 1)) == 0) {
        Store.KeyChunks.emplace_back(new uint64_t[size_t(ChunkStates) * Store.Words]);
        Store.RecordChunks.emplace_back(new StateRecord[ChunkStates]);
    }
    std::copy(Key, Key + Store.Words,
              Store.KeyChunks.back().get() + size_t(Index & (ChunkStates - 1)) * Store.Words);
    RecordOf(Store, Index) = StateRecord();
    Store.Slots[Slot] = Index + 1;
    return Index;
}
