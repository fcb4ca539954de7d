package org.tumblefern.host;

/**
 * The settings of the desktop's host stand-ins, read from system properties
 * at each use, with their defaults. They are the only answers of the host that
 * can change between runs, so a recording keeps them and a replay sets them.
 */
public final class HostSettings {
    private static final String[][] DEFAULTS = {
        {"tumblefern.ad.interstitialDelay", "60"},
        {"tumblefern.ad.bannerDelay", "60"},
        {"tumblefern.ad.bannerHeight", "50"},
        {"tumblefern.ad.interstitialFrames", "120"},
        {"tumblefern.ad.rewardFrames", "180"},
        {"tumblefern.ad.rewardEarned", "yes"},
        {"tumblefern.ad.overlayFrames", "180"},
        {"tumblefern.ad.policy", "default"},
        {"tumblefern.ad.rewardLoaded", "yes"},
    };

    private HostSettings() {}

    /** The setting's value, or its default; empty for a name that is not a setting. */
    public static String value(String name) {
        for (String[] entry : DEFAULTS) {
            if (entry[0].equals(name)) {
                return System.getProperty(name, entry[1]);
            }
        }
        return "";
    }

    /** A whole number of at least 1, or the default when the value is not one. */
    public static int count(String name) {
        for (String[] entry : DEFAULTS) {
            if (entry[0].equals(name)) {
                try {
                    return Math.max(1, Integer.parseInt(value(name).trim()));
                } catch (NumberFormatException notANumber) {
                    return Integer.parseInt(entry[1]);
                }
            }
        }
        return 1;
    }

    /** Every setting as "name value", one a line, spaces in values replaced so each stays one word. */
    public static String describe() {
        StringBuilder text = new StringBuilder();
        for (String[] entry : DEFAULTS) {
            String shown = value(entry[0]).trim().replaceAll("\\s+", "_");
            text.append(entry[0]).append(' ').append(shown.isEmpty() ? "_" : shown).append('\n');
        }
        return text.toString();
    }
}
