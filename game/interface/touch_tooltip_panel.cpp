/*
 * Shows tooltip text in one of two boxes and works out where that box goes. apply_data writes the
 * same text into both, so it serves whichever is shown. show_bubble and show_top_drawer first stop
 * any earlier placing, then start a task that waits for the layout before it measures and moves
 * its box. Both share placing_ and slide_, so the latest request wins.
 */
#include "game/interface/touch_tooltip_panel.h"

#include <algorithm>

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

namespace {

// Reads a field from a dictionary or, failing that, from an object's property; any other data
// gives an empty Variant.
Variant field_of(const Variant& data, const char* name) {
    if (data.is_dict()) return data.as_dict().get(name, Variant());
    if (Object* o = data.as_object()) return o->get(name);
    return Variant();
}

Label* label(const Node* root, const char* name) { return dynamic_cast<Label*>(root->find_child(name)); }

}  // namespace

// Keeps placing and sliding the boxes while the game is paused.
TouchTooltipPanel::TouchTooltipPanel() { set_process_mode(PROCESS_MODE_ALWAYS); }

PanelContainer* TouchTooltipPanel::bubble() const { return dynamic_cast<PanelContainer*>(find_child("BubblePanel")); }
PanelContainer* TouchTooltipPanel::top_drawer() const {
    return dynamic_cast<PanelContainer*>(find_child("TopDrawerPanel"));
}

void TouchTooltipPanel::apply_data(const Variant& data) {
    String title = field_of(data, "title").to_string();
    String body = field_of(data, "body").to_string();
    for (const char* name : {"BubbleTitle", "TopDrawerTitle"})
        if (Label* l = label(this, name)) {
            l->set_text(title);
            l->set_visible(!title.empty());
        }
    for (const char* name : {"BubbleBody", "TopDrawerBody"})
        if (Label* l = label(this, name)) l->set_text(body);
}

// An anchor at (100, 200) of 40 by 40 with a bubble of 120 by 60 gives x = 100 + (40 - 120) / 2 =
// 60 and y = 200 - 60 - 14 = 126. With the anchor at y = 50, the place above would be -24, less
// than the margin of 12, so the bubble goes below at 50 + 40 + 14 = 104.
Vector2 TouchTooltipPanel::bubble_position(const Rect2& anchor, Vector2 bubble_size, Vector2 viewport) {
    double x = anchor.position.x + (anchor.size.x - bubble_size.x) / 2;
    double y = anchor.position.y - bubble_size.y - BUBBLE_GAP;
    if (y < BUBBLE_MARGIN) y = anchor.end().y + BUBBLE_GAP;
    // The right bound first, so a bubble wider than the screen still starts at the left margin.
    x = std::max(BUBBLE_MARGIN, std::min(x, viewport.x - bubble_size.x - BUBBLE_MARGIN));
    return {x, y};
}

// A screen 400 wide gives 400 - 48 = 352, and one 1000 wide gives 952, cut to 520. A preferred
// width can only narrow the result: 300 gives 300 on both.
double TouchTooltipPanel::drawer_width(Vector2 viewport, double preferred_width) {
    double width = viewport.x - 2 * TOP_DRAWER_SIDE_MARGIN;
    if (preferred_width > 0) width = std::min(width, preferred_width);
    return std::min(width, TOP_DRAWER_MAX_WIDTH);
}

// Both the waiting task and the slide have to end, or an earlier request would go on moving a box
// after a newer one or after hide_all.
void TouchTooltipPanel::stop_placing() {
    if (placing_) cancel_task(placing_);
    placing_ = 0;
    if (slide_.is_valid()) slide_->kill();
    slide_.reset();
}

void TouchTooltipPanel::show_bubble(const Rect2& anchor_rect, Vector2 viewport_size) {
    stop_placing();
    placing_ = start_task(this, place_bubble(anchor_rect, viewport_size));
}

