#pragma once

#include <string>

// The calls the game makes on the host application (payment, analytics, advertising and a few
// system functions), one operation per host method. The host answers later through the native
// entry points of platform/HostCalls.h. Main thread only.
class IHostBridge
{
public:
    virtual ~IHostBridge() = default;

    // "pay": the answer comes back through NativePayCallback(serial, result).
    virtual void Pay(int serial, int payId, const std::string& productCode, const std::string& price) = 0;
    virtual void OssEvent(const std::string& category, const std::string& action,
                          const std::string& label) = 0;
    virtual void OssLevel(int level, int state) = 0; // state 1 started, 2 failed, 3 passed
    virtual void PlayAd(int type, int param) = 0;
    virtual void HideAd(int type, int param) = 0;
    virtual void NotifyBack(const std::string& a, const std::string& b) = 0;
    virtual void MoreGame() = 0;
    virtual void ExitGame() = 0;
    virtual void GoDdiscuss() = 0; // the store's rating page
    virtual std::string GetPackageName() = 0;
};

// The installed host, not owned; null (the default) skips every host call, as a method the
// host lacks would be skipped.
void SetHostBridge(IHostBridge* host);
IHostBridge* GetHostBridge();
