package org.tavo2.app;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;

/**
 * The phone's library in a real Java machine, on the host tests' {@code TavoActivity}: it loads
 * the library as the phone's activity does, drives its surface frame by frame, calls the game's
 * two natives from threads of its own and checks what the game then asks of the activity.
 *
 * <p>Run as {@code LibraryRun LIBRARY ASSETS}: it starts itself again in a fresh machine (with
 * "--play") so that it can read the library's log from that machine's error output.
 */
public class LibraryRun {
    private static int count(String method) {
        return TavoActivity.callCount(method);
    }

    private static void check(boolean holds, String what) {
        if (holds) return;
        System.err.println("FAILED: " + what + "; host calls so far: " + TavoActivity.callsSoFar());
        System.exit(1);
    }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i) check(TavoActivity.drawFrame(), "the game keeps running");
    }

    /** The host may call the natives from any of its threads. */
    private static void fromOwnThread(Runnable call) throws InterruptedException {
        Thread thread = new Thread(call);
        thread.start();
        thread.join();
    }

    private static void play(String library, String assets, String data) throws Exception {
        System.load(library);
        check(count("getLoadingTime") == 0, "loading the library launches nothing");
        check(TavoActivity.surfaceReady(assets, data), "the game launches on the surface");
        check(count("getLoadingTime") == 1, "the launch asks for the loading time once");
        // Half a second into the two-second loading screen, the host skips it.
        frames(30);
        check(count("showLoadingAdvertise") == 0, "the loading screen is still up");
        fromOwnThread(TavoActivity::skipLoading);
        frames(3);
        check(count("showLoadingAdvertise") == 1, "skipLoading ends the loading screen");
        check(count("showBanner") == 1, "the title screen is built at once");
        // The loading screen's own timer, due at two seconds, finds it over.
        frames(120);
        check(count("showLoadingAdvertise") == 1, "the loading ends only once");
        // cppExit puts up the exit panel, which closes the app 0.8 s (48 frames) later.
        fromOwnThread(TavoActivity::cppExit);
        frames(40);
        check(count("exitApp") == 0, "the exit panel waits before closing the app");
        frames(20);
        check(count("exitApp") == 1, "the exit panel closes the app");
        System.out.println("played: " + TavoActivity.callsSoFar());
        System.exit(0);
    }

    private static String readAll(InputStream in) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        in.transferTo(bytes);
        return bytes.toString(StandardCharsets.UTF_8);
    }

    public static void main(String[] args) throws Exception {
        if (args.length == 4 && args[0].equals("--play")) {
            play(args[1], args[2], args[3]);
            return;
        }
        if (args.length != 2) {
            System.err.println("usage: LibraryRun LIBRARY ASSETS");
            System.exit(2);
        }
        Path data = Files.createTempDirectory("tavo-phone-");
        String java = System.getProperty("java.home") + File.separator + "bin" + File.separator
                + "java";
        ProcessBuilder builder = new ProcessBuilder(java, "-Xcheck:jni", "-cp",
                System.getProperty("java.class.path"), LibraryRun.class.getName(), "--play",
                args[0], args[1], data.toString());
        // No display and no sound card: SDL's offscreen video and silent audio.
        builder.environment().put("SDL_VIDEODRIVER", "offscreen");
        builder.environment().put("SDL_AUDIODRIVER", "dummy");
        builder.redirectOutput(ProcessBuilder.Redirect.INHERIT);
        Process child = builder.start();
        String log = readAll(child.getErrorStream());
        boolean ended = child.waitFor(120, TimeUnit.SECONDS);
        try (Stream<Path> files = Files.walk(data)) {
            files.sorted(Comparator.reverseOrder()).forEach(path -> path.toFile().delete());
        }
        System.err.print(log);
        if (!ended || child.exitValue() != 0) {
            System.err.println("FAILED: the host ended with " + (ended ? child.exitValue() : "a timeout"));
            System.exit(1);
        }
        // The start hook's one debug line, under the tag "main", naming the hook.
        if (!log.contains("D/main: tavo2_onLibraryLoaded")) {
            System.err.println("FAILED: the start hook's debug line is not in the log");
            System.exit(1);
        }
        System.exit(0);
    }
}
