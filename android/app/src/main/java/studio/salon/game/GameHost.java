package studio.salon.game;

/**
 * What the game asks of the publisher's host activity. Every publisher implements all of it.
 *
 * <p>The game calls each method by its name with one text, on the game's own thread, and never
 * waits for an answer: a method must return quickly and do its work (adverts, screens) on the
 * activity's threads. Answers go back through {@link GameBridge} from any thread: {@code
 * callMsg} or {@code callFail} for every video request, {@code callChannel} for every channel
 * request. An exception thrown here is caught by the game, which logs it and goes on.
 *
 * <p>The names are the game's command names letter for letter, so they do not follow Java's
 * naming style. A method that a host lacks makes the game log the command as missing.
 */
public interface GameHost {
    /** The game has started; sent once, with an empty text. */
    void onReady(String argument);

    /** The game wants the channel information: answer with callChannel (JSON, or "" to keep it). */
    void onChannelInfo(String argument);

    /**
     * A native advert at a placement; the text is the placement number: "101" choosing a
     * character, a page arrow or the photo, "102" the splash, "105" before play, "106" going
     * home, "144" leaving the splash; "107" to "110" exist for placements not used yet.
     */
    void ADShowNative(String argument);

    /** The test build of a native advert; "103" after a photo, "104" not used yet. */
    void TestADShowNative(String argument);

    /** A native advert without a button; not sent by the game today. */
    void ADShowNativeNt(String argument);

    /** Hide the native advert; not sent by the game today. */
    void ADHideNative(String argument);

    /** An icon advert; the text is the position and size joined by "_", for example "0_500". */
    void showIconNavtive(String argument);

    /** An interstitial advert; not sent by the game today (it sends the test one). */
    void ADInterstitial(String argument);

    /** The test build of an interstitial advert, after a photo; empty text. */
    void TestADInterstitial(String argument);

    /** A rewarded video; answer callMsg (watched to the end) or callFail (not). */
    void ADShowVideo(String argument);

    /**
     * The test build of a rewarded video, which unlocks a character ("playerNum"); answer
     * callMsg with a non-empty text when watched to the end, otherwise callFail.
     */
    void TestADShowVideo(String argument);

    /** A short message for the child (already in the game's language). */
    void ADShowAlert(String argument);

    /** A toast; not sent by the game today (it sends ADShowAlert). */
    void ADShowTost(String argument);

    /** The child chose to leave: the publisher's quit flow. */
    void ADShowQuit(String argument);

    /** The publisher's more-games screen. */
    void ADShowMoreExciting(String argument);

    /** The privacy policy. */
    void YinSiZhengCe(String argument);

    /** The publisher's logout flow. */
    void onLogout(String argument);
}
