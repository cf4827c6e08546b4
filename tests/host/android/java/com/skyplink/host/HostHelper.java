package com.skyplink.host;

import java.util.ArrayList;
import java.util.List;

// Stands in for the phone's host helper class: it loads the game library, records every call the
// game makes (one line each, as "updateScore 120"), answers the queries with values the test sets,
// and delivers the host's answers through the library's native methods.
public final class HostHelper {
    static {
        System.load(System.getProperty("skyplink.library"));
    }

    public static int os = 0;
    public static boolean fbConnected = false;
    public static boolean videoAdReady = false;
    public static boolean pushNotificationsEnabled = false;
    // Every query throws while this is set, as a broken host would.
    public static boolean failing = false;

    private static final List<String> calls = new ArrayList<>();

    private HostHelper() {}

    // The calls recorded since the last time, one per line.
    public static String takeCalls() {
        final String text = String.join("\n", calls);
        calls.clear();
        return text;
    }

    private static void record(String call) {
        calls.add(call);
        if (failing) {
            throw new IllegalStateException("host failure in " + call);
        }
    }

    public static int getOS() { record("getOS"); return os; }
    public static void updateScore(int best) { record("updateScore " + best); }
    public static void shareScoreFB(int score) { record("shareScoreFB " + score); }
    public static void shareFB() { record("shareFB"); }
    public static void tweet() { record("tweet"); }
    public static void connectFB() { record("connectFB"); }
    public static void logoutFB() { record("logoutFB"); }
    public static void refreshFBFriendsScore() { record("refreshFBFriendsScore"); }
    public static void inviteFB() { record("inviteFB"); }
    public static void watchVideoAd() { record("watchVideoAd"); }
    public static boolean isFBConnected() { record("isFBConnected"); return fbConnected; }
    public static boolean isVideoAdReady() { record("isVideoAdReady"); return videoAdReady; }
    public static boolean IsPushNotificationsEnabled() { record("IsPushNotificationsEnabled"); return pushNotificationsEnabled; }
    public static void SetPushNotificationsEnabled(boolean enabled) { record("SetPushNotificationsEnabled " + enabled); }
    public static void keepScreenOn(boolean on) { record("keepScreenOn " + on); }
    public static void trackEvent(String text) { record("trackEvent " + text); }

    public static native void onGiveCoins(String type, int amount);
    public static native void onResponseUserInfo(String fbId, String name);
    public static native void onResponseFBFriendsScore(String json);

    // The host's services answering, from the Java side as on the phone.
    public static void answerGiveCoins(String type, int amount) { onGiveCoins(type, amount); }
    public static void answerUserInfo(String fbId, String name) { onResponseUserInfo(fbId, name); }
    public static void answerFriendsScore(String json) { onResponseFBFriendsScore(json); }
}
