/*
 * Stores interface items in one table per kind, keyed by control type and then item name, and
 * supplies the built-in look. Items arrive through the typed setters or from a nested dictionary,
 * which set_items keeps and apply_items unpacks into those same setters. The built-in theme is
 * built once on first use, and get_default returns it while no valid theme is installed. Both the
 * installed and the built-in theme are shared objects, so changing one affects everyone who reads
 * it.
 */
#include "engine/ui/theme.h"

#include "engine/core/print.h"
#include "engine/ui/style_box_flat.h"

REGISTER_CLASS(Theme);

// Entries are added or overwritten, not cleared first: an item set earlier stays if the new
// dictionary does not name it. The path serves only to label warnings and to give style records
// their origin.
void Theme::set_items(const Dictionary& items) {
    items_ = items;
    apply_items(items_, get_path().empty() ? String("theme") : get_path());
}

// A missing item gives a default Color, which a caller can't tell from a stored one of the same
// value; has_color or find_color can. The getters below work the same way with their own
// fallbacks.
Color Theme::get_color(const String& name, const String& type) const {
    const Color* c = find(colors_, name, type);
    return c ? *c : Color();
}

int Theme::get_constant(const String& name, const String& type) const {
    const int* v = find(constants_, name, type);
    return v ? *v : 0;
}

// The fallback is this theme's own default_font_size, not a fixed number, so changing that field
// changes the result for every size not stored.
int Theme::get_font_size(const String& name, const String& type) const {
    const int* v = find(font_sizes_, name, type);
    return v ? *v : default_font_size;
}

// Returns a null reference when nothing is stored, so callers must check it before use.
Ref<Font> Theme::get_font(const String& name, const String& type) const {
    const Ref<Font>* f = find(fonts_, name, type);
    return f ? *f : Ref<Font>();
}

Ref<StyleBox> Theme::get_stylebox(const String& name, const String& type) const {
    const Ref<StyleBox>* s = find(styles_, name, type);
    return s ? *s : Ref<StyleBox>();
}

// Walks three levels: type, kind, name. {"Button": {"constants": {"h_separation": 4}}} ends in
// set_constant("h_separation", "Button", 4). A bad value skips just its own branch, so the
// remaining entries still load.
void Theme::apply_items(const Dictionary& items, const String& origin) {
    for (const auto& [type_v, kinds_v] : items) {
        const String type = type_v.to_string();
        if (!kinds_v.is_dict()) {
            print_warning("Theme '" + origin + "': items of " + type + " are not a dictionary, skipped");
            continue;
        }
        for (const auto& [kind_v, entries_v] : kinds_v.as_dict()) {
            const String kind = kind_v.to_string();
            if (!entries_v.is_dict()) {
                print_warning("Theme '" + origin + "': " + type + "/" + kind + " is not a dictionary, skipped");
                continue;
            }
            for (const auto& [name_v, value] : entries_v.as_dict()) {
                const String name = name_v.to_string();
                bool ok = true;
                if (kind == "colors") {
                    if (value.is_string()) {
                        set_color(name, type, Color::from_html(value.as_string().c_str()));
                    } else if (value.is_array() && (value.as_array().size() == 3 || value.as_array().size() == 4)) {
                        // Three numbers mean an opaque colour: [1, 0.5, 0] is stored with an alpha
                        // of 1.0. Arrays of another length are reported as bad.
                        Array a = value.as_array();
                        set_color(name, type,
                                  Color(a[0].to_float(), a[1].to_float(), a[2].to_float(),
                                        a.size() == 4 ? a[3].to_float() : 1.0));
                    } else {
                        ok = false;
                    }
                } else if (kind == "constants" || kind == "font_sizes") {
                    // Both kinds hold whole numbers, so they share the check and the conversion to
                    // int.
                    if (!value.is_num())
                        ok = false;
                    else if (kind == "constants")
                        set_constant(name, type, int(value.to_int()));
                    else
                        set_font_size(name, type, int(value.to_int()));
                } else if (kind == "styleboxes") {
                    // The cast has to yield a StyleBox; a null result is reported and leaves an
                    // item already stored under that name untouched.
                    Ref<StyleBox> style = ResourceLoader::record_from_value(value, origin).cast<StyleBox>();
                    if (style.is_valid())
                        set_stylebox(name, type, style);
                    else
                        ok = false;
                } else if (kind == "fonts") {
                    // Fonts are accepted only as strings passed to Font::load. Other values become
                    // a null reference and fail the same check as a font that did not load.
                    Ref<Font> font = value.is_string() ? Font::load(value.as_string()) : Ref<Font>();
                    if (font.is_valid())
                        set_font(name, type, font);
                    else
                        ok = false;
                } else {
                    // An unknown kind is noticed here, inside the entry loop, so it is reported
                    // once per entry and an empty one passes silently.
                    ok = false;
                }
                if (!ok)
                    print_warning("Theme '" + origin + "': bad item " + type + "/" + kind + "/" + name + ", skipped");
            }
        }
    }
}

