/*
 * Builds a main button and one sub-button per action, then moves the sub-buttons between the
 * centre and a circle around it. register_ui has to run first, since it fills the button and
 * action lists that the rest works on by a shared index. Presses of the main button reach toggle,
 * and a sub-button's press runs its action and then toggle, which starts either the staggered
 * opening coroutine or the single closing tween. Buttons and targets are held by weak references,
 * so each is checked for being alive before use.
 */
#include "game/interface/ring_menu.h"

#include <cmath>

#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

namespace {

Control* control_of(const WeakRef<BaseButton>& b) { return b.get(); }

Vector2 centre_of(const Control* c) { return c->get_position() + c->get_size() / 2; }

Node* parent_part(const RingMenu* menu, const char* name) { return menu->find_child(name, false); }

// Walks a copy of the child list, because freeing a child takes it out of the parent's own list.
void free_children(Node* parent) {
    if (!parent) return;
    for (Node* c : std::vector<Node*>(parent->get_children())) c->free();
}

}  // namespace

Vector2 RingMenu::ring_centre() const {
    Control* main = control_of(main_button);
    return main ? centre_of(main) : Vector2();
}

// Splits the circle evenly by sub_button_count, with at least 1 as divisor so that a count of zero
// can't divide by zero. With 6 buttons, radius 120, start angle 0 and the centre at (0, 0), index
// 1 lies at 60 degrees, about (60, 104); a 48 by 48 button then gets the top-left corner (36, 80).
Vector2 RingMenu::expanded_position(int index, Vector2 size) const {
    const double step = 2 * M_PI / double(std::max<int64_t>(sub_button_count, 1));
    const double angle = start_angle * M_PI / 180.0 + index * step;
    return ring_centre() + Vector2(std::cos(angle), std::sin(angle)) * ring_radius - size / 2;
}

void RingMenu::register_ui(const Array& actions) {
    // The opening coroutine is cancelled before the buttons it moves are freed.
    stop_motion();
    Node* main_parent = parent_part(this, "main_button_parent");
    Node* sub_parent = parent_part(this, "sub_button_parent");
    free_children(main_parent);
    free_children(sub_parent);
    main_button.reset();
    sub_buttons.clear();
    actions_.clear();
    is_expanded = false;

    if (!main_button_scene.empty() && main_parent) {
        auto* button = dynamic_cast<BaseButton*>(SceneRegistry::instantiate(main_button_scene));
        if (button) {
            main_parent->add_child(button);
            button->connect("pressed", Callable(this, "toggle"));
            main_button = WeakRef<BaseButton>(button);
        }
    }

    // The main button has to exist by now, since the centre is taken from it; without one the
    // centre falls back to (0, 0).
    const Vector2 centre = ring_centre();
    for (int i = 0; i < int(actions.size()); ++i) {
        // An entry that is not a dictionary still gets a button and an empty action, which keeps
        // both lists aligned with the indices bound below.
        Dictionary action = actions[i].is_dict() ? actions[i].as_dict() : Dictionary();
        BaseButton* button = nullptr;
        if (!sub_button_scene.empty()) button = dynamic_cast<BaseButton*>(SceneRegistry::instantiate(sub_button_scene));
        if (!button) {
            auto* plain = new Button("test");
            plain->set_custom_minimum_size(button_size);
            plain->set_size(button_size);
            button = plain;
        }
        button->set_position(centre - button->get_size() / 2);
        // Collapsed buttons are transparent rather than hidden, so they are also disabled to keep
        // them from being pressed.
        button->set_modulate(Color(1, 1, 1, 0));
        button->set_disabled(true);
        if (sub_parent) sub_parent->add_child(button);
        if (action.has("action_text"))
            if (auto* b = dynamic_cast<Button*>(button)) b->set_text(action.get("action_text").to_string());
        Action a{WeakRef<Object>(action.get("target_obj").as_object()), action.get("target_action", "").to_string()};
        // Without a target or method name the button stays unconnected: pressing it calls nothing
        // and leaves the ring open.
        if (a.target.is_set() && !a.method.empty())
            button->connect("pressed", Callable(this, "_on_sub_button_pressed").bind(Array{int64_t(i)}));
        actions_.push_back(a);
        sub_buttons.push_back(WeakRef<BaseButton>(button));
    }
    // Replaces the default count with the real one, so that expanded_position spreads exactly
    // these buttons over the circle.
    sub_button_count = int64_t(sub_buttons.size());
}

void RingMenu::on_sub_button_pressed(int64_t index) {
    if (index < 0 || index >= int64_t(actions_.size())) return;
    // Works on a copy, because the called method may itself run register_ui, which clears
    // actions_. If the target has died, the call is skipped but the ring still toggles.
    Action a = actions_[size_t(index)];
    if (Object* target = a.target.get()) target->call(a.method);
    toggle();
}

void RingMenu::toggle() {
    if (is_expanded)
        collapse();
    else
        expand();
    // Flips as soon as the motion starts, not when it ends, so a press halfway through an opening
    // turns it into a closing.
    is_expanded = !is_expanded;
}

