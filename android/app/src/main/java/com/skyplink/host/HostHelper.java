package com.skyplink.host;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * The host side of the game's bridge. The game library calls these static methods through JNI and
 * implements the three native methods, which deliver the host's answers.
 *
 * Until the real services are wired in, every service is simulated the way the desktop game
 * simulates it, so the whole game can be played on a phone: the social network connects at once
 * with a local profile, shares and tweets succeed, a rewarded video is always ready and pays after
 * a short viewing, and the push setting is kept. Each place where a real social, analytics, video
 * or push service plugs in is marked "Service:".
 *
 * Answers never reach the game inside the call that asked: they wait in a queue until the game's
 * main thread calls {@link #deliverAnswers()} before its next frame, since the game's handlers
 * must run on that thread. Services answering on any other thread post through the same queue.
 *
 * Everything that needs Android itself sits behind {@link Platform}, which the activity installs;
 * this class needs nothing but the Java library, so a plain Java VM runs it in tests.
 */
public final class HostHelper {
    /** What the helper needs of the device. */
    public interface Platform {
        /** A flag of the host's own state, kept across launches; {@code fallback} when never set. */
        boolean readFlag(String name, boolean fallback);

        void writeFlag(String name, boolean value);

        /** Keeps the screen from dimming and locking while on. */
        void keepScreenOn(boolean on);

        /** Runs {@code task} once, {@code millis} milliseconds from now, on any thread. */
        void runLater(long millis, Runnable task);

        /** One line of the developer's log for each call the game makes. */
        void log(String line);
    }

    /** What {@link #getOS()} answers: not 2, so invitations fall back to a share. */
    public static final int OS = 3;
    public static final String PROFILE_ID = "local-player";
    public static final String PROFILE_NAME = "Player";
    /** How long a simulated video plays before it pays. */
    public static final long VIDEO_MILLIS = 3000;

    static final String CONNECTED_FLAG = "connected";
    static final String PUSH_FLAG = "push-notifications";

    private static final ConcurrentLinkedQueue<Runnable> answers = new ConcurrentLinkedQueue<>();
    private static volatile Platform platform;
    private static volatile boolean videoPlaying = false;
    private static volatile int bestScore = 0;

    private HostHelper() {}

    /** Installed once by the activity (or a test) before the game starts. */
    public static void install(Platform devicePlatform) {
        platform = devicePlatform;
    }

    /** Hands every waiting answer to the game; called on the game's main thread. */
    public static void deliverAnswers() {
        for (Runnable answer = answers.poll(); answer != null; answer = answers.poll()) {
            answer.run();
        }
    }

    // --- Calls from the game ---------------------------------------------------------------

    public static int getOS() {
        log("getOS");
        return OS;
    }

    public static void updateScore(int best) {
        log("updateScore " + best);
        // Service: submit the best score to the online leaderboard.
        bestScore = best;
    }

    public static void shareScoreFB(int score) {
        log("shareScoreFB " + score);
        // Service: share the score on the social network.
    }

    public static void shareFB() {
        log("shareFB");
        // Service: share the game; answer giveCoins("shareFB", 0) once the share went through.
        giveCoins("shareFB", 0);
    }

    public static void tweet() {
        log("tweet");
        // Service: post the tweet; answer giveCoins("tweet", 0) once it went through.
        giveCoins("tweet", 0);
    }

    public static void connectFB() {
        log("connectFB");
        // Service: log in; answer with the player's profile, then giveCoins("connectFB", 0).
        setFlag(CONNECTED_FLAG, true);
        userInfo(PROFILE_ID, PROFILE_NAME);
        giveCoins("connectFB", 0);
    }

    public static void logoutFB() {
        log("logoutFB");
        // Service: log out.
        setFlag(CONNECTED_FLAG, false);
    }

    public static void refreshFBFriendsScore() {
        log("refreshFBFriendsScore");
        // Service: fetch the friends' best scores as a JSON array of {"id", "score", "name"}.
        if (!isConnected()) {
            return;
        }
        friendsScore("[{\"id\":\"" + PROFILE_ID + "\",\"score\":" + bestScore + ",\"name\":\"" + PROFILE_NAME + "\"}]");
    }

    public static void inviteFB() {
        log("inviteFB");
        // Service: show the invite dialog (only asked for when getOS answers 2).
    }

    public static void watchVideoAd() {
        log("watchVideoAd");
        // Service: show a rewarded video; answer giveCoins("watchVideoAd", 0) when it was watched.
        if (videoPlaying) {
            return;
        }
        videoPlaying = true;
        currentPlatform().runLater(VIDEO_MILLIS, () -> {
            videoPlaying = false;
            giveCoins("watchVideoAd", 0);
        });
    }

    public static boolean isFBConnected() {
        log("isFBConnected");
        return isConnected();
    }

    public static boolean isVideoAdReady() {
        log("isVideoAdReady");
        // Service: whether a rewarded video is loaded.
        return !videoPlaying;
    }

    public static boolean IsPushNotificationsEnabled() {
        log("IsPushNotificationsEnabled");
        // Service: the push service's own setting.
        return currentPlatform().readFlag(PUSH_FLAG, true);
    }

    public static void SetPushNotificationsEnabled(boolean enabled) {
        log("SetPushNotificationsEnabled " + enabled);
        // Service: subscribe to or unsubscribe from push notifications.
        setFlag(PUSH_FLAG, enabled);
    }

    public static void keepScreenOn(boolean on) {
        log("keepScreenOn " + on);
        currentPlatform().keepScreenOn(on);
    }

    public static void trackEvent(String text) {
        log("trackEvent " + text);
        // Service: send the event to the analytics service.
    }

    // --- Answers to the game, from any thread ----------------------------------------------

    public static void giveCoins(String type, int amount) {
        answers.add(() -> onGiveCoins(type, amount));
    }

    public static void userInfo(String fbId, String name) {
        answers.add(() -> onResponseUserInfo(fbId, name));
    }

    public static void friendsScore(String json) {
        answers.add(() -> onResponseFBFriendsScore(json));
    }

    // Implemented by the game library.
    private static native void onGiveCoins(String type, int amount);

    private static native void onResponseUserInfo(String fbId, String name);

    private static native void onResponseFBFriendsScore(String json);

    // ----------------------------------------------------------------------------------------

    private static Platform currentPlatform() {
        final Platform installed = platform;
        if (installed == null) {
            throw new IllegalStateException("HostHelper.install was not called");
        }
        return installed;
    }

    private static void log(String line) {
        currentPlatform().log(line.replace('\n', ' ').replace('\r', ' '));
    }

    private static boolean isConnected() {
        return currentPlatform().readFlag(CONNECTED_FLAG, false);
    }

    private static void setFlag(String name, boolean value) {
        currentPlatform().writeFlag(name, value);
    }
}
