/*
 * Runs one round of a timing game: a cursor bounces inside an area until the player presses the
 * button or the time runs out. start_game resets the state, places zone and cursor and turns on
 * frame processing, which counts the time down and moves the cursor. A press or the timeout leads
 * to end_game, which turns processing off and reports through signals. The pieces are found by
 * node name under "QTEBackground", so the scene built at the end has to use the same names as the
 * lookups.
 */
#include "game/activities/food_crafting/cooking_qte.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/services/toast_manager.h"

using widget_layout::part;

REGISTER_CLASS(CookingQTE);

namespace {

// A uniform draw in [low, high]; an upper bound below the lower one is raised to it.
double draw_between(double low, double high) { return Random::randf_range(low, std::max(low, high)); }

}  // namespace

CookingQTE::CookingQTE() { set_mouse_filter(MOUSE_FILTER_IGNORE); }

// Null when the node is missing or is no Control. The callers check for that: placing and moving
// are skipped, while the countdown still runs.
Control* CookingQTE::part(const char* name) const {
    return dynamic_cast<Control*>(get_node_or_null(NodePath(String("QTEBackground/") + name)));
}

void CookingQTE::_ready() {
    // No frames are processed until start_game turns them on.
    set_process(false);
    if (auto* button = dynamic_cast<BaseButton*>(part("Button")))
        button->connect("pressed", Callable(this, "_on_button_pressed"));
}

// Clearing game_ended is what lets end_game act again. Called during a round, it starts over with
// full time and new positions, without a success or failure signal for the round dropped.
void CookingQTE::start_game() {
    game_ended = false;
    is_game_running = true;
    remaining_time = game_duration;
    place_hit_zone();
    place_cursor();
    set_process(true);
    emit("game_started");
}

void CookingQTE::place_hit_zone() {
    Control* zone = part("HitZone");
    Control* area = part("Area");
    if (!zone || !area) return;
    const Rect2 a = area->get_rect();
    const Vector2 z = zone->get_size();
    // The lower bounds keep the zone's left edge where its full width fits. With the sizes of the
    // built scene, y is drawn from top - 30 to top + 120 - 180 = top - 60; draw_between raises the
    // upper bound, so y is fixed at top - 30 and just x varies.
    zone->set_position({draw_between(a.position.x, a.position.x + a.size.x - z.x),
                        draw_between(a.position.y - 30, a.position.y + a.size.y - z.y)});
}

void CookingQTE::place_cursor() {
    Control* cursor = part("Cursor");
    Control* area = part("Area");
    if (!cursor || !area) return;
    const Rect2 a = area->get_rect();
    const Vector2 c = cursor->get_size();
    if (horizontal_only) {
        cursor->set_position({a.position.x, a.position.y + (a.size.y - c.y) / 2});
        // Starts at the left edge moving right, in the vertical middle of the area.
        cursor_direction = {1, 0};
        return;
    }
    cursor->set_position({draw_between(a.position.x, a.position.x + a.size.x - c.x),
                          draw_between(a.position.y, a.position.y + a.size.y - c.y)});
    const double angle = Random::randf_range(0.0, 2 * M_PI);
    // A unit vector, so cursor_speed means the same pixels per second at whatever angle is drawn.
    cursor_direction = {std::cos(angle), std::sin(angle)};
}

void CookingQTE::_process(double delta) {
    if (!is_game_running) return;
    remaining_time -= delta;
    // Sent before the timeout check, so the last value of a round that times out can be zero or
    // slightly negative.
    emit("time_updated", remaining_time);
    if (remaining_time <= 0.0) {
        end_game(false);
        return;
    }
    move_cursor(delta);
}

// Moves by speed times delta, then clamps to the area and turns the direction inward. In the built
// scene the cursor's x runs from 40 to 560 - 14 = 546; a step to 550 is set back to 546 and the 4
// px overshoot is dropped.
void CookingQTE::move_cursor(double delta) {
    Control* cursor = part("Cursor");
    Control* area = part("Area");
    if (!cursor || !area) return;
    const Rect2 a = area->get_rect();
    const Vector2 size = cursor->get_size();
    Vector2 p = cursor->get_position() + cursor_direction * (cursor_speed * delta);
    if (p.x <= a.position.x) {
        p.x = a.position.x;
        // abs sets the sign instead of flipping it, so a cursor still touching the edge on the
        // next frame is not sent back outward.
        cursor_direction.x = std::abs(cursor_direction.x);
    } else if (p.x + size.x >= a.position.x + a.size.x) {
        p.x = a.position.x + a.size.x - size.x;
        cursor_direction.x = -std::abs(cursor_direction.x);
    }
    if (!horizontal_only) {
        if (p.y <= a.position.y) {
            p.y = a.position.y;
            cursor_direction.y = std::abs(cursor_direction.y);
        } else if (p.y + size.y >= a.position.y + a.size.y) {
            p.y = a.position.y + a.size.y - size.y;
            cursor_direction.y = -std::abs(cursor_direction.y);
        }
    } else {
        // Holds the row even if the direction has a vertical part, as when horizontal_only is
        // switched on during a round.
        p.y = cursor->get_position().y;
    }
    cursor->set_position(p);
}

