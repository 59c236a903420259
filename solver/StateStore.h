#pragma once
// The search's positions: packed keys and what is known of each, in chunks that never move,
// found through an open-addressing table whose size is capped by the state limit.
#include <cstdint>
#include <memory>
#include <vector>

constexpr uint32_t NoState = UINT32_MAX;
// The most 64-bit words a key takes: a bit for each cell a box may stand on, and the hero's.
constexpr int MostKeyWords = 5;

struct StateRecord {
    uint32_t Parent;
    uint32_t Moves;
    uint16_t Pushes;
    // The lower bound of pushes still needed.
    uint16_t Bound;
    // The cell the pushed box left, where the hero now stands, and the push's direction.
    int16_t HeroCell;
    int8_t Direction;
    uint8_t Closed;
};

struct StateStore {
    int Words = 0;
    int64_t Limit = 0;
    uint32_t Count = 0;
    std::vector<std::unique_ptr<uint64_t[]>> KeyChunks;
    std::vector<std::unique_ptr<StateRecord[]>> RecordChunks;
    std::vector<uint32_t> Slots;
    size_t MostSlots = 0;
};

void StartStore(StateStore& Store, int Words, int64_t Limit);

const uint64_t* KeyOf(const StateStore& Store, uint32_t Index);
StateRecord& RecordOf(StateStore& Store, uint32_t Index);

// The index of Key, added with a blank record when new (Added tells); NoState when it is new
// and the store holds its limit.
uint32_t FindOrAdd(StateStore& Store, const uint64_t* Key, bool& Added);
