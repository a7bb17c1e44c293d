// Levelled log lines over the print channels. A line is formatted only when its level is enabled
// and someone listens, so callers pass a template and its arguments and never guard a costly
// message themselves: Log::info("granting %s to %s", reward, context).
#pragma once

#include <atomic>
#include <string_view>
#include <type_traits>

#include "engine/core/variant.h"

enum class LogLevel { DEBUG, INFO, WARN, ERROR };

class Log {
public:
    // Writes a finished line; the default writes "[LEVEL] msg" as a plain line and also puts
    // warnings and errors on their channels. The game installs its own tags.
    using Writer = void (*)(LogLevel, const String&);
    static void set_writer(Writer writer);

    // Lines below this level are dropped (DEBUG by default).
    static void set_min_level(LogLevel level) { min_level_.store(int(level), std::memory_order_relaxed); }
    static LogLevel min_level() { return LogLevel(min_level_.load(std::memory_order_relaxed)); }
    // Whether a line of this level would reach anyone.
    static bool is_enabled(LogLevel level);

    static void write(LogLevel level, const String& msg);
    static const char* level_name(LogLevel level);

    // The message is a format template when arguments follow, else written as it stands; any
    // other value is written in its text form.
    template <typename M, typename... Args>
    static String render(const M& msg, Args&&... args) {
        if constexpr (sizeof...(Args) > 0)
            return format(std::string_view(msg), std::forward<Args>(args)...);
        else if constexpr (std::is_convertible_v<const M&, std::string_view>)
            return String(std::string_view(msg));
        else
            return Variant(msg).to_string();
    }
    template <typename M, typename... Args>
    static void line(LogLevel level, const M& msg, Args&&... args) {
        if (is_enabled(level)) write(level, render(msg, std::forward<Args>(args)...));
    }
    template <typename M, typename... Args>
    static void debug(const M& msg, Args&&... args) {
        line(LogLevel::DEBUG, msg, std::forward<Args>(args)...);
    }
    template <typename M, typename... Args>
    static void info(const M& msg, Args&&... args) {
        line(LogLevel::INFO, msg, std::forward<Args>(args)...);
    }
    template <typename M, typename... Args>
    static void warn(const M& msg, Args&&... args) {
        line(LogLevel::WARN, msg, std::forward<Args>(args)...);
    }
    template <typename M, typename... Args>
    static void error(const M& msg, Args&&... args) {
        line(LogLevel::ERROR, msg, std::forward<Args>(args)...);
    }

private:
    static inline std::atomic<int> min_level_{int(LogLevel::DEBUG)};
};
