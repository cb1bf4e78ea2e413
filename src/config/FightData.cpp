/*
 * Turns the tile maps named by a fight record into sparse cell-code maps, gate ends grouped by
 * pair, and one spawn list per column. LoadConfig picks a reader by layer name, then runs
 * LoadBornConfig, which reports its outcome through bornReadable instead of a return value. Once
 * both have succeeded, loaded is set and later calls return at once. Board rows are flipped to
 * count from the bottom, while spawn lists keep the map's top-first order.
 */
#include "config/FightData.h"

#include "engine/io/ErrorReport.h"
#include "engine/io/TmxMap.h"

#include <cmath>
#include <string>

namespace
{
void ReadCodes(const eng::TmxLayer& layer, CellCodeMap& out)
{
    for (int r = 0; r < layer.height; ++r)
        for (int c = 0; c < layer.width; ++c)
        {
            // Code 0 gets no entry, so an absent key means an empty cell. With height 9, map row 0
            // becomes y = 8.
            const int code = static_cast<int>(layer.GetGid(c, r));
            if (code != 0)
                out[{c, layer.height - 1 - r}] = code;
        }
}

void ReadGates(const eng::TmxLayer& layer, std::map<int, std::vector<sGatePoint>>& out)
{
    for (int r = 0; r < layer.height; ++r)
        for (int c = 0; c < layer.width; ++c)
        {
            int pair = 0;
            int direction = 0;
            if (sFightData::DecodeGateCode(static_cast<int>(layer.GetGid(c, r)), pair, direction))
                out[pair].push_back({c, layer.height - 1 - r, direction});
        }
}
} // namespace

bool sFightData::CanFillBoard() const
{
    float total = 0;
    for (float w : colorWeight)
    {
        // NaN < 0 is false, so the sign test alone would let NaN through into the sum.
        if (!std::isfinite(w) || w < 0)
            return false;
        total += w;
    }
    return total > 0;
}

bool sFightData::DecodeGateCode(int code, int& pair, int& direction)
{
    if (code < kFirstGateCode || code > kLastGateCode)
        return false;
    // Codes run in blocks of 14: seven entries, then the seven matching exits. Code 60 gives i =
    // 17, so pair 3 + 7 = 10, direction -1; its exit is code 67, i = 24, again pair 10.
    const int i = code - kFirstGateCode;
    pair = (i % 7) + 7 * (i / 14);
    direction = (i / 7) % 2 != 0 ? 1 : -1;
    return true;
}

bool sFightData::LoadConfig()
{
    if (loaded)
        return true;
    eng::TmxMap map;
    std::string reason = "no level map is named";
    if (configFile.empty() || !eng::ReadTmxFile(configFile, map, &reason))
    {
        eng::ErrorReport::ReportOnce(configFile.empty() ? "FightConfig.csv" : configFile,
                                     "level map of fight " + std::to_string(id) + ": " + reason);
        return false;
    }
    // A failed born file leaves loaded false, so the next call reads the map again; ReadGates
    // appends, and without clearing each end would be listed twice.
    boardCodes.clear();
    elementCodes.clear();
    effectCodes.clear();
    floorCodes.clear();
    gates.clear();
    for (const eng::TmxLayer& layer : map.layers)
    {
        if (layer.name == "board_layer")
            ReadCodes(layer, boardCodes);
        else if (layer.name == "element_layer")
            ReadCodes(layer, elementCodes);
        else if (layer.name == "effect_layer")
            ReadCodes(layer, effectCodes);
        else if (layer.name == "floor_layer")
            ReadCodes(layer, floorCodes);
        else if (layer.name == "gate_layer")
            ReadGates(layer, gates);
    }
    LoadBornConfig();
    if (!bornReadable)
        return false;
    loaded = true;
    return true;
}

void sFightData::LoadBornConfig()
{
    bornLists.clear();
    bornReadable = true;
    eng::TmxMap map;
    std::string reason;
    if (bornFile.empty())
        return;
    if (!eng::ReadTmxFile(bornFile, map, &reason))
    {
        bornReadable = false;
        eng::ErrorReport::ReportOnce(bornFile, "born file of fight " + std::to_string(id) + ": " + reason);
        return;
    }
    for (const eng::TmxLayer& layer : map.layers)
    {
        if (layer.name != "element_layer")
            continue;
        for (int c = 0; c < layer.width; ++c)
        {
            // Indexing creates the list, so every column of the layer has an entry even when all
            // its codes are 0.
            std::vector<int>& list = bornLists[c];
            for (int r = 0; r < layer.height; ++r)
                list.push_back(static_cast<int>(layer.GetGid(c, r)));
        }
    }
}
