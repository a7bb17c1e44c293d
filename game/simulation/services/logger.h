// The game's levelled console log: one line per message with a coloured level tag and the local
// date and time. Warnings and errors also reach the engine's warning and error channels.
#pragma once

#include "engine/core/variant.h"

class Logger {
public:
    enum Level { DEBUG, INFO, WARN, ERROR };

    // When false, debug lines are dropped.
    static inline bool enable_debug = true;

    // Whether a line of this level would reach anyone; callers skip formatting a costly message
    // when it is false.
    static bool is_observed(Level level);

    static void debug(const String& msg) { write(DEBUG, msg); }
    static void info(const String& msg) { write(INFO, msg); }
    static void warn(const String& msg) { write(WARN, msg); }
    static void error(const String& msg) { write(ERROR, msg); }
    static void debug(const char* msg) { write(DEBUG, String(msg)); }
    static void info(const char* msg) { write(INFO, String(msg)); }
    static void warn(const char* msg) { write(WARN, String(msg)); }
    static void error(const char* msg) { write(ERROR, String(msg)); }
    // Any value is written in its text form.
    static void debug(const Variant& msg) {
        if (is_observed(DEBUG)) write(DEBUG, msg.to_string());
    }
    static void info(const Variant& msg) {
        if (is_observed(INFO)) write(INFO, msg.to_string());
    }
    static void warn(const Variant& msg) {
        if (is_observed(WARN)) write(WARN, msg.to_string());
    }
    static void error(const Variant& msg) {
        if (is_observed(ERROR)) write(ERROR, msg.to_string());
    }

    // Whether console lines carry terminal colour codes (on when stdout is a terminal and
    // NO_COLOR is unset).
    static void set_terminal_colour(bool enabled);

    // The tag of a level with its colour markup, e.g. "[color=green][INFO\t<time>][/color]".
    static String tag(Level level, const String& datetime);
    // The line as written, colour markup removed: "[INFO\t<time>] msg".
    static String plain_line(Level level, const String& datetime, const String& msg);

private:
    static void write(Level level, const String& msg);
};
