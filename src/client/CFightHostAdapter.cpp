/*
 * Carries the fight and fill rules' calls over to the main player's parts and to the client's
 * windows. Nothing about the player is cached: player calls look it up afresh through MainPlayer,
 * MainPart or Container, so they work before a player exists and after it is replaced. When a link
 * is missing, queries give 0 or false and commands do nothing. The two adapters are static
 * objects, and the rules reach them only between Install and Uninstall.
 */
#include "client/CFightHostAdapter.h"

#include "core/IClientGlobal.h"
#include "player/CEntitySystem.h"
#include "player/IMapPart.h"
#include "player/IPackPart.h"
#include "player/IPkPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/fight/CUI_Fight_Chongpai.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

namespace
{

ISL_Player* MainPlayer()
{
    IClientGlobal* client = GetClientGlobal();
    IEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

// Null when there is no player, when GetPart gives nothing, or when the part does not implement
// the interface asked for, so callers need a single null test.
template <class Part> Part* MainPart(int type)
{
    ISL_Player* player = MainPlayer();
    return player ? dynamic_cast<Part*>(player->GetPart(static_cast<unsigned long>(type))) : nullptr;
}

IContainer* Container(int type)
{
    IPackPart* pack = MainPart<IPackPart>(PLAYER_PART_PACK);
    // The range is tested before the cast, so a number from the rules that names no container
    // gives null and never reaches GetContainer.
    return pack && type >= 0 && type < CONTAINER_TYPE_COUNT ? pack->GetContainer(static_cast<eContainerType>(type))
                                                            : nullptr;
}

CFightHostAdapter g_adapter;
CFillHostAdapter g_fillAdapter;

} // namespace

int CFillHostAdapter::GetGoodsNum(int container, int goodsId)
{
    IContainer* goods = Container(container);
    return goods ? goods->GetGoodsNum(goodsId) : 0;
}

void CFillHostAdapter::RemoveGoods(int container, int goodsId, int count)
{
    if (IContainer* goods = Container(container))
        goods->RemoveGoods(goodsId, count);
}

bool CFillHostAdapter::ShowReshuffleWnd(std::function<void(int mode)> callback)
{
    return CUI_Fight_Chongpai::Open(std::move(callback));
}

int CFightHostAdapter::GetNumProp(int id)
{
    ISL_Player* player = MainPlayer();
    return player ? player->GetNumProp(id) : 0;
}

void CFightHostAdapter::SetNumProp(int id, int value, bool notify)
{
    if (ISL_Player* player = MainPlayer())
        player->SetNumProp(id, value, notify);
}

void CFightHostAdapter::AddNumProp(int id, int delta, bool notify)
{
    if (ISL_Player* player = MainPlayer())
        player->AddNumProp(id, delta, notify);
}

// False leaves pointId untouched, so the caller must test the result before using it.
bool CFightHostAdapter::GetThoughMaxPointID(int& pointId)
{
    IMapPart* map = MainPart<IMapPart>(PLAYER_PART_MAP);
    if (!map)
        return false;
    pointId = map->GetThoughMaxPointID();
    return true;
}

void CFightHostAdapter::SetPkCombo()
{
    if (IPkPart* pk = MainPart<IPkPart>(PLAYER_PART_PK))
        pk->SetCombo();
}

int CFightHostAdapter::GetPkCurCamp()
{
    IPkPart* pk = MainPart<IPkPart>(PLAYER_PART_PK);
    // 0 also stands for a missing part; the caller cannot tell the two apart.
    return pk ? pk->GetCurCamp() : 0;
}

void CFightHostAdapter::SetPkScores(int playerScore, int enemyScore)
{
    if (IPkPart* pk = MainPart<IPkPart>(PLAYER_PART_PK))
    {
        pk->SetPlayerScore(playerScore);
        pk->SetEnemyScore(enemyScore);
    }
}

void CFightHostAdapter::RefreshPkHead()
{
    CUIBase* head = CUIMgr::getInstance()->GetWnd("UI_Fight_PkHead");
    // A hidden or missing window is left alone; a visible one gets an empty message (no id, no
    // data) as its cue to update.
    if (head && head->IsVisable())
        head->OnWndMsg(eWndMsg_None, nullptr, 0);
}

bool CFightHostAdapter::IsWindowShown(const std::string& name)
{
    CUIBase* window = CUIMgr::getInstance()->GetWnd(name);
    return window && window->IsVisable();
}

void CFightHostAdapter::Install()
{
    SetFightHost(&g_adapter);
    SetFillHost(&g_fillAdapter);
}

void CFightHostAdapter::Uninstall()
{
    // Each pointer is cleared only while it still names our adapter, so a host that something else
    // set after Install stays in place.
    if (GetFightHost() == &g_adapter)
        SetFightHost(nullptr);
    if (GetFillHost() == &g_fillAdapter)
        SetFillHost(nullptr);
}
