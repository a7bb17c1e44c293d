// The engine's output channels: plain lines, warnings and errors. Tests and tools can watch
// every line through a sink.
#pragma once

#include <atomic>
#include <functional>

#include "engine/core/variant.h"

enum class PrintChannel { LINE, WARNING, ERROR };

using PrintSink = std::function<void(PrintChannel, const String&)>;

void print_line(const String& text);
void print_warning(const String& text);
void print_error(const String& text);
bool print_is_observed();
// A formatted plain line; the arguments are formatted only when someone listens.
template <typename... Args>
void print_fmt(std::string_view fmt, Args&&... args) {
    if (print_is_observed()) print_line(format(fmt, std::forward<Args>(args)...));
}

// Adds a sink that sees every line; returns its handle for remove_print_sink.
int add_print_sink(PrintSink sink);
void remove_print_sink(int handle);
// Whether lines also go to the terminal (on by default).
void set_print_to_console(bool enabled);
// Whether a line printed now would reach anyone (the terminal or a sink). Callers skip building
// costly lines when it is false.
bool print_is_observed();
