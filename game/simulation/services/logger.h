// The game's levelled console log on top of the engine's: one line per message with a coloured
// level tag and the local date and time. Warnings and errors also reach the engine's warning and
// error channels. Messages are templates formatted only when the line is written:
// Logger::info("granting reward: %s %s", value, key).
#pragma once

#include "engine/core/log.h"

class Logger {
public:
    using Level = LogLevel;
    static constexpr Level DEBUG = LogLevel::DEBUG;
    static constexpr Level INFO = LogLevel::INFO;
    static constexpr Level WARN = LogLevel::WARN;
    static constexpr Level ERROR = LogLevel::ERROR;

    // When false, debug lines are dropped.
    static inline bool enable_debug = true;

    // Makes the engine's log lines carry the game's tags too (called once at start-up).
    static void install();

    static bool is_observed(Level level) { return (level != DEBUG || enable_debug) && Log::is_enabled(level); }

    template <typename M, typename... Args>
    static void line(Level level, const M& msg, Args&&... args) {
        if (is_observed(level)) write(level, Log::render(msg, std::forward<Args>(args)...));
    }
    template <typename M, typename... Args>
    static void debug(const M& msg, Args&&... args) {
        line(DEBUG, msg, std::forward<Args>(args)...);
    }
    template <typename M, typename... Args>
    static void info(const M& msg, Args&&... args) {
        line(INFO, msg, std::forward<Args>(args)...);
    }
    template <typename M, typename... Args>
    static void warn(const M& msg, Args&&... args) {
        line(WARN, msg, std::forward<Args>(args)...);
    }
    template <typename M, typename... Args>
    static void error(const M& msg, Args&&... args) {
        line(ERROR, msg, std::forward<Args>(args)...);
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
