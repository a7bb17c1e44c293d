/*
 * Drains the SDL event queue and turns what the game uses into InputEvents. Nothing is delivered
 * here: events go to InputRouter::inject and wait for its flush. Focus loss and application pause
 * act at once, the first on the Input state and the second as a signal of the scene tree. The
 * return value tells the caller whether to keep running.
 */
#include "engine/input/sdl_input.h"

#include <SDL2/SDL.h>
#include <map>

#include "engine/input/input.h"
#include "engine/input/input_router.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"

namespace {

// SDL numbers the middle button 2 and the right one 3, the reverse of MouseButton, so the value
// can't be passed through. Other buttons give MOUSE_BUTTON_NONE, which poll() drops.
int map_button(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return MOUSE_BUTTON_LEFT;
        case SDL_BUTTON_RIGHT:
            return MOUSE_BUTTON_RIGHT;
        case SDL_BUTTON_MIDDLE:
            return MOUSE_BUTTON_MIDDLE;
        default:
            return MOUSE_BUTTON_NONE;
    }
}

// The KMOD masks for shift, ctrl, alt and gui each cover the left and right key, so either one
// sets the flag.
uint32_t map_mods(uint16_t m) {
    uint32_t out = 0;
    if (m & KMOD_SHIFT) out |= KEY_MOD_SHIFT;
    if (m & KMOD_CTRL) out |= KEY_MOD_CTRL;
    if (m & KMOD_ALT) out |= KEY_MOD_ALT;
    if (m & KMOD_GUI) out |= KEY_MOD_META;
    return out;
}

// SDL finger ids to small indexes (0 the first finger down), as the game counts fingers.
std::map<SDL_FingerID, int>& fingers() {
    static std::map<SDL_FingerID, int> f;
    return f;
}

// Gives a new finger the lowest free index. With fingers 0 and 1 down, lifting 0 frees it, and the
// next finger down becomes 0 while the other stays 1. Without create, an unknown id gives -1.
int finger_index(SDL_FingerID id, bool create) {
    auto& f = fingers();
    auto it = f.find(id);
    if (it != f.end()) return it->second;
    if (!create) return -1;
    int idx = 0;
    for (;; ++idx) {
        bool taken = false;
        for (auto& [fid, i] : f)
            if (i == idx) taken = true;
        if (!taken) break;
    }
    f[id] = idx;
    return idx;
}

// SDL reports touch positions as fractions of the window from 0 to 1; x = 0.5 becomes half of
// LOGICAL_WIDTH.
Vector2 finger_pos(float x, float y) {
    return {double(x) * Renderer::LOGICAL_WIDTH, double(y) * Renderer::LOGICAL_HEIGHT};
}

// The application goes to the background or is about to end: work that must not be lost
// (pending saves) is finished now, while the process still runs.
void announce_application_paused() {
    if (SceneTree* tree = SceneTree::get_or_null()) tree->emit_signal("application_paused");
}

}  // namespace

