// An element of the interface: a rectangle placed by anchors and offsets inside its parent,
// with a minimum size, size flags for containers, a mouse filter, focus, a tooltip and theme
// overrides. Buttons, labels, fields, panels and containers all derive from it; GuiRouter
// delivers pointer and key input to it.
#pragma once

#include <map>

#include "engine/input/input_event.h"
#include "engine/scene/canvas_item.h"
#include "engine/ui/mouse_cursor.h"
#include "engine/ui/theme.h"

class Container;

class Control : public CanvasItem {
    OBJ_CLASS(Control, CanvasItem)

public:
    enum MouseFilter { MOUSE_FILTER_STOP, MOUSE_FILTER_PASS, MOUSE_FILTER_IGNORE };
    enum FocusMode { FOCUS_NONE, FOCUS_CLICK, FOCUS_ALL };
    enum SizeFlags {
        SIZE_SHRINK_BEGIN = 0,
        SIZE_FILL = 1,
        SIZE_EXPAND = 2,
        SIZE_EXPAND_FILL = 3,
        SIZE_SHRINK_CENTER = 4,
        SIZE_SHRINK_END = 8,
    };
    enum GrowDirection { GROW_DIRECTION_BEGIN, GROW_DIRECTION_END, GROW_DIRECTION_BOTH };
    enum LayoutPreset {
        PRESET_TOP_LEFT,
        PRESET_TOP_RIGHT,
        PRESET_BOTTOM_LEFT,
        PRESET_BOTTOM_RIGHT,
        PRESET_CENTER_LEFT,
        PRESET_CENTER_TOP,
        PRESET_CENTER_RIGHT,
        PRESET_CENTER_BOTTOM,
        PRESET_CENTER,
        PRESET_LEFT_WIDE,
        PRESET_TOP_WIDE,
        PRESET_RIGHT_WIDE,
        PRESET_BOTTOM_WIDE,
        PRESET_VCENTER_WIDE,
        PRESET_HCENTER_WIDE,
        PRESET_FULL_RECT,
    };
    enum LayoutPresetMode {
        PRESET_MODE_MINSIZE,
        PRESET_MODE_KEEP_WIDTH,
        PRESET_MODE_KEEP_HEIGHT,
        PRESET_MODE_KEEP_SIZE
    };
    // Notices delivered through _notification.
    enum {
        NOTIFICATION_RESIZED = 40,
        NOTIFICATION_MOUSE_ENTER = 41,
        NOTIFICATION_MOUSE_EXIT = 42,
        NOTIFICATION_FOCUS_ENTER = 43,
        NOTIFICATION_FOCUS_EXIT = 44,
        NOTIFICATION_THEME_CHANGED = 45,
        NOTIFICATION_DRAG_BEGIN = 46,
        NOTIFICATION_DRAG_END = 47,
    };

    Control();
    ~Control() override;

    // --- Placement ------------------------------------------------------------------------
    // Anchors are fractions of the parent's size (0..1); offsets are pixels from the anchors.
    double get_anchor(Side side) const { return anchor_[side]; }
    // keep_offset: the offset stays and the rectangle moves; otherwise the rectangle stays.
    void set_anchor(Side side, double value, bool keep_offset = false);
    double get_offset(Side side) const { return offset_[side]; }
    void set_offset(Side side, double value);
    void set_anchors_preset(LayoutPreset preset, bool keep_offsets = false);
    void set_offsets_preset(LayoutPreset preset, LayoutPresetMode mode = PRESET_MODE_MINSIZE, int margin = 0);
    void set_anchors_and_offsets_preset(LayoutPreset preset, LayoutPresetMode mode = PRESET_MODE_MINSIZE,
                                        int margin = 0);
    void set_h_grow_direction(GrowDirection d);
    void set_v_grow_direction(GrowDirection d);

    // Position relative to the parent control (or the screen) and size; both move the offsets.
    Vector2 get_position() const { return pos_; }
    void set_position(Vector2 p);
    Vector2 get_size() const { return size_; }
    void set_size(Vector2 s);
    Rect2 get_rect() const { return {pos_, size_}; }
    void set_rect(const Rect2& r);
    // In canvas coordinates (scale ignored for the size) and on the screen.
    Vector2 get_global_position() const;
    void set_global_position(Vector2 p);
    Rect2 get_global_rect() const;
    Vector2 get_screen_position() const;
    Rect2 get_screen_rect() const;
    // The parent's rectangle anchors refer to: the parent control's, or the screen's.
    Rect2 get_parent_area() const;

