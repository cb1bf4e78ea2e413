#pragma once

#include "platform/IHostBridge.h"
#include "platform/jni/JniCallbacks.h"

#include <jni.h>

#include <string>

// The phone's host class, whose static methods the game calls.
constexpr const char* kJniHostClass = "com/game/nubo/Util/Util";

// The host of a phone: each call is a static method of the host class, looked up when it is
// made; a class or method the host lacks makes the call do nothing, and an exception the host
// throws is cleared. Answers come back through the entry points of JniCallbacks.h.
class CJniHost : public IHostBridge
{
public:
    // Looks both classes up on the calling thread, which must see the application's classes
    // (a thread the VM started, or one inside a native call).
    explicit CJniHost(JavaVM* vm, const char* hostClass = kJniHostClass,
                      const char* callbacksClass = kJniCallbacksClass);
    ~CJniHost() override;
    CJniHost(const CJniHost&) = delete;
    CJniHost& operator=(const CJniHost&) = delete;

    // On the engine's main thread: becomes the game's host, makes this the thread host answers
    // are run on, and hands answers from other threads over once a frame.
    void Install();
    void Uninstall();

    bool HasHostClass() const { return m_hostClass != nullptr; }

    void Pay(int serial, int payId, const std::string& productCode, const std::string& price) override;
    void OssEvent(const std::string& category, const std::string& action, const std::string& label) override;
    void OssLevel(int level, int state) override;
    void PlayAd(int type, int param) override;
    void HideAd(int type, int param) override;
    void NotifyBack(const std::string& a, const std::string& b) override;
    void MoreGame() override;
    void ExitGame() override;
    void GoDdiscuss() override;
    // The application's package name from the host; empty when it gives none.
    std::string GetPackageName() override;

private:
    // The calling thread's environment, attaching the thread when the VM does not know it.
    JNIEnv* Env() const;
    jclass FindGlobalClass(JNIEnv* env, const char* name) const;
    // The static method of the host class; null (nothing pending) when there is none.
    jmethodID HostMethod(JNIEnv* env, const char* name, const char* signature) const;
    void CallHost(const char* name, const char* signature, ...);

    JavaVM* m_vm;
    jclass m_hostClass = nullptr;      // global reference
    jclass m_callbacksClass = nullptr; // global reference
    bool m_installed = false;
};
