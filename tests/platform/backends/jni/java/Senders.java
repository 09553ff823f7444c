package studio.salon.game.test;

import java.util.ArrayList;
import java.util.List;
import studio.salon.game.GameBridge;

/** Answers sent from Java threads of their own, as a publisher's SDK sends them. */
public final class Senders {
    private Senders() {}

    /** One answer from a new thread; waits for that thread and returns what answer() said. */
    public static boolean fromThread(String method, String text) throws InterruptedException {
        boolean[] accepted = new boolean[1];
        Thread t = new Thread(() -> accepted[0] = GameBridge.answer(method, text), "salon-test-sender");
        t.start();
        t.join();
        return accepted[0];
    }

    /** A burst of answers from several threads that runs while the game plays. */
    public static final class Burst {
        private final List<Thread> threads = new ArrayList<>();
        private final int[] accepted;

        /**
         * Thread k sends `each` answers "callMsg" (even k) or "callFail" (odd k) with the texts
         * "burst k n", n from 0, as fast as it can.
         */
        public Burst(int count, int each) {
            accepted = new int[count];
            for (int k = 0; k < count; ++k) {
                final int id = k;
                final String method = k % 2 == 0 ? "callMsg" : "callFail";
                threads.add(
                        new Thread(
                                () -> {
                                    for (int n = 0; n < each; ++n)
                                        if (GameBridge.answer(method, "burst " + id + " " + n))
                                            ++accepted[id];
                                },
                                "salon-burst-" + k));
            }
            for (Thread t : threads) t.start();
        }

        /** Waits for every thread; the number of answers the bridge accepted. */
        public int await() throws InterruptedException {
            int sum = 0;
            for (int k = 0; k < threads.size(); ++k) {
                threads.get(k).join();
                sum += accepted[k];
            }
            return sum;
        }
    }
}
