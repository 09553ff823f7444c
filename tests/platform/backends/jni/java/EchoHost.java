package studio.salon.game.test;

import studio.salon.game.GameBridge;

/**
 * Answers on the caller's own thread: ADShowAlert sends its text back as callMsg, and the code
 * points it received (hexadecimal, space-separated) as callFail; onReady answers nothing.
 */
public class EchoHost {
    public void ADShowAlert(String argument) {
        GameBridge.callMsg(argument);
        StringBuilder points = new StringBuilder();
        argument.codePoints().forEach(c -> points.append(points.length() == 0 ? "" : " ").append(Integer.toHexString(c)));
        GameBridge.callFail(points.toString());
    }

    public void onReady(String argument) {}
}
