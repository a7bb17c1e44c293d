/*
 * Places controls, caches their minimum sizes and looks up their theme items. Anchors and offsets
 * are the stored source of a control's rectangle: setters change them, update_rect turns them into
 * a position and size, and apply_rect passes a new size on to the children. Minimum sizes travel
 * the other way, from child to parent through update_minimum_size, while containers only queue a
 * sort that flush_layout runs later. Focus, drags and accepted events are handed to the GuiRouter,
 * which may not exist, so each use checks for it.
 */
#include "engine/ui/control.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/translation.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/container.h"
#include "engine/ui/gui_router.h"

REGISTER_CLASS(Control);

namespace {

// Anchors of each preset: left, top, right, bottom.
const double PRESET_ANCHORS[16][4] = {
    {0, 0, 0, 0},     {1, 0, 1, 0},     {0, 1, 0, 1},         {1, 1, 1, 1}, {0, 0.5, 0, 0.5}, {0.5, 0, 0.5, 0},
    {1, 0.5, 1, 0.5}, {0.5, 1, 0.5, 1}, {0.5, 0.5, 0.5, 0.5}, {0, 0, 0, 1}, {0, 0, 1, 0},     {1, 0, 1, 1},
    {0, 1, 1, 1},     {0, 0.5, 1, 0.5}, {0.5, 0, 0.5, 1},     {0, 0, 1, 1},
};

// Shown texts depend on the locale: remeasure every control when it changes.
void watch_locale_once() {
    // A single connection serves all controls: the first one constructed makes it, and the handler
    // walks the whole tree.
    static bool connected = false;
    if (connected) return;
    connected = true;
    TranslationServer::get()->connect("locale_changed", Callable([](const Array&) {
                                          if (SceneTree* tree = SceneTree::get_or_null(); tree && tree->get_root())
                                              Control::refresh_translated_texts(tree->get_root());
                                      }));
}

}  // namespace

void Control::refresh_translated_texts(Node* root) {
    if (auto* c = dynamic_cast<Control*>(root)) {
        // Clearing the flag first makes update_minimum_size treat the size as changed, so the
        // control reports it even if the new text measures the same.
        c->min_cache_valid_ = false;
        c->update_minimum_size();
    }
    // Nodes that are not controls are walked through as well, since controls may sit below them.
    for (Node* child : root->get_children()) refresh_translated_texts(child);
}

// The control listens to its own signals. The casts to Container have to stay inside the handlers:
// while this constructor runs, the object is not yet a Container and the cast would give null.
Control::Control() {
    watch_locale_once();
    connect("child_entered_tree",
            Callable([this](const Array& a) { on_child_entered(variant_as<Node>(a.get(0))); }, this));
    connect("child_exiting_tree",
            Callable([this](const Array& a) { on_child_exited(variant_as<Node>(a.get(0))); }, this));
    connect("child_order_changed", Callable(
                                       [this](const Array&) {
                                           if (auto* self = dynamic_cast<Container*>(this)) self->queue_sort();
                                       },
                                       this));
    connect("tree_entered", Callable(
                                [this](const Array&) {
                                    // The parent area may differ from the one the rectangle was
                                    // last computed for, so anchors are resolved again on entering
                                    // the tree.
                                    update_rect();
                                    if (GuiRouter* r = GuiRouter::get()) r->control_shown(this);
                                },
                                this));
    connect("visibility_changed", Callable(
                                      [this](const Array&) {
                                          // Containers lay out visible children only, so showing
                                          // or hiding one changes the parent's minimum size as
                                          // well as its layout.
                                          if (auto* c = dynamic_cast<Container*>(get_parent()))
                                              c->queue_minimum_recheck();
                                          if (GuiRouter* r = GuiRouter::get()) {
                                              if (is_visible())
                                                  r->control_shown(this);
                                              else
                                                  r->control_hidden(this);
                                          }
                                      },
                                      this));
}

