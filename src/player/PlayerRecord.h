#pragma once

#include <cstdint>
#include <cstring>

// The saved player record: 14344 bytes, integers 32-bit little-endian, stored byte by byte
// (the goods entries are 9 bytes and unaligned). Areas nobody writes stay zero.
struct sPlayerDBContextV1
{
    static constexpr int kSize = 14344;
    static constexpr int kVersion = 1;

    static constexpr int kOffVersion = 0;
    static constexpr int kOffProps0 = 4;      // props 0 and 1
    static constexpr int kOffProps2 = 84;     // props 2 to 5
    static constexpr int kOffPropsBase = 460; // prop k (6 to 53) at kOffPropsBase + 4k
    static constexpr int kOffName = 1284;     // NUL-terminated
    static constexpr int kNameBytes = 32;
    static constexpr int kOffStayPoint = 1316;
    static constexpr int kOffScores = 1320; // {way point id, best score}
    static constexpr int kMaxScores = 1000;
    static constexpr int kOffBoughtMaps = 9320; // {map id, flag byte + 3 zero bytes}
    static constexpr int kMaxBoughtMaps = 50;
    static constexpr int kOffTakeTools = 9720; // goods ids
    static constexpr int kMaxTakeTools = 6;
    static constexpr int kOffGoods = 9744; // {container byte, goods id, count}, 9 bytes each
    static constexpr int kGoodsEntryBytes = 9;
    static constexpr int kMaxGoods = 200;
    static constexpr int kOffAchieves = 11544; // {achievement id, reach count}
    static constexpr int kMaxAchieves = 200;
    static constexpr int kOffActivities = 13144; // {activity id, shown, open}
    static constexpr int kMaxActivities = 50;
    static constexpr int kOffGuides = 13744; // {guide id, state}
    static constexpr int kMaxGuides = 50;
    static constexpr int kOffAchieveStates = 14144; // one byte per achievement entry

    char bytes[kSize];
};

static_assert(sPlayerDBContextV1::kOffProps2 + 16 + 384 == sPlayerDBContextV1::kOffPropsBase + 24,
              "props 6 to 53 follow the reserved gap");
static_assert(sPlayerDBContextV1::kOffName + sPlayerDBContextV1::kNameBytes ==
              sPlayerDBContextV1::kOffStayPoint);
static_assert(sPlayerDBContextV1::kOffScores + 8 * sPlayerDBContextV1::kMaxScores ==
              sPlayerDBContextV1::kOffBoughtMaps);
static_assert(sPlayerDBContextV1::kOffBoughtMaps + 8 * sPlayerDBContextV1::kMaxBoughtMaps ==
              sPlayerDBContextV1::kOffTakeTools);
static_assert(sPlayerDBContextV1::kOffTakeTools + 4 * sPlayerDBContextV1::kMaxTakeTools ==
              sPlayerDBContextV1::kOffGoods);
static_assert(sPlayerDBContextV1::kOffGoods +
                  sPlayerDBContextV1::kGoodsEntryBytes * sPlayerDBContextV1::kMaxGoods ==
              sPlayerDBContextV1::kOffAchieves);
static_assert(sPlayerDBContextV1::kOffAchieves + 8 * sPlayerDBContextV1::kMaxAchieves ==
              sPlayerDBContextV1::kOffActivities);
static_assert(sPlayerDBContextV1::kOffActivities + 12 * sPlayerDBContextV1::kMaxActivities ==
              sPlayerDBContextV1::kOffGuides);
static_assert(sPlayerDBContextV1::kOffGuides + 8 * sPlayerDBContextV1::kMaxGuides ==
              sPlayerDBContextV1::kOffAchieveStates);
static_assert(sPlayerDBContextV1::kOffAchieveStates + sPlayerDBContextV1::kMaxAchieves ==
              sPlayerDBContextV1::kSize);
static_assert(sizeof(sPlayerDBContextV1) == sPlayerDBContextV1::kSize);

// Little-endian reads and writes at any offset; the caller keeps offset + 4 within the record.
inline int ReadRecordInt(const char* record, int offset)
{
    const auto* p = reinterpret_cast<const unsigned char*>(record + offset);
    const uint32_t word = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                          (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    int value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

inline void WriteRecordInt(char* record, int offset, int value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof(word));
    auto* p = reinterpret_cast<unsigned char*>(record + offset);
    p[0] = static_cast<unsigned char>(word & 0xFFu);
    p[1] = static_cast<unsigned char>((word >> 8) & 0xFFu);
    p[2] = static_cast<unsigned char>((word >> 16) & 0xFFu);
    p[3] = static_cast<unsigned char>((word >> 24) & 0xFFu);
}
