package studio.salon.game.test;

import java.util.ArrayList;
import java.util.List;
import studio.salon.game.DefaultHost;

/** The default host, remembering every command it received (as "COMMAND ARGUMENT"). */
public class RecordingHost extends DefaultHost {
    private final CallLog calls = new CallLog();
    private final List<String> screen;

    /** A null channelJson answers with the default host's own channel. */
    public RecordingHost(String channelJson, long channelDelayMs, long videoMs) {
        this(channelJson == null ? DEFAULT_CHANNEL_JSON : channelJson, channelDelayMs, videoMs,
                new ArrayList<>());
    }

    private RecordingHost(String channelJson, long channelDelayMs, long videoMs, List<String> shown) {
        super(new RecordingScreen(shown), channelJson, channelDelayMs, videoMs);
        this.screen = shown;
    }

    @Override
    protected void received(String command, String argument) {
        calls.add(command, argument);
    }

    /** The commands so far, one a line, and forgets them. */
    public String takeCalls() {
        return calls.take();
    }

    /** What the screen was asked to show so far, one a line. */
    public String screen() {
        synchronized (screen) {
            return String.join("\n", screen);
        }
    }

    /** Records what a real screen would show. */
    static final class RecordingScreen implements DefaultHost.Screen {
        private final List<String> shown;

        RecordingScreen(List<String> shown) {
            this.shown = shown;
        }

        private void note(String line) {
            synchronized (shown) {
                shown.add(line);
            }
        }

        @Override
        public void showPretendVideo(long millis) {
            note("video " + millis);
        }

        @Override
        public void hidePretendVideo() {
            note("video hidden");
        }

        @Override
        public void showToast(String text, long millis) {
            note("toast " + text);
        }

        @Override
        public void quit() {
            note("quit");
        }

        @Override
        public void log(String line) {}
    }
}
