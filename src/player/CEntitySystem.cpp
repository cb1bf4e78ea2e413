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

CEntitySystem* GetEntitySystem() { return g_pEntitySystem; }

CEntitySystem::~CEntitySystem() { delete m_pMainPlayer; }

CPlayer* CEntitySystem::CreateMainPlayer()
{
    if (!m_pMainPlayer)
        m_pMainPlayer = new CPlayer();
    return m_pMainPlayer;
}

void CEntitySystem::Release()
{
    if (g_pEntitySystem == this)
        g_pEntitySystem = nullptr;
    delete this;
}
