/*
 * Provides a working client global by creating six core services, installing itself through
 * SetClientGlobal and releasing the services on destruction. The getters return either these
 * services or the pointers a test has set, which are null until then. UpDate drives the frame
 * listener, the timers and the asynchronous manager, in that order. Each instance remembers the
 * global it replaced and puts it back, so nested instances must be destroyed in the reverse order
 * of their creation.
 */
#pragma once

#include "core/CAsynManage.h"
#include "core/CAudioEngine.h"
#include "core/CEventEngine.h"
#include "core/CFrameListener.h"
#include "core/CTrusteeshipEngine.h"
#include "core/IClientGlobal.h"
#include "core/TimerAxis.h"

// A client global object for tests: the real core services, made directly (no game scene,
// no tables, no player). Installed as GetClientGlobal() for its lifetime; tests of higher
// subsystems set the other services they need (SetScriptLoader, ...). Not owned: those.
class FakeClientGlobal : public IClientGlobal
{
public:
    FakeClientGlobal()
    {
        m_pEvents = Make<CEventEngine>();
        m_pTimers = Make<TimerAxis>();
        m_pFrames = Make<CFrameListener>();
        m_pTrust = Make<CTrusteeshipEngine>();
        m_pAsyn = Make<CAsynManage>();
        m_pAudio = Make<CAudioEngine>();
        // Read before this object is installed, so the destructor can restore it. The Create calls
        // above therefore still ran with the previous global in place.
        m_pPrevious = GetClientGlobal();
        SetClientGlobal(this);
    }
    ~FakeClientGlobal() override
    {
        // The previous global is back before the first service is released, so code run by a
        // Release that asks for GetClientGlobal() does not get this half-destroyed object.
        SetClientGlobal(m_pPrevious);
        m_pTrust->Release();
        m_pAsyn->Release();
        m_pAudio->Release();
        m_pFrames->Release();
        m_pTimers->Release();
        m_pEvents->Release();
    }
    FakeClientGlobal(const FakeClientGlobal&) = delete;
    FakeClientGlobal& operator=(const FakeClientGlobal&) = delete;

    // The client's per-frame update.
    void UpDate(float dt)
    {
        // Only the frame listener receives dt; the timers get no time step from here.
        m_pFrames->OnFrame(dt);
        m_pTimers->CheckTimer();
        m_pAsyn->OnEngineCallBack();
    }

    // Does nothing, because the destructor does the cleanup.
    void Release() override {}
    IScriptLoader* GetScriptLoader() override { return m_pScriptLoader; }
    IEventEngine* GetEventEngine() override { return m_pEvents; }
    ITimerAxis* GetTimerAxis() override { return m_pTimers; }
    IFrameListener* GetFrameListener() override { return m_pFrames; }
    ITrusteeshipEngine* GetTrusteeshipEngine() override { return m_pTrust; }
    IAsynManage* GetAsynManage() override { return m_pAsyn; }
    IAudioEngine* GetAudioEngine() override { return m_pAudio; }
    CGameDataCenter* GetGameDataCenter() override { return m_pDataCenter; }
    CEntitySystem* GetEntitySystem() override { return m_pEntities; }
    CIniReader* GetIniConfig(std::string) override { return nullptr; }
    CPlatformSystem* GetPlatformSystem() override { return m_pPlatform; }

    void SetScriptLoader(IScriptLoader* loader) { m_pScriptLoader = loader; }
    void SetGameDataCenter(CGameDataCenter* center) { m_pDataCenter = center; }
    void SetEntitySystem(CEntitySystem* entities) { m_pEntities = entities; }
    void SetPlatformSystem(CPlatformSystem* platform) { m_pPlatform = platform; }

    CEventEngine* Events() { return m_pEvents; }
    TimerAxis* Timers() { return m_pTimers; }
    CTrusteeshipEngine* Trust() { return m_pTrust; }

private:
    template <class T> static T* Make()
    {
        // T needs a default constructor and a Create callable without arguments; the result is
        // given back through Release, not delete.
        T* service = new T();
        (void)service->Create();
        return service;
    }

    IClientGlobal* m_pPrevious = nullptr;
    CEventEngine* m_pEvents = nullptr;
    TimerAxis* m_pTimers = nullptr;
    CFrameListener* m_pFrames = nullptr;
    CTrusteeshipEngine* m_pTrust = nullptr;
    CAsynManage* m_pAsyn = nullptr;
    CAudioEngine* m_pAudio = nullptr;
    IScriptLoader* m_pScriptLoader = nullptr;
    CGameDataCenter* m_pDataCenter = nullptr;
    CEntitySystem* m_pEntities = nullptr;
    CPlatformSystem* m_pPlatform = nullptr;
};
