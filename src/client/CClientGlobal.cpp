/*
 * Creates the client, runs it each frame and takes it down again. MakeClient registers the object
 * globally and calls Create, which builds the services, the fight makers, the scheduled update and
 * the game scene before announcing the client and the login by event. From then on the scheduler
 * drives UpDate, while key and lifecycle callbacks reach the services through the global client.
 * Release undoes this in a fixed order and also cleans up after a Create that stopped halfway.
 */
#include "client/CClientGlobal.h"

#include "config/CGameDataCenter.h"
#include "config/CIniReader.h"
#include "config/IScriptLoader.h"
#include "client/CFightHostAdapter.h"
#include "core/EventDefine.h"
#include "core/IAsynManage.h"
#include "core/IAudioEngine.h"
#include "core/IBaseCore.h"
#include "core/IEventEngine.h"
#include "core/IFrameListener.h"
#include "core/ITimerAxis.h"
#include "core/ITrusteeshipEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Rand48.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "platform/CPlatformSystem.h"
#include "player/CEntitySystem.h"
#include "player/CPlayer.h"
#include "modes/CFightUnit_Level.h"
#include "modes/CFightUnit_Pk.h"
#include "modes/CFightUnit_Tools.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CGameScene.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

namespace
{

constexpr const char* kUpdateKey = "CClientGlobal::UpDate";
// Negative means no override, so InitHelper seeds from the clock; 0 is a valid seed.
long long g_seedOverride = -1;

template <class T> void ReleaseService(T*& service)
{
    if (service)
    {
        // The member is nulled before the call, so code that runs during the service's Release
        // gets null from the getter instead of a dying object.
        T* s = service;
        service = nullptr;
        s->Release();
    }
}

// Listeners get every released key as an int payload; only the back key goes on to open the exit
// window. The payload points at a local variable, so it is valid only during the call.
void OnKeyReleased(int keyCode)
{
    IClientGlobal* client = GetClientGlobal();
    if (!client)
        return;
    if (IEventEngine* events = client->GetEventEngine())
        events->FireExecute(EVENT_SYS_KEY_RELEASED, EVENT_SRC_SYSTEM, 0, reinterpret_cast<char*>(&keyCode),
                            static_cast<int>(sizeof(keyCode)));
    if (keyCode != eng::kKeyBack)
        return;
    CUIMgr* windows = CUIMgr::getInstance();
    if (!windows)
        return;
    // While the level-passed window is visible, the back key does not bring up the exit window.
    CUIBase* passed = windows->GetWnd("UI_Fight_PassLevel");
    if (passed && passed->IsVisable())
        return;
    if (CUIBase* exitWindow = windows->GetWnd("UI_Com_Exit"))
        exitWindow->Show(nullptr, 0);
}

} // namespace

void SetClientRandomSeed(long long seed) { g_seedOverride = seed; }

namespace
{
IClientGlobal* MakeClient()
{
    // A second request returns the registered client, so there is one at a time.
    if (IClientGlobal* existing = GetClientGlobal())
        return existing;
    auto* client = new CClientGlobal();
    // Set before Create() so everything made during creation already reaches the client.
    SetClientGlobal(client);
    if (!client->Create())
    {
        // Unregistered first, so nothing finds the failed client while Release tears down whatever
        // Create had made.
        SetClientGlobal(nullptr);
        client->Release();
        return nullptr;
    }
    return client;
}
} // namespace

void InstallClientMaker() { SetClientMaker(&MakeClient); }

bool CClientGlobal::Create()
{
    IBaseCore* core = GetBaseCore();
    if (!core)
        return false;
    // The chain stops at the first service that fails. Those already made stay in their members
    // for Release, and the rest stay null, which ReleaseService skips.
    if (!core->CreateEventEngine(&m_pEventEngine) || !core->CreateFrameListener(&m_pFrameListener) ||
        !core->CreateTimerAxis(&m_pTimerAxis) || !core->CreateScriptLoader(&m_pScriptLoader) ||
        !core->CreateTrusteeshipEngine(&m_pTrusteeshipEngine) || !core->CreateAsynManage(&m_pAsynManage) ||
        !core->CreateAudioEngine(&m_pAudioEngine))
        return false;

    m_pGameDataCenter = CreateGameDataCenter();
    m_pPlatformSystem = CreatePlatformSystem();
    if (!m_pPlatformSystem)
        return false;
    m_pEntitySystem = CreateEntitySystem();
    if (!m_pEntitySystem)
        return false;
    CFightHostAdapter::Install();
    CFightLayout::RegisterFightUnitMaker(1, [] { return new CFightUnit_Level(); });
    CFightLayout::RegisterFightUnitMaker(2, [] { return new CFightUnit_Pk(); });
    CFightLayout::RegisterFightUnitMaker(3, [] { return new CFightUnit_Tools(); });

    // The callback captures this, so Release has to unschedule it before the object is deleted;
    // m_bScheduled records that there is something to unschedule.
    eng::Director::Get().GetScheduler().Schedule(this, kUpdateKey, [this](float dt) { UpDate(dt); }, 0.016f);
    m_bScheduled = true;
    m_iniCache.clear();
    InitHelper();
    if (!CreateGameScene())
        return false;

    // Fired last, when the services and the scene exist, so handlers can use them. The creation
    // event comes before the login event.
    m_pEventEngine->FireExecute(EVENT_SYS_CLIENT_CREATED, EVENT_SRC_SYSTEM, 0, nullptr, 0);
    m_pEventEngine->FireExecute(EVENT_SYS_PLAYER_LOGIN, EVENT_SRC_SYSTEM, 0, nullptr, 0);
    return true;
}