    double get_rotation() const { return rotation_; }
    void set_rotation(double radians) { rotation_ = radians; }
    Vector2 get_scale() const { return scale_; }
    void set_scale(Vector2 s) { scale_ = s; }
    // The point rotation and scale turn around, relative to the top-left corner.
    Vector2 get_pivot_offset() const { return pivot_offset_; }
    void set_pivot_offset(Vector2 p) { pivot_offset_ = p; }
    Transform2D get_transform() const override;

    // --- Minimum size and size flags ------------------------------------------------------
    Vector2 get_custom_minimum_size() const { return custom_minimum_size_; }
    void set_custom_minimum_size(Vector2 s);
    // What the content needs (text, style margins, children); subclasses override.
    virtual Vector2 _get_minimum_size() const { return {}; }
    Vector2 get_minimum_size() const { return _get_minimum_size(); }
    // The larger of custom and content minimum, per axis.
    Vector2 get_combined_minimum_size() const;
    // Call when what _get_minimum_size answers may have changed.
    void update_minimum_size();

    int get_h_size_flags() const { return h_size_flags_; }
    void set_h_size_flags(int flags);
    int get_v_size_flags() const { return v_size_flags_; }
    void set_v_size_flags(int flags);
    double get_stretch_ratio() const { return stretch_ratio_; }
    void set_stretch_ratio(double ratio);

    // Children are drawn and hit only inside the rectangle when set.
    bool is_clipping_contents() const { return clip_contents_; }
    void set_clip_contents(bool clip) { clip_contents_ = clip; }
    bool _clips_children(Rect2& out_rect) const override;

    // --- Input ----------------------------------------------------------------------------
    MouseFilter get_mouse_filter() const { return mouse_filter_; }
    void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }
    // Whether a local point is inside the control (the rectangle unless overridden).
    virtual bool _has_point(Vector2 local) const;
    bool has_point(Vector2 local) const { return _has_point(local); }
    // Input aimed at this control (pointer in local coordinates). Default: nothing.
    virtual void _gui_input(const InputEvent& event) { (void)event; }
    // Marks the event being delivered as handled: it goes no further.
    void accept_event();
    // Notices (NOTIFICATION_*), after the matching signal.
    virtual void _notification(int what) { (void)what; }
    void notification(int what) { _notification(what); }

    // Drag and drop. A source answers data (nil: no drag) and may set a preview; a target says
    // whether it takes data at a local point and then receives it.
    virtual Variant _get_drag_data(Vector2 at_position);
    virtual bool _can_drop_data(Vector2 at_position, const Variant& data);
    virtual void _drop_data(Vector2 at_position, const Variant& data);
    // The same three as callables (args: position[, data]) for controls that are not subclassed.
    void set_drag_forwarding(const Callable& get_drag, const Callable& can_drop, const Callable& drop);
    // Only inside _get_drag_data: the control drawn under the pointer while dragging (taken over).
    void set_drag_preview(Control* preview);
    // Starts a drag now with this control as source.
    void force_drag(const Variant& data, Control* preview);
    bool is_drag_successful() const;

    // The pointer's shape over the control (and over its children that keep the default).
    CursorShape get_default_cursor_shape() const { return cursor_shape_; }
    void set_default_cursor_shape(CursorShape s) { cursor_shape_ = s; }
    virtual CursorShape _get_cursor_shape(Vector2 at_position) const {
        (void)at_position;
        return cursor_shape_;
    }

    // --- Focus ----------------------------------------------------------------------------
    FocusMode get_focus_mode() const { return focus_mode_; }
    void set_focus_mode(FocusMode m);
    void grab_focus();
    void release_focus();
    bool has_focus() const;

    // --- Tooltip ----------------------------------------------------------------------------
    const String& get_tooltip_text() const { return tooltip_text_; }
    void set_tooltip_text(const String& t) { tooltip_text_ = t; }
    // The text shown for a point (the tooltip text unless overridden).
    virtual String _get_tooltip(Vector2 at_position) const {
        (void)at_position;
        return tooltip_text_;
    }

    // --- Theme ----------------------------------------------------------------------------
    const Ref<Theme>& get_theme() const { return theme_; }
    void set_theme(const Ref<Theme>& theme);
    // A theme type looked up before the class names ("" for none).
    const String& get_theme_type_variation() const { return theme_type_variation_; }
    void set_theme_type_variation(const String& t) {
        theme_type_variation_ = t;
        theme_changed();
    }

    void add_theme_color_override(const String& name, const Color& c);
    void add_theme_constant_override(const String& name, int v);
    void add_theme_font_size_override(const String& name, int v);
    void add_theme_font_override(const String& name, const Ref<Font>& f);
    void add_theme_stylebox_override(const String& name, const Ref<StyleBox>& s);
    void remove_theme_color_override(const String& name);
    void remove_theme_constant_override(const String& name);
    void remove_theme_font_size_override(const String& name);
    void remove_theme_font_override(const String& name);
    void remove_theme_stylebox_override(const String& name);
    bool has_theme_color_override(const String& name) const { return color_overrides_.count(name) > 0; }
    bool has_theme_constant_override(const String& name) const { return constant_overrides_.count(name) > 0; }
    bool has_theme_font_size_override(const String& name) const { return font_size_overrides_.count(name) > 0; }
    bool has_theme_stylebox_override(const String& name) const { return stylebox_overrides_.count(name) > 0; }

    // Look-ups: override, then the themes up the tree, then the default theme. type "" means
    // this control's variation and class chain.
    Color get_theme_color(const String& name, const String& type = "") const;
    int get_theme_constant(const String& name, const String& type = "") const;
    int get_theme_font_size(const String& name, const String& type = "") const;
    // Never null when a system font exists.
    Ref<Font> get_theme_font(const String& name = "font", const String& type = "") const;
    // Null when no theme names it.
    Ref<StyleBox> get_theme_stylebox(const String& name, const String& type = "") const;

    // --- Text -----------------------------------------------------------------------------
    // Shown texts are translation keys when this is on (the default).
    bool is_auto_translating() const { return auto_translate_; }
    void set_auto_translate(bool on) {
        auto_translate_ = on;
        update_minimum_size();
    }
    // The text to show for a key: translated when auto-translating.
    String atr(const String& text) const;
    // Remeasures the controls under root (done for the whole tree when the locale changes).
    static void refresh_translated_texts(Node* root);

    // --- Layout pass ----------------------------------------------------------------------
    // Sorts every container that asked for it (and what that changes), now.
    static void flush_layout();
    // The control's parent when that is a control, else null.
    Control* get_parent_control() const;

    static void bind_members(ClassBinder& b);

