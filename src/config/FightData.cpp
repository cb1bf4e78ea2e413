/*
 * Reads a fight's board and spawn lists from tile map files. LoadConfig() sorts the layers of the
 * level map by name into code maps and gates, then has LoadBornConfig() read the second file, and
 * sets the flag that makes later calls return at once. Board cells are keyed with y counted from
 * the bottom, while the spawn lists keep the file's top-down order.
 */
#include "config/FightData.h"

#include "engine/io/TmxMap.h"

namespace
{
void ReadCodes(const eng::TmxLayer& layer, CellCodeMap& out)
{
    for (int r = 0; r < layer.height; ++r)
        for (int c = 0; c < layer.width; ++c)
        {
            const int code = static_cast<int>(layer.GetGid(c, r));
            // Row r counts from the top, so it is flipped: in a layer 9 high, r = 0 becomes y = 8.
            // Cells with code 0 get no entry.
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

bool sFightData::DecodeGateCode(int code, int& pair, int& direction)
{
    if (code < kFirstGateCode || code > kLastGateCode)
        return false;
    // Codes run in blocks of 14: seven entries, then the seven exits of the same pairs. Code 60
    // gives i = 17, pair 3 + 7 = 10 and direction -1; code 67 gives i = 24, again pair 10 but
    // direction +1.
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
    if (configFile.empty() || !eng::ReadTmxFile(configFile, map))
        return true;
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
    loaded = true;
    return true;
}

void sFightData::LoadBornConfig()
{
    eng::TmxMap map;
    if (bornFile.empty() || !eng::ReadTmxFile(bornFile, map))
        return;
    for (const eng::TmxLayer& layer : map.layers)
    {
        if (layer.name != "element_layer")
            continue;
        for (int c = 0; c < layer.width; ++c)
        {
            // Codes are appended, not replaced, so a second run would double the lists; the loaded
            // flag keeps LoadConfig() from causing one.
            std::vector<int>& list = bornLists[c];
            for (int r = 0; r < layer.height; ++r)
                list.push_back(static_cast<int>(layer.GetGid(c, r)));
        }
    }
}