// Subclass destructors have already run here, so a virtual call on this control would reach
// Control's own version.
Control::~Control() {
    if (GuiRouter* r = GuiRouter::get()) r->control_gone(this);
}

// --- Placement ------------------------------------------------------------------------------

Control* Control::get_parent_control() const { return dynamic_cast<Control*>(get_parent()); }

// The area the anchors refer to, with its origin at the parent's corner. Top-level controls and
// those without a control as parent use the viewport.
Rect2 Control::get_parent_area() const {
    if (is_set_as_top_level()) return get_viewport_rect();
    if (Control* p = get_parent_control()) return {Vector2(), p->get_size()};
    return get_viewport_rect();
}

// Each edge is anchor times parent size plus offset. In a parent 800 wide, anchors of 0.5 with
// offsets -100 and 100 give 300 to 500. If the minimum is 260, the missing 60 moves the left edge
// to 270 when growing both ways, to 240 when growing towards the beginning, and not at all
// otherwise. The offsets themselves stay unchanged, so the control shrinks back once its minimum
// does.
void Control::update_rect() {
    // apply_rect is busy passing a new size on; a child's reaction must not start a second round
    // from here.
    if (in_rect_update_) return;
    Vector2 ps = get_parent_area().size;
    double edge[4];
    edge[SIDE_LEFT] = anchor_[SIDE_LEFT] * ps.x + offset_[SIDE_LEFT];
    edge[SIDE_TOP] = anchor_[SIDE_TOP] * ps.y + offset_[SIDE_TOP];
    edge[SIDE_RIGHT] = anchor_[SIDE_RIGHT] * ps.x + offset_[SIDE_RIGHT];
    edge[SIDE_BOTTOM] = anchor_[SIDE_BOTTOM] * ps.y + offset_[SIDE_BOTTOM];
    Vector2 pos(edge[SIDE_LEFT], edge[SIDE_TOP]);
    Vector2 size(edge[SIDE_RIGHT] - edge[SIDE_LEFT], edge[SIDE_BOTTOM] - edge[SIDE_TOP]);
    Vector2 min = get_combined_minimum_size();
    if (size.x < min.x) {
        double grow = min.x - size.x;
        if (h_grow_ == GROW_DIRECTION_BEGIN)
            pos.x -= grow;
        else if (h_grow_ == GROW_DIRECTION_BOTH)
            pos.x -= grow / 2;
        size.x = min.x;
    }
    if (size.y < min.y) {
        double grow = min.y - size.y;
        if (v_grow_ == GROW_DIRECTION_BEGIN)
            pos.y -= grow;
        else if (v_grow_ == GROW_DIRECTION_BOTH)
            pos.y -= grow / 2;
        size.y = min.y;
    }
    apply_rect(pos, size);
}

void Control::apply_rect(Vector2 pos, Vector2 size) {
    pos_ = pos;
    // A mere move ends here: children are placed relative to this control, and "resized" is not
    // emitted.
    if (size == size_) return;
    size_ = size;
    in_rect_update_ = true;
    _size_changed();
    if (auto* self = dynamic_cast<Container*>(this)) self->queue_sort();
    // Children placed by anchors follow; a container places its own children.
    if (!dynamic_cast<Container*>(this)) {
        for (Node* n : get_children())
            if (auto* c = dynamic_cast<Control*>(n)) c->update_rect();
    }
    // Released before the notification, so that handlers of "resized" can change the rectangle
    // again.
    in_rect_update_ = false;
    _notification(NOTIFICATION_RESIZED);
    emit_signal("resized");
    // A minimum that depends on the size (wrapped text) may have grown meanwhile.
    Vector2 min = get_combined_minimum_size();
    // This also picks up a minimum that grew while update_rect was blocked above. The second pass
    // ends once the size covers the minimum.
    if (size_.x < min.x || size_.y < min.y) update_rect();
}

