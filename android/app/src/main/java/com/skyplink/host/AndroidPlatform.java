package com.skyplink.host;

import android.app.Activity;
import android.content.Context;
import android.content.SharedPreferences;
import android.os.Handler;
import android.os.Looper;
import android.util.Log;
import android.view.WindowManager;

/** The host helper's device: the app's preferences, the activity's window, the main looper, logcat. */
final class AndroidPlatform implements HostHelper.Platform {
    private static final String PREFERENCES = "host-services";
    private static final String LOG_TAG = "skyplink";

    private final Activity activity;
    private final SharedPreferences preferences;
    private final Handler mainThread = new Handler(Looper.getMainLooper());

    AndroidPlatform(Activity activity) {
        this.activity = activity;
        this.preferences = activity.getSharedPreferences(PREFERENCES, Context.MODE_PRIVATE);
    }

    @Override
    public boolean readFlag(String name, boolean fallback) {
        return preferences.getBoolean(name, fallback);
    }

    @Override
    public void writeFlag(String name, boolean value) {
        preferences.edit().putBoolean(name, value).apply();
    }

    @Override
    public void keepScreenOn(boolean on) {
        // Window flags belong to the thread that made the window.
        activity.runOnUiThread(() -> {
            if (on) {
                activity.getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
            } else {
                activity.getWindow().clearFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
            }
        });
    }

    @Override
    public void runLater(long millis, Runnable task) {
        mainThread.postDelayed(task, millis);
    }

    @Override
    public void log(String line) {
        Log.i(LOG_TAG, "host: " + line);
    }
}
