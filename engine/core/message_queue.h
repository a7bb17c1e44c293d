// MessageQueue: calls deferred to the end of the frame.
#pragma once

#include "engine/core/variant.h"

// Deferred calls, run in order at the end of the frame by the scene tree. push() may be called
// from any thread; the calls run on the thread that flushes (the main thread).
class MessageQueue {
public:
    static void push(const Callable& callable, const Array& args = Array());
    // Runs every queued call, including calls queued while flushing.
    static void flush();
    static size_t pending();
};
