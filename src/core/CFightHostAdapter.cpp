/*
 * Answers the fight rules by passing their calls on to the main player, its map and PK parts, and
 * the windows. The player and its parts are looked up anew on each call, so nothing here goes
 * stale when the player changes. With a link missing, reads give 0 or false and writes do nothing.
 */
#include "core/CFightHostAdapter.h"

#include "core/IClientGlobal.h"
#include "player/CEntitySystem.h"
#include "player/IMapPart.h"
#include "player/IPkPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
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

// The dynamic_cast turns a missing part, or one of another class, into null, so callers test a
// single pointer.
template <class Part> Part* MainPart(int type)
{
    ISL_Player* player = MainPlayer();
    return player ? dynamic_cast<Part*>(player->GetPart(static_cast<unsigned long>(type))) : nullptr;
}

CFightHostAdapter g_adapter;

} // namespace

int CFightHostAdapter::GetNumProp(int id)
{
    ISL_Player* player = MainPlayer();
    // A result of 0 can mean a property of 0 or no player.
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

bool CFightHostAdapter::GetThoughMaxPointID(int& pointId)
{
    IMapPart* map = MainPart<IMapPart>(PLAYER_PART_MAP);
    // On false pointId keeps the caller's value, which tells a missing map part from a real point
    // id.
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
    // A hidden head window gets no message.
    if (head && head->IsVisable())
        head->OnWndMsg(eWndMsg_None, nullptr, 0);
}

bool CFightHostAdapter::IsWindowShown(const std::string& name)
{
    CUIBase* window = CUIMgr::getInstance()->GetWnd(name);
    return window && window->IsVisable();
}

void CFightHostAdapter::Install() { SetFightHost(&g_adapter); }

void CFightHostAdapter::Uninstall()
{
    // Removes only this adapter; a host that someone else installed since then stays in place.
    if (GetFightHost() == &g_adapter)
        SetFightHost(nullptr);
}
