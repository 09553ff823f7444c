package studio.salon.game;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.util.Log;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The game reads its scenes, art and sounds as files: the APK's assets are unpacked once per
 * installed version into the app's own storage, under files/game/assets.
 */
final class AssetFolder {
    private AssetFolder() {}

    /** The folder that holds assets/ (the game's working folder). */
    static File unpack(Context context) {
        File root = new File(context.getFilesDir(), "game");
        File stamp = new File(root, "unpacked-version");
        String version = installedVersion(context);
        if (version.equals(read(stamp))) return root;
        try {
            deleteTree(new File(root, "assets"));
            copyTree(context.getAssets(), "", new File(root, "assets"));
            try (OutputStream out = new FileOutputStream(stamp)) {
                out.write(version.getBytes("UTF-8"));
            }
        } catch (IOException e) {
            Log.e("salon", "cannot unpack the game's assets", e);
        }
        return root;
    }

    private static String installedVersion(Context context) {
        try {
            return Long.toString(
                    context.getPackageManager()
                            .getPackageInfo(context.getPackageName(), 0)
                            .lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            return "";
        }
    }

    private static String read(File file) {
        try (InputStream in = new java.io.FileInputStream(file)) {
            byte[] bytes = new byte[64];
            int n = in.read(bytes);
            return n > 0 ? new String(bytes, 0, n, "UTF-8") : "";
        } catch (IOException e) {
            return "";
        }
    }

    private static void copyTree(AssetManager assets, String path, File to) throws IOException {
        String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            to.getParentFile().mkdirs();
            try (InputStream in = assets.open(path);
                    OutputStream out = new FileOutputStream(to)) {
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
            }
            return;
        }
        to.mkdirs();
        for (String child : children) {
            // The platform's own entries beside ours in the APK's asset root.
            if (path.isEmpty() && (child.equals("images") || child.equals("webkit"))) continue;
            copyTree(assets, path.isEmpty() ? child : path + "/" + child, new File(to, child));
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) for (File c : children) deleteTree(c);
        file.delete();
    }
}