void CClientGlobal::InitHelper()
{
    // The clock's microseconds are cut to whole seconds: 5250000 gives seed 5. Two starts within
    // the same second therefore get the same seed.
    long long seed = g_seedOverride >= 0 ? g_seedOverride : eng::Clock::Get().NowMicros() / 1000000;
    eng::GlobalRandom().Seed(seed);
    m_nKeyListener = eng::EventDispatcher::Get().AddKeyReleaseListener(1, [](int keyCode) { OnKeyReleased(keyCode); });
}

bool CClientGlobal::CreateGameScene()
{
    eng::Ptr<CGameScene> scene = CGameScene::Create();
    if (!scene)
        return false;
    eng::Director& director = eng::Director::Get();
    // With a scene running or waiting, as after the splash, the game scene replaces it; otherwise
    // it becomes the director's first scene.
    if (director.GetRunningScene() || director.GetNextScene())
        director.ReplaceScene(scene);
    else
        director.RunWithScene(scene);
    return true;
}

// Frame listeners run first, then due timers, then the asynchronous callbacks, so work done by a
// listener comes before that frame's timer check.
void CClientGlobal::UpDate(float dt)
{
    if (m_pFrameListener)
        m_pFrameListener->OnFrame(dt);
    if (m_pTimerAxis)
        m_pTimerAxis->CheckTimer();
    if (m_pAsynManage)
        m_pAsynManage->OnEngineCallBack();
}

CIniReader* CClientGlobal::GetIniConfig(std::string fileName)
{
    // Readers are cached by the file name as given and stay owned by the cache, so callers must
    // not delete them; the pointers hold until Release. A failed read is not cached, and the next
    // request tries the file again.
    auto it = m_iniCache.find(fileName);
    if (it != m_iniCache.end())
        return it->second;
    auto* reader = new CIniReader();
    if (!reader->ReadFile(basic_path<char>(fileName)))
    {
        delete reader;
        return nullptr;
    }
    m_iniCache[fileName] = reader;
    return reader;
}

void CClientGlobal::Release()
{
    // The update and the key listener go first, so neither can call into services that are being
    // released.
    if (m_bScheduled)
    {
        eng::Director::Get().GetScheduler().Unschedule(this, kUpdateKey);
        m_bScheduled = false;
    }
    if (m_nKeyListener)
    {
        eng::EventDispatcher::Get().RemoveListener(m_nKeyListener);
        m_nKeyListener = 0;
    }
    for (auto& entry : m_iniCache)
        delete entry.second;
    m_iniCache.clear();

    CFightHostAdapter::Uninstall();
    // An empty maker takes the place of each one registered in Create.
    CFightLayout::RegisterFightUnitMaker(1, {});
    CFightLayout::RegisterFightUnitMaker(2, {});
    CFightLayout::RegisterFightUnitMaker(3, {});
    ReleaseService(m_pEntitySystem);
    ReleaseService(m_pPlatformSystem);
    ReleaseService(m_pGameDataCenter);
    ReleaseService(m_pAudioEngine);
    ReleaseService(m_pEventEngine);
    ReleaseService(m_pTimerAxis);
    ReleaseService(m_pFrameListener);
    ReleaseService(m_pScriptLoader);
    ReleaseService(m_pTrusteeshipEngine);
    ReleaseService(m_pAsynManage);
    // Checked because MakeClient has already cleared the global on a failed creation. Otherwise
    // the client stays reachable while its services are released.
    if (GetClientGlobal() == this)
        SetClientGlobal(nullptr);
    delete this;
}

// Stops the animation even without a client. With one, listeners hear of the change before the
// audio pauses, and the main player is saved last, so changes they make to the player are in place
// by then.
void OnApplicationEnterBackground()
{
    eng::Director::Get().StopAnimation();
    IClientGlobal* client = GetClientGlobal();
    if (!client)
        return;
    if (IEventEngine* events = client->GetEventEngine())
        events->FireExecute(EVENT_SYS_ENTER_BACKGROUND, EVENT_SRC_SYSTEM, 0, nullptr, 0);
    if (IAudioEngine* audio = client->GetAudioEngine())
        audio->Pause();
    if (CEntitySystem* entities = client->GetEntitySystem())
        if (ISL_Player* player = entities->GetMainPlayer())
            player->Save();
}

void OnApplicationEnterForeground()
{
    // Mirrors the way into the background: animation first, then the event, then the audio.
    eng::Director::Get().StartAnimation();
    IClientGlobal* client = GetClientGlobal();
    if (!client)
        return;
    if (IEventEngine* events = client->GetEventEngine())
        events->FireExecute(EVENT_SYS_ENTER_FOREGROUND, EVENT_SRC_SYSTEM, 0, nullptr, 0);
    if (IAudioEngine* audio = client->GetAudioEngine())
        audio->Resume();
}
