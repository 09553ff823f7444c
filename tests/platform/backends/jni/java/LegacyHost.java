package studio.salon.game.test;

import java.util.ArrayList;
import java.util.List;
import studio.salon.game.GameBridge;

/**
 * An older host that does not implement the whole interface: it has the commands of the splash
 * and the menu except the icon advert ("showIconNavtive").
 */
public class LegacyHost {
    private final List<String> calls = new ArrayList<>();

    private synchronized void note(String command, String argument) {
        calls.add(argument.isEmpty() ? command : command + " " + argument);
    }

    public synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public void onReady(String argument) {
        note("onReady", argument);
    }

    public void ADShowNative(String argument) {
        note("ADShowNative", argument);
    }

    public void onChannelInfo(String argument) {
        note("onChannelInfo", argument);
        GameBridge.callChannel("{\"channelName\":\"vivo\",\"ysclBtn\":true}");
    }

    /** Not a command: takes no text, so it cannot stand for one. */
    public void showIconNavtive() {
        note("showIconNavtive", "(wrong signature)");
    }
}
