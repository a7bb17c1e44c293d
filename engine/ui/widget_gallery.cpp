/*
 * Builds the whole gallery in memory as one tree of controls: a root filling its rectangle, a
 * background, and a margin holding three columns. Each column is made by one helper and filled by
 * its own builder for texts, buttons or ranges. Every child is attached through the same small
 * template, which hands the typed node back so that its settings can follow. Pictures for the
 * texture controls are drawn pixel by pixel, while the item icons go through the texture cache.
 * The registration at the end ties the scene path to the function that builds the tree.
 */
#include "engine/ui/widget_gallery.h"

#include <cmath>

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/check_button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/nine_patch_rect.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/style_box_flat.h"
#include "engine/ui/tab_container.h"
#include "engine/ui/text_edit.h"
#include "engine/ui/texture_button.h"
#include "engine/ui/texture_progress_bar.h"
#include "engine/ui/texture_rect.h"

namespace {

// The name is set before the node joins its parent, so it is never attached unnamed. Returning T*
// rather than Node* lets callers go on with control-specific setters without a cast.
template <typename T>
T* named(Node* parent, T* node, const String& name) {
    node->set_name(name);
    parent->add_child(node);
    return node;
}

// A filled disc or ring picture made in memory, so the gallery needs no files.
Ref<Texture> make_disc(int size, Color color, double inner_ratio, const String& name) {
    // All bytes start at zero, so each pixel the loop skips stays fully transparent.
    std::vector<uint8_t> px(size_t(size * size * 4), 0);
    // The centre lies between pixel indices, hence size - 1. For size 64 and ratio 0.6 this gives
    // c = 31.5, outer = 32 and inner = 19.2, a ring about 13 pixels thick. With ratio 0 inner is 0
    // and the disc is filled.
    double c = (size - 1) / 2.0, outer = size / 2.0, inner = outer * inner_ratio;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x - c, y - c);
            // The edge is a hard cut without smoothing. In a 64 pixel picture the corner (0, 0)
            // lies about 44.5 from the centre, beyond 32, and is skipped.
            if (d > outer || d < inner) continue;
            // Rows follow each other with four bytes per pixel: x = 3, y = 2 at size 40 starts at
            // byte (2 * 40 + 3) * 4 = 332.
            uint8_t* p = &px[size_t((y * size + x) * 4)];
            p[0] = color.r8();
            p[1] = color.g8();
            p[2] = color.b8();
            p[3] = color.a8();
        }
    }
    return Texture::create_from_rgba(size, size, px.data(), name);
}

// Each call makes a new style object, so a caller may change its copy, as the rounded panel does,
// without altering the other tiles.
Ref<StyleBoxFlat> tile_style(Color bg) {
    Ref<StyleBoxFlat> s = Ref<StyleBoxFlat>::make();
    s->bg_color = bg;
    s->set_corner_radius_all(6);
    s->set_border_width_all(2);
    s->border_color = Color(1, 1, 1, 0.6);
    return s;
}

// Every column asks to expand, so the three share the width of the row between them.
VBoxContainer* column(Node* parent, const String& name) {
    auto* col = named(parent, new VBoxContainer(), name);
    col->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    col->add_theme_constant_override("separation", 10);
    return col;
}

// Item pictures as content names them: files where they exist, else glyph tiles.
void build_item_icons(VBoxContainer* col) {
    auto* row = named(col, new HBoxContainer(), "ItemIcons");
    row->add_theme_constant_override("separation", 6);
    for (const char* id : {"WP104", "WP199", "WP230", "JJ169", "PF50", "WP398"}) {
        auto* icon = named(row, new TextureRect(), String("Icon_") + id);
        icon->set_texture(TextureCache::load(String("res://resource/pictureRes/item/64/") + id + ".png"));
        icon->set_tooltip_text(id);
    }
    auto* gold = named(row, new TextureRect(), "Icon_gold");
    gold->set_texture(TextureCache::load("res://resource/menu/gold_icon"));
    // Shrinking to the centre keeps the coin from being stretched to the height of the row.
    gold->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
}

