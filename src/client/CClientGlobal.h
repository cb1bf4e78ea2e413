#pragma once

#include "core/IClientGlobal.h"
#include "engine/input/InputTypes.h"

#include <map>
#include <string>

// The client: creates the services in a fixed order, drives them each frame and tears them
// down in a fixed order. Only the launch and tests include this header.
class CClientGlobal : public IClientGlobal
{
public:
    CClientGlobal() = default;

    void Release() override;
    IScriptLoader* GetScriptLoader() override { return m_pScriptLoader; }
    IEventEngine* GetEventEngine() override { return m_pEventEngine; }
    ITimerAxis* GetTimerAxis() override { return m_pTimerAxis; }
    IFrameListener* GetFrameListener() override { return m_pFrameListener; }
    ITrusteeshipEngine* GetTrusteeshipEngine() override { return m_pTrusteeshipEngine; }
    IAsynManage* GetAsynManage() override { return m_pAsynManage; }
    IAudioEngine* GetAudioEngine() override { return m_pAudioEngine; }
    CGameDataCenter* GetGameDataCenter() override { return m_pGameDataCenter; }
    CEntitySystem* GetEntitySystem() override { return m_pEntitySystem; }
    CIniReader* GetIniConfig(std::string fileName) override;
    CPlatformSystem* GetPlatformSystem() override { return m_pPlatformSystem; }

    // The creation sequence; false at the first step that fails (what was made stays until
    // Release).
    [[nodiscard]] bool Create();
    void UpDate(float dt);
    void InitHelper();
    [[nodiscard]] bool CreateGameScene();

protected:
    ~CClientGlobal() override = default;

private:
    eng::ListenerId m_nKeyListener = 0; // 0 when none
    IScriptLoader* m_pScriptLoader = nullptr;
    IEventEngine* m_pEventEngine = nullptr;
    ITimerAxis* m_pTimerAxis = nullptr;
    IFrameListener* m_pFrameListener = nullptr;
    ITrusteeshipEngine* m_pTrusteeshipEngine = nullptr;
    IAsynManage* m_pAsynManage = nullptr;
    CGameDataCenter* m_pGameDataCenter = nullptr;
    CPlatformSystem* m_pPlatformSystem = nullptr;
    CEntitySystem* m_pEntitySystem = nullptr;
    IAudioEngine* m_pAudioEngine = nullptr;
    std::map<std::string, CIniReader*> m_iniCache;
    bool m_bScheduled = false;
};

// Makes CreateClientGlobal() build this client.
void InstallClientMaker();

// Replaces the clock seed of the one random generator (reproducible runs); < 0 clears it.
void SetClientRandomSeed(long long seed);

// Host lifecycle: the application goes to the background or comes back.
void OnApplicationEnterBackground();
void OnApplicationEnterForeground();
