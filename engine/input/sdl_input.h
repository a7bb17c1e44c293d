// Turns SDL's events (mouse, wheel, fingers, keys, text, window close) into input events and
// queues them for the router.
#pragma once

class SdlInput {
public:
    // Drains SDL's queue into InputRouter::inject; false when the window asked to close.
    static bool poll();
};