void build_texts(VBoxContainer* col) {
    auto* title = named(col, new Label("你好 Hello"), "Title");
    title->add_theme_font_size_override("font_size", 28);
    auto* wrapped =
        named(col, new Label("自动换行的文本：这一段文字很长，会在标签的宽度处折成几行。Long text wraps at words."),
              "Wrapped");
    wrapped->set_autowrap_mode(Label::AUTOWRAP_WORD);
    auto* ellipsis =
        named(col, new Label("省略号 This line is far too long to fit and ends with an ellipsis"), "Ellipsis");
    ellipsis->set_text_overrun_behavior(Label::OVERRUN_TRIM_ELLIPSIS);
    auto* centred = named(col, new Label("居中 Centre"), "Centered");
    centred->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* rich = named(col, new RichTextLabel(), "Rich");
    // The height follows the text, so both lines show without a fixed minimum size.
    rich->set_fit_content(true);
    rich->set_text(
        "[b]粗体 Bold[/b] [color=#ff6680]彩色 colour[/color] [s]120[/s] [color=yellow]102[/color]\n"
        "[center]居中 [url=gallery]链接 link[/url][/center]");
    auto* styled = named(col, new PanelContainer(), "StyledPanel");
    Ref<StyleBoxFlat> style = tile_style(Color(0.2, 0.35, 0.6));
    // These calls must come after tile_style, whose values they replace: the corners go from 6 to
    // 14, and only the bottom border from 2 to 5, while the other three sides stay at 2.
    style->set_corner_radius_all(14);
    style->set_border_width(SIDE_BOTTOM, 5);
    style->set_expand_margin_all(2);
    style->set_content_margin_all(12);
    styled->add_theme_stylebox_override("panel", style);
    named(styled, new Label("圆角面板 Rounded panel"), "PanelLabel");
    build_item_icons(col);
}

void build_buttons(VBoxContainer* col) {
    named(col, new Button("按钮 Button"), "Button");
    auto* toggle = named(col, new Button("切换 Toggle"), "Toggle");
    toggle->set_toggle_mode(true);
    toggle->set_pressed(true);
    auto* disabled = named(col, new Button("禁用 Disabled"), "Disabled");
    disabled->set_disabled(true);
    auto* checks = named(col, new HBoxContainer(), "Checks");
    auto* check = named(checks, new CheckBox("勾选"), "CheckBox");
    check->set_pressed(true);
    named(checks, new CheckButton("开关"), "CheckButton");
    // One group shared by the three boxes turns them into a single choice. Each box joins before
    // the first is pressed, so that press already counts within the group.
    Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    auto* radios = named(col, new HBoxContainer(), "Radios");
    for (int i = 0; i < 3; ++i) {
        auto* r = named(radios, new CheckBox(String("选项") + std::to_string(i + 1)), "Radio" + std::to_string(i + 1));
        r->set_button_group(group);
        if (i == 0) r->set_pressed(true);
    }
    auto* option = named(col, new OptionButton(), "Option");
    for (const char* item : {"中文", "English", "日本語"}) option->add_item(item);
    auto* tex_button = named(col, new TextureButton(), "TextureButton");
    tex_button->texture_normal = make_disc(40, Color(0.95, 0.6, 0.2), 0, "orange_disc");
    tex_button->texture_hover = make_disc(40, Color(1, 0.8, 0.3), 0, "orange_disc_hover");
    tex_button->set_texture_normal(tex_button->texture_normal);
    // Keeps the button at the width of its picture, at the start of the column, instead of
    // spreading over it.
    tex_button->set_h_size_flags(Control::SIZE_SHRINK_BEGIN);
    auto* edit = named(col, new LineEdit(), "LineEdit");
    edit->set_placeholder("输入昵称 Nickname");
    edit->set_max_length(12);
    auto* spin = named(col, new SpinBox(), "SpinBox");
    spin->set_value(42);
    auto* text = named(col, new TextEdit(), "TextEdit");
    text->set_text("多行文本\nSecond line");
    // A width of 0 leaves the width to the column; only the height has a floor.
    text->set_custom_minimum_size({0, 60});
}

