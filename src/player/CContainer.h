#pragma once

#include "player/IPackPart.h"

#include <map>

class CContainer : public IContainer
{
public:
    CContainer() = default;
    CContainer(const CContainer&) = delete;
    CContainer& operator=(const CContainer&) = delete;

    eContainerType GetType() override { return m_type; }
    bool AddGoods(int goodsId, int n) override;
    bool RemoveGoods(int goodsId, int n) override;
    int GetGoodsNum(int goodsId) override;
    int GetAllGoodsNum() override;
    bool RemoveAllGoods() override;
    CGoodPack* GetGoods(int goodsId) override;
    void GetAllGoods(std::set<int>& ids) override;

    // Empties the container and sets its type.
    virtual bool Create(eContainerType type);
    virtual void Release(); // releases every pack, then deletes the container
    // Sets the count without an event (loading). False for n == 0 or n < 0.
    virtual bool SetGoods(int goodsId, int n);
    // A new pack of count 0 under goodsId (replacing none: callers check GetGoods first).
    virtual CGoodPack* CreateGoods(int goodsId);

    // Drops every pack without events (a fresh load).
    void Clear();

protected:
    ~CContainer() override;

private:
    void FireChanged(int goodsId, int before, int after);

    eContainerType m_type = CONTAINER_BAG;
    std::map<int, CGoodPack*> m_goods; // owned
};