// The inverse of the edge formula in update_rect. With a parent 800 wide and a right anchor of 1,
// a right edge at 790 gives an offset of -10.
void Control::compute_offsets_from_rect(const Rect2& r) {
    Vector2 ps = get_parent_area().size;
    offset_[SIDE_LEFT] = r.position.x - anchor_[SIDE_LEFT] * ps.x;
    offset_[SIDE_TOP] = r.position.y - anchor_[SIDE_TOP] * ps.y;
    offset_[SIDE_RIGHT] = r.end().x - anchor_[SIDE_RIGHT] * ps.x;
    offset_[SIDE_BOTTOM] = r.end().y - anchor_[SIDE_BOTTOM] * ps.y;
}

// Without keep_offset the control stays where it is and its offsets are rewritten. Take a left
// edge at 20 in a parent 800 wide and a left anchor going from 0 to 1: the offset becomes -780.
// With keep_offset it remains 20 and the edge moves to 820.
void Control::set_anchor(Side side, double value, bool keep_offset) {
    Rect2 before = get_rect();
    anchor_[side] = value;
    if (!keep_offset) compute_offsets_from_rect(before);
    update_rect();
}

void Control::set_offset(Side side, double value) {
    offset_[side] = value;
    update_rect();
}

void Control::set_anchors_preset(LayoutPreset preset, bool keep_offsets) {
    Rect2 before = get_rect();
    // The preset's value is the row number, so the table must keep the order of the LayoutPreset
    // values.
    for (int s = 0; s < 4; ++s) anchor_[s] = PRESET_ANCHORS[preset][s];
    if (!keep_offsets) compute_offsets_from_rect(before);
    update_rect();
}

// Sets offsets only and reads the anchors from the table, so the result fits when the control's
// anchors already follow the same preset.
void Control::set_offsets_preset(LayoutPreset preset, LayoutPresetMode mode, int margin) {
    Vector2 ps = get_parent_area().size;
    Vector2 min = get_combined_minimum_size();
    Vector2 size = size_;
    if (mode == PRESET_MODE_MINSIZE)
        size = min;
    else if (mode == PRESET_MODE_KEEP_WIDTH)
        size.y = min.y;
    else if (mode == PRESET_MODE_KEEP_HEIGHT)
        size.x = min.x;
    const double* a = PRESET_ANCHORS[preset];
    double m = margin;
    // With a margin of 10 and an extent of 200, an axis anchored at 0 gets offsets 10 and 210, at
    // 1 it gets -210 and -10, and at 0.5 it gets -100 and 100 without a margin. An axis stretched
    // between two anchors gets 10 and -10 and ignores the extent.
    auto axis = [&](double a0, double a1, double extent, double parent, double& o0, double& o1) {
        if (a0 == a1) {
            if (a0 == 0.0) {
                o0 = m;
                o1 = m + extent;
            } else if (a0 == 1.0) {
                o0 = -m - extent;
                o1 = -m;
            } else {
                o0 = -extent / 2;
                o1 = extent / 2;
            }
        } else {
            o0 = m;
            o1 = -m;
        }
        (void)parent;
    };
    axis(a[SIDE_LEFT], a[SIDE_RIGHT], size.x, ps.x, offset_[SIDE_LEFT], offset_[SIDE_RIGHT]);
    axis(a[SIDE_TOP], a[SIDE_BOTTOM], size.y, ps.y, offset_[SIDE_TOP], offset_[SIDE_BOTTOM]);
    update_rect();
}

void Control::set_anchors_and_offsets_preset(LayoutPreset preset, LayoutPresetMode mode, int margin) {
    // The anchors are written without update_rect in between, because set_offsets_preset still
    // needs the old size_ for the modes that keep it.
    for (int s = 0; s < 4; ++s) anchor_[s] = PRESET_ANCHORS[preset][s];
    set_offsets_preset(preset, mode, margin);
}

// The direction matters only while the anchors and offsets give less than the minimum size.
void Control::set_h_grow_direction(GrowDirection d) {
    h_grow_ = d;
    update_rect();
}

