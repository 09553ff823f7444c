package studio.salon.game;

import android.app.Activity;
import android.app.Dialog;
import android.graphics.Color;
import android.util.Log;
import android.view.Gravity;
import android.view.ViewGroup;
import android.widget.Button;
import android.widget.LinearLayout;
import android.widget.TextView;
import android.widget.Toast;

/** The default host's screen in Android views: the pretend video is a full-screen dialog. */
final class AndroidScreen implements DefaultHost.Screen {
    private final Activity activity;
    private DefaultHost host;
    private Dialog video; // touched on the UI thread only

    AndroidScreen(Activity activity) {
        this.activity = activity;
    }

    void attach(DefaultHost host) {
        this.host = host;
    }

    @Override
    public void showPretendVideo(long millis) {
        activity.runOnUiThread(
                () -> {
                    if (video != null) return;
                    LinearLayout box = new LinearLayout(activity);
                    box.setOrientation(LinearLayout.VERTICAL);
                    box.setGravity(Gravity.CENTER);
                    box.setBackgroundColor(Color.rgb(20, 15, 30));
                    TextView banner = new TextView(activity);
                    banner.setText(R.string.pretend_video);
                    banner.setTextColor(Color.WHITE);
                    banner.setBackgroundColor(Color.rgb(190, 25, 40));
                    banner.setTextSize(28);
                    banner.setPadding(32, 16, 32, 16);
                    box.addView(banner);
                    Button close = new Button(activity);
                    close.setText(R.string.close);
                    close.setOnClickListener(v -> host.closeVideo());
                    box.addView(close);
                    video = new Dialog(activity, android.R.style.Theme_NoTitleBar_Fullscreen);
                    video.setContentView(
                            box,
                            new ViewGroup.LayoutParams(
                                    ViewGroup.LayoutParams.MATCH_PARENT,
                                    ViewGroup.LayoutParams.MATCH_PARENT));
                    // The back button closes it early, as the close button does.
                    video.setOnCancelListener(d -> host.closeVideo());
                    video.show();
                });
    }

    @Override
    public void hidePretendVideo() {
        activity.runOnUiThread(
                () -> {
                    if (video == null) return;
                    video.setOnCancelListener(null);
                    video.dismiss();
                    video = null;
                });
    }

    @Override
    public void showToast(String text, long millis) {
        activity.runOnUiThread(
                () ->
                        Toast.makeText(
                                        activity,
                                        text,
                                        millis > 2000 ? Toast.LENGTH_LONG : Toast.LENGTH_SHORT)
                                .show());
    }

    @Override
    public void quit() {
        activity.runOnUiThread(activity::finish);
    }

    @Override
    public void log(String line) {
        Log.i("salon-host", line);
    }
}
