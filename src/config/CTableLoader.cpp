/*
 * Moves a table from the client's script loader into a derived loader. LoadTable() passes this
 * object as the sink, the answer comes through OnFileLoad() or OnFileUpdate(), and both end in the
 * derived OnTable(). m_bRegistered holds the result of the last load request, which tells
 * CloseTable() whether to withdraw the sink.
 */
#include "config/CTableLoader.h"

#include "config/ICSVIterator.h"
#include "config/IScriptLoader.h"
#include "core/IClientGlobal.h"

bool CTableLoader::LoadTable()
{
    IClientGlobal* client = GetClientGlobal();
    IScriptLoader* loader = client ? client->GetScriptLoader() : nullptr;
    if (!loader)
        return false;
    basic_path<char> path(m_tableFile);
    path.normalize();
    bool ok = loader->LoadFile(path, this);
    m_bRegistered = ok;
    return ok;
}

void CTableLoader::CloseTable()
{
    // Runs before the early return, so the rows go even when no load succeeded.
    OnClose();
    if (!m_bRegistered)
        return;
    // Cleared first, so a second call does not unregister again.
    m_bRegistered = false;
    IClientGlobal* client = GetClientGlobal();
    if (IScriptLoader* loader = client ? client->GetScriptLoader() : nullptr)
        loader->UnRegisterSink(basic_path<char>(m_tableFile), this);
}

bool CTableLoader::OnFileLoad(basic_path<char> /*fileName*/, ICSVIterator* table,
                              tinyxml2::XMLDocument* /*doc*/)
{
    return table ? OnTable(*table) : false;
}

bool CTableLoader::OnFileUpdate(basic_path<char> fileName, ICSVIterator* table,
                                tinyxml2::XMLDocument* document)
{
    return OnFileLoad(fileName, table, document);
}
