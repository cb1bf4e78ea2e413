/*
 * Holds the process-wide client pointer and the maker that CreateClientGlobal calls while no
 * client is set.
 */
#include "core/IClientGlobal.h"

namespace
{
IClientGlobal* g_pClientGlobal = nullptr;
ClientMaker g_clientMaker = nullptr;
} // namespace

IClientGlobal* GetClientGlobal() { return g_pClientGlobal; }

void SetClientGlobal(IClientGlobal* client) { g_pClientGlobal = client; }

void SetClientMaker(ClientMaker maker) { g_clientMaker = maker; }

IClientGlobal* CreateClientGlobal()
{
    if (g_pClientGlobal)
        return g_pClientGlobal;
    // The maker's result is not stored here.
    return g_clientMaker ? g_clientMaker() : nullptr;
}
