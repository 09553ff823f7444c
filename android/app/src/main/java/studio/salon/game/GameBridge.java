package studio.salon.game;

/**
 * The host's way into the game: install the host once, then answer from any thread.
 *
 * <p>Answers are checked and queued at once and reach the game on its own thread at its next
 * frame; none of these methods waits for the game. An answer is refused (false, and a line in
 * the game's log) when its method is not one of the three below, when a text is null, or when a
 * text holds a lone surrogate half. While no game runs, answers are dropped (false).
 *
 * <p>The native methods live in the game's library: load it before the first call.
 */
public final class GameBridge {
    private GameBridge() {}

    /**
     * Hands the host to the game; the game calls it from its next start on. The game reaches the
     * host by method name, so any object whose methods are named like the commands works (a host
     * written against an older {@link GameHost} too): a command it lacks is logged as missing.
     */
    public static native void install(Object host);

    /** One answer to the game: callMsg, callFail or callChannel with its text. */
    public static native boolean answer(String method, String text);

    /** The rewarded video was watched to the end; the text must not be empty. */
    public static boolean callMsg(String text) {
        return answer("callMsg", text);
    }

    /** The rewarded video was not watched to the end; the text says why (it is logged). */
    public static boolean callFail(String text) {
        return answer("callFail", text);
    }

    /**
     * The channel information: a JSON object with "channelName", "platform", "mail" and the
     * flags "moreGames", "ysclBtn", "showMail", "showAdIcon", "showLogout"; "" keeps the last.
     */
    public static boolean callChannel(String json) {
        return answer("callChannel", json);
    }
}