void Theme::bind_members(ClassBinder& b) {
    b.property("default_font_size", &Theme::default_font_size);
    b.property("items", &Theme::get_items, &Theme::set_items);
}

namespace {

// The default margins are 8 and 4, so a style that wants none must pass zeros explicitly, as
// "Panel" does below.
Ref<StyleBoxFlat> flat(Color bg, int radius = 4, int border = 0, Color border_color = Color(), double margin_h = 8,
                       double margin_v = 4) {
    return StyleBoxFlat::make_flat(bg, radius, border, border_color, margin_h, margin_v);
}

// Fills a new theme from a small palette. The type strings are lookup keys and must match the
// names that controls ask for; a misspelt one raises no error and merely leaves the item unfound.
Ref<Theme> build_default() {
    Ref<Theme> t = Ref<Theme>::make();
    const Color text(0.93, 0.93, 0.93), text_dim(0.6, 0.6, 0.6), text_hover(1, 1, 1);
    const Color base(0.2, 0.22, 0.27), hover(0.27, 0.3, 0.36), pressed(0.14, 0.16, 0.2);
    const Color accent(0.35, 0.6, 0.95), border(0.42, 0.46, 0.54);

    t->set_color("font_color", "Label", text);
    t->set_color("font_outline_color", "Label", Color(0, 0, 0));
    t->set_color("default_color", "RichTextLabel", text);
    t->set_color("url_color", "RichTextLabel", accent);

    for (const char* type : {"Button", "CheckBox", "CheckButton", "OptionButton", "TabBar"}) {
        t->set_color("font_color", type, text);
        t->set_color("font_hover_color", type, text_hover);
        t->set_color("font_pressed_color", type, text_hover);
        t->set_color("font_disabled_color", type, text_dim);
    }
    t->set_stylebox("normal", "Button", flat(base, 4, 1, border));
    t->set_stylebox("hover", "Button", flat(hover, 4, 1, border));
    t->set_stylebox("pressed", "Button", flat(pressed, 4, 1, accent));
    t->set_stylebox("disabled", "Button", flat(Color(0.2, 0.22, 0.27, 0.5), 4, 1, Color(0.3, 0.3, 0.3)));
    // Only the accent border of width 2 is left to draw, with the centre turned off. The same
    // object is stored for Button, LineEdit and TextEdit, so altering it later alters the focus
    // look of all three.
    Ref<StyleBoxFlat> focus = flat(Color(0, 0, 0, 0), 4, 2, accent);
    focus->draw_center = false;
    t->set_stylebox("focus", "Button", focus);
    t->set_constant("h_separation", "Button", 4);
    // TextureButton tints for states that have no picture of their own.
    t->set_color("hover_modulate", "TextureButton", Color(1, 1, 1, 1));
    t->set_color("pressed_modulate", "TextureButton", Color(1, 1, 1, 1));
    t->set_color("disabled_modulate", "TextureButton", Color(1, 1, 1, 0.5));
    for (const char* type : {"CheckBox", "CheckButton"}) {
        // Paints nothing but still carries margins of 2. One object serves all four states of a
        // type, while each type gets its own.
        Ref<StyleBoxFlat> none = flat(Color(0, 0, 0, 0), 0, 0, Color(), 2, 2);
        none->draw_center = false;
        for (const char* state : {"normal", "hover", "pressed", "disabled"}) t->set_stylebox(state, type, none);
        t->set_constant("h_separation", type, 6);
        t->set_constant("check_size", type, 18);
        t->set_color("check_color", type, accent);
    }

    // Panel and PanelContainer look the same and differ only in margins, 0 against 8.
    t->set_stylebox("panel", "Panel", flat(Color(0.12, 0.13, 0.16, 0.95), 6, 1, border, 0, 0));
    t->set_stylebox("panel", "PanelContainer", flat(Color(0.12, 0.13, 0.16, 0.95), 6, 1, border, 8, 8));
    t->set_stylebox("panel", "PopupPanel", flat(Color(0.1, 0.11, 0.14, 1.0), 6, 2, accent, 8, 8));
    t->set_stylebox("panel", "TooltipPanel", flat(Color(0.08, 0.08, 0.1, 0.95), 4, 1, border, 6, 4));
    t->set_color("font_color", "TooltipLabel", text);

    t->set_stylebox("normal", "LineEdit", flat(Color(0.08, 0.09, 0.11), 3, 1, border, 6, 4));
    t->set_stylebox("focus", "LineEdit", focus);
    t->set_color("font_color", "LineEdit", text);
    t->set_color("font_placeholder_color", "LineEdit", text_dim);
    t->set_color("caret_color", "LineEdit", text_hover);
    t->set_stylebox("normal", "TextEdit", flat(Color(0.08, 0.09, 0.11), 3, 1, border, 6, 4));
    t->set_stylebox("focus", "TextEdit", focus);
    t->set_color("font_color", "TextEdit", text);
    t->set_color("caret_color", "TextEdit", text_hover);

    t->set_stylebox("background", "ProgressBar", flat(Color(0.08, 0.09, 0.11), 3, 1, border, 0, 0));
    t->set_stylebox("fill", "ProgressBar", flat(accent, 3, 0, Color(), 0, 0));
    t->set_color("font_color", "ProgressBar", text);

    t->set_stylebox("slider", "HSlider", flat(Color(0.08, 0.09, 0.11), 2, 1, border, 0, 2));
    t->set_stylebox("grabber_area", "HSlider", flat(accent, 2, 0, Color(), 0, 2));
    t->set_color("grabber_color", "HSlider", text_hover);
    t->set_constant("grabber_size", "HSlider", 16);

    t->set_stylebox("scroll", "ScrollBar", flat(Color(0.08, 0.09, 0.11, 0.6), 3, 0, Color(), 0, 0));
    t->set_stylebox("grabber", "ScrollBar", flat(Color(0.5, 0.53, 0.6, 0.9), 3, 0, Color(), 0, 0));
    t->set_stylebox("grabber_highlight", "ScrollBar", flat(Color(0.65, 0.68, 0.75, 0.95), 3, 0, Color(), 0, 0));
    t->set_constant("thickness", "ScrollBar", 10);

    // Selected and hovered tabs share a background; only the accent border sets the selected one
    // apart.
    t->set_stylebox("tab_selected", "TabBar", flat(hover, 4, 1, accent, 10, 4));
    t->set_stylebox("tab_unselected", "TabBar", flat(base, 4, 1, border, 10, 4));
    t->set_stylebox("tab_hovered", "TabBar", flat(hover, 4, 1, border, 10, 4));
    t->set_stylebox("tab_disabled", "TabBar", flat(Color(0.2, 0.22, 0.27, 0.5), 4, 1, border, 10, 4));
    t->set_constant("h_separation", "TabBar", 2);
    t->set_stylebox("panel", "TabContainer", flat(Color(0.12, 0.13, 0.16, 0.95), 0, 1, border, 6, 6));

    t->set_stylebox("normal", "SpinBox", flat(Color(0.08, 0.09, 0.11), 3, 1, border, 6, 4));

    t->set_constant("separation", "BoxContainer", 4);
    t->set_constant("separation", "Separator", 4);
    t->set_color("color", "Separator", border);
    t->set_color("font_color", "LinkButton", accent);
    t->set_color("font_hover_color", "LinkButton", Color(0.55, 0.75, 1.0));
    t->set_color("font_pressed_color", "LinkButton", text_hover);
    t->set_color("font_disabled_color", "LinkButton", text_dim);
    t->set_constant("h_separation", "GridContainer", 4);
    t->set_constant("v_separation", "GridContainer", 4);
    // get_constant would return 0 without these entries too, but storing them makes has_constant
    // and find_constant report the margins as present.
    for (const char* m : {"margin_left", "margin_top", "margin_right", "margin_bottom"})
        t->set_constant(m, "MarginContainer", 0);
    return t;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so each caller gets the same
// object.
const Ref<Theme>& Theme::get_plain() {
    static Ref<Theme> theme = build_default();
    return theme;
}

namespace {
// Holds the installed theme, null at first. As a function-local static it is set up on first use,
// so set_default does not depend on the order in which source files are initialised.
Ref<Theme>& installed_default() {
    static Ref<Theme> theme;
    return theme;
}
}  // namespace

// The result refers to the stored slot itself, so a caller that keeps the reference to an
// installed theme sees a later set_default through it. Copy the Ref to hold on to one theme.
const Ref<Theme>& Theme::get_default() {
    const Ref<Theme>& installed = installed_default();
    return installed.is_valid() ? installed : get_plain();
}

// Only the slot is replaced; no control is told about the change from here.
void Theme::set_default(const Ref<Theme>& theme) { installed_default() = theme; }
