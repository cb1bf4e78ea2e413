#pragma once

#include "core/ITyAction.h"

#include <functional>

// Runs action trees for their creators: it becomes the top action's notice handler, keeps
// the tree while it runs, calls the creator back at the end and frees the tree.
class ITrusteeshipEngine : public IActionCall
{
public:
    void Notice(IActionCall* from, void* data) override = 0;
    void OnExecute(void* data) override = 0; // does nothing
    virtual void SetNoticeHandler(IActionCall* handler) = 0;  // does nothing
    virtual void SetExecuteHandler(IActionCall* handler) = 0; // does nothing
    [[nodiscard]] virtual bool Create() = 0; // forgets every run without releasing it; true
    // Releases every running action without calling back, and deletes the engine.
    virtual void Release() = 0;
    // Takes ownership; a null action is ignored. The callback comes before the action is
    // released; an action that ends inside its own start is done before this returns.
    virtual void RunAutoAction(ITyAction* action, std::function<void(void*)> callback, void* data) = 0;
    // False (and the action is neither started nor taken) for a null action or a channel in
    // use. With releaseWhenDone the action is released, and the channel freed, before the callback.
    virtual bool RunChannelAction(int channel, ITyAction* action, std::function<void(void*)> callback, void* data,
                                  bool releaseWhenDone) = 0;
    virtual bool IsChannelUsed(int channel) = 0;
    // Releases the channel's action without calling back.
    virtual void ClearChannel(int channel) = 0;

protected:
    ~ITrusteeshipEngine() override = default;
};
