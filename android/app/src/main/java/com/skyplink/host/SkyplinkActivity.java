package com.skyplink.host;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The game's only activity. SDL's activity loads the libraries below, in order, and runs the game's
 * entry (SDL_main) in the last one on a thread of its own; the game's frame loop lives there.
 */
public class SkyplinkActivity extends SDLActivity {
    /** SDL itself, then the game library (libskyplink.so). */
    static final String[] LIBRARIES = {"SDL2", "skyplink"};

    @Override
    protected String[] getLibraries() {
        return LIBRARIES;
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before the libraries load: the game may call the helper as soon as it starts.
        HostHelper.install(new AndroidPlatform(this));
        super.onCreate(savedInstanceState);
    }
}
