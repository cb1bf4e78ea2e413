/*
 * Takes the host's answers from whatever thread they arrive on and runs them on the engine's main
 * thread. An entry point wraps its arguments in a callback and hands it to RunOnJniMainThread,
 * which runs it directly or queues it; DeliverJniCallbacks later empties the queue. One mutex
 * guards both the recorded thread id and the queue, so choosing between running and queueing is a
 * single step.
 */
#include "platform/jni/JniCallbacks.h"

#include "platform/HostCalls.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
std::atomic<JavaVM*> g_vm{nullptr};

std::mutex g_mutex; // guards the two below
// A default id equals no running thread's, so until SetJniMainThread is called the comparisons
// fail and answers are queued.
std::thread::id g_mainThread;
std::vector<std::function<void()>> g_queued;

// No C++ exception may cross into the VM.
template <class F>
void Guarded(F&& call) noexcept
{
    try
    {
        call();
    }
    catch (...)
    {
    }
}
} // namespace

JavaVM* GetJniVm()
{
    return g_vm.load();
}

void SetJniMainThread()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_mainThread = std::this_thread::get_id();
}

bool IsJniMainThread()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_mainThread == std::this_thread::get_id();
}

void RunOnJniMainThread(std::function<void()> callback)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_mainThread != std::this_thread::get_id())
        {
            g_queued.push_back(std::move(callback));
            return;
        }
    }
    // Runs after the lock is released: the callback may itself call RunOnJniMainThread, and the
    // mutex is not recursive. It also runs ahead of answers still waiting in the queue.
    callback();
}

void DeliverJniCallbacks()
{
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_mainThread != std::this_thread::get_id())
            return;
        // Swapping empties the queue under the lock and lets the callbacks run without it. An
        // answer queued by another thread meanwhile waits for the next call.
        ready.swap(g_queued);
    }
    for (auto& callback : ready)
        callback();
}

int GetQueuedJniCallbackCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<int>(g_queued.size());
}

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    g_vm.store(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/)
{
    g_vm.store(nullptr);
}

JNIEXPORT void JNICALL Java_com_sweetnine_jni_NativeCallbacks_loginCallback(JNIEnv* /*env*/, jclass /*cls*/)
{
    Guarded([] { RunOnJniMainThread([] { NativeLoginCallback(); }); });
}

JNIEXPORT void JNICALL Java_com_sweetnine_jni_NativeCallbacks_payCallback(JNIEnv* /*env*/, jclass /*cls*/,
                                                                          jint serial, jint result)
{
    // The numbers are captured by value because the callback may run after this native call has
    // returned; env and cls are left out, being valid only during it.
    Guarded([=] { RunOnJniMainThread([=] { NativePayCallback(serial, result); }); });
}

JNIEXPORT void JNICALL Java_com_sweetnine_jni_NativeCallbacks_adCallback(JNIEnv* /*env*/, jclass /*cls*/,
                                                                         jint value, jint type)
{
    Guarded([=] { RunOnJniMainThread([=] { NativeAdCallback(value, type); }); });
}

JNIEXPORT void JNICALL Java_com_sweetnine_jni_NativeCallbacks_rewardCallback(JNIEnv* /*env*/, jclass /*cls*/,
                                                                             jint a, jint b)
{
    Guarded([=] { RunOnJniMainThread([=] { NativeRewardCallback(a, b); }); });
}