void RingMenu::stop_motion() {
    if (tween_.is_valid()) tween_->kill();
    tween_.reset();
    if (expand_task_) cancel_task(expand_task_);
    // Zero stands for no running task, which is what the check above relies on.
    expand_task_ = 0;
}

void RingMenu::expand() {
    stop_motion();
    expand_task_ = start_task(this, expand_one_by_one());
}

Task RingMenu::expand_one_by_one() {
    // The loop keeps its own list across the waits, so its indices and size can't shift while it
    // is suspended.
    std::vector<WeakRef<BaseButton>> buttons = sub_buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        BaseButton* b = buttons[i].get();
        if (!b) continue;
        // Each button gets its own tween, so it can start while the ones before it are still
        // moving; tween_ refers to the latest.
        tween_ = create_tween(this);
        tween_->set_parallel(true);
        tween_->tween_property(b, "position", expanded_position(int(i), b->get_size()), animation_duration)
            .set_trans(Tween::TRANS_ELASTIC)
            .set_ease(Tween::EASE_OUT);
        tween_->tween_property(b, "modulate:a", 1.0, animation_duration)
            .set_trans(Tween::TRANS_ELASTIC)
            .set_ease(Tween::EASE_OUT);
        if (i + 1 == buttons.size()) {
            // The last one enables them all when its tween finishes.
            tween_->chain().tween_callback(Callable(
                [buttons](const Array&) {
                    for (const auto& w : buttons)
                        if (BaseButton* x = w.get()) x->set_disabled(false);
                },
                this));
        }
        // The stagger is a tenth of the animation: at 0.3 seconds the buttons start 0.03 seconds
        // apart, the sixth 0.15 seconds after the first.
        co_await seconds(animation_duration / 10.0);
        // Looked up again because the button may have been freed during the wait. It becomes
        // pressable here, well before its own tween ends.
        if (BaseButton* again = buttons[i].get()) again->set_disabled(false);
    }
}

void RingMenu::collapse() {
    stop_motion();
    if (sub_buttons.empty()) return;
    const Vector2 centre = ring_centre();
    tween_ = create_tween(this);
    tween_->set_parallel(true);
    for (const auto& w : sub_buttons) {
        BaseButton* b = w.get();
        if (!b) continue;
        // Disabled before the tween runs, so an action can't be pressed while its button flies
        // back.
        b->set_disabled(true);
        tween_->tween_property(b, "position", centre - b->get_size() / 2, animation_duration)
            .set_trans(Tween::TRANS_BACK)
            .set_ease(Tween::EASE_IN);
        tween_->tween_property(b, "modulate:a", 0.0, animation_duration)
            .set_trans(Tween::TRANS_BACK)
            .set_ease(Tween::EASE_IN);
    }
}

void RingMenu::bind_members(ClassBinder& b) {
    b.property("main_button_scene", &RingMenu::main_button_scene);
    b.property("sub_button_scene", &RingMenu::sub_button_scene);
    b.property("sub_button_count", &RingMenu::sub_button_count);
    b.property("ring_radius", &RingMenu::ring_radius);
    b.property("animation_duration", &RingMenu::animation_duration);
    b.property("start_angle", &RingMenu::start_angle);
    b.property("button_size", &RingMenu::button_size);
    b.property("is_expanded", &RingMenu::is_expanded, PROPERTY_READ_ONLY);
    // The buttons connect to "toggle" and "_on_sub_button_pressed" by name, so these strings must
    // match those used in register_ui.
    b.method("register_ui", &RingMenu::register_ui);
    b.method("toggle", &RingMenu::toggle);
    b.method("_on_sub_button_pressed", &RingMenu::on_sub_button_pressed);
}

REGISTER_CLASS(RingMenu);

namespace {

Button* round_button(const String& caption, double size) {
    auto* b = new Button(caption);
    b->set_theme_type_variation(GameTheme::ROUND_BUTTON);
    b->set_custom_minimum_size({size, size});
    b->set_size({size, size});
    b->set_clip_text(true);
    return b;
}

}  // namespace

REGISTER_SCENE(RingMenu::SCENE, false, [] {
    auto* menu = new RingMenu();
    menu->set_name("ring_menu");
    menu->main_button_scene = RingMenu::MAIN_BUTTON_SCENE;
    menu->sub_button_scene = RingMenu::SUB_BUTTON_SCENE;
    // The actions lie under the main button so it stays on top while they spring out.
    widget_layout::part(menu, new Node2D(), "sub_button_parent", menu);
    widget_layout::part(menu, new Node2D(), "main_button_parent", menu);
    return static_cast<Node*>(menu);
});
REGISTER_SCENE(RingMenu::MAIN_BUTTON_SCENE, false, [] {
    Button* b = round_button("RING_MENU_MAIN_TEXT", 64);
    // Minus half the size of 64 puts the button's centre, and with it the ring's, on the menu's
    // origin.
    b->set_position({-32, -32});
    return static_cast<Node*>(b);
});
REGISTER_SCENE(RingMenu::SUB_BUTTON_SCENE, false, [] { return static_cast<Node*>(round_button("", 72)); });
