#pragma once

#include "engine/base/Object.h"

#include <string>

class IScriptLoader;
class IEventEngine;
class ITimerAxis;
class IFrameListener;
class ITrusteeshipEngine;
class IAsynManage;
class IAudioEngine;
class CGameDataCenter;
class CEntitySystem;
class CIniReader;
class CPlatformSystem;

// The one client object: creates, owns and drives every service. An engine object so the
// engine's scheduler can call its per-frame update. Fetch it with GetClientGlobal() each time;
// never keep the pointer.
class IClientGlobal : public eng::Object
{
public:
    // Tears everything down and deletes the object.
    virtual void Release() = 0;
    virtual IScriptLoader* GetScriptLoader() = 0;
    virtual IEventEngine* GetEventEngine() = 0;
    virtual ITimerAxis* GetTimerAxis() = 0;
    virtual IFrameListener* GetFrameListener() = 0;
    virtual ITrusteeshipEngine* GetTrusteeshipEngine() = 0;
    virtual IAsynManage* GetAsynManage() = 0;
    virtual IAudioEngine* GetAudioEngine() = 0;
    virtual CGameDataCenter* GetGameDataCenter() = 0;
    virtual CEntitySystem* GetEntitySystem() = 0;
    // The settings file, read once and cached; null when it cannot be read (not cached, so
    // the next call tries again).
    virtual CIniReader* GetIniConfig(std::string fileName) = 0;
    virtual CPlatformSystem* GetPlatformSystem() = 0;

protected:
    ~IClientGlobal() override = default;
};

// Null before the client is created and after a failed creation.
IClientGlobal* GetClientGlobal();
// Set by the client's creation only.
void SetClientGlobal(IClientGlobal* client);

// Creates the client on the first successful call and returns it; null when creation fails
// (nothing of it stays). Later calls return the same object. The maker is installed by the
// launch (InstallClientMaker), so the subsystems below the client can ask for it.
IClientGlobal* CreateClientGlobal();
using ClientMaker = IClientGlobal* (*)();
void SetClientMaker(ClientMaker maker);
