#pragma once

#include "core/IBaseCore.h"

// The service factory. Stateless; only the client's creation and tests include this header.
class CBaseCore : public IBaseCore
{
public:
    void Release() override;
    bool Create() override;
    int CreateTimerAxis(ITimerAxis** out) override;
    int CreateEventEngine(IEventEngine** out) override;
    int CreateFrameListener(IFrameListener** out) override;
    int CreateScriptLoader(IScriptLoader** out) override;
    int CreateTrusteeshipEngine(ITrusteeshipEngine** out) override;
    int CreateAsynManage(IAsynManage** out) override;
    int CreateAudioEngine(IAudioEngine** out) override;

protected:
    ~CBaseCore() override = default;
};
