/*
 * Runs a timing game in which a falling cursor, lifted by clicks, has to stay on a moving zone.
 * QTEBar moves both with chained tweens and raises the time bar on a timer; a full time bar loses.
 * FishingQTE adds the fish: it sets speeds by rarity, behaviour and buffs, samples the overlap
 * each frame and turns it into progress on a second timer; full progress wins. Every ending passes
 * through _on_game_over, which reports once and frees the bar, so each attempt needs a new one.
 */
#include "game/activities/fishing/qte_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/buff_handler.h"
#include "game/items/buff_modules/fishing_module.h"
#include "game/simulation/services/logger.h"

using widget_layout::part;

REGISTER_CLASS(QTEBar);
REGISTER_CLASS(FishingQTE);

namespace {

// Killing a tween also drops its pending callback, which matters because the callbacks here start
// the next movement. An empty reference is accepted.
void stop(Ref<Tween>& t) {
    if (t.is_valid()) t->kill();
    t = Ref<Tween>();
}

// A positive custom minimum height wins over the current size; build_bar sets both for track, zone
// and cursor.
double height_of(const Control* c) {
    const double min = c->get_custom_minimum_size().y;
    return min > 0 ? min : c->get_size().y;
}

}  // namespace

QTEBar::QTEBar() = default;

// Finds a part by its unique name, wherever it sits below the root. Inside the class this name
// hides widget_layout::part, which the builders at the end use. Null if the part is missing or no
// Control.
Control* QTEBar::part(const char* name) const {
    return dynamic_cast<Control*>(get_node_or_null(NodePath(String("%") + name)));
}

void QTEBar::_ready() {
    hide();
    // Created here but started by start_qte, so no time runs while the bar waits.
    ticker_ = new Timer();
    ticker_->set_name("TimeTicker");
    ticker_->set_wait_time(TIME_STEP);
    ticker_->set_one_shot(false);
    add_child(ticker_);
    ticker_->connect("timeout", Callable([this](const Array&) { time_step(); }, this));
    // button_down reacts to the press itself, not to the release, so the lift comes without delay.
    if (auto* click = dynamic_cast<BaseButton*>(part("ClickButton")))
        click->connect("button_down", Callable(this, "_on_click_button_pressed"));
}

// Derives the limits of both movements from the layout, resets the bars and sets everything going.
// It belongs after _ready, which hides the bar and creates the ticker. If track, cursor or zone is
// missing, the round does not start.
void QTEBar::start_qte() {
    Control *bar = part("Bar"), *cursor = part("Cursor"), *zone = part("HitZone");
    if (!bar || !cursor || !zone) return;
    // Has to be set before move_hit_zone below, which returns at once while no round is running.
    is_game_running = true;
    const double top = bar->get_position().y, track = height_of(bar), zone_h = height_of(zone);
    // Limits are for upper edges. With the layout of build_bar (track at 40, 400 high, cursor 40
    // high) the cursor moves between 40 and 40 + 400 - 40 = 400.
    cursor_top_position = top;
    cursor_bottom_position = top + track - height_of(cursor);
    // At its highest the zone lies mostly above the track, with FISH_RECT_SIZE px still on it; at
    // its lowest it ends flush with the track's bottom, 40 + 400 - 150 = 290.
    hit_zone_top_position_range = top - zone_h + FISH_RECT_SIZE;
    hit_zone_bottom_position_range = top + track - zone_h;
    // The cursor starts at the bottom, 2 px inside the 40 px wide track; the zone starts half
    // above the track's top, at 40 - 75 = -35, and sticks out 5 px on each side.
    cursor->set_position({bar->get_position().x + 2, cursor_bottom_position});
    zone->set_position({bar->get_position().x - 5, top - zone_h / 2});
    for (const char* name : {"EndProgress", "SuccessProgress"})
        if (auto* p = dynamic_cast<Range*>(part(name))) p->set_value(0);
    show();
    cursor_fall();
    move_hit_zone();
    if (ticker_) ticker_->start();
}

void QTEBar::cursor_fall() {
    stop(fall_);
    Control* cursor = part("Cursor");
    if (!cursor) return;
    // The duration follows from the distance left, so the speed is the same from any height: 360
    // px at 300 px/s take 1.2 s. At the bottom the cursor is set exactly on the limit and no tween
    // is made, which ends the chain of callbacks.
    const double remaining = cursor_bottom_position - cursor->get_position().y;
    if (remaining <= 0) {
        cursor->set_position({cursor->get_position().x, cursor_bottom_position});
        return;
    }
    fall_ = create_tween(this);
    fall_->tween_property(cursor, "position", Vector2(cursor->get_position().x, cursor_bottom_position),
                          remaining / cursor_down_speed)
        .set_trans(Tween::TRANS_LINEAR);
    fall_->tween_callback(Callable([this](const Array&) { cursor_fall(); }, this));
}

