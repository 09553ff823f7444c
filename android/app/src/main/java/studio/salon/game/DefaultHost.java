package studio.salon.game;

import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.TimeUnit;

/**
 * A friendly host without adverts, for development builds and for publishers to start from. It
 * answers the way the desktop stand-in does:
 *
 * <ul>
 *   <li>onChannelInfo: callChannel with the configured channel JSON, after a short delay;
 *   <li>ADShowVideo / TestADShowVideo: a clearly marked pretend video on the screen, then
 *       callMsg; a request while one shows gets callFail at once, and so does a video that the
 *       child closes early ({@link #closeVideo});
 *   <li>ADShowAlert: its text as a toast;
 *   <li>ADShowQuit: the activity finishes;
 *   <li>anything else is logged.
 * </ul>
 *
 * Answers are sent from the host's own answer thread, never from the game's.
 */
public class DefaultHost implements GameHost {
    /** What the host shows; the activity implements it with Android views. */
    public interface Screen {
        /** A pretend video over the whole game, marked as pretend, for the given time. */
        void showPretendVideo(long millis);

        void hidePretendVideo();

        void showToast(String text, long millis);

        void quit();

        void log(String line);
    }

    public static final long CHANNEL_ANSWER_DELAY_MS = 200;
    public static final long VIDEO_MS = 2000;
    public static final long TOAST_MS = 2500;
    public static final String DEFAULT_CHANNEL_JSON =
            "{\"channelName\":\"test\",\"platform\":\"Android\","
                    + "\"mail\":\"care@salon-studio.example\",\"moreGames\":true,\"ysclBtn\":true,"
                    + "\"showMail\":true,\"showAdIcon\":true,\"showLogout\":true}";

    private final Screen screen;
    private final String channelJson;
    private final long channelDelayMs;
    private final long videoMs;
    private final ScheduledExecutorService answers;
    private ScheduledFuture<?> video; // the pretend video showing now; guarded by this

    public DefaultHost(Screen screen) {
        this(screen, DEFAULT_CHANNEL_JSON, CHANNEL_ANSWER_DELAY_MS, VIDEO_MS);
    }

    public DefaultHost(Screen screen, String channelJson, long channelDelayMs, long videoMs) {
        this.screen = screen;
        this.channelJson = channelJson;
        this.channelDelayMs = channelDelayMs;
        this.videoMs = videoMs;
        this.answers =
                Executors.newSingleThreadScheduledExecutor(
                        r -> {
                            Thread t = new Thread(r, "salon-host-answers");
                            t.setDaemon(true);
                            return t;
                        });
    }

    /** Stops the answer thread; answers not yet sent are dropped. */
    public void shutdown() {
        answers.shutdownNow();
    }

    /** Every command passes here first; a subclass may watch them. */
    protected void received(String command, String argument) {}

    /** The child closed the pretend video before its end. */
    public synchronized void closeVideo() {
        if (video == null || !video.cancel(false)) return;
        video = null;
        screen.hidePretendVideo();
        answers.execute(() -> GameBridge.callFail("the pretend video was closed before its end"));
    }

    private synchronized void startVideo(String command, String argument) {
        received(command, argument);
        if (video != null && !video.isDone()) {
            answers.execute(() -> GameBridge.callFail("a pretend video is already showing"));
            return;
        }
        screen.showPretendVideo(videoMs);
        video = answers.schedule(this::videoWatched, videoMs, TimeUnit.MILLISECONDS);
    }

    private void videoWatched() {
        synchronized (this) {
            video = null;
        }
        screen.hidePretendVideo();
        GameBridge.callMsg("pretend video watched");
    }

    private void logged(String command, String argument) {
        received(command, argument);
        screen.log("host stand-in: " + command + " \"" + argument + "\"");
    }

    @Override
    public void onReady(String argument) {
        logged("onReady", argument);
    }

    @Override
    public void onChannelInfo(String argument) {
        received("onChannelInfo", argument);
        answers.schedule(
                () -> GameBridge.callChannel(channelJson), channelDelayMs, TimeUnit.MILLISECONDS);
    }

    @Override
    public void ADShowNative(String argument) {
        logged("ADShowNative", argument);
    }

    @Override
    public void TestADShowNative(String argument) {
        logged("TestADShowNative", argument);
    }

    @Override
    public void ADShowNativeNt(String argument) {
        logged("ADShowNativeNt", argument);
    }

    @Override
    public void ADHideNative(String argument) {
        logged("ADHideNative", argument);
    }

    @Override
    public void showIconNavtive(String argument) {
        logged("showIconNavtive", argument);
    }

    @Override
    public void ADInterstitial(String argument) {
        logged("ADInterstitial", argument);
    }

    @Override
    public void TestADInterstitial(String argument) {
        logged("TestADInterstitial", argument);
    }

    @Override
    public void ADShowVideo(String argument) {
        startVideo("ADShowVideo", argument);
    }

    @Override
    public void TestADShowVideo(String argument) {
        startVideo("TestADShowVideo", argument);
    }

    @Override
    public void ADShowAlert(String argument) {
        received("ADShowAlert", argument);
        screen.showToast(argument, TOAST_MS);
    }

    @Override
    public void ADShowTost(String argument) {
        logged("ADShowTost", argument);
    }

    @Override
    public void ADShowQuit(String argument) {
        received("ADShowQuit", argument);
        screen.quit();
    }

    @Override
    public void ADShowMoreExciting(String argument) {
        logged("ADShowMoreExciting", argument);
    }

    @Override
    public void YinSiZhengCe(String argument) {
        logged("YinSiZhengCe", argument);
    }

    @Override
    public void onLogout(String argument) {
        logged("onLogout", argument);
    }
}
