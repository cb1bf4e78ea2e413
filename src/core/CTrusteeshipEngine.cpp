/*
 * Runs action trees either on a channel or as automatic runs, recording each one and making the
 * engine the notice handler of its top action. The end of an action arrives in Notice, which finds
 * the run by pointer, channels first, then calls the stored callback. A run is recorded before its
 * action starts, because the action may end inside its own OnExecute and Notice must already find
 * it.
 */
#include "core/CTrusteeshipEngine.h"

#include <algorithm>

void CTrusteeshipEngine::Notice(IActionCall* from, void* data)
{
    for (auto it = m_channelRuns.begin(); it != m_channelRuns.end(); ++it)
    {
        if (it->second.pAction != from)
            continue;
        // Copy out: the callback may start a new run on this very channel.
        std::function<void(void*)> callback = it->second.callback;
        // Without bRelease the entry stays after the end, so the channel counts as used until
        // ClearChannel.
        if (it->second.bRelease)
        {
            ITyAction* action = it->second.pAction;
            m_channelRuns.erase(it);
            action->Release();
        }
        if (callback)
            callback(data);
        return;
    }
    auto found = std::find_if(m_autoRuns.begin(), m_autoRuns.end(),
                              [&](const sTrustNode& node) { return node.pAction == from; });
    if (found == m_autoRuns.end())
        return;
    // Moved out and erased before the callback, which may start another automatic run and so
    // reallocate the vector.
    sTrustNode node = std::move(*found);
    m_autoRuns.erase(found);
    if (node.callback)
        node.callback(data);
    node.pAction->Release();
}

void CTrusteeshipEngine::OnExecute(void* /*data*/) {}

void CTrusteeshipEngine::SetNoticeHandler(IActionCall* /*handler*/) {}

void CTrusteeshipEngine::SetExecuteHandler(IActionCall* /*handler*/) {}

bool CTrusteeshipEngine::Create()
{
    m_autoRuns.clear();
    m_channelRuns.clear();
    return true;
}

void CTrusteeshipEngine::Release()
{
    // Swapping leaves the members empty while the actions are being released.
    std::map<int, sTrustNode> channels;
    channels.swap(m_channelRuns);
    std::vector<sTrustNode> autos;
    autos.swap(m_autoRuns);
    for (auto& entry : channels)
        entry.second.pAction->Release();
    for (auto& node : autos)
        node.pAction->Release();
    delete this;
}

void CTrusteeshipEngine::RunAutoAction(ITyAction* action, std::function<void(void*)> callback, void* data)
{
    if (!action)
        return;
    action->SetNoticeHandler(this);
    m_autoRuns.push_back(sTrustNode{action, true, std::move(callback)});
    action->OnExecute(data);
}

bool CTrusteeshipEngine::RunChannelAction(int channel, ITyAction* action, std::function<void(void*)> callback,
                                          void* data, bool releaseWhenDone)
{
    if (!action || IsChannelUsed(channel))
        return false;
    action->SetNoticeHandler(this);
    m_channelRuns[channel] = sTrustNode{action, releaseWhenDone, std::move(callback)};
    // The action may already be freed when this returns, so nothing touches it afterwards.
    action->OnExecute(data);
    return true;
}

bool CTrusteeshipEngine::IsChannelUsed(int channel) { return m_channelRuns.count(channel) != 0; }

void CTrusteeshipEngine::ClearChannel(int channel)
{
    auto it = m_channelRuns.find(channel);
    if (it == m_channelRuns.end())
        return;
    ITyAction* action = it->second.pAction;
    m_channelRuns.erase(it);
    action->Release();
}
