// The record of an automatic fishing session: when it began (wall-clock milliseconds since
// program start), how long it runs, and the catches kept. Owned by the fishing manager; nothing
// of it survives leaving the water or a reload.
#pragma once

#include "engine/core/variant.h"

class FishingSessionManager {
public:
    bool is_active = false;
    double session_duration = 0.0;  // seconds
    int64_t session_start_time = 0;
    Array session_results;

    // Active for the time to the next queued event minus 1 s, from now; results cleared.
    void start_session();
    void end_session() { is_active = false; }
    // Appended while active; refused with a warning otherwise.
    bool add_result(const Dictionary& record);
    const Array& get_results() const { return session_results; }
    // True once the session's length of wall-clock time has passed; false while inactive.
    bool check_timeout() const;
    // No automatic session is ever restored: {"status": "none"}.
    Dictionary restore_session() const { return Dictionary{{"status", "none"}}; }
};