// One press decides the round, hit or miss. A missing cursor or zone counts as a miss.
void CookingQTE::_on_button_pressed() {
    if (!is_game_running || game_ended) return;
    Control* cursor = part("Cursor");
    Control* zone = part("HitZone");
    if (!cursor || !zone) {
        end_game(false);
        return;
    }
    const Rect2 c = cursor->get_rect();
    const Rect2 z = zone->get_rect();
    // The whole cursor must lie within the zone, touching edges included. With a zone from x 200
    // to 290 and a 14 px cursor, left edges from 200 to 276 succeed; 280 fails, since the right
    // edge is at 294.
    const bool inside = z.position.x <= c.position.x && z.position.y <= c.position.y && c.end().x <= z.end().x &&
                        c.end().y <= z.end().y;
    end_game(inside);
}

void CookingQTE::end_game(bool success) {
    if (game_ended) return;
    // All state is settled before the signals go out, so a handler may call start_game at once,
    // and a second end_game for the same round does nothing.
    game_ended = true;
    is_game_running = false;
    set_process(false);
    if (success) {
        emit("game_success");
        return;
    }
    if (ToastManager* toasts = ToastManager::get()) toasts->show_error("FOOD_CRAFT_QTE_RESULT_FAIL");
    emit("game_failed");
}

// Halts without a result signal and keeps remaining_time; later presses are ignored because
// is_game_running is false.
void CookingQTE::stop_game() {
    is_game_running = false;
    set_process(false);
}

void CookingQTE::reset_game() {
    stop_game();
    game_ended = false;
    remaining_time = 0.0;
}

// A fraction from 0 to 1, not 0 to 100: 7.5 s left of 10 gives 0.75. The clamp hides a negative
// rest after a timeout, and a duration of zero or less gives 0 instead of a division by zero.
double CookingQTE::get_remaining_time_percent() const {
    if (game_duration <= 0.0) return 0.0;
    return std::clamp(remaining_time / game_duration, 0.0, 1.0);
}

void CookingQTE::bind_members(ClassBinder& b) {
    b.property("cursor_speed", &CookingQTE::cursor_speed);
    b.property("horizontal_only", &CookingQTE::horizontal_only);
    b.property("game_duration", &CookingQTE::game_duration);
    b.method("start_game", &CookingQTE::start_game);
    b.method("stop_game", &CookingQTE::stop_game);
    b.method("reset_game", &CookingQTE::reset_game);
    b.method("get_remaining_time", &CookingQTE::get_remaining_time);
    b.method("get_remaining_time_percent", &CookingQTE::get_remaining_time_percent);
    b.method("is_running", &CookingQTE::is_running);
    b.method("set_cursor_speed", &CookingQTE::set_cursor_speed);
    b.method("set_game_duration", &CookingQTE::set_game_duration);
    // Bound under the same name that _ready gives to its Callable.
    b.method("_on_button_pressed", &CookingQTE::_on_button_pressed);
    b.signal("game_success");
    b.signal("game_failed");
    b.signal("game_started");
    b.signal("time_updated");
}

namespace {

// The play area is 520 x 120; the hit zone (90 x 180) is taller than the area, and the cursor
// (14 x 60) is 60 px shorter, so wherever the zone is drawn it spans the cursor's row and only
// the timing of the press decides.
constexpr double AREA_W = 520, AREA_H = 120, ZONE_W = 90, ZONE_H = 180, CURSOR_W = 14, CURSOR_H = 60;

Node* build_cooking_qte() {
    auto* root = new CookingQTE();
    root->set_name("CookingQTE");
    root->set_size({AREA_W + 80, AREA_H + 200});
    auto* background = part(root, new Panel(), "QTEBackground", root);
    background->set_theme_type_variation(GameTheme::DIALOG);
    background->set_position({0, 0});
    background->set_size(root->get_size());
    background->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* title = part(background, new Label("FOOD_CRAFT_QTE_TITLE"), "Title", root);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    title->set_position({0, 30});
    title->set_size({root->get_size().x, 40});
    auto* area = new ColorRect();
    area->color = GameTheme::palette("background");
    auto* zone = new ColorRect();
    zone->color = GameTheme::palette("success");
    auto* cursor = new ColorRect();
    cursor->color = GameTheme::palette("error");
    auto* button = new Button("FOOD_CRAFT_QTE_PRESS");
    button->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    struct Piece {
        Control* control;
        const char* name;
        Rect2 rect;
    };
    // A left margin of 40 centres the 520 px area in the 600 px root. The zone reaches down to 80
    // + 180 = 260, leaving 10 px above the button at 270.
    const double left = 40, top = 110;
    for (const Piece& p : {Piece{area, "Area", {left, top, AREA_W, AREA_H}},
                           Piece{zone, "HitZone", {left, top - 30, ZONE_W, ZONE_H}},
                           Piece{cursor, "Cursor", {left, top + (AREA_H - CURSOR_H) / 2, CURSOR_W, CURSOR_H}},
                           Piece{button, "Button", {left + AREA_W / 2 - 80, top + AREA_H + 40, 160, 48}}}) {
        part(background, p.control, p.name, root);
        p.control->set_position(p.rect.position);
        p.control->set_size(p.rect.size);
    }
    // The three coloured pieces are display only and take no mouse input; the button keeps its own
    // filter.
    area->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    zone->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    cursor->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return root;
}

}  // namespace

REGISTER_SCENE(CookingQTE::SCENE, false, [] { return build_cooking_qte(); });