bool SdlInput::poll() {
    static bool hints_set = false;
    // Set once, before the first event is read. With SDL's own emulation on as well, one touch or
    // click would arrive twice.
    if (!hints_set) {
        // The router does its own emulation between mouse and touch.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        hints_set = true;
    }
    // Without the events subsystem there is nothing to read. True keeps the tree running, since
    // the caller quits on false.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return true;
    bool keep_running = true;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                // The loop goes on after a quit, so the events still waiting are read and queued
                // too.
                keep_running = false;
                announce_application_paused();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
            case SDL_APP_TERMINATING:
                announce_application_paused();
                break;
            // After focus is lost, key releases go to another window, so everything held is
            // forgotten here; otherwise a key could stay down.
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_CLOSE)
                    keep_running = false;
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    Input::get().reset();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Skips mouse events that SDL made from a touch; the finger events below already
                // carry it.
                if (ev.button.which == SDL_TOUCH_MOUSEID) break;
                int b = map_button(ev.button.button);
                if (b == MOUSE_BUTTON_NONE) break;
                // Only the second click of a series is a double click; a third has clicks == 3 and
                // counts as a plain press.
                InputRouter::inject(InputEvent::mouse_button({double(ev.button.x), double(ev.button.y)}, b,
                                                             ev.type == SDL_MOUSEBUTTONDOWN, ev.button.clicks == 2));
                break;
            }
            case SDL_MOUSEMOTION: {
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                // Rebuilt bit by bit to follow button_index - 1: right is button 2 and sets 2u,
                // middle is button 3 and sets 4u. SDL has these two the other way round.
                uint32_t mask = 0;
                if (ev.motion.state & SDL_BUTTON_LMASK) mask |= 1u;
                if (ev.motion.state & SDL_BUTTON_RMASK) mask |= 2u;
                if (ev.motion.state & SDL_BUTTON_MMASK) mask |= 4u;
                InputRouter::inject(InputEvent::mouse_motion({double(ev.motion.x), double(ev.motion.y)},
                                                             {double(ev.motion.xrel), double(ev.motion.yrel)}, mask));
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                Vector2 pos = Input::get().get_mouse_position();
                // A wheel has no held state, so each step is a press followed at once by its
                // release. Without the release an action bound to the wheel would stay down.
                auto step = [&](int button, double factor) {
                    InputRouter::inject(InputEvent::wheel(pos, button, true, factor));
                    InputRouter::inject(InputEvent::wheel(pos, button, false, factor));
                };
                float y = ev.wheel.preciseY, x = ev.wheel.preciseX;
                // With flipped (natural) scrolling SDL reports the opposite sign; negating brings
                // both modes to one direction.
                if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                    y = -y;
                    x = -x;
                }
                // The button carries the direction and the factor stays positive: y = -0.5 becomes
                // WHEEL_DOWN with factor 0.5. A diagonal scroll gives one vertical and one
                // horizontal step.
                if (y > 0)
                    step(MOUSE_BUTTON_WHEEL_UP, y);
                else if (y < 0)
                    step(MOUSE_BUTTON_WHEEL_DOWN, -y);
                if (x > 0)
                    step(MOUSE_BUTTON_WHEEL_RIGHT, x);
                else if (x < 0)
                    step(MOUSE_BUTTON_WHEEL_LEFT, -x);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP: {
                bool down = ev.type == SDL_FINGERDOWN;
                // Only a press may create an index. A release of a finger that was never seen down
                // gives -1 and is dropped.
                int idx = finger_index(ev.tfinger.fingerId, down);
                if (idx < 0) break;
                // Erased after the lookup, so the release still carries the finger's index while
                // the index becomes free for the next finger.
                if (!down) fingers().erase(ev.tfinger.fingerId);
                InputRouter::inject(InputEvent::touch(idx, finger_pos(ev.tfinger.x, ev.tfinger.y), down));
                break;
            }
            case SDL_FINGERMOTION: {
                int idx = finger_index(ev.tfinger.fingerId, false);
                if (idx < 0) break;
                // The movement is a fraction of the window like the position, so the same scaling
                // turns it into logical pixels.
                InputRouter::inject(InputEvent::drag(idx, finger_pos(ev.tfinger.x, ev.tfinger.y),
                                                     finger_pos(ev.tfinger.dx, ev.tfinger.dy)));
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat arrives as further key-down events; repeat marks them as echo, so
                // they can be told from the first press.
                InputRouter::inject(InputEvent::key(ev.key.keysym.sym, ev.type == SDL_KEYDOWN,
                                                    map_mods(ev.key.keysym.mod), ev.key.repeat != 0));
                break;
            case SDL_TEXTINPUT:
                InputRouter::inject(InputEvent::text_input(ev.text.text));
                break;
            default:
                break;
        }
    }
    return keep_running;
}
