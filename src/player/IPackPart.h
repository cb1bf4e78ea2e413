#pragma once

#include "player/IEntityPart.h"
#include "player/PlayerTypes.h"

#include <set>

class CGoodPack;

// One container of the bag: goods id -> count. Every change through AddGoods or RemoveGoods
// fires EVENT_PLAYER_PACK_CHANGED (container type, goods id, count before, count after).
class IContainer
{
public:
    virtual eContainerType GetType() = 0;
    // False for n == 0. Otherwise adds n (a negative n removes, never below 0; a count that
    // would pass 2147483647 stays there), fires the event and returns true.
    virtual bool AddGoods(int goodsId, int n) = 0;
    // False (no event) for n <= 0 or goods not held. Otherwise takes n away (a shortfall
    // leaves 0: callers check the count first), forgets goods that reach 0 and fires the event.
    virtual bool RemoveGoods(int goodsId, int n) = 0;
    virtual int GetGoodsNum(int goodsId) = 0;     // 0 when not held
    virtual int GetAllGoodsNum() = 0;             // sum of all counts, at most 2147483647
    virtual bool RemoveAllGoods() = 0;            // one event per goods id held
    virtual CGoodPack* GetGoods(int goodsId) = 0; // null when not held; valid until removed
    virtual void GetAllGoods(std::set<int>& ids) = 0;

protected:
    virtual ~IContainer() = default;
};

// The player's bag (part type 2): four containers.
class IPackPart : public IEntityPart
{
public:
    // Null for a number outside 0 to 3. Valid while the player lives.
    virtual IContainer* GetContainer(eContainerType type) = 0;

protected:
    ~IPackPart() override = default;
};