void QTEBar::_on_click_button_pressed() {
    if (auto* click = part("ClickButton")) {
        Ref<Tween> grow = create_tween(this);
        grow->tween_property(click, "scale", Vector2(10.2, 10.2), 0.4)
            .set_trans(Tween::TRANS_CUBIC)
            .set_ease(Tween::EASE_IN);
    }
    // The fall has to stop first, or two tweens would move the cursor at once.
    stop(fall_);
    Control* cursor = part("Cursor");
    if (!cursor) return;
    // Measured from the cursor's present place, so quick clicks add up; the top of the track is
    // the limit.
    const double target = std::max(cursor_top_position, cursor->get_position().y - cursor_up_distance);
    stop(lift_);
    lift_ = create_tween(this);
    lift_->tween_property(cursor, "position", Vector2(cursor->get_position().x, target), cursor_up_duration)
        .set_trans(Tween::TRANS_CUBIC)
        .set_ease(Tween::EASE_OUT);
    // Once lifted, the cursor falls again by itself.
    lift_->tween_callback(Callable([this](const Array&) { cursor_fall(); }, this));
}

// One step of the clock. The time bar is tested first, so a round in which both bars are full
// counts as lost.
void QTEBar::time_step() {
    auto* end = dynamic_cast<Range*>(part("EndProgress"));
    auto* success = dynamic_cast<Range*>(part("SuccessProgress"));
    if (!end || !is_game_running) return;
    end->set_value(end->get_value() + end_progress_increase_value);
    if (end->get_value() >= 100) {
        _on_game_over(false);
    } else if (success && success->get_value() >= 100) {
        _on_game_over(true);
    }
}

double QTEBar::pick_hit_zone_target(double current) const {
    // On a track too short for the zone the range shrinks to the single point lo instead of
    // turning over.
    const double lo = hit_zone_top_position_range, hi = std::max(lo, hit_zone_bottom_position_range);
    // Ten random tries for a place at least hit_zone_min_move_distance away; the limit on tries
    // keeps a range too small for that distance from looping forever.
    for (int i = 0; i < 10; ++i) {
        const double t = Random::randf_range(lo, hi);
        if (std::abs(t - current) >= hit_zone_min_move_distance) return std::clamp(t, lo, hi);
    }
    // The fallback draws from the half the zone is not in, without a promise of distance. In a
    // range of 0 to 290 with the zone at 250, the target lies between 0 and 145.
    const double mid = lo + (hi - lo) / 2;
    const double t = std::clamp(current, lo, hi) < mid ? Random::randf_range(mid, hi) : Random::randf_range(lo, mid);
    return std::clamp(t, lo, hi);
}

// One leg of the zone's endless round: move, then pause in _reverse_direction, whose callback
// comes back here. It ends when _on_game_over clears the running flag and stops the tween.
void QTEBar::move_hit_zone() {
    stop(zone_);
    Control* zone = part("HitZone");
    if (!zone || !is_game_running) return;
    const double target = pick_hit_zone_target(zone->get_position().y - FISH_RECT_SIZE / 2);
    zone_ = create_tween(this);
    zone_->tween_property(zone, "position", Vector2(zone->get_position().x, target), hit_zone_move_duration)
        .set_trans(Tween::TRANS_SPRING)
        .set_ease(Tween::EASE_OUT);
    zone_->tween_callback(Callable([this](const Array&) { _reverse_direction(); }, this));
}

void QTEBar::_reverse_direction() {
    stop(zone_);
    zone_ = create_tween(this);
    zone_->tween_interval(0.8);
    zone_->tween_callback(Callable([this](const Array&) { move_hit_zone(); }, this));
}

void QTEBar::_on_game_over(bool result) {
    // Both timers can find the round finished; the flag lets the first one report and turns the
    // other away.
    if (!is_game_running) return;
    is_game_running = false;
    // All three tweens are stopped because their callbacks would start new movements.
    stop(lift_);
    stop(fall_);
    stop(zone_);
    if (ticker_) ticker_->stop();
    hide();
    emit("game_overed", result);
    // Freed after the signal and deferred, so listeners can still read the bar.
    queue_free();
}

