package org.tumblefern.host;

import java.util.ArrayList;
import java.util.List;

/**
 * The desktop's stand-in for the game's host activity: it answers the game's
 * configuration questions from system properties and records vibrations.
 * tumblefern.ad.policy ("family-safe" or "default") is the advertisement
 * policy the game asks for at start-up.
 */
public class AppActivity {
    private static final String[] QUERY_PROPERTIES = {
        "tumblefern.ad.interstitialDelay",
        "tumblefern.ad.bannerDelay",
    };
    private static final List<Integer> vibrations = new ArrayList<>();

    /** Query 0: seconds between interstitials; query 1: seconds before banners; others: empty. */
    public static String Show_Level_call(int query) {
        if (query < 0 || query >= QUERY_PROPERTIES.length) {
            return "";
        }
        return HostSettings.value(QUERY_PROPERTIES[query]);
    }

    /** The advertisement policy the publisher chose: "family-safe" or "default". */
    public static String Ad_Policy_call() {
        return HostSettings.value("tumblefern.ad.policy");
    }

    public static synchronized void vibrate(int milliseconds) {
        vibrations.add(milliseconds);
        System.err.println("[tumblefern-host] vibrate " + milliseconds + " ms");
    }

    /** The vibrations so far, in milliseconds, comma-separated. */
    public static synchronized String vibrations() {
        StringBuilder out = new StringBuilder();
        for (int milliseconds : vibrations) {
            out.append(out.length() == 0 ? "" : ",").append(milliseconds);
        }
        return out.toString();
    }

    public static synchronized void reset() {
        vibrations.clear();
    }
}
