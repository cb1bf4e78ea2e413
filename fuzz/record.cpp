// Reads arbitrary bytes as a saved player file and applies them to a player: a whole record
// when the bytes decode as one, otherwise the bytes themselves with a zero tail. Saving what
// was loaded and loading that again must give the same record.
#include "player/CEntitySystem.h"
#include "player/CPlayer.h"
#include "player/CPlayerDBFile.h"
#include "player/PlayerRecord.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

bool Export(CPlayer* player, const sPlayerDBContextV1& in, sPlayerDBContextV1& out)
{
    std::memset(out.bytes, 0, sizeof(out.bytes));
    return player->OnSetDBContext(in.bytes, sPlayerDBContextV1::kSize) &&
           player->ExportDBContext(out.bytes, sPlayerDBContextV1::kSize);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(INT_MAX / 2))
        return 0;
    static sPlayerDBContextV1 record;
    static sPlayerDBContextV1 first;
    static sPlayerDBContextV1 second;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (!CPlayerDBFile::Decode(bytes, static_cast<int>(size), record))
    {
        std::memset(record.bytes, 0, sizeof(record.bytes));
        if (size > 0)
            std::memcpy(record.bytes, bytes, size < sizeof(record.bytes) ? size : sizeof(record.bytes));
    }

    auto* player = new CPlayer();
    auto* again = new CPlayer();
    if (player->Create(nullptr, 0) && again->Create(nullptr, 0) && Export(player, record, first) &&
        Export(again, first, second) && std::memcmp(first.bytes, second.bytes, sizeof(first.bytes)) != 0)
        std::abort();
    player->Release();
    again->Release();
    if (CEntitySystem* entities = GetEntitySystem())
        entities->Release();
    return 0;
}