void QTEBar::bind_members(ClassBinder& b) {
    b.property("cursor_down_speed", &QTEBar::cursor_down_speed);
    b.property("cursor_up_distance", &QTEBar::cursor_up_distance);
    b.property("cursor_up_duration", &QTEBar::cursor_up_duration);
    b.property("end_progress_increase_value", &QTEBar::end_progress_increase_value);
    b.property("success_progress_increase_value", &QTEBar::success_progress_increase_value);
    b.property("success_progress_decrease_value", &QTEBar::success_progress_decrease_value);
    b.property("hit_zone_move_duration", &QTEBar::hit_zone_move_duration);
    b.property("hit_zone_min_move_distance", &QTEBar::hit_zone_min_move_distance);
    b.property("is_game_running", &QTEBar::is_game_running, PROPERTY_NONE);
    b.method("start_qte", &QTEBar::start_qte);
    // _ready connects the button by this name, so the binding is needed for clicks to arrive.
    b.method("_on_click_button_pressed", &QTEBar::_on_click_button_pressed);
    b.signal("game_overed");
}

// Higher rarities pair a faster cursor with a quicker zone, from 300 and 2.0 by default to 450 and
// 0.77 for LEGENDARY. Any rarity without a case of its own takes the default row.
FishingQTE::Difficulty FishingQTE::difficulty_params(int64_t rarity) {
    switch (rarity) {
        case FishData::RARE: return {350.0, 1.7, 2.2, 2.2};
        case FishData::EPIC: return {400.0, 1.0, 2.2, 2.5};
        case FishData::LEGENDARY: return {450.0, 0.77, 2.0, 2.5};
        default: return {300.0, 2.0, 2.2, 2.0};
    }
}

void FishingQTE::init_fishing_qte(const Ref<FishData>& fish) {
    current_fish = fish;
    // Without a fish nothing is started and the bar stays as it is.
    if (fish.is_null()) {
        Logger::error("FishingQTE: 鱼类数据为空！");
        return;
    }
    const Difficulty row = difficulty_params(fish->rarity);
    cursor_down_speed = row.cursor_down_speed;
    hit_zone_move_duration = row.hit_zone_move_duration;
    // Buffs may change the two rates by writing to this context, and both are read back
    // afterwards. Without a buff handler they come back unchanged. The rate of loss is not offered
    // to the buffs.
    Dictionary ctx{{"fishing_timeline", int64_t(FishingModule::BeforeStartQte)},
                   {"success_progress_increase_value", row.success_increase},
                   {"end_progress_increase_value", end_progress_increase_value}};
    if (BuffHandler* buffs = BuffHandler::get()) buffs->fire_event(BuffSlot::on_fishing_qte_setup, ctx);
    success_progress_increase_value = ctx.get("success_progress_increase_value").to_float();
    end_progress_increase_value = ctx.get("end_progress_increase_value").to_float();
    success_progress_decrease_value = row.success_decrease;
    // The behaviour is applied on top of the rarity: a move of 2.0 s becomes 1.8 s for JUMPING,
    // with longer jumps, and 1.0 s for PAUSING, which rests longer between moves instead.
    if (fish->qte_behavior_pattern == FishData::JUMPING) {
        hit_zone_move_duration *= 0.9;
        hit_zone_min_move_distance *= 1.2;
    } else if (fish->qte_behavior_pattern == FishData::PAUSING) {
        hit_zone_move_duration *= 0.5;
    }
    Logger::debug("[FishingQTE] 难度参数 - 速度: %s, 移动时间: %s", cursor_down_speed, hit_zone_move_duration);
    // Comes after the parameters, because the first tweens take their speed and duration from them
    // when they are made.
    start_qte();
    Logger::debug("[FishingQTE] 初始化钓鱼QTE - 鱼类: %s, 稀有度: %s, 行为: %s", fish->display_name,
                  fish->get_rarity_name(), fish->get_behavior_name());
}

// Compares the two vertical spans, and touching edges count: a cursor from 200 to 240 meets a zone
// from 240 to 390. The positions compare directly because both nodes share the parent "Field".
bool FishingQTE::cursor_overlaps_zone() const {
    Control *cursor = part("Cursor"), *zone = part("HitZone");
    if (!cursor || !zone) return false;
    const double c0 = cursor->get_position().y, c1 = c0 + height_of(cursor);
    const double z0 = zone->get_position().y, z1 = z0 + height_of(zone);
    return c0 <= z1 && z0 <= c1;
}

void FishingQTE::_process(double) {
    // Sampled each frame; the progress timer uses the latest sample, not the time spent on the
    // zone since its last tick.
    if (is_game_running) is_interacting = cursor_overlaps_zone();
}

