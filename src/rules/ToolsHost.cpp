/*
 * Holds one tools host pointer for the whole program, never deleting it.
 */
#include "rules/IToolsHost.h"

namespace
{
IToolsHost* g_pToolsHost = nullptr;
}

void SetToolsHost(IToolsHost* host)
{
    g_pToolsHost = host;
}

IToolsHost* GetToolsHost()
{
    return g_pToolsHost;
}