void build_ranges(VBoxContainer* col) {
    auto* bar = named(col, new ProgressBar(), "Progress");
    bar->set_value(65);
    auto* row = named(col, new HBoxContainer(), "Radials");
    // The two rings differ in direction and value: the first fills clockwise to 70, the second
    // counter-clockwise to 35.
    for (int i = 0; i < 2; ++i) {
        auto* radial = named(row, new TextureProgressBar(), "Radial" + std::to_string(i + 1));
        radial->texture_under = make_disc(64, Color(0.25, 0.27, 0.32), 0.6, "ring_under");
        radial->texture_progress = make_disc(64, Color(0.3, 0.85, 0.45), 0.6, "ring_progress");
        radial->fill_mode = i == 0 ? TextureProgressBar::FILL_CLOCKWISE : TextureProgressBar::FILL_COUNTER_CLOCKWISE;
        radial->set_value(i == 0 ? 70 : 35);
        // The textures above were assigned as plain fields, so the minimum size that depends on
        // them is refreshed by hand.
        radial->update_minimum_size();
    }
    auto* slider = named(col, new HSlider(), "Slider");
    slider->set_value(30);
    auto* tabs = named(col, new TabContainer(), "Tabs");
    tabs->set_custom_minimum_size({0, 90});
    // No title is set for the tabs, so the node name is the only text a page brings along. Both
    // pages can hold a PageLabel because names need to differ only under the same parent.
    auto* page1 = named(tabs, new MarginContainer(), "背包");
    named(page1, new Label("第一页 First page"), "PageLabel");
    auto* page2 = named(tabs, new MarginContainer(), "商店");
    named(page2, new Label("第二页 Second page"), "PageLabel");
    auto* scroll = named(col, new ScrollContainer(), "Scroll");
    // Sixteen tiles in four columns make four rows of at least 56, so 224 or more. At this minimum
    // height of 150 the grid overflows and there is something to scroll.
    scroll->set_custom_minimum_size({0, 150});
    scroll->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* grid = named(scroll, new GridContainer(), "Grid");
    grid->set_columns(4);
    grid->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    for (int i = 0; i < 16; ++i) {
        auto* tile = named(grid, new PanelContainer(), "Tile" + std::to_string(i + 1));
        tile->set_custom_minimum_size({0, 56});
        tile->set_h_size_flags(Control::SIZE_EXPAND_FILL);
        // Passing the mouse on lets a tile show its tooltip while the scroll container around it
        // still gets the wheel.
        tile->set_mouse_filter(Control::MOUSE_FILTER_PASS);
        // Dividing by 16.0 keeps the fraction, running from 0 to 0.9375. Tile 1 is (0.3, 0.4,
        // 0.8), tile 9 is (0.55, 0.4, 0.55), so the tiles shift from blue towards red.
        double hue = i / 16.0;
        tile->add_theme_stylebox_override("panel", tile_style(Color(0.3 + 0.5 * hue, 0.4, 0.8 - 0.5 * hue)));
        tile->set_tooltip_text("格子 " + std::to_string(i + 1));
        auto* l = named(tile, new Label(std::to_string(i + 1)), "Count");
        l->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
        l->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    }
}

}  // namespace

// Nodes are added in drawing order: the background comes before the margin and therefore lies
// behind the columns. Root and background ignore the mouse, so neither takes clicks from what is
// around them.
Control* make_widget_gallery() {
    auto* root = new Control();
    root->set_name("WidgetGallery");
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    root->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* bg = named(root, new Panel(), "Background");
    bg->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    bg->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* margin = named(root, new MarginContainer(), "Margin");
    margin->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    for (const char* m : {"margin_left", "margin_top", "margin_right", "margin_bottom"})
        margin->add_theme_constant_override(m, 16);
    auto* columns = named(margin, new HBoxContainer(), "Columns");
    columns->add_theme_constant_override("separation", 24);
    // Each column is created and attached before its builder runs, and the order of these three
    // calls is the order from left to right.
    build_texts(column(columns, "Texts"));
    build_buttons(column(columns, "Buttons"));
    build_ranges(column(columns, "Ranges"));
    return root;
}

// The cast gives the lambda the return type Node* instead of Control*.
REGISTER_SCENE("res://diagnostics/widget_gallery", false, [] { return static_cast<Node*>(make_widget_gallery()); });
