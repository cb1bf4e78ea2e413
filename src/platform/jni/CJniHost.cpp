/*
 * Carries the game's calls to static Java methods through JNI. Calls without a result go through
 * CallHost, which takes the current thread's environment, finds the method by name and signature,
 * calls it and clears what it threw; text is first turned into local host strings. The constructor
 * caches both classes as global references, and a class that was not found stays null, which its
 * calls check for. Install makes the object the host bridge and schedules the delivery of queued
 * answers; the destructor undoes that before it drops the classes.
 */
#include "platform/jni/CJniHost.h"

#include "engine/scene/Director.h"
#include "platform/jni/JniStrings.h"

#include <cstdarg>

namespace
{
// Together with the host's address this identifies the scheduled task, so Unschedule must pass the
// same pair as Schedule did.
constexpr const char* kDeliveryKey = "jniCallbacks";

// JNI permits only a few calls while an exception is pending, and a failed class or method lookup
// leaves one behind.
void ClearException(JNIEnv* env)
{
    if (env->ExceptionCheck())
        env->ExceptionClear();
}
} // namespace

CJniHost::CJniHost(JavaVM* vm, const char* hostClass, const char* callbacksClass) : m_vm(vm)
{
    JNIEnv* env = Env();
    if (!env)
        return;
    m_hostClass = FindGlobalClass(env, hostClass);
    m_callbacksClass = FindGlobalClass(env, callbacksClass);
}

CJniHost::~CJniHost()
{
    // Comes first so that neither the scheduler nor the bridge pointer still refers to this object
    // once it is gone.
    Uninstall();
    JNIEnv* env = Env();
    if (!env)
        return;
    for (jclass cls : {m_hostClass, m_callbacksClass})
        if (cls)
            env->DeleteGlobalRef(cls);
}

void CJniHost::Install()
{
    // DeliverJniCallbacks returns without running anything on a thread other than the recorded
    // one, so Install has to run on the thread that drives the scheduler.
    SetJniMainThread();
    SetHostBridge(this);
    eng::Director::Get().GetScheduler().Schedule(
        this, kDeliveryKey, [](float) { DeliverJniCallbacks(); }, 0);
    m_installed = true;
}

void CJniHost::Uninstall()
{
    // Makes a second call harmless, as when the destructor follows an explicit Uninstall.
    if (!m_installed)
        return;
    m_installed = false;
    eng::Director::Get().GetScheduler().Unschedule(this, kDeliveryKey);
    // Another host may have been set since; its pointer must stay.
    if (GetHostBridge() == this)
        SetHostBridge(nullptr);
}

JNIEnv* CJniHost::Env() const
{
    if (!m_vm)
        return nullptr;
    void* env = nullptr;
    jint status = m_vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_EDETACHED)
        status = m_vm->AttachCurrentThread(&env, nullptr);
    return status == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

jclass CJniHost::FindGlobalClass(JNIEnv* env, const char* name) const
{
    jclass local = env->FindClass(name);
    if (!local)
    {
        ClearException(env);
        return nullptr;
    }
    // A local reference ends with the native call and belongs to one thread; the global one lets
    // any attached thread use the class until the destructor deletes it.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

jmethodID CJniHost::HostMethod(JNIEnv* env, const char* name, const char* signature) const
{
    if (!m_hostClass)
        return nullptr;
    jmethodID method = env->GetStaticMethodID(m_hostClass, name, signature);
    if (!method)
        ClearException(env);
    return method;
}

void CJniHost::CallHost(const char* name, const char* signature, ...)
{
    JNIEnv* env = Env();
    if (!env)
        return;
    jmethodID method = HostMethod(env, name, signature);
    if (!method)
        return;
    // The arguments are passed on untyped, so their number and types must match the signature
    // exactly: callers cast to jint for "I" and pass a jstring for a String.
    va_list args;
    va_start(args, signature);
    env->CallStaticVoidMethodV(m_hostClass, method, args);
    va_end(args);
    // An exception left pending would break the next call into the VM.
    ClearException(env);
}

void CJniHost::Pay(int serial, int payId, const std::string& productCode, const std::string& price)
{
    JNIEnv* env = Env();
    if (!env)
        return;
    // Both strings live until CallHost has returned, which keeps their references valid during the
    // call. If either could not be made, nothing is sent.
    CJniLocalString code(env, productCode);
    CJniLocalString text(env, price);
    if (code.Get() && text.Get())
        CallHost("pay", "(IILjava/lang/String;Ljava/lang/String;)V", static_cast<jint>(serial),
                 static_cast<jint>(payId), code.Get(), text.Get());
}

void CJniHost::OssEvent(const std::string& category, const std::string& action, const std::string& label)
{
    JNIEnv* env = Env();
    if (!env)
        return;
    CJniLocalString first(env, category);
    CJniLocalString second(env, action);
    CJniLocalString third(env, label);
    if (first.Get() && second.Get() && third.Get())
        CallHost("ossEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first.Get(),
                 second.Get(), third.Get());
}

void CJniHost::OssLevel(int level, int state)
{
    CallHost("ossLevel", "(II)V", static_cast<jint>(level), static_cast<jint>(state));
}

void CJniHost::PlayAd(int type, int param)
{
    CallHost("playAd", "(II)V", static_cast<jint>(type), static_cast<jint>(param));
}

void CJniHost::HideAd(int type, int param)
{
    CallHost("hideAd", "(II)V", static_cast<jint>(type), static_cast<jint>(param));
}

void CJniHost::NotifyBack(const std::string& a, const std::string& b)
{
    JNIEnv* env = Env();
    if (!env)
        return;
    CJniLocalString first(env, a);
    CJniLocalString second(env, b);
    if (first.Get() && second.Get())
        CallHost("notifyBack", "(Ljava/lang/String;Ljava/lang/String;)V", first.Get(), second.Get());
}

void CJniHost::MoreGame()
{
    CallHost("moreGame", "()V");
}

void CJniHost::ExitGame()
{
    CallHost("exitGame", "()V");
}

void CJniHost::GoDdiscuss()
{
    CallHost("goDdiscuss", "()V");
}

std::string CJniHost::GetPackageName()
{
    JNIEnv* env = Env();
    if (!env || !m_callbacksClass)
        return std::string();
    jmethodID method = env->GetStaticMethodID(m_callbacksClass, "getPackageName", "()Ljava/lang/String;");
    if (!method)
    {
        ClearException(env);
        return std::string();
    }
    auto name = static_cast<jstring>(env->CallStaticObjectMethod(m_callbacksClass, method));
    // After a throw the returned reference must not be used, so this check comes before the
    // conversion.
    if (env->ExceptionCheck())
    {
        env->ExceptionClear();
        return std::string();
    }
    std::string text = JniToUtf8(env, name);
    if (name)
        env->DeleteLocalRef(name);
    return text;
}
