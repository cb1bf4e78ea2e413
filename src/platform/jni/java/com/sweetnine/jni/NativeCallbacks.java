package com.sweetnine.jni;

/**
 * The game's entry points for the host's answers, and the package name the game asks for.
 * Each answer may come from any thread: the game runs it on its own main thread.
 */
public final class NativeCallbacks {
    private static volatile String packageName;

    private NativeCallbacks() {}

    /** Set by the application at start-up (its context's package name). */
    public static void setPackageName(String name) {
        packageName = name;
    }

    public static String getPackageName() {
        return packageName;
    }

    public static native void loginCallback();

    /** The answer to the game's "pay" call of that serial; 1 means bought. */
    public static native void payCallback(int serial, int result);

    /** An advertisement's outcome; type 3 pays the player's reward. */
    public static native void adCallback(int value, int type);

    public static native void rewardCallback(int a, int b);
}
