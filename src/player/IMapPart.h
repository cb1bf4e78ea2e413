#pragma once

#include "player/IEntityPart.h"

#include <vector>

// The player's progress on the world map (part type 3): best scores, bought sections, the
// marker's way point and the take-tools chosen for the next level. Stars, open states and the
// rewards of a finished level come from the point, map, fight and reward tables of the data
// center; without a data center (or a row) those answers are 0 and nothing is paid.
class IMapPart : public IEntityPart
{
public:
    // 1 playable, 0 locked. A point already scored stays playable whatever the tables say.
    virtual int GetWayPointState(int pointId) = 0;
    // 1 open, 0 locked: the section's first point needs a star, then a purchase or enough
    // stars in total opens it.
    virtual int GetMapState(int mapId) = 0;
    // Marks the section as bought; taking the diamonds is the caller's job.
    virtual void BuyWayMap(int mapId) = 0;
    // Records a finished level: pays the reward of every star threshold that the new score
    // crosses for the first time, then the level's normal reward, and keeps the better score.
    // rewards (may be null) gets the reward ids paid, in order. A point or level without a
    // row records and pays nothing.
    virtual void SetWayPointScore(int pointId, int score, std::vector<int>* rewards) = 0;
    virtual int GetWayPointScore(int pointId) = 0;   // 0 when never played
    virtual int GetWayPointStarNum(int pointId) = 0; // 0 to 3 from the level's thresholds
    virtual int GetMapStarNum(int mapId) = 0;        // stars of the section's points
    virtual int GetPlayerAllStarNum() = 0;           // stars of every point of the table
    // Not used by the game: empties out and returns 0; does nothing.
    virtual int GetRewardList(std::vector<int>& out) = 0;
    virtual void ExReward() = 0;
    virtual int GetPlayerStayPoint() = 0;
    virtual void SetPlayerStayPoint(int pointId) = 0;
    // Clears out, copies the take-tool goods ids into it (0 means none) and returns the count.
    virtual int GetTakeTools(std::vector<int>& out) = 0;
    virtual void UpdateTakeList(std::vector<int> tools) = 0;
    // The highest way point id with a non-zero score, 0 when none.
    virtual int GetThoughMaxPointID() = 0;
    // 1 when every point of the section has a star (also for a section without points).
    virtual int IsDoneMap(int mapId) = 0;

protected:
    ~IMapPart() override = default;
};
