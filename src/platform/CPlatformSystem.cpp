/*
 * Owns the process-wide platform system pointer, which is set before the two engines start and
 * cleared when the object deletes itself.
 */
#include "platform/CPlatformSystem.h"

namespace
{
CPlatformSystem* g_pPlatformSystem = nullptr;
}

CPlatformSystem* CreatePlatformSystem()
{
    auto* system = new CPlatformSystem();
    if (!system->Create())
    {
        // Release() also undoes a half-finished Create(), including the pointer it had already
        // set.
        system->Release();
        return nullptr;
    }
    return g_pPlatformSystem;
}

CPlatformSystem* GetPlatformSystem()
{
    return g_pPlatformSystem;
}

bool CPlatformSystem::Create()
{
    g_pPlatformSystem = this;
    return m_payEngine.Create() && m_ossEngine.Create();
}

void CPlatformSystem::Release()
{
    m_payEngine.Close();
    m_ossEngine.Close();
    if (g_pPlatformSystem == this)
        g_pPlatformSystem = nullptr;
    delete this;
}
