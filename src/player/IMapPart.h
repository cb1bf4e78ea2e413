#pragma once

#include "player/IEntityPart.h"

#include <vector>

// The player's progress on the world map (part type 3): best scores, bought sections, the
// marker's way point and the take-tools chosen for the next level. The operations that need
// the point, map and fight tables (stars, open states, recording a finished level) join
// once those tables are read.
class IMapPart : public IEntityPart
{
public:
    virtual void BuyWayMap(int mapId) = 0;
    virtual int GetWayPointScore(int pointId) = 0; // 0 when never played
    virtual int GetPlayerStayPoint() = 0;
    virtual void SetPlayerStayPoint(int pointId) = 0;
    // Clears out, copies the take-tool goods ids into it (0 means none) and returns the count.
    virtual int GetTakeTools(std::vector<int>& out) = 0;
    virtual void UpdateTakeList(std::vector<int> tools) = 0;
    // The highest way point id with a non-zero score, 0 when none.
    virtual int GetThoughMaxPointID() = 0;

protected:
    ~IMapPart() override = default;
};
