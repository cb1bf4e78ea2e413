/*
 * Holds one fight host pointer for the whole program, never deleting it.
 */
#include "rules/IFightHost.h"

namespace
{
IFightHost* g_pFightHost = nullptr;
}

void SetFightHost(IFightHost* host)
{
    g_pFightHost = host;
}

IFightHost* GetFightHost()
{
    return g_pFightHost;
}
