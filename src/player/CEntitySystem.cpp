/*
 * Keeps a registry of objects by uid and manages the life of the main player. CreateMainPlayer
 * takes a player through Create, Load and Active and releases it if a step fails. Release gives up
 * the main player first, then the objects still registered, then the system itself.
 */
#include "player/CEntitySystem.h"

#include "player/CPlayer.h"

namespace
{
CEntitySystem* g_pEntitySystem = nullptr;
}

CEntitySystem* CreateEntitySystem()
{
    if (!g_pEntitySystem)
        g_pEntitySystem = new CEntitySystem();
    return g_pEntitySystem;
}

CEntitySystem* GetEntitySystem()
{
    return g_pEntitySystem;
}

CEntitySystem::~CEntitySystem() = default;

void CEntitySystem::Release()
{
    ReleaseMainPlayer();
    Clear();
    if (g_pEntitySystem == this)
        g_pEntitySystem = nullptr;
    delete this;
}

ISL_Object* CEntitySystem::GetEntity(long long uid)
{
    auto it = m_entities.find(uid);
    return it == m_entities.end() ? nullptr : it->second;
}

ISL_Player* CEntitySystem::GetMainPlayer()
{
    return m_pMainPlayer;
}

bool CEntitySystem::CreateMainPlayer()
{
    if (m_pMainPlayer)
        return true;
    auto* player = new CPlayer();
    if (!player->Create(nullptr, 0) || !player->Load("PLAYERDB"))
    {
        player->Release();
        return false;
    }
    // Set before Active, so that code running inside it can already get the player from
    // GetMainPlayer.
    m_pMainPlayer = player;
    if (!player->Active(nullptr, 0))
    {
        ReleaseMainPlayer();
        return false;
    }
    return true;
}

void CEntitySystem::ReleaseMainPlayer()
{
    CPlayer* player = m_pMainPlayer;
    // Cleared first, so GetMainPlayer gives null while the player is being released.
    m_pMainPlayer = nullptr;
    if (player)
        player->Release();
}

void CEntitySystem::Clear()
{
    // Releasing an object removes it from the map: work on a copy.
    std::map<long long, ISL_Object*> entities;
    entities.swap(m_entities);
    for (auto& entry : entities)
    {
        if (entry.second == m_pMainPlayer)
            m_pMainPlayer = nullptr;
        entry.second->Release();
    }
}

void CEntitySystem::InsertEntity(ISL_Object* obj)
{
    // An object replaced under the same uid is not released here.
    if (obj)
        m_entities[obj->GetUID()] = obj;
}

void CEntitySystem::RemoveEntity(ISL_Object* obj)
{
    if (!obj)
        return;
    auto it = m_entities.find(obj->GetUID());
    // The pointer is compared too: an object whose uid was taken over by another must not remove
    // its successor.
    if (it != m_entities.end() && it->second == obj)
        m_entities.erase(it);
    if (obj == m_pMainPlayer)
        m_pMainPlayer = nullptr;
}

long long CEntitySystem::GenerateUID()
{
    return ++m_uidCounter;
}
