package studio.salon.game;

import android.os.Bundle;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity with the game's libraries, the unpacked assets as the
 * game's one argument, and the publisher's host installed before the game starts.
 *
 * <p>A publisher returns its own {@link GameHost} from {@link #createHost}; the default host
 * answers like the desktop stand-in (pretend videos, toasts, a fixed channel).
 */
public class SalonActivity extends SDLActivity {
    private DefaultHost defaultHost;

    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "main"};
    }

    @Override
    protected String[] getArguments() {
        return new String[] {AssetFolder.unpack(this).getAbsolutePath()};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Loads the libraries (libmain's JNI_OnLoad binds GameBridge); SDL starts the game's
        // thread only later, once its surface exists, so the host is in place before the game.
        super.onCreate(savedInstanceState);
        GameBridge.install(createHost());
    }

    /** The host the game calls. */
    protected Object createHost() {
        AndroidScreen screen = new AndroidScreen(this);
        defaultHost = new DefaultHost(screen);
        screen.attach(defaultHost);
        return defaultHost;
    }

    @Override
    protected void onDestroy() {
        if (defaultHost != null) defaultHost.shutdown();
        super.onDestroy();
    }
}
