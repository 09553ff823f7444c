package studio.salon.game.test;

import studio.salon.game.GameBridge;

/**
 * An older host that does not implement the whole interface: it has the commands of the splash
 * and the menu except the icon advert ("showIconNavtive").
 */
public class LegacyHost {
    private final CallLog calls = new CallLog();

    private void note(String command, String argument) {
        calls.add(command, argument);
    }

    public String takeCalls() {
        return calls.take();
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
