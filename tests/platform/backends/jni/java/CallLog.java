package studio.salon.game.test;

import java.util.ArrayList;
import java.util.List;

/** The commands a test host received, as "COMMAND ARGUMENT" (the command alone when empty). */
final class CallLog {
    private final List<String> calls = new ArrayList<>();

    synchronized void add(String command, String argument) {
        calls.add(argument.isEmpty() ? command : command + " " + argument);
    }

    /** The commands so far, one a line, and forgets them. */
    synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
