package com.game.nubo.Util;

import com.sweetnine.jni.NativeCallbacks;

import java.util.ArrayList;
import java.util.List;

/**
 * A host application of ours for the tests: loads the game's library, records every call the
 * game makes as "method arg|arg|...", and answers through the game's entry points when a test
 * tells it to, well or badly.
 */
public final class Util {
    static {
        System.load(System.getProperty("sweetnine.jni.library"));
    }

    private static final List<String> calls = new ArrayList<>();
    private static String failingMethod = "";
    private static boolean answerPayInside;
    private static int insideResult;

    private Util() {}

    public static synchronized void reset() {
        calls.clear();
        failingMethod = "";
        answerPayInside = false;
        NativeCallbacks.setPackageName(null);
    }

    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    /** The named host method throws after recording its call. */
    public static synchronized void failIn(String method) {
        failingMethod = method;
    }

    /** "pay" answers with the result before it returns, as some payment services do. */
    public static synchronized void answerPayInside(boolean on, int result) {
        answerPayInside = on;
        insideResult = result;
    }

    /** One answer ("login", "pay", "ad" or "reward"), on this thread or on a new one. */
    public static void answer(String which, int a, int b, boolean fromThread) throws InterruptedException {
        Runnable call = () -> {
            switch (which) {
                case "login": NativeCallbacks.loginCallback(); break;
                case "pay": NativeCallbacks.payCallback(a, b); break;
                case "ad": NativeCallbacks.adCallback(a, b); break;
                case "reward": NativeCallbacks.rewardCallback(a, b); break;
                default: throw new IllegalArgumentException(which);
            }
        };
        if (!fromThread) {
            call.run();
            return;
        }
        Thread thread = new Thread(call, "host-answer");
        thread.start();
        thread.join();
    }

    private static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method);
        for (int i = 0; i < args.length; ++i) {
            line.append(i == 0 ? " " : "|").append(args[i]);
        }
        calls.add(line.toString());
        if (method.equals(failingMethod)) {
            throw new IllegalStateException(method + " failed");
        }
    }

    public static void pay(int serial, int payId, String productCode, String price) {
        record("pay", serial, payId, productCode, price);
        boolean inside;
        int result;
        synchronized (Util.class) {
            inside = answerPayInside;
            result = insideResult;
        }
        if (inside) {
            NativeCallbacks.payCallback(serial, result);
        }
    }

    public static void ossEvent(String category, String action, String label) {
        record("ossEvent", category, action, label);
    }

    public static void ossLevel(int level, int state) {
        record("ossLevel", level, state);
    }

    public static void playAd(int type, int param) {
        record("playAd", type, param);
    }

    public static void hideAd(int type, int param) {
        record("hideAd", type, param);
    }

    public static void notifyBack(String a, String b) {
        record("notifyBack", a, b);
    }

    /** An older host's form of the method: the game's lookup of "()V" misses it. */
    public static void moreGame(int page) {
        record("moreGame", page);
    }

    public static void exitGame() {
        record("exitGame");
    }

    public static void goDdiscuss() {
        record("goDdiscuss");
    }
}
