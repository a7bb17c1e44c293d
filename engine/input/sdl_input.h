// Turns SDL's events (mouse, wheel, fingers, keys, text, window close) into input events and
// queues them for the router. When the application goes to the background or quits, the current
// tree emits "application_paused" at once.
#pragma once

class SdlInput {
public:
    // Drains SDL's queue into InputRouter::inject; false when the window asked to close.
    static bool poll();
};
