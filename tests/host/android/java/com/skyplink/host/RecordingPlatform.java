package com.skyplink.host;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// The shipped host helper's device in a plain Java VM: the log lines are kept for the test, flags
// live in memory, delayed tasks run at once, and the screen lock is a flag. While `failing` is set
// every call throws, as a broken host would.
public final class RecordingPlatform implements HostHelper.Platform {
    public static boolean failing = false;
    public static boolean screenOn = false;

    private static final List<String> lines = new ArrayList<>();
    private static final Map<String, Boolean> flags = new HashMap<>();

    private RecordingPlatform() {}

    // Loads the game library as the activity would, with the helper's class loader, and installs
    // a fresh platform.
    public static void start(String library) {
        System.load(library);
        reset();
    }

    public static void reset() {
        failing = false;
        screenOn = false;
        lines.clear();
        flags.clear();
        HostHelper.install(new RecordingPlatform());
    }

    // The calls logged since the last time, one per line.
    public static String takeCalls() {
        final String text = String.join("\n", lines);
        lines.clear();
        return text;
    }

    @Override
    public boolean readFlag(String name, boolean fallback) {
        return flags.getOrDefault(name, fallback);
    }

    @Override
    public void writeFlag(String name, boolean value) {
        flags.put(name, value);
    }

    @Override
    public void keepScreenOn(boolean on) {
        screenOn = on;
    }

    @Override
    public void runLater(long millis, Runnable task) {
        task.run();
    }

    @Override
    public void log(String line) {
        lines.add(line);
        if (failing) {
            throw new IllegalStateException("host failure in " + line);
        }
    }
}