void Control::set_v_grow_direction(GrowDirection d) {
    v_grow_ = d;
    update_rect();
}

// Moving goes through all four offsets, so the current size is stored with them, including any
// growth to the minimum.
void Control::set_position(Vector2 p) { set_rect({p, size_}); }

void Control::set_size(Vector2 s) { set_rect({pos_, s}); }

// The rectangle becomes offsets first, so it keeps following the anchors when the parent is
// resized. The final size can be larger than asked for, as update_rect enforces the minimum.
void Control::set_rect(const Rect2& r) {
    compute_offsets_from_rect(r);
    update_rect();
}

Vector2 Control::get_global_position() const { return get_global_transform().get_origin(); }

void Control::set_global_position(Vector2 p) {
    if (is_set_as_top_level()) {
        set_position(p);
        return;
    }
    Control* parent = get_parent_control();
    // A parent that is not a control can still be a canvas item with a transform of its own.
    CanvasItem* item = parent ? static_cast<CanvasItem*>(parent) : get_parent_item();
    if (!item) {
        set_position(p);
        return;
    }
    // Positions are relative to the parent, so the global point is taken back through the parent's
    // transform.
    set_position(item->get_global_transform().affine_inverse().xform(p));
}

Rect2 Control::get_global_rect() const { return {get_global_position(), size_}; }

Vector2 Control::get_screen_position() const { return get_global_transform_with_canvas().get_origin(); }

Rect2 Control::get_screen_rect() const {
    Transform2D t = get_global_transform_with_canvas();
    Vector2 a = t.xform(Vector2()), b = t.xform(size_);
    // A negative scale swaps the two corners; taking the minimum and the absolute difference keeps
    // the size positive.
    return {Vector2(std::min(a.x, b.x), std::min(a.y, b.y)), Vector2(std::abs(b.x - a.x), std::abs(b.y - a.y))};
}

Transform2D Control::get_transform() const {
    // The matrices apply from right to left. With position (100, 0), pivot (10, 10) and scale 2,
    // the pivot point stays at (110, 10) and the local origin lands on (90, -10).
    if (rotation_ == 0.0 && scale_ == Vector2(1, 1)) return Transform2D::translation(pos_);
    // Rotate and scale around the pivot, then move to the position.
    Transform2D t = Transform2D::translation(pos_ + pivot_offset_) * Transform2D::make(Vector2(), rotation_, scale_) *
                    Transform2D::translation(-pivot_offset_);
    return t;
}

// --- Minimum size and size flags ------------------------------------------------------------

void Control::set_custom_minimum_size(Vector2 s) {
    if (s == custom_minimum_size_) return;
    custom_minimum_size_ = s;
    update_minimum_size();
}

// Measures only when the cache is stale, so whatever changes the result of _get_minimum_size has
// to call update_minimum_size. The custom size is a lower limit per axis: a measured (120, 20)
// with a custom (0, 40) gives (120, 40).
Vector2 Control::get_combined_minimum_size() const {
    if (!min_cache_valid_) {
        Vector2 m = _get_minimum_size();
        min_cache_ = Vector2(std::max(m.x, custom_minimum_size_.x), std::max(m.y, custom_minimum_size_.y));
        min_cache_valid_ = true;
    }
    return min_cache_;
}

// Measures again at once and passes a change upwards. If the cache was already stale there is
// nothing reliable to compare with, so the size counts as changed.
void Control::update_minimum_size() {
    Vector2 before = min_cache_;
    bool was_valid = min_cache_valid_;
    min_cache_valid_ = false;
    Vector2 now = get_combined_minimum_size();
    if (was_valid && now == before) return;
    emit_signal("minimum_size_changed");
    if (auto* c = dynamic_cast<Container*>(get_parent())) {
        // The parent sorts even if its own minimum stays the same, because this child's share may
        // differ. The climb through nested containers stops at the first one whose valid cached
        // minimum doesn't change.
        c->queue_sort();
        c->update_minimum_size();
    } else {
        update_rect();
    }
}

