// Diagnostic scenes that show one common widget each over the bare world, for screenshots:
// "res://diagnostics/common_widgets/confirm", ".../reward", ".../warning", ".../warning2",
// ".../ring" and ".../tooltip".
#include "engine/runtime/figure_skeleton.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/ring_menu.h"
#include "game/interface/touch_tooltip_panel.h"
#include "game/interface/warning_panel.h"
#include "game/simulation/game_logic_scene.h"

namespace {

// The blocks in bare_world are laid out for this size: a wall 500 high plus a floor of 220 fills
// the 720. The tooltip scene also passes it on as the area the bubble is shown in.
constexpr Vector2 SCREEN{1280, 720};
// Shared by the figure and the ring menu, so moving the figure takes the ring along.
constexpr Vector2 FIGURE_AT{640, 470};

ColorRect* rect(Node* parent, const char* name, Color color, Rect2 r) {
    auto* c = new ColorRect();
    c->set_name(name);
    c->color = color;
    c->set_position(r.position);
    c->set_size(r.size);
    // The backdrop must not catch mouse input meant for the widget on show.
    c->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    parent->add_child(c);
    return c;
}

// The world as it stands before its scene is built: the game clock, a room and the player.
Node2D* bare_world() {
    Node2D* world = diagnostic_stage::clock_world();
    rect(world, "Wall", GameTheme::palette("background"), {0, 0, SCREEN.x, 500});
    rect(world, "Floor", GameTheme::palette("border"), {0, 500, SCREEN.x, 220});
    // Halfway to white: a channel of 0.2 becomes 0.6, so the pane reads as a pale tint of the
    // need's colour.
    rect(world, "Window", GameTheme::need_color("hygiene").lerp(Color(1, 1, 1, 1), 0.5), {160, 120, 220, 170});
    rect(world, "Sofa", GameTheme::palette("accent_dark"), {860, 400, 260, 110});
    const Ref<SkeletonData>& data = FigureSkeleton::shared();
    auto* figure = new SkeletonSprite();
    figure->set_name("Player");
    figure->set_skeleton_data(data);
    // Takes the first skin whose name starts with "Woman"; rfind with position 0 can match at the
    // start only. If no name matches, no skin is chosen by name and the figure is still added.
    for (const String& skin : data->get_skin_names())
        if (skin.rfind("Woman", 0) == 0) {
            figure->set_skin_by_name(skin);
            break;
        }
    figure->set_slots_to_setup_pose();
    figure->set_animation("idle", true, 0);
    figure->set_position(FIGURE_AT);
    world->add_child(figure);
    return world;
}

using diagnostic_stage::Stage;

// Common start of the demos: bare world, interface, then the dialogs under that interface. The
// name is kept as metadata on the world; both warning scenes carry the same one.
Stage stage(const char* name) {
    Stage s = diagnostic_stage::with_interface(bare_world());
    s.world->set_meta("diagnostic", name);
    diagnostic_stage::add_dialogs(s.ui);
    return s;
}

// Returns the world at once and runs show two frames later, so show works on a scene that has
// already been handed over. It must therefore look its widgets up again instead of trusting what
// was true while building.
template <typename F>
Node* after_two_frames(Node2D* world, F show) {
    // World and callback go in as parameters, which the coroutine keeps by value. Captures would
    // live in the temporary lambda object, which is gone by the time the task resumes.
    start_task(world, [](Node2D* w, F f) -> Task {
        co_await frames(2);
        f(w);
    }(world, show));
    return world;
}

Node* confirm_demo() {
    Stage s = stage("confirm");
    // The manager is fetched when the callback runs, not while building; without one the scene
    // stays up with no dialog.
    return after_two_frames(s.world, [](Node2D*) {
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel("WIDGETS_DEMO_CONFIRM_TEXT", menu, "hide_all_nodes", "hide_all_nodes");
    });
}

Node* reward_demo() {
    Stage s = stage("reward");
    return after_two_frames(s.world, [](Node2D*) {
        // The two rows differ in icon, name and amount (300 and 2), so one picture shows both a
        // large and a small count. They travel with the title in the options dictionary.
        Array items{
            Dictionary{{"icon", "resource/menu/gold_icon"}, {"name", "GOLD_TEXT"}, {"amount", 300}},
            Dictionary{{"icon", "resource/pictureRes/item/64/WP186"}, {"name", "WIDGETS_DEMO_FLOUR"}, {"amount", 2}}};
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_reward_confirm_panel("", nullptr, "", "",
                                                    {{"title", "NEW_ITEM_TITLE"}, {"show_item", items}});
    });
}

Node* warning_demo(int theme_id) {
    Stage s = stage("warning");
    auto* panel = SceneRegistry::instantiate(WarningPanel::GLOBAL_SCENE);
    s.ui->add_child(panel);
    // The warning is shown through the manager's warning_panel, not through the local pointer. If
    // that entry is unset or of another type, nothing is shown.
    return after_two_frames(s.world, [theme_id](Node2D*) {
        if (auto* w =
                dynamic_cast<WarningPanel*>(MenuManager::get() ? MenuManager::get()->warning_panel.get() : nullptr))
            w->show_warning("WIDGETS_DEMO_WARNING_TEXT", theme_id);
    });
}

Node* ring_demo() {
    Stage s = stage("ring");
    auto* ring = dynamic_cast<RingMenu*>(SceneRegistry::instantiate(RingMenu::SCENE));
    // 90 above the figure's origin: (640, 470) becomes (640, 380). The ring is a child of the
    // world, not of the interface, so it shares the figure's coordinates.
    ring->set_position(FIGURE_AT + Vector2(0, -90));
    s.world->add_child(ring);
    Array actions;
    // Six entries that differ in text only. Each names the ring itself as target and "toggle" as
    // action, so the demo needs no game logic behind its choices.
    for (const char* text : {"WIDGETS_DEMO_HUG", "WIDGETS_DEMO_KISS", "WIDGETS_DEMO_CHAT", "WIDGETS_DEMO_GIFT",
                             "WIDGETS_DEMO_DATE", "WIDGETS_DEMO_LEAVE"})
        actions.push_back(Dictionary{
            {"action_text", text}, {"target_obj", Variant(static_cast<Object*>(ring))}, {"target_action", "toggle"}});
    ring->register_ui(actions);
    // Holds the instance id, not the pointer: if the ring is freed during the two frames, the
    // lookup gives null and the toggle is skipped.
    return after_two_frames(s.world, [ring_id = ring->get_instance_id()](Node2D*) {
        if (auto* r = dynamic_cast<RingMenu*>(ObjectDB::get_instance(ring_id))) r->toggle();
    });
}

Node* tooltip_demo() {
    Stage s = stage("tooltip");
    // A hunger bar in the corner, as the HUD shows it.
    auto* hud = new Panel();
    hud->set_name("Hud");
    hud->set_position({24, 590});
    hud->set_size({300, 66});
    s.ui->add_child(hud);
    auto* bar = new ProgressBar();
    bar->set_name("HungerBar");
    bar->set_theme_type_variation(GameTheme::need_bar_variation("hunger"));
    // The bar is a sibling of the panel, so its position is not relative to it. The inset is 20 on
    // each side: 24 + 20 = 44, 590 + 20 = 610, 300 - 40 = 260 and 66 - 40 = 26.
    bar->set_position({44, 610});
    bar->set_size({260, 26});
    bar->set_value(62);
    s.ui->add_child(bar);
    auto* panel = dynamic_cast<TouchTooltipPanel*>(SceneRegistry::instantiate(TouchTooltipPanel::SCENE));
    auto* tips = new CanvasLayer();
    tips->set_name("TooltipLayer");
    tips->set_layer(20);
    s.world->add_child(tips);
    tips->add_child(panel);
    return after_two_frames(s.world, [panel_id = panel->get_instance_id()](Node2D*) {
        auto* p = dynamic_cast<TouchTooltipPanel*>(ObjectDB::get_instance(panel_id));
        if (!p) return;
        p->apply_data(Dictionary{{"title", "WIDGETS_DEMO_TOOLTIP_TITLE"}, {"body", "WIDGETS_DEMO_TOOLTIP_BODY"}});
        // The anchor repeats the position and size of the hunger bar; change them together, or the
        // bubble points beside it.
        p->show_bubble(Rect2(44, 610, 260, 26), SCREEN);
    });
}

}  // namespace

REGISTER_SCENE("res://diagnostics/common_widgets/confirm", false, [] { return confirm_demo(); });
REGISTER_SCENE("res://diagnostics/common_widgets/reward", false, [] { return reward_demo(); });
// This scene and the next differ only in the theme id handed to show_warning.
REGISTER_SCENE("res://diagnostics/common_widgets/warning", false, [] { return warning_demo(1); });
REGISTER_SCENE("res://diagnostics/common_widgets/warning2", false, [] { return warning_demo(2); });
REGISTER_SCENE("res://diagnostics/common_widgets/ring", false, [] { return ring_demo(); });
REGISTER_SCENE("res://diagnostics/common_widgets/tooltip", false, [] { return tooltip_demo(); });
