/*
 * Carries calls both ways between the game and the installed host. The outgoing helpers forward to
 * g_pHost and skip the call while it is null. The incoming callbacks pack their arguments into a
 * map and dispatch it as a custom event, so the engines that listen need no direct link to the
 * host.
 */
#include "platform/HostCalls.h"

#include "engine/input/EventDispatcher.h"
#include "platform/IHostBridge.h"

#include <map>

namespace
{
IHostBridge* g_pHost = nullptr;

void DispatchPair(const char* eventName, int key, int value)
{
    // Listeners get a pointer to this local map, so they must copy what they need before they
    // return. NativePayCallback(7, 1) arrives as {7 -> 1}.
    std::map<int, int> data{{key, value}};
    eng::EventDispatcher::Get().DispatchCustomEvent(eventName, &data);
}
} // namespace

void SetHostBridge(IHostBridge* host)
{
    g_pHost = host;
}

IHostBridge* GetHostBridge()
{
    return g_pHost;
}

void Helper_Pay(int serial, int payId, const std::string& productCode, const std::string& price)
{
    if (g_pHost)
        g_pHost->Pay(serial, payId, productCode, price);
}

void Helper_OssEvent(const std::string& category, const std::string& action, const std::string& label)
{
    if (g_pHost)
        g_pHost->OssEvent(category, action, label);
}

void Helper_OssLevel(int level, int state)
{
    if (g_pHost)
        g_pHost->OssLevel(level, state);
}

void Helper_PlayAd(int type, int param)
{
    if (g_pHost)
        g_pHost->PlayAd(type, param);
}

void Helper_HideAd(int type, int param)
{
    if (g_pHost)
        g_pHost->HideAd(type, param);
}

void Helper_Notify(const std::string& a, const std::string& b)
{
    if (g_pHost)
        g_pHost->NotifyBack(a, b);
}

void Helper_MoreGame()
{
    if (g_pHost)
        g_pHost->MoreGame();
}

void Helper_ExitGame()
{
    if (g_pHost)
        g_pHost->ExitGame();
}

void Helper_Discoud()
{
    if (g_pHost)
        g_pHost->GoDdiscuss();
}

std::string getPackageNameJNI()
{
    return g_pHost ? g_pHost->GetPackageName() : std::string();
}

void NativeLoginCallback()
{
    eng::EventDispatcher::Get().DispatchCustomEvent(kLoginCallEvent, nullptr);
}

void NativePayCallback(int serial, int result)
{
    DispatchPair(kPayCallbackEvent, serial, result);
}

void NativeAdCallback(int value, int type)
{
    DispatchPair(kAdCallbackEvent, value, type);
}

void NativeRewardCallback(int a, int b)
{
    DispatchPair(kRewardCallbackEvent, a, b);
}

void NativeShopPriceCallback(const std::string& productCodes, const std::string& prices)
{
    // Both texts travel whole as one entry, the codes as key and the prices as value; splitting
    // them is left to the listener.
    std::map<std::string, std::string> data{{productCodes, prices}};
    eng::EventDispatcher::Get().DispatchCustomEvent(kShopPriceEvent, &data);
}
