/*
 * Builds the core services behind their interfaces and hands them to the caller, who then owns
 * them and must release them. Every creation method goes through Make, so they share one rule for
 * success and failure. The factory itself is a single object, made on the first GetBaseCore call
 * and made anew if asked for after its Release.
 */
#include "client/CBaseCore.h"

#include "config/CScriptLoader.h"
#include "core/CAsynManage.h"
#include "core/CAudioEngine.h"
#include "core/CEventEngine.h"
#include "core/CFrameListener.h"
#include "core/CTrusteeshipEngine.h"
#include "core/TimerAxis.h"

namespace
{

IBaseCore* g_pBaseCore = nullptr;

// Construct, Create(), and hand over only on success.
template <class Concrete, class Interface> int Make(Interface** out)
{
    auto* service = new Concrete();
    // On failure the half-made service is released here and *out is left untouched, so a caller's
    // null pointer stays null.
    if (!service->Create())
    {
        service->Release();
        return 0;
    }
    if (out)
        *out = service;
    else
        service->Release();
    return 1;
}

} // namespace

IBaseCore* GetBaseCore()
{
    if (!g_pBaseCore)
    {
        g_pBaseCore = new CBaseCore();
        g_pBaseCore->Create();
    }
    return g_pBaseCore;
}

void CBaseCore::Release()
{
    if (g_pBaseCore == this)
        g_pBaseCore = nullptr;
    delete this;
}

bool CBaseCore::Create() { return true; }

int CBaseCore::CreateTimerAxis(ITimerAxis** out) { return Make<TimerAxis>(out); }

int CBaseCore::CreateEventEngine(IEventEngine** out) { return Make<CEventEngine>(out); }

int CBaseCore::CreateFrameListener(IFrameListener** out) { return Make<CFrameListener>(out); }

int CBaseCore::CreateScriptLoader(IScriptLoader** out) { return Make<CScriptLoader>(out); }

int CBaseCore::CreateTrusteeshipEngine(ITrusteeshipEngine** out) { return Make<CTrusteeshipEngine>(out); }

int CBaseCore::CreateAsynManage(IAsynManage** out) { return Make<CAsynManage>(out); }

int CBaseCore::CreateAudioEngine(IAudioEngine** out) { return Make<CAudioEngine>(out); }