// Size flags are read by a parent container when it sorts and don't enter this control's minimum
// size, so queueing a sort is enough.
void Control::set_h_size_flags(int flags) {
    if (flags == h_size_flags_) return;
    h_size_flags_ = flags;
    if (auto* c = dynamic_cast<Container*>(get_parent())) c->queue_sort();
}

void Control::set_v_size_flags(int flags) {
    if (flags == v_size_flags_) return;
    v_size_flags_ = flags;
    if (auto* c = dynamic_cast<Container*>(get_parent())) c->queue_sort();
}

void Control::set_stretch_ratio(double ratio) {
    stretch_ratio_ = ratio;
    if (auto* c = dynamic_cast<Container*>(get_parent())) c->queue_sort();
}

// out_rect is written only when the result is true.
bool Control::_clips_children(Rect2& out_rect) const {
    if (!clip_contents_) return false;
    out_rect = Rect2(Vector2(), size_);
    return true;
}

void Control::on_child_entered(Node* child) {
    if (auto* c = dynamic_cast<Control*>(child)) {
        // The child gets a place from its anchors first; a container then overrides it at its next
        // sort.
        c->update_rect();
        if (auto* self = dynamic_cast<Container*>(this)) {
            self->queue_sort();
            self->update_minimum_size();
        }
    }
}

void Control::on_child_exited(Node* child) {
    if (!dynamic_cast<Control*>(child)) return;
    // Under any other parent nothing has to move, since siblings placed by anchors don't depend on
    // one another.
    if (auto* self = dynamic_cast<Container*>(this)) self->queue_minimum_recheck();
}

// --- Input ----------------------------------------------------------------------------------

bool Control::_has_point(Vector2 local) const { return Rect2(Vector2(), size_).has_point(local); }

void Control::accept_event() {
    if (GuiRouter* r = GuiRouter::get()) r->accept_event();
}

// The three drag methods fall back to the callables from set_drag_forwarding; without them nothing
// can be dragged or dropped. A subclass that overrides one of them bypasses its callable.
Variant Control::_get_drag_data(Vector2 at_position) {
    if (drag_get_.is_valid()) return drag_get_.call(Array{at_position});
    return Variant();
}

bool Control::_can_drop_data(Vector2 at_position, const Variant& data) {
    if (drag_can_.is_valid()) return drag_can_.call(Array{at_position, data}).to_bool();
    return false;
}

void Control::_drop_data(Vector2 at_position, const Variant& data) {
    if (drag_drop_.is_valid()) drag_drop_.call(Array{at_position, data});
}

void Control::set_drag_forwarding(const Callable& get_drag, const Callable& can_drop, const Callable& drop) {
    drag_get_ = get_drag;
    drag_can_ = can_drop;
    drag_drop_ = drop;
}

// The caller gives the preview away: with no router to take it, it is deleted here.
void Control::set_drag_preview(Control* preview) {
    if (GuiRouter* r = GuiRouter::get())
        r->set_drag_preview(preview);
    else if (preview)
        delete preview;
}

void Control::force_drag(const Variant& data, Control* preview) {
    if (GuiRouter* r = GuiRouter::get())
        r->force_drag(this, data, preview);
    else if (preview)
        delete preview;
}

bool Control::is_drag_successful() const {
    GuiRouter* r = GuiRouter::get();
    return r && r->is_drag_successful();
}

// --- Focus ----------------------------------------------------------------------------------

void Control::set_focus_mode(FocusMode m) {
    focus_mode_ = m;
    // A control that can't have focus must not keep it either.
    if (m == FOCUS_NONE && has_focus()) release_focus();
}

void Control::grab_focus() {
    if (focus_mode_ == FOCUS_NONE) return;
    if (GuiRouter* r = GuiRouter::get()) r->set_focus(this);
}