protected:
    void _copy_state_from(const Node& source) override;
    // Recomputes position and size from anchors and offsets.
    void update_rect();
    // Called when the size changes, before "resized".
    virtual void _size_changed() {}
    void theme_changed();

private:
    friend class GuiRouter;
    friend class Container;

    void compute_offsets_from_rect(const Rect2& r);
    void apply_rect(Vector2 pos, Vector2 size);
    void on_child_entered(Node* child);
    void on_child_exited(Node* child);
    template <typename F>
    bool search_themes(const String& type, F&& try_theme) const;

    double anchor_[4] = {0, 0, 0, 0};
    double offset_[4] = {0, 0, 0, 0};
    GrowDirection h_grow_ = GROW_DIRECTION_END;
    GrowDirection v_grow_ = GROW_DIRECTION_END;
    Vector2 pos_;
    Vector2 size_;
    double rotation_ = 0.0;
    Vector2 scale_{1, 1};
    Vector2 pivot_offset_;
    Vector2 custom_minimum_size_;
    mutable bool min_cache_valid_ = false;
    mutable Vector2 min_cache_;
    int h_size_flags_ = SIZE_FILL;
    int v_size_flags_ = SIZE_FILL;
    double stretch_ratio_ = 1.0;
    bool clip_contents_ = false;
    MouseFilter mouse_filter_ = MOUSE_FILTER_STOP;
    FocusMode focus_mode_ = FOCUS_NONE;
    CursorShape cursor_shape_ = CURSOR_ARROW;
    String tooltip_text_;
    bool auto_translate_ = true;
    bool in_rect_update_ = false;

    Ref<Theme> theme_;
    String theme_type_variation_;
    std::map<String, Color> color_overrides_;
    std::map<String, int> constant_overrides_;
    std::map<String, int> font_size_overrides_;
    std::map<String, Ref<Font>> font_overrides_;
    std::map<String, Ref<StyleBox>> stylebox_overrides_;

    Callable drag_get_, drag_can_, drag_drop_;
};
