// The step from a level map (and its born file) to a fight's board codes: sFightData::LoadConfig
// and LoadBornConfig on files of arbitrary bytes. The input is the map, then, after the first
// NUL byte, the born file (none without a NUL). What is read must lie on the board.
#include "config/FightData.h"
#include "engine/io/ErrorReport.h"
#include "engine/io/FileSystem.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

const std::string& Folder()
{
    // Never destroyed: the exit handler that removes the folder runs after static objects go.
    static const std::string* folder = []
    {
        // In memory where there is a memory file system: on a disk, truncating and closing a
        // file per input flushes it, and the target ran 150 inputs a second.
        char inMemory[] = "/dev/shm/sn_fuzz_levelmap_XXXXXX";
        char onDisk[] = "/tmp/sn_fuzz_levelmap_XXXXXX";
        const char* made = mkdtemp(inMemory);
        if (!made)
            made = mkdtemp(onDisk);
        if (!made)
            std::abort();
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        eng::FileSystem::Get().SetContentRoot(made);
        return new std::string(made);
    }();
    return *folder;
}

void Put(const char* name, const char* data, size_t size)
{
    std::ofstream(Folder() + "/" + name, std::ios::binary | std::ios::trunc)
        .write(data, static_cast<std::streamsize>(size));
}

void CheckCells(const CellCodeMap& codes, int side)
{
    for (const auto& cell : codes)
        if (cell.first.first < 0 || cell.first.second < 0 || cell.first.first >= side ||
            cell.first.second >= side || cell.second == 0)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::ErrorReport::SetEcho(false); // a refused map is the common case here
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(bytes, 0, size);
    const size_t mapSize = nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : size;
    Put("map.tmx", bytes, mapSize);
    sFightData fight;
    fight.id = 1;
    fight.configFile = "map.tmx";
    if (nul)
    {
        Put("born.tmx", bytes + mapSize + 1, size - mapSize - 1);
        fight.bornFile = "born.tmx";
    }
    const bool loaded = fight.LoadConfig();
    if (loaded != fight.loaded)
        std::abort();
    if (!loaded)
    {
        // Nothing half-read is kept as if it were the fight.
        if (!fight.bornLists.empty() && fight.bornReadable)
            std::abort();
    }
    else
    {
        // A map of any size may be read; its codes lie on the map, inside the reader's caps.
        for (const CellCodeMap* codes : {&fight.boardCodes, &fight.elementCodes, &fight.effectCodes, &fight.floorCodes})
            CheckCells(*codes, 1000);
        for (const auto& pair : fight.gates)
            for (const sGatePoint& end : pair.second)
                if (end.direction != 1 && end.direction != -1)
                    std::abort();
    }
    eng::ErrorReport::Reset();
    return 0;
}