// The rectangle and size are taken by value, because the task outlives the call that started it
// and references could dangle across the waits.
Task TouchTooltipPanel::place_bubble(Rect2 anchor, Vector2 viewport) {
    PanelContainer* drawer = top_drawer();
    PanelContainer* panel = bubble();
    if (drawer) drawer->hide();
    if (!panel) co_return;
    // Open (visible) at once, but clear until its size has settled and it is placed.
    panel->set_modulate(Color(1, 1, 1, 0));
    panel->show();
    // Gives the wrapping text the anchor's width to wrap at, so that the height measured later
    // fits the lines it really has.
    if (Label* body = label(this, "BubbleBody")) body->set_custom_minimum_size(anchor.size);
    co_await next_frame();
    panel->set_custom_minimum_size(anchor.size);
    co_await next_frame();
    panel->set_modulate(Color(1, 1, 1, 1));
    // The anchor's size, grown to what the text needs so the bubble never covers its target.
    const Vector2 need = panel->get_combined_minimum_size();
    // Each side is chosen by itself: an anchor of 80 by 30 and a need of 96 by 24 give 96 by 30.
    const Vector2 size(std::max(anchor.size.x, need.x), std::max(anchor.size.y, need.y));
    panel->set_size(size);
    const Vector2 target = bubble_position(anchor, size, viewport);
    // The slide starts from wherever the bubble stood last. The tween is kept so that stop_placing
    // can end it halfway.
    slide_ = create_tween(this);
    slide_->tween_property(panel, "position", target, BUBBLE_SLIDE_TIME);
}

void TouchTooltipPanel::show_top_drawer(Vector2 viewport_size, double preferred_width) {
    stop_placing();
    PanelContainer* drawer = top_drawer();
    if (!drawer) return;
    drawer->show();
    if (PanelContainer* panel = bubble()) panel->hide();
    // Only the width is set; the height of 0 leaves it to the text, and place_drawer reads the
    // result a frame later.
    drawer->set_custom_minimum_size({drawer_width(viewport_size, preferred_width), 0});
    placing_ = start_task(this, place_drawer(viewport_size));
}

Task TouchTooltipPanel::place_drawer(Vector2 viewport) {
    co_await next_frame();
    // Looked up again after the wait, so a drawer removed during that frame is not touched.
    if (PanelContainer* drawer = top_drawer()) {
        Vector2 size = drawer->get_combined_minimum_size();
        drawer->set_size(size);
        // Centres by the measured width: a drawer of 520 on a screen of 800 starts at x = 140.
        drawer->set_position({(viewport.x - size.x) / 2, TOP_DRAWER_MARGIN_TOP});
    }
}

// Stops the placing first, so that no pending task goes on working on a hidden box.
void TouchTooltipPanel::hide_all() {
    stop_placing();
    if (PanelContainer* panel = bubble()) panel->hide();
    if (PanelContainer* drawer = top_drawer()) drawer->hide();
}

Control* TouchTooltipPanel::get_active_panel() const {
    if (PanelContainer* panel = bubble(); panel && panel->is_visible()) return panel;
    if (PanelContainer* drawer = top_drawer(); drawer && drawer->is_visible()) return drawer;
    return nullptr;
}

void TouchTooltipPanel::bind_members(ClassBinder& b) {
    b.method("apply_data", &TouchTooltipPanel::apply_data);
    b.method("show_bubble", &TouchTooltipPanel::show_bubble);
    b.method("show_top_drawer", &TouchTooltipPanel::show_top_drawer);
    b.method("hide_all", &TouchTooltipPanel::hide_all);
    b.method("get_active_panel", &TouchTooltipPanel::get_active_panel);
}

REGISTER_CLASS(TouchTooltipPanel);

namespace {

// Makes one hidden box with a title above a wrapping body. The names passed in are the ones that
// bubble(), top_drawer() and apply_data search for, so they have to agree.
PanelContainer* tooltip_box(TouchTooltipPanel* root, const char* name, const char* title, const char* body) {
    auto* box = part(root, new PanelContainer(), name, root);
    box->set_theme_type_variation(GameTheme::BUBBLE);
    // The box itself takes the mouse, while the full-screen panel around it lets presses through
    // to the game.
    box->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    box->hide();
    auto* column = part(box, new VBoxContainer(), "Column", root);
    column->add_theme_constant_override("separation", 4);
    auto* t = part(column, new Label(), title, root);
    t->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    auto* b = part(column, new Label(), body, root);
    b->set_autowrap_mode(Label::AUTOWRAP_WORD);
    return box;
}

}  // namespace

REGISTER_SCENE(TouchTooltipPanel::SCENE, false, [] {
    auto* panel = new TouchTooltipPanel();
    panel->set_name("TouchTooltipPanel");
    panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    panel->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    tooltip_box(panel, "BubblePanel", "BubbleTitle", "BubbleBody");
    tooltip_box(panel, "TopDrawerPanel", "TopDrawerTitle", "TopDrawerBody");
    return static_cast<Node*>(panel);
});
