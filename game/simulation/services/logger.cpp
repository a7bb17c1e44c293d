/*
 * Turns a levelled message into one console line and, for warnings and errors, a further report on
 * the engine's channels. Game messages arrive already rendered through Logger::line; once install
 * has run, the engine's own log lines reach the same write. Whether a line carries colour codes
 * depends on one process-wide switch.
 */
#include "game/simulation/services/logger.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#include "engine/core/clock.h"
#include "engine/core/print.h"

namespace {
const char* level_name(Logger::Level level) { return Log::level_name(level); }

const char* level_colour(Logger::Level level) {
    switch (level) {
        case Logger::DEBUG:
            return "cyan";
        case Logger::INFO:
            return "green";
        case Logger::WARN:
            return "yellow";
        case Logger::ERROR:
            return "red";
    }
    return "green";
}

const char* ansi_colour(Logger::Level level) {
    switch (level) {
        case Logger::DEBUG:
            return "\033[36m";
        case Logger::INFO:
            return "\033[32m";
        case Logger::WARN:
            return "\033[33m";
        case Logger::ERROR:
            return "\033[31m";
    }
    return "";
}

// Worked out once, on first use: stdout must be a terminal and NO_COLOR absent; a NO_COLOR set to
// an empty text still counts as present. Atomic, so it can be switched while another thread logs.
std::atomic<bool>& terminal_colour() {
    static std::atomic<bool> on{isatty(STDOUT_FILENO) == 1 && !std::getenv("NO_COLOR")};
    return on;
}
}  // namespace

void Logger::set_terminal_colour(bool enabled) { terminal_colour() = enabled; }

String Logger::tag(Level level, const String& datetime) {
    return format("[color=%s][%s\t%s][/color]", level_colour(level), level_name(level), datetime);
}

String Logger::plain_line(Level level, const String& datetime, const String& msg) {
    return format("[%s\t%s] %s", level_name(level), datetime, msg);
}

void Logger::install() {
    Log::set_writer([](LogLevel level, const String& msg) {
        if (level != DEBUG || enable_debug) write(level, msg);
    });
}

void Logger::write(Level level, const String& msg) {
    // Lines from the engine do not pass the check in Logger::line, so the level is tested here
    // too.
    if (!is_observed(level)) return;
    const String datetime = Clock::local_datetime_string();
    if (level == WARN) print_warning(msg);
    if (level == ERROR) print_error(msg);
    // The colour markup becomes a terminal colour on a terminal and is dropped elsewhere.
    if (terminal_colour())
        print_fmt("%s[%s\t%s]\033[0m %s", ansi_colour(level), level_name(level), datetime, msg);
    else
        print_line(plain_line(level, datetime, msg));
}
