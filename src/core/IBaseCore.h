#pragma once

class ITimerAxis;
class IEventEngine;
class IFrameListener;
class IScriptLoader;
class ITrusteeshipEngine;
class IAsynManage;
class IAudioEngine;

// Makes the client's services. Each creation constructs the service and calls its Create():
// on success the out-parameter receives it and the result is non-zero; on failure the service
// is released, the out-parameter is left untouched and the result is 0.
class IBaseCore
{
public:
    virtual void Release() = 0; // clears the process-wide factory and deletes it
    virtual bool Create() = 0;  // always true
    virtual int CreateTimerAxis(ITimerAxis** out) = 0;
    virtual int CreateEventEngine(IEventEngine** out) = 0;
    virtual int CreateFrameListener(IFrameListener** out) = 0;
    virtual int CreateScriptLoader(IScriptLoader** out) = 0;
    virtual int CreateTrusteeshipEngine(ITrusteeshipEngine** out) = 0;
    virtual int CreateAsynManage(IAsynManage** out) = 0;
    virtual int CreateAudioEngine(IAudioEngine** out) = 0;

protected:
    virtual ~IBaseCore() = default;
};

// The process-wide factory, made on first use.
IBaseCore* GetBaseCore();
