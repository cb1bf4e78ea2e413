#pragma once

#include <jni.h>

#include <functional>

// The host application's side of the native entry points: the class of ours that declares them
// (java/com/sweetnine/jni/NativeCallbacks.java) and also answers the package name.
constexpr const char* kJniCallbacksClass = "com/sweetnine/jni/NativeCallbacks";

// The VM that loaded the library; null before.
JavaVM* GetJniVm();

// Host answers touch the game, which lives on the engine's main thread. The thread that calls
// this becomes that thread; until one does, every answer waits.
void SetJniMainThread();
bool IsJniMainThread();
// Runs the callback at once on the main thread; from any other thread it waits for
// DeliverJniCallbacks(). Safe from every thread.
void RunOnJniMainThread(std::function<void()> callback);
// Main thread, once a frame: runs what other threads handed over, in arrival order.
void DeliverJniCallbacks();
int GetQueuedJniCallbackCount();

extern "C"
{
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL Java_com_sweetnine_jni_NativeCallbacks_loginCallback(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_sweetnine_jni_NativeCallbacks_payCallback(JNIEnv* env, jclass cls, jint serial,
                                                                          jint result);
JNIEXPORT void JNICALL Java_com_sweetnine_jni_NativeCallbacks_adCallback(JNIEnv* env, jclass cls, jint value,
                                                                         jint type);
JNIEXPORT void JNICALL Java_com_sweetnine_jni_NativeCallbacks_rewardCallback(JNIEnv* env, jclass cls, jint a,
                                                                             jint b);
}
