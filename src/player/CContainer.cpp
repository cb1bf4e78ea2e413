/*
 * Holds counted goods as a map from goods id to an owned pack and reports count changes as events.
 * AddGoods and RemoveGoods change the count through CGoodPack, which limits it, and then send the
 * old and new count through FireChanged; SetGoods and Clear stay silent. Listeners may change the
 * container in turn, so the map is brought up to date before an event goes out.
 */
#include "player/CContainer.h"

#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/IEventEngine.h"
#include "player/CGoodPack.h"

#include <climits>
#include <vector>

CContainer::~CContainer()
{
    Clear();
}

bool CContainer::Create(eContainerType type)
{
    Clear();
    m_type = type;
    return true;
}

void CContainer::Release()
{
    delete this;
}

void CContainer::Clear()
{
    // The member map is emptied before the packs are released, so it never holds a pointer to a
    // deleted pack.
    std::map<int, CGoodPack*> goods;
    goods.swap(m_goods);
    for (auto& entry : goods)
        entry.second->Release();
}

CGoodPack* CContainer::GetGoods(int goodsId)
{
    auto it = m_goods.find(goodsId);
    return it == m_goods.end() ? nullptr : it->second;
}

int CContainer::GetGoodsNum(int goodsId)
{
    CGoodPack* pack = GetGoods(goodsId);
    return pack ? pack->GetNum() : 0;
}

int CContainer::GetAllGoodsNum()
{
    long long sum = 0;
    for (auto& entry : m_goods)
        sum += entry.second->GetNum();
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

void CContainer::GetAllGoods(std::set<int>& ids)
{
    for (auto& entry : m_goods)
        ids.insert(entry.first);
}

CGoodPack* CContainer::CreateGoods(int goodsId)
{
    auto* pack = new CGoodPack();
    if (!pack->Create(goodsId))
    {
        pack->Release();
        return nullptr;
    }
    CGoodPack*& slot = m_goods[goodsId];
    // A pack already under the id is deleted here, so pointers to it from GetGoods end with it.
    if (slot)
        slot->Release();
    slot = pack;
    return pack;
}

bool CContainer::AddGoods(int goodsId, int n)
{
    if (n == 0)
        return false;
    CGoodPack* pack = GetGoods(goodsId);
    if (!pack)
        pack = CreateGoods(goodsId);
    if (!pack)
        return false;
    // The event goes out even if the count was already at its limit and stays the same.
    const int before = pack->GetNum();
    pack->AddNum(n);
    FireChanged(goodsId, before, pack->GetNum());
    return true;
}

bool CContainer::RemoveGoods(int goodsId, int n)
{
    if (n <= 0)
        return false;
    auto it = m_goods.find(goodsId);
    if (it == m_goods.end())
        return false;
    CGoodPack* pack = it->second;
    const int before = pack->GetNum();
    // Asking for more than is held empties the pack: 3 held and 5 removed give 0, and the call
    // still returns true.
    pack->AddNum(-n);
    const int after = pack->GetNum();
    if (after == 0)
    {
        m_goods.erase(it);
        pack->Release();
    }
    FireChanged(goodsId, before, after);
    return true;
}

bool CContainer::RemoveAllGoods()
{
    // The ids are copied because RemoveGoods erases from the map while this loop runs.
    std::vector<int> ids;
    for (auto& entry : m_goods)
        ids.push_back(entry.first);
    for (int id : ids)
    {
        auto it = m_goods.find(id);
        if (it == m_goods.end())
            continue; // a listener took it away already
        const int count = it->second->GetNum();
        if (count == 0)
        {
            // A pack left at 0 by a negative AddGoods: nothing to announce, but it must go too.
            it->second->Release();
            m_goods.erase(it);
            continue;
        }
        if (!RemoveGoods(id, count))
            return false;
    }
    return true;
}

bool CContainer::SetGoods(int goodsId, int n)
{
    if (n <= 0)
        return false;
    CGoodPack* pack = GetGoods(goodsId);
    if (!pack)
        pack = CreateGoods(goodsId);
    return pack && pack->SetNum(n);
}

void CContainer::FireChanged(int goodsId, int before, int after)
{
    IClientGlobal* client = GetClientGlobal();
    IEventEngine* events = client ? client->GetEventEngine() : nullptr;
    if (!events)
        return;
    // CCommonPart::OnExecute reads the goods id as the second int, so this order must stay: adding
    // 2 to 3 of goods 1009 sends the type, 1009, 3, 5.
    int context[4] = {static_cast<int>(m_type), goodsId, before, after};
    events->FireExecute(EVENT_PLAYER_PACK_CHANGED, EVENT_SRC_PLAYER, 0, reinterpret_cast<char*>(context),
                        static_cast<int>(sizeof(context)));
}
