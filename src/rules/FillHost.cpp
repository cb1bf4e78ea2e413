/*
 * Holds one fill host pointer for the whole program, never deleting it.
 */
#include "rules/IFillHost.h"

namespace
{
IFillHost* g_pFillHost = nullptr;
}

void SetFillHost(IFillHost* host)
{
    g_pFillHost = host;
}

IFillHost* GetFillHost()
{
    return g_pFillHost;
}
