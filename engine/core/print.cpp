/*
 * Sends each line to the terminal and to the registered sinks, with one mutex over the settings,
 * the sink map and the terminal write.
 */
#include "engine/core/print.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace {
std::mutex& print_mutex() {
    static std::mutex m;
    return m;
}
std::map<int, PrintSink>& sinks() {
    static std::map<int, PrintSink> s;
    return s;
}
int next_handle = 1;
bool to_console = true;
// A lock-free mirror of "console on or a sink present". Code that changes either must call
// update_observed under the mutex, or lines get dropped or built for nobody.
std::atomic<bool> observed{true};

// Called with the mutex held.
void update_observed() { observed.store(to_console || !sinks().empty(), std::memory_order_relaxed); }

void emit(PrintChannel channel, const String& text) {
    if (!print_is_observed()) return;
    std::map<int, PrintSink> copy;
    {
        std::lock_guard lock(print_mutex());
        if (to_console) {
            FILE* out = channel == PrintChannel::LINE ? stdout : stderr;
            const char* prefix = channel == PrintChannel::WARNING ? "WARNING: "
                                 : channel == PrintChannel::ERROR ? "ERROR: "
                                                                  : "";
            std::fprintf(out, "%s%s\n", prefix, text.c_str());
            std::fflush(out);
        }
        // Sinks run from a copy after the lock is released, so a sink may itself add or remove
        // sinks without deadlock. One removed meanwhile can still receive this line.
        copy = sinks();
    }
    for (auto& [handle, sink] : copy) sink(channel, text);
}
}  // namespace

void print_line(const String& text) { emit(PrintChannel::LINE, text); }
void print_warning(const String& text) { emit(PrintChannel::WARNING, text); }
void print_error(const String& text) { emit(PrintChannel::ERROR, text); }

int add_print_sink(PrintSink sink) {
    std::lock_guard lock(print_mutex());
    // Handles count up and aren't reused, so an old handle can't remove a newer sink.
    int h = next_handle++;
    sinks()[h] = std::move(sink);
    update_observed();
    return h;
}

void remove_print_sink(int handle) {
    std::lock_guard lock(print_mutex());
    sinks().erase(handle);
    update_observed();
}

void set_print_to_console(bool enabled) {
    std::lock_guard lock(print_mutex());
    to_console = enabled;
    update_observed();
}

bool print_is_observed() { return observed.load(std::memory_order_relaxed); }
