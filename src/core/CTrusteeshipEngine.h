/*
 * Declares the engine that holds running action trees, at most one per channel plus any number of
 * automatic ones. Both collections store the same node type, whose action pointer identifies the
 * run when its end is reported.
 */
#pragma once

#include "core/ITrusteeshipEngine.h"

#include <cstddef>
#include <map>
#include <vector>

// One running action of the trusteeship engine.
struct sTrustNode
{
    ITyAction* pAction;                 // owned while running
    bool bRelease;                      // released at its end (always for automatic runs)
    std::function<void(void*)> callback; // may be empty
};

class CTrusteeshipEngine : public ITrusteeshipEngine
{
public:
    CTrusteeshipEngine() = default;

    void Notice(IActionCall* from, void* data) override;
    void OnExecute(void* data) override;
    void SetNoticeHandler(IActionCall* handler) override;
    void SetExecuteHandler(IActionCall* handler) override;
    bool Create() override;
    void Release() override;
    void RunAutoAction(ITyAction* action, std::function<void(void*)> callback, void* data) override;
    bool RunChannelAction(int channel, ITyAction* action, std::function<void(void*)> callback, void* data,
                          bool releaseWhenDone) override;
    bool IsChannelUsed(int channel) override;
    void ClearChannel(int channel) override;

    // Already one lower inside an automatic run's callback, since Notice removes the entry first.
    std::size_t GetAutoCount() const { return m_autoRuns.size(); }

protected:
    // Protected, so outside code ends the engine through Release(), which deletes it.
    ~CTrusteeshipEngine() override = default;

private:
    std::vector<sTrustNode> m_autoRuns;
    std::map<int, sTrustNode> m_channelRuns;
};