void Control::release_focus() {
    // Only the current owner may clear the focus, so releasing never takes it from another
    // control.
    if (GuiRouter* r = GuiRouter::get())
        if (r->get_focus_owner() == this) r->set_focus(nullptr);
}

bool Control::has_focus() const {
    GuiRouter* r = GuiRouter::get();
    return r && r->get_focus_owner() == this;
}

// --- Theme ----------------------------------------------------------------------------------

void Control::theme_changed() {
    // Marked stale before the notification, so that a handler asking for the minimum size gets one
    // measured with the new theme.
    min_cache_valid_ = false;
    _notification(NOTIFICATION_THEME_CHANGED);
    update_minimum_size();
    // Children look items up through their ancestors, so they are told too. A child whose minimum
    // changes then reports it back up to this control if it is a container.
    for (Node* n : get_children())
        if (auto* c = dynamic_cast<Control*>(n)) c->theme_changed();
}

void Control::set_theme(const Ref<Theme>& theme) {
    theme_ = theme;
    theme_changed();
}

// A colour takes no part in measuring, so unlike the other overrides it needs no theme_changed.
void Control::add_theme_color_override(const String& name, const Color& c) { color_overrides_[name] = c; }
// Constants, fonts, font sizes and style boxes can change minimum sizes, so setting or removing
// one of them measures again.
void Control::add_theme_constant_override(const String& name, int v) {
    constant_overrides_[name] = v;
    theme_changed();
}
void Control::add_theme_font_size_override(const String& name, int v) {
    font_size_overrides_[name] = v;
    theme_changed();
}
void Control::add_theme_font_override(const String& name, const Ref<Font>& f) {
    font_overrides_[name] = f;
    theme_changed();
}
void Control::add_theme_stylebox_override(const String& name, const Ref<StyleBox>& s) {
    stylebox_overrides_[name] = s;
    theme_changed();
}
void Control::remove_theme_color_override(const String& name) { color_overrides_.erase(name); }
void Control::remove_theme_constant_override(const String& name) {
    constant_overrides_.erase(name);
    theme_changed();
}
void Control::remove_theme_font_size_override(const String& name) {
    font_size_overrides_.erase(name);
    theme_changed();
}
void Control::remove_theme_font_override(const String& name) {
    font_overrides_.erase(name);
    theme_changed();
}
void Control::remove_theme_stylebox_override(const String& name) {
    stylebox_overrides_.erase(name);
    theme_changed();
}

namespace {

// The class names a theme item is looked up under: the class, then its bases up to Control.
const std::vector<String>& class_chain(const ClassInfo* info) {
    // Built once per class. References to elements of an unordered_map survive later insertions,
    // so the returned chain stays valid.
    static std::unordered_map<const ClassInfo*, std::vector<String>> cache;
    auto it = cache.find(info);
    if (it != cache.end()) return it->second;
    std::vector<String> chain;
    // For a CheckBox this gives CheckBox, Button, BaseButton and Control.
    for (const ClassInfo* c = info; c && c->name != "CanvasItem"; c = c->parent) chain.push_back(c->name);
    return cache.emplace(info, std::move(chain)).first->second;
}

}  // namespace

// Calls try_theme with one theme and type name after another until it returns true. The nearest
// theme wins over the more specific class: an entry for Control in a close theme beats one for
// Button in a theme further up.
template <typename F>
bool Control::search_themes(const String& type, F&& try_theme) const {
    // A named type falls back through its registered base classes; otherwise the variation and
    // this control's class chain.
    const String* variation = nullptr;
    const std::vector<String>* chain;
    static const std::vector<String> none;
    if (!type.empty()) {
        ClassInfo* info = ClassDB::get_class_info(type);
        // A name that is no registered class is tried alone, with no fallback to base classes.
        variation = info ? nullptr : &type;
        chain = info ? &class_chain(info) : &none;
    } else {
        if (!theme_type_variation_.empty()) variation = &theme_type_variation_;
        chain = &class_chain(&class_info());
    }
    auto try_all = [&](const Theme& th) {
        if (variation && try_theme(th, *variation)) return true;
        for (const String& t : *chain)
            if (try_theme(th, t)) return true;
        return false;
    };
    // Nodes that are not controls are stepped over, so a theme still reaches controls below them.
    for (const Node* n = this; n; n = n->get_parent()) {
        const Control* c = dynamic_cast<const Control*>(n);
        if (c && c->theme_.is_valid() && try_all(*c->theme_)) return true;
    }
    // The default theme comes last, so themes set in the tree only need the items they change.
    return try_all(*Theme::get_default());
}

