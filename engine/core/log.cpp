/*
 * Passes log lines that clear the level and listener check to one shared writer function, held in
 * an atomic so that it can be swapped while other threads log. Giving set_writer null puts the
 * default back, so write has a function to call.
 */
#include "engine/core/log.h"

#include "engine/core/print.h"

namespace {
void default_writer(LogLevel level, const String& msg) {
    if (level == LogLevel::WARN) print_warning(msg);
    if (level == LogLevel::ERROR) print_error(msg);
    print_fmt("[%s] %s", Log::level_name(level), msg);
}

std::atomic<Log::Writer>& writer() {
    // Being function-local, it is set up on first use, even during static initialisation.
    static std::atomic<Log::Writer> w{&default_writer};
    return w;
}
}  // namespace

void Log::set_writer(Writer w) { writer().store(w ? w : &default_writer); }

bool Log::is_enabled(LogLevel level) {
    return int(level) >= min_level_.load(std::memory_order_relaxed) && print_is_observed();
}

void Log::write(LogLevel level, const String& msg) {
    if (!is_enabled(level)) return;
    writer().load()(level, msg);
}

const char* Log::level_name(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG:
            return "DEBUG";
        case LogLevel::INFO:
            return "INFO";
        case LogLevel::WARN:
            return "WARN";
        case LogLevel::ERROR:
            return "ERROR";
    }
    return "INFO";
}