void FishingQTE::_on_tick_timer_timeout() {
    auto* success = dynamic_cast<Range*>(part("SuccessProgress"));
    // The timer starts by itself with the scene, so ticks before the round begins are dropped
    // here.
    if (!success || !is_game_running) return;
    // Progress is lost as well as gained. For a RARE fish without buffs both steps are 2.2, so an
    // unbroken overlap fills the bar in 46 ticks (45 * 2.2 = 99).
    success->set_value(success->get_value() +
                       (is_interacting ? success_progress_increase_value : -success_progress_decrease_value));
    if (success->get_value() == 100) _on_game_over(true);
}

void FishingQTE::_reverse_direction() {
    // A PAUSING fish rests for a random 1 to 2 s between moves, every other one for 0.5 s.
    const bool pausing = current_fish.is_valid() && current_fish->qte_behavior_pattern == FishData::PAUSING;
    stop(zone_);
    zone_ = create_tween(this);
    zone_->tween_interval(pausing ? Random::randf_range(1.0, 2.0) : 0.5);
    zone_->tween_callback(Callable([this](const Array&) { move_hit_zone(); }, this));
}

void FishingQTE::bind_members(ClassBinder& b) {
    b.property("current_fish", &FishingQTE::current_fish, PROPERTY_NONE);
    b.method("init_fishing_qte", &FishingQTE::init_fishing_qte);
    b.method("_on_tick_timer_timeout", &FishingQTE::_on_tick_timer_timeout);
}

namespace {

// Track 400 px high, a hit zone of 150, a cursor of 40; the bars beside the track. The frame
// starts 56 px below the bar's top, so that the settings gear in the corner above stays clear.
template <typename Bar>
Node* build_bar(const char* name) {
    // The parts QTEBar::part looks up are made with a trailing true; Frame and Field, which it
    // does not look up, are made without.
    auto* root = new Bar();
    root->set_name(name);
    root->set_custom_minimum_size({170, 560});
    root->set_size({170, 560});
    auto* frame = part(root, new PanelContainer(), "Frame", root);
    frame->set_theme_type_variation(GameTheme::DIALOG);
    frame->set_position({0, 56});
    frame->set_size({170, 504});
    auto* field = part(root, new Control(), "Field", root);
    field->set_position({24, 40});
    field->set_size({60, 460});
    const Color accent = GameTheme::palette("accent"), dim = GameTheme::palette("text_dim");
    auto* track = part(field, new ColorRect(), "Bar", root, true);
    track->color = Color(dim.r, dim.g, dim.b, 0.35);
    // Track, zone and cursor are placed in the frame of "Field", so their y values count from 40
    // px below the root's top.
    track->set_position({10, 40});
    track->set_custom_minimum_size({40, 400});
    track->set_size({40, 400});
    auto* zone = part(field, new ColorRect(), "HitZone", root, true);
    zone->color = Color(accent.r, accent.g, accent.b, 0.45);
    zone->set_custom_minimum_size({50, 150});
    zone->set_size({50, 150});
    auto* cursor = part(field, new ColorRect(), "Cursor", root, true);
    cursor->color = GameTheme::palette("text");
    cursor->set_custom_minimum_size({36, 40});
    cursor->set_size({36, 40});
    auto* success = part(root, new ProgressBar(), "SuccessProgress", root, true);
    // Level with the track: Field's 40 plus the track's 40 gives 80, and both are 400 high.
    success->set_position({100, 80});
    success->set_size({20, 400});
    success->fill_mode = ProgressBar::FILL_BOTTOM_TO_TOP;
    success->show_percentage = false;
    auto* end = part(root, new ProgressBar(), "EndProgress", root, true);
    end->set_position({130, 80});
    end->set_size({14, 400});
    end->fill_mode = ProgressBar::FILL_BOTTOM_TO_TOP;
    end->show_percentage = false;
    auto* click = part(root, new Button("QTE_PULL"), "ClickButton", root, true);
    click->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    click->set_position({24, 500});
    click->set_size({122, 44});
    return root;
}

Node* build_fishing_qte() {
    // The cast holds because build_bar creates exactly the type it is given.
    auto* root = static_cast<FishingQTE*>(build_bar<FishingQTE>("FishingQTE"));
    auto* tick = new Timer();
    tick->set_name("TickTimer");
    tick->set_wait_time(FishingQTE::SUCCESS_TICK);
    tick->set_autostart(true);
    root->add_child(tick);
    tick->set_owner(root);
    // Connected by name, so it relies on the binding in FishingQTE::bind_members.
    tick->connect("timeout", Callable(root, "_on_tick_timer_timeout"));
    return root;
}

}  // namespace

REGISTER_SCENE(QTEBar::SCENE, false, [] { return build_bar<QTEBar>("QTEBar"); });
REGISTER_SCENE(FishingQTE::SCENE, false, [] { return build_fishing_qte(); });