Color Control::get_theme_color(const String& name, const String& type) const {
    // Overrides belong to this control's own items, so a lookup under a named type ignores them.
    // The same holds for the other getters below.
    if (type.empty() && !color_overrides_.empty()) {
        auto it = color_overrides_.find(name);
        if (it != color_overrides_.end()) return it->second;
    }
    // White is the answer when no theme has the colour.
    Color out(1, 1, 1, 1);
    search_themes(type, [&](const Theme& th, const String& t) {
        const Color* c = th.find_color(name, t);
        if (c) out = *c;
        return c != nullptr;
    });
    return out;
}

int Control::get_theme_constant(const String& name, const String& type) const {
    if (type.empty() && !constant_overrides_.empty()) {
        auto it = constant_overrides_.find(name);
        if (it != constant_overrides_.end()) return it->second;
    }
    // A constant that is found nowhere counts as 0.
    int out = 0;
    search_themes(type, [&](const Theme& th, const String& t) {
        const int* v = th.find_constant(name, t);
        if (v) out = *v;
        return v != nullptr;
    });
    return out;
}

int Control::get_theme_font_size(const String& name, const String& type) const {
    if (type.empty() && !font_size_overrides_.empty()) {
        auto it = font_size_overrides_.find(name);
        if (it != font_size_overrides_.end()) return it->second;
    }
    int out = -1;
    search_themes(type, [&](const Theme& th, const String& t) {
        const int* v = th.find_font_size(name, t);
        if (v) out = *v;
        return v != nullptr;
    });
    // A size of zero or less, found or not, leads on to the default sizes.
    if (out > 0) return out;
    // The nearest theme's default size, else the default theme's.
    for (const Node* n = this; n; n = n->get_parent())
        if (const Control* c = dynamic_cast<const Control*>(n); c && c->theme_.is_valid())
            return c->theme_->default_font_size;
    return Theme::get_default()->default_font_size;
}

Ref<Font> Control::get_theme_font(const String& name, const String& type) const {
    if (type.empty() && !font_overrides_.empty()) {
        auto it = font_overrides_.find(name);
        // A null font override is passed over and the themes are searched, whereas
        // get_theme_stylebox returns a null override as it is.
        if (it != font_overrides_.end() && it->second.is_valid()) return it->second;
    }
    Ref<Font> out;
    search_themes(type, [&](const Theme& th, const String& t) {
        const Ref<Font>* f = th.find_font(name, t);
        if (f && f->is_valid()) out = *f;
        // An entry without a font doesn't end the search, so a theme further up can still supply
        // one.
        return out.is_valid();
    });
    if (out.is_null()) out = Font::get_default();
    return out;
}

Ref<StyleBox> Control::get_theme_stylebox(const String& name, const String& type) const {
    if (type.empty() && !stylebox_overrides_.empty()) {
        auto it = stylebox_overrides_.find(name);
        if (it != stylebox_overrides_.end()) return it->second;
    }
    Ref<StyleBox> out;
    search_themes(type, [&](const Theme& th, const String& t) {
        const Ref<StyleBox>* st = th.find_stylebox(name, t);
        if (st) out = *st;
        // Any entry ends the search, even a null one. The result may be null, so callers check
        // before drawing.
        return st != nullptr;
    });
    return out;
}

String Control::atr(const String& text) const {
    // With auto-translation off, the text is shown as written instead of being used as a key.
    if (!auto_translate_ || text.empty()) return text;
    return tr(text);
}

