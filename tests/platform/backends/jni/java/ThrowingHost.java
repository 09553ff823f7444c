package studio.salon.game.test;

/** A host whose privacy-policy screen is broken: the method throws. */
public class ThrowingHost extends RecordingHost {
    public ThrowingHost(String channelJson) {
        super(channelJson, 0, 50);
    }

    @Override
    public void YinSiZhengCe(String argument) {
        super.YinSiZhengCe(argument);
        throw new IllegalStateException("policy screen unavailable");
    }
}
