/*
 * Shows one guide step in a window when its configured event arrives during the right fight.
 * Create ties the node to a table row, Active subscribes to that row's trigger event, and
 * OnExecute checks the condition and calls ShowNewGuid. The window and the id of the running fight
 * come from the host set through SetNewGuidHost; without one no step shows. Release unsubscribes
 * before it deletes the node.
 */
#include "player/CNewGuidNode.h"

#include "config/CGameDataCenter.h"
#include "config/INewGuidLoad.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"

#include <cstring>

namespace
{
INewGuidHost* g_pHost = nullptr;

INewGuidLoad* GuideTable()
{
    IClientGlobal* client = GetClientGlobal();
    IGameDataCenter* center = client ? client->GetGameDataCenter() : nullptr;
    return center ? center->GetNewGuidLoader() : nullptr;
}

IEventEngine* Events()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetEventEngine() : nullptr;
}
} // namespace

void SetNewGuidHost(INewGuidHost* host)
{
    g_pHost = host;
}

INewGuidHost* GetNewGuidHost()
{
    return g_pHost;
}

bool CNewGuidNode::Create(int id, eNewGuidType kind)
{
    if (id == 0)
        return false;
    // Set before the lookup, since GetConfig searches by m_guideId; an id without a row makes
    // Create fail.
    m_guideId = id;
    m_kind = kind;
    return GetConfig() != nullptr;
}

void CNewGuidNode::Release()
{
    Close();
    delete this;
}

bool CNewGuidNode::Active()
{
    const sNewGuidCinfig* row = GetConfig();
    IEventEngine* events = Events();
    // A second call while subscribed changes nothing and gives true; a missing row or engine gives
    // false.
    if (m_subscribed || !row || !events)
        return m_subscribed;
    // Kept so that Close unsubscribes the very event that was subscribed, without needing the row
    // again.
    m_subscribedEvent = static_cast<unsigned short>(row->TriggerEvent);
    m_subscribed = events->Subscibe(static_cast<IEventExecuteSink*>(this), m_subscribedEvent, EVENT_SRC_FIGHT,
                                    0, "关注事件");
    return m_subscribed;
}

void CNewGuidNode::Close()
{
    if (!m_subscribed)
        return;
    if (IEventEngine* events = Events())
        events->UnSubscibe(static_cast<IEventExecuteSink*>(this), m_subscribedEvent, EVENT_SRC_FIGHT, 0);
    m_subscribed = false;
}

const sNewGuidCinfig* CNewGuidNode::GetConfig()
{
    INewGuidLoad* table = GuideTable();
    return table ? table->GetNewGuidData(m_guideId) : nullptr;
}

void CNewGuidNode::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int, char* context,
                             int length)
{
    const sNewGuidCinfig* row = GetConfig();
    if (!row || eventId != row->TriggerEvent || srcType != EVENT_SRC_FIGHT || m_state == 1 || m_shown)
        return;
    INewGuidHost* host = GetNewGuidHost();
    if (!host || host->GetRunningFightId() != row->nLevelId)
        return;
    bool show = false;
    // The event decides how Condition is read: at a loop end m_pPart evaluates it, while for level
    // start and guide done it must equal the first int of the context.
    switch (eventId)
    {
    case EVENT_FIGHT_LOOP_END:
        show = m_pPart && m_pPart->NewGuidShow(row->Condition) != 0;
        break;
    case EVENT_FIGHT_LEVEL_START:
    case EVENT_FIGHT_GUIDE_DONE:
        if (context && length >= static_cast<int>(sizeof(int)))
        {
            int value = 0;
            std::memcpy(&value, context, sizeof(value));
            show = value == row->Condition;
        }
        break;
    default:
        break;
    }
    if (show)
        ShowNewGuid(*row);
}

void CNewGuidNode::ShowNewGuid(const sNewGuidCinfig& row)
{
    INewGuidHost* host = GetNewGuidHost();
    // Marked before the window opens: a window that passes at once may trigger the next step,
    // which asks whether this one has shown.
    m_shown = true;
    // A missing host or a refused window takes the mark back, so a later event can try again.
    if (!host || !host->ShowNewGuidWindow(row.JsonName, m_guideId))
        m_shown = false;
}