void Control::flush_layout() { Container::flush_pending_sorts(); }

// --- Reflection -----------------------------------------------------------------------------

void Control::bind_members(ClassBinder& b) {
    b.property("position", &Control::get_position, &Control::set_position, PROPERTY_NONE);
    b.property("size", &Control::get_size, &Control::set_size, PROPERTY_NONE);
    b.property("global_position", &Control::get_global_position, &Control::set_global_position, PROPERTY_NONE);
    b.property("scale", &Control::get_scale, &Control::set_scale, PROPERTY_NONE);
    b.property("rotation", &Control::get_rotation, &Control::set_rotation, PROPERTY_NONE);
    b.property("pivot_offset", &Control::get_pivot_offset, &Control::set_pivot_offset, PROPERTY_NONE);
    b.property("custom_minimum_size", &Control::get_custom_minimum_size, &Control::set_custom_minimum_size,
               PROPERTY_NONE);
    b.property("mouse_filter", &Control::get_mouse_filter, &Control::set_mouse_filter, PROPERTY_NONE);
    b.property("tooltip_text", &Control::get_tooltip_text, &Control::set_tooltip_text, PROPERTY_NONE);
    b.property("size_flags_horizontal", &Control::get_h_size_flags, &Control::set_h_size_flags, PROPERTY_NONE);
    b.property("size_flags_vertical", &Control::get_v_size_flags, &Control::set_v_size_flags, PROPERTY_NONE);
    b.method("grab_focus", &Control::grab_focus);
    b.method("release_focus", &Control::release_focus);
    b.method("has_focus", &Control::has_focus);
    b.method("accept_event", &Control::accept_event);
    b.method("get_rect", &Control::get_rect);
    b.method("get_global_rect", &Control::get_global_rect);
    b.method("get_combined_minimum_size", &Control::get_combined_minimum_size);
    b.signal("resized");
    b.signal("gui_input");
    b.signal("mouse_entered");
    b.signal("mouse_exited");
    b.signal("focus_entered");
    b.signal("focus_exited");
    b.signal("minimum_size_changed");
}

// The source must be a Control, as the cast doesn't check it. Position and size are copied as they
// are, without update_rect or signals. The callables from set_drag_forwarding are not taken over.
void Control::_copy_state_from(const Node& source) {
    CanvasItem::_copy_state_from(source);
    const auto& s = static_cast<const Control&>(source);
    std::copy(std::begin(s.anchor_), std::end(s.anchor_), anchor_);
    std::copy(std::begin(s.offset_), std::end(s.offset_), offset_);
    h_grow_ = s.h_grow_;
    v_grow_ = s.v_grow_;
    pos_ = s.pos_;
    size_ = s.size_;
    rotation_ = s.rotation_;
    scale_ = s.scale_;
    pivot_offset_ = s.pivot_offset_;
    custom_minimum_size_ = s.custom_minimum_size_;
    h_size_flags_ = s.h_size_flags_;
    v_size_flags_ = s.v_size_flags_;
    stretch_ratio_ = s.stretch_ratio_;
    clip_contents_ = s.clip_contents_;
    mouse_filter_ = s.mouse_filter_;
    focus_mode_ = s.focus_mode_;
    cursor_shape_ = s.cursor_shape_;
    tooltip_text_ = s.tooltip_text_;
    auto_translate_ = s.auto_translate_;
    theme_ = s.theme_;
    theme_type_variation_ = s.theme_type_variation_;
    color_overrides_ = s.color_overrides_;
    constant_overrides_ = s.constant_overrides_;
    font_size_overrides_ = s.font_size_overrides_;
    font_overrides_ = s.font_overrides_;
    stylebox_overrides_ = s.stylebox_overrides_;
    // The new overrides and theme can give another minimum, and subclasses copy their own fields
    // after this call, so measuring waits until the size is next asked for.
    min_cache_valid_ = false;
}
