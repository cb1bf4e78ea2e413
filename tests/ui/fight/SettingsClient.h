/*
 * Wraps another client and passes the service getters on to it, while the ini lookup is answered
 * from a reader held in the wrapper itself. A test fills that reader, then hands the wrapper to
 * code that expects a client.
 */
#pragma once

#include "config/CIniReader.h"
#include "core/IClientGlobal.h"

#include <string>

// A test's client with a "config.ini" of the test's choosing; every other service is the inner
// client's.
class CSettingsClient : public IClientGlobal
{
public:
    explicit CSettingsClient(IClientGlobal* inner) : m_inner(inner) {}
    // Not passed on: the inner client is left for its own holder to release.
    void Release() override {}
    IScriptLoader* GetScriptLoader() override { return m_inner->GetScriptLoader(); }
    IEventEngine* GetEventEngine() override { return m_inner->GetEventEngine(); }
    ITimerAxis* GetTimerAxis() override { return m_inner->GetTimerAxis(); }
    IFrameListener* GetFrameListener() override { return m_inner->GetFrameListener(); }
    ITrusteeshipEngine* GetTrusteeshipEngine() override { return m_inner->GetTrusteeshipEngine(); }
    IAsynManage* GetAsynManage() override { return m_inner->GetAsynManage(); }
    IAudioEngine* GetAudioEngine() override { return m_inner->GetAudioEngine(); }
    CGameDataCenter* GetGameDataCenter() override { return m_inner->GetGameDataCenter(); }
    CEntitySystem* GetEntitySystem() override { return m_inner->GetEntitySystem(); }
    // The match is exact, and any other name gives nullptr without asking the inner client.
    CIniReader* GetIniConfig(std::string name) override { return name == "config.ini" ? &ini : nullptr; }
    CPlatformSystem* GetPlatformSystem() override { return m_inner->GetPlatformSystem(); }

    CIniReader ini;

private:
    // Borrowed: it must be non-null and outlive the wrapper, as the getters use it unchecked.
    IClientGlobal* m_inner;
};
