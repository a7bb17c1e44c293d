/*
 * Builds the game's look as one Theme object: colours, text sizes, spacings and style boxes,
 * stored under control type names and the GameTheme type names. The helpers in the unnamed
 * namespace each fill one area of a Theme passed by reference, and GameTheme::build runs them all
 * on a new one. GameTheme::get builds a shared copy on its first call, and install makes that copy
 * the default theme. The colour lookups ask the current default theme first, then the shared copy,
 * then use a fixed colour, so an unknown name still gives a result. The text and icon sizes come
 * straight from the constants here, without a theme lookup.
 */
#include "game/interface/game_theme.h"

#include "engine/ui/style_box_flat.h"
#include "game/interface/item_grid/style_box_flat_plus.h"

namespace {

// The palette: cream and sand, warm dark brown text, one terracotta accent.
const Color CREAM = Color::from_html("#fff8ec");
const Color SAND = Color::from_html("#f5e9d6");
const Color SAND_DARK = Color::from_html("#ecdcc2");
const Color BORDER = Color::from_html("#e2cfb1");
const Color TEXT = Color::from_html("#4a3a2c");
const Color TEXT_DIM = Color::from_html("#8f7b67");
const Color TEXT_ON_ACCENT = Color::from_html("#fffaf2");
const Color ACCENT = Color::from_html("#e07a52");
const Color ACCENT_LIGHT = Color::from_html("#eb9775");
// Serves both as the pressed fill of accent buttons and as a text colour on light backgrounds, for
// links, hovered labels and the menu title. A change has to stay readable in both roles.
const Color ACCENT_DARK = Color::from_html("#c45f3a");
// Brown at 22% opacity; shadowed() gives it to every box that it processes.
const Color SHADOW = Color(0.35, 0.22, 0.1, 0.22);
const Color SUCCESS = Color::from_html("#5aa864");
const Color WARNING = Color::from_html("#e8a33c");
const Color ERROR_RED = Color::from_html("#d8564e");

// One row per need. The need column is the name that need_color looks up, and the bar column is
// the theme type whose fill carries the same colour.
struct NeedColour {
    const char* need;
    const char* bar;
    Color color;
};
// The bar names must equal what need_bar_variation makes from the need, as "hunger" gives
// "NeedBar_hunger". With a mismatch the colour lookup would still work, but the bar would ask for
// a type that has no fill here.
const NeedColour NEED_COLOURS[] = {
    {"emotion", "NeedBar_emotion", Color::from_html("#ef7aa6")},
    {"health", "NeedBar_health", Color::from_html("#5cb86a")},
    {"sleep", "NeedBar_sleep", Color::from_html("#7d88dc")},
    {"hunger", "NeedBar_hunger", Color::from_html("#eea23e")},
    {"hygiene", "NeedBar_hygiene", Color::from_html("#4fb6d3")},
};

// These numbers reach callers in two ways, as named values in the theme and through text_size and
// icon_size, so a change here updates both.
constexpr int TEXT_SMALL = 14, TEXT_NORMAL = 18, TEXT_LARGE = 26;
constexpr int ICON_SMALL = 24, ICON_MEDIUM = 40, ICON_LARGE = 64;

// Takes the margins before the border, unlike make_flat, so that the border can be left out. For
// example, box(CREAM, 14, 16, 12, 1) has radius 14, side margins 16, top and bottom margins 12 and
// a border of 1 in the BORDER colour.
Ref<StyleBoxFlat> box(Color bg, int radius, double margin_h, double margin_v, int border = 0,
                      Color border_color = BORDER) {
    return StyleBoxFlat::make_flat(bg, radius, border, border_color, margin_h, margin_v);
}

// Changes the box it is given and returns the same reference, so pass a newly made box; one
// already stored in the theme would gain the shadow there too.
Ref<StyleBoxFlat> shadowed(Ref<StyleBoxFlat> s, int size, double drop) {
    s->shadow_color = SHADOW;
    s->shadow_size = size;
    s->shadow_offset = Vector2(0, drop);
    return s;
}

// Paints nothing but still has margins, so a control can keep its padding without a visible
// background.
Ref<StyleBoxFlat> clear_box(double margin_h = 2, double margin_v = 2) {
    Ref<StyleBoxFlat> s = box(Color(0, 0, 0, 0), 0, margin_h, margin_v);
    s->draw_center = false;
    return s;
}

// Every button kind gets the four states and the font colours of each.
void button_states(Theme& t, const char* type, Color normal, Color hover, Color pressed, Color disabled, Color text,
                   Color text_hover, Color text_pressed, int radius, int border, Color border_color,
                   double margin_h = 14, double margin_v = 7) {
    // Hover raises the shadow size from 2 to 3, while pressed and disabled have no shadow, so a
    // button seems to lift and then sink. All four states share the same margins, which keeps the
    // label in place as the state changes.
    t.set_stylebox("normal", type, shadowed(box(normal, radius, margin_h, margin_v, border, border_color), 2, 1));
    t.set_stylebox("hover", type, shadowed(box(hover, radius, margin_h, margin_v, border, border_color), 3, 1));
    t.set_stylebox("pressed", type, box(pressed, radius, margin_h, margin_v, border, border_color));
    // Uses BORDER whatever border colour was passed, so a disabled round button loses its cream
    // edge.
    t.set_stylebox("disabled", type, box(disabled, radius, margin_h, margin_v, border, BORDER));
    // The focus box is only a ring: its border is 2 wide even for kinds without a border, and its
    // centre is not drawn so it does not cover the button.
    Ref<StyleBoxFlat> focus = box(Color(0, 0, 0, 0), radius, margin_h, margin_v, 2, ACCENT);
    focus->draw_center = false;
    t.set_stylebox("focus", type, focus);
    t.set_color("font_color", type, text);
    t.set_color("font_hover_color", type, text_hover);
    t.set_color("font_pressed_color", type, text_pressed);
    t.set_color("font_disabled_color", type, Color(TEXT_DIM.r, TEXT_DIM.g, TEXT_DIM.b, 0.7));
    // Font size and separation are the same for every kind. A caller that wants other values must
    // set them after this call, or they are overwritten.
    t.set_font_size("font_size", type, TEXT_NORMAL);
    t.set_constant("h_separation", type, 6);
}

// Publishes the constants under names, so that code elsewhere can ask for a colour or size as
// data. A colour added to this list can be reached through GameTheme::palette without further
// changes.
void add_named_values(Theme& t) {
    for (const NeedColour& n : NEED_COLOURS) t.set_color(n.need, GameTheme::NEEDS, n.color);
    const std::pair<const char*, Color> palette[] = {
        {"accent", ACCENT},
        {"accent_dark", ACCENT_DARK},
        {"text", TEXT},
        {"text_dim", TEXT_DIM},
        {"panel", CREAM},
        {"background", SAND},
        {"border", BORDER},
        {"success", SUCCESS},
        {"warning", WARNING},
        {"error", ERROR_RED},
        // The furniture placement mode label: placing and recycling.
        {"mode_place", Color::from_html("#41b349")},
        {"mode_recycle", Color::from_html("#f04a3a")},
        // The city map's picture.
        {"map_sea", Color::from_html("#8ecae6")},
        {"map_sea_light", Color::from_html("#bfe3f2")},
        {"map_sand", Color::from_html("#f2dfb4")},
        {"map_grass", Color::from_html("#b7d98b")},
        {"map_road", Color::from_html("#e9e1cf")},
    };
    for (const auto& [name, c] : palette) t.set_color(name, GameTheme::PALETTE, c);
    t.set_font_size("small", GameTheme::SIZES, TEXT_SMALL);
    t.set_font_size("normal", GameTheme::SIZES, TEXT_NORMAL);
    t.set_font_size("large", GameTheme::SIZES, TEXT_LARGE);
    t.set_constant("icon_small", GameTheme::SIZES, ICON_SMALL);
    t.set_constant("icon_medium", GameTheme::SIZES, ICON_MEDIUM);
    t.set_constant("icon_large", GameTheme::SIZES, ICON_LARGE);
}

void add_texts(Theme& t) {
    t.default_font_size = TEXT_NORMAL;
    t.set_color("font_color", "Label", TEXT);
    t.set_color("font_outline_color", "Label", CREAM);
    t.set_font_size("font_size", "Label", TEXT_NORMAL);
    t.set_constant("line_spacing", "Label", 3);
    t.set_color("font_color", GameTheme::TITLE, TEXT);
    t.set_font_size("font_size", GameTheme::TITLE, TEXT_LARGE);
    t.set_color("font_color", GameTheme::CAPTION, TEXT_DIM);
    t.set_font_size("font_size", GameTheme::CAPTION, TEXT_SMALL);
    t.set_color("font_color", GameTheme::ACCENT_TEXT, ACCENT_DARK);
    t.set_color("font_color", GameTheme::TOAST_TEXT, TEXT);
    t.set_font_size("font_size", GameTheme::TOAST_TEXT, TEXT_NORMAL);
    t.set_color("default_color", "RichTextLabel", TEXT);
    t.set_color("url_color", "RichTextLabel", ACCENT_DARK);
    t.set_font_size("normal_font_size", "RichTextLabel", TEXT_NORMAL);
    t.set_constant("line_separation", "RichTextLabel", 3);
}

void add_panels(Theme& t) {
    t.set_stylebox("panel", "Panel", shadowed(box(CREAM, 14, 0, 0, 1), 8, 3));
    t.set_stylebox("panel", "PanelContainer", shadowed(box(CREAM, 14, 16, 12, 1), 8, 3));
    t.set_stylebox("panel", GameTheme::DIALOG, shadowed(box(CREAM, 18, 24, 20, 2), 14, 5));
    t.set_stylebox("panel", GameTheme::CARD, box(SAND, 10, 10, 8, 1));
    // The plain toast box, with a border of 2. The kinds below use the kind as the style name
    // instead of "panel" and have a border of 3, so "info" differs from this one only in border
    // width.
    t.set_stylebox("panel", GameTheme::TOAST, shadowed(box(CREAM, 22, 20, 10, 2, ACCENT_LIGHT), 8, 3));
    // The toast kinds, named by their style records: one border colour each.
    const std::pair<const char*, Color> toast_kinds[] = {
        {"info", ACCENT_LIGHT}, {"success", SUCCESS}, {"warning", WARNING}, {"error", ERROR_RED}};
    for (const auto& [kind, border] : toast_kinds)
        t.set_stylebox(kind, GameTheme::TOAST, shadowed(box(CREAM, 22, 20, 10, 3, border), 8, 3));
    t.set_stylebox("panel", GameTheme::BUBBLE, shadowed(box(CREAM, 12, 14, 10, 2, ACCENT_LIGHT), 8, 3));
    t.set_stylebox("panel", GameTheme::DIM, box(Color(0.2, 0.13, 0.07, 0.35), 0, 0, 0));
    t.set_stylebox("panel", GameTheme::PAUSE_DIM, box(Color::from_html("#494b4e8a"), 0, 0, 0));
    t.set_stylebox("panel", "PopupPanel", shadowed(box(CREAM, 14, 10, 10, 2, ACCENT_LIGHT), 8, 3));
    t.set_stylebox("panel", "TooltipPanel", shadowed(box(CREAM, 8, 8, 5, 1, ACCENT_LIGHT), 4, 2));
    t.set_color("font_color", "TooltipLabel", TEXT);
    t.set_font_size("font_size", "TooltipLabel", TEXT_SMALL);
    t.set_stylebox("panel", "TabContainer", box(CREAM, 12, 10, 10, 1));
    // Takes the channels of a palette colour and sets its own opacity, here 72%, so the strip
    // follows any change to TEXT. The same pattern is used for the other see-through tints.
    t.set_stylebox("panel", GameTheme::PRICE_STRIP, box(Color(TEXT.r, TEXT.g, TEXT.b, 0.72), 8, 0, 0));
    t.set_stylebox("panel", "ScrollContainer", clear_box(0, 0));
    t.set_stylebox("panel", GameTheme::GUIDE_BLOCK, clear_box(0, 0));
    t.set_stylebox("panel", GameTheme::RED_POINT, box(ERROR_RED, 999, 0, 0, 2, CREAM));
}

void add_buttons(Theme& t) {
    for (const char* type : {"Button", "OptionButton"})
        button_states(t, type, CREAM, Color::from_html("#fff1dc"), SAND_DARK, Color(SAND.r, SAND.g, SAND.b, 0.6), TEXT,
                      ACCENT_DARK, TEXT, 12, 1, BORDER);
    button_states(t, GameTheme::ACCENT_BUTTON, ACCENT, ACCENT_LIGHT, ACCENT_DARK,
                  Color(SAND_DARK.r, SAND_DARK.g, SAND_DARK.b, 0.8), TEXT_ON_ACCENT, TEXT_ON_ACCENT, TEXT_ON_ACCENT, 12,
                  0, ACCENT);
    button_states(t, GameTheme::ROUND_BUTTON, ACCENT, ACCENT_LIGHT, ACCENT_DARK,
                  Color(SAND_DARK.r, SAND_DARK.g, SAND_DARK.b, 0.8), TEXT_ON_ACCENT, TEXT_ON_ACCENT, TEXT_ON_ACCENT,
                  999, 2, CREAM, 6, 6);
    // Must follow button_states, which has just set the normal size of 18 for this type; this
    // lowers it to 14.
    t.set_font_size("font_size", GameTheme::ROUND_BUTTON, TEXT_SMALL);
    // Clear at rest, with an accent tint of 12% on hover and 24% when pressed.
    button_states(t, GameTheme::FLAT_BUTTON, Color(0, 0, 0, 0), Color(ACCENT.r, ACCENT.g, ACCENT.b, 0.12),
                  Color(ACCENT.r, ACCENT.g, ACCENT.b, 0.24), Color(0, 0, 0, 0), TEXT, ACCENT_DARK, ACCENT_DARK, 10, 0,
                  BORDER);
    // Edits the boxes already stored by the call above, so it must come after it. Only these two
    // states need it, since button_states gives pressed and disabled no shadow. The cast relies on
    // button_states storing StyleBoxFlat objects.
    for (const char* state : {"normal", "hover"}) {
        // A flat button has no shadow under its clear background.
        Ref<StyleBoxFlat> s = t.get_stylebox(state, GameTheme::FLAT_BUTTON).cast<StyleBoxFlat>();
        s->shadow_size = 0;
    }

    for (const char* type : {"CheckBox", "CheckButton"}) {
        // Each state gets its own clear box. The hover one is replaced just below by a faint tint
        // with the same margins of 2, so the label does not shift under the pointer.
        for (const char* state : {"normal", "hover", "pressed", "disabled"}) t.set_stylebox(state, type, clear_box());
        Ref<StyleBoxFlat> hover = box(Color(ACCENT.r, ACCENT.g, ACCENT.b, 0.10), 8, 2, 2);
        t.set_stylebox("hover", type, hover);
        t.set_constant("h_separation", type, 8);
        t.set_constant("check_size", type, 20);
        t.set_color("check_color", type, ACCENT);
        t.set_color("font_color", type, TEXT);
        t.set_color("font_hover_color", type, ACCENT_DARK);
        t.set_color("font_pressed_color", type, TEXT);
        t.set_color("font_disabled_color", type, TEXT_DIM);
    }
    t.set_color("font_color", "LinkButton", ACCENT_DARK);
    t.set_color("font_hover_color", "LinkButton", ACCENT);
    t.set_color("font_pressed_color", "LinkButton", TEXT);
    t.set_color("font_disabled_color", "LinkButton", TEXT_DIM);
    // Picture buttons show their state by tinting the picture. Pressed keeps 85% of red but only
    // 68% of blue, which makes it darker and warmer, and disabled changes only the opacity.
    t.set_color("hover_modulate", "TextureButton", Color(1.0, 0.93, 0.86, 1));
    t.set_color("pressed_modulate", "TextureButton", Color(0.85, 0.75, 0.68, 1));
    t.set_color("disabled_modulate", "TextureButton", Color(1, 1, 1, 0.45));

    // Toggle tiles and tabs: the pressed one is lit in the accent colour.
    button_states(t, GameTheme::PICK_TILE, SAND, Color::from_html("#fff1dc"), CREAM, Color(SAND.r, SAND.g, SAND.b, 0.6),
                  TEXT, ACCENT_DARK, TEXT, 12, 1, BORDER, 6, 6);
    Ref<StyleBoxFlat> picked = box(Color::from_html("#fff1dc"), 12, 6, 6, 3, ACCENT);
    // Replaces the pressed box that button_states stored, so the order matters. The margins stay
    // at 6 while the border grows from 1 to 3 in the accent colour.
    t.set_stylebox("pressed", GameTheme::PICK_TILE, picked);
    button_states(t, GameTheme::ITEM_TILE, SAND, Color::from_html("#fff1dc"), SAND_DARK,
                  Color(SAND.r, SAND.g, SAND.b, 0.6), TEXT, ACCENT_DARK, TEXT, 12, 1, BORDER, 4, 4);
    // An extra colour beside the usual button states: a grey at 40% opacity, found under the name
    // "sold_out".
    t.set_color("sold_out", GameTheme::ITEM_TILE, Color(0.4, 0.4, 0.4, 0.4));
    // The focus ring of a tile is drawn just inside it.
    Ref<StyleBoxFlatPlus> ring = Ref<StyleBoxFlatPlus>::make();
    ring->draw_center = false;
    ring->border_color = ACCENT;
    ring->set_border_width_all(2);
    ring->set_corner_radius_all(10);
    // Calls the four setters through member pointers. The braced list deduces a single type, so
    // all four must keep the same signature or this stops compiling.
    for (auto set : {&StyleBoxFlatPlus::set_margin_left, &StyleBoxFlatPlus::set_margin_top,
                     &StyleBoxFlatPlus::set_margin_right, &StyleBoxFlatPlus::set_margin_bottom})
        ((*ring).*set)(-3);
    // Takes the place of the focus box from button_states for this type, and so has to be set
    // after that call.
    t.set_stylebox("focus", GameTheme::ITEM_TILE, ring);
    Ref<StyleBoxFlatPlus> outline = Ref<StyleBoxFlatPlus>::make();
    outline->draw_center = false;
    outline->border_color = ACCENT;
    outline->set_border_width_all(3);
    outline->set_corner_radius_all(10);
    // Has the ring's radius of 10, but a border of 3 and no margins set here.
    t.set_stylebox("panel", GameTheme::OUTLINE, outline);
    button_states(t, GameTheme::TAB_BUTTON, SAND, Color::from_html("#fff1dc"), ACCENT,
                  Color(SAND.r, SAND.g, SAND.b, 0.6), TEXT_DIM, ACCENT_DARK, TEXT_ON_ACCENT, 16, 1, BORDER, 16, 6);
    t.set_font_size("font_size", GameTheme::TAB_BUTTON, TEXT_SMALL);
    button_states(t, GameTheme::CATEGORY_BUTTON, CREAM, Color::from_html("#fff1dc"), ACCENT,
                  Color(SAND.r, SAND.g, SAND.b, 0.6), TEXT, ACCENT_DARK, TEXT_ON_ACCENT, 14, 1, BORDER, 10, 10);
    button_states(t, GameTheme::ARROW_BUTTON, CREAM, Color::from_html("#fff1dc"), SAND_DARK,
                  Color(SAND.r, SAND.g, SAND.b, 0.6), ACCENT_DARK, ACCENT, ACCENT_DARK, 999, 1, BORDER, 10, 4);

    t.set_stylebox("tab_selected", "TabBar", box(CREAM, 10, 14, 6, 1, ACCENT_LIGHT));
    t.set_stylebox("tab_unselected", "TabBar", box(SAND, 10, 14, 6, 1));
    t.set_stylebox("tab_hovered", "TabBar", box(Color::from_html("#fff1dc"), 10, 14, 6, 1));
    t.set_stylebox("tab_disabled", "TabBar", box(Color(SAND.r, SAND.g, SAND.b, 0.5), 10, 14, 6, 1));
    t.set_color("font_color", "TabBar", TEXT_DIM);
    t.set_color("font_hover_color", "TabBar", ACCENT_DARK);
    t.set_color("font_pressed_color", "TabBar", TEXT);
    t.set_color("font_disabled_color", "TabBar", Color(TEXT_DIM.r, TEXT_DIM.g, TEXT_DIM.b, 0.5));
    t.set_constant("h_separation", "TabBar", 4);
}

void add_fields_and_ranges(Theme& t) {
    // One box shared by the three field types below, so changing it later through one type would
    // change it for all. Its margins match the normal box, so the text does not move when a field
    // gains focus.
    Ref<StyleBoxFlat> focus = box(Color(0, 0, 0, 0), 10, 10, 6, 2, ACCENT);
    focus->draw_center = false;
    for (const char* type : {"LineEdit", "TextEdit", "SpinBox"}) {
        t.set_stylebox("normal", type, box(Color::from_html("#fffdf8"), 10, 10, 6, 1));
        t.set_stylebox("focus", type, focus);
        t.set_color("font_color", type, TEXT);
        t.set_color("font_placeholder_color", type, TEXT_DIM);
        t.set_color("caret_color", type, ACCENT_DARK);
        t.set_font_size("font_size", type, TEXT_NORMAL);
    }

    t.set_stylebox("background", "ProgressBar", box(SAND_DARK, 8, 0, 0));
    t.set_stylebox("fill", "ProgressBar", box(ACCENT, 8, 0, 0));
    t.set_color("font_color", "ProgressBar", TEXT);
    t.set_font_size("font_size", "ProgressBar", TEXT_SMALL);
    // Only the fill is set per need; the background and text values are set for "ProgressBar"
    // alone.
    for (const NeedColour& n : NEED_COLOURS) t.set_stylebox("fill", n.bar, box(n.color, 8, 0, 0));

    t.set_stylebox("slider", "HSlider", box(SAND_DARK, 4, 0, 3));
    t.set_stylebox("grabber_area", "HSlider", box(ACCENT, 4, 0, 3));
    t.set_color("grabber_color", "HSlider", ACCENT_DARK);
    t.set_constant("grabber_size", "HSlider", 18);

    t.set_stylebox("scroll", "ScrollBar", box(Color(SAND_DARK.r, SAND_DARK.g, SAND_DARK.b, 0.6), 5, 0, 0));
    t.set_stylebox("grabber", "ScrollBar", box(Color::from_html("#d2b894"), 5, 0, 0));
    t.set_stylebox("grabber_highlight", "ScrollBar", box(ACCENT_LIGHT, 5, 0, 0));
    t.set_constant("thickness", "ScrollBar", 8);
}

void add_menu(Theme& t) {
    t.set_stylebox("panel", GameTheme::MENU_BACKDROP, box(SAND, 0, 0, 0));
    t.set_color("font_color", GameTheme::MENU_TITLE, ACCENT_DARK);
    t.set_color("font_outline_color", GameTheme::MENU_TITLE, CREAM);
    t.set_font_size("font_size", GameTheme::MENU_TITLE, 52);
    button_states(t, GameTheme::MENU_BUTTON, CREAM, Color::from_html("#fff1dc"), SAND_DARK,
                  Color(SAND.r, SAND.g, SAND.b, 0.6), TEXT, ACCENT_DARK, TEXT, 16, 2, BORDER, 20, 10);
    // These two values replace the 18 and 6 that button_states has just set, so they must stay
    // after it.
    t.set_font_size("font_size", GameTheme::MENU_BUTTON, 22);
    t.set_constant("h_separation", GameTheme::MENU_BUTTON, 12);
    t.set_color("color", GameTheme::TRANSITION_COVER, SAND);
    t.set_color("font_color", GameTheme::TRANSITION_PROGRESS, TEXT);
    t.set_font_size("font_size", GameTheme::TRANSITION_PROGRESS, TEXT_LARGE);
}

void add_layout(Theme& t) {
    t.set_constant("separation", "BoxContainer", 8);
    t.set_constant("separation", "Separator", 8);
    t.set_color("color", "Separator", BORDER);
    t.set_constant("h_separation", "GridContainer", 8);
    t.set_constant("v_separation", "GridContainer", 8);
    for (const char* m : {"margin_left", "margin_top", "margin_right", "margin_bottom"})
        t.set_constant(m, "MarginContainer", 0);
}

}  // namespace

// Makes a separate theme on every call, so changes to the result do not reach the shared copy from
// get().
Ref<Theme> GameTheme::build() {
    Ref<Theme> t = Ref<Theme>::make();
    add_named_values(*t);
    add_texts(*t);
    add_panels(*t);
    add_buttons(*t);
    add_fields_and_ranges(*t);
    add_layout(*t);
    add_menu(*t);
    return t;
}

const Ref<Theme>& GameTheme::get() {
    // Built once, on the first call, and kept until the program ends. That first call must not
    // come from another file's static initialiser, since the colour constants above may not be set
    // yet.
    static Ref<Theme> theme = build();
    return theme;
}

// Installs the shared copy itself, so later edits to the default theme also show in what get()
// returns.
void GameTheme::install() { Theme::set_default(get()); }

Color GameTheme::need_color(const String& need) {
    const Color* c = Theme::get_default()->find_color(need, NEEDS);
    // Reached when the default theme lacks the colour, for example when another theme has been
    // made the default. A need found in neither theme gives a mid grey: "hunger" gives the table's
    // colour, while a name outside the table ends at the grey unless the default theme defines it.
    if (!c) c = get()->find_color(need, NEEDS);
    return c ? *c : Color(0.6, 0.6, 0.6, 1);
}

Color GameTheme::palette(const String& name) {
    const Color* c = Theme::get_default()->find_color(name, PALETTE);
    if (!c) c = get()->find_color(name, PALETTE);
    // An unknown or misspelt name gives the dark text colour instead of an error, so a wrong name
    // shows up only as an unexpected brown.
    return c ? *c : TEXT;
}

namespace {

// The value of a size step; any step but the small and the large one is the middle one.
template <typename Size>
int by_step(Size size, int small, int middle, int large) {
    // A template because text and icon sizes are separate enum types; each must have SMALL and
    // LARGE. For icons, SMALL gives 24, LARGE gives 64 and anything else gives 40.
    return size == Size::SMALL ? small : size == Size::LARGE ? large : middle;
}

}  // namespace

// Reads the constants, so replacing the default theme does not change the result.
int GameTheme::text_size(TextSize size) { return by_step(size, TEXT_SMALL, TEXT_NORMAL, TEXT_LARGE); }

int GameTheme::icon_size(IconSize size) { return by_step(size, ICON_SMALL, ICON_MEDIUM, ICON_LARGE); }

// The need is not checked against the table, so an unknown one gives a name for which no fill is
// set here.
String GameTheme::need_bar_variation(const String& need) { return "NeedBar_" + need; }
