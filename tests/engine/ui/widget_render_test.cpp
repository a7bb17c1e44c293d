/*
 * Draws widgets with an offscreen SDL renderer and judges the result by reading pixels back.
 * draw() settles the layout and renders the tree, so it has to run again after every change before
 * pixels are compared. Text is recognised by counting bright pixels within an area, and faces by
 * comparing single pixels with the colour of the style box. The whole fixture is skipped on
 * machines without a usable default font.
 */
#include <cstdlib>
#include <gtest/gtest.h>

#include "engine/render/sdl_renderer.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/style_box_flat.h"

namespace {

// All three channels must be high, so a saturated colour does not count as text.
bool bright(const Color& c) { return c.r > 0.6 && c.g > 0.6 && c.b > 0.6; }

// Counts over whole pixels: the bounds are cut to integers and the right and bottom edges are
// excluded. Pixels the renderer cannot read are left out of the count.
int bright_pixels(const SdlRenderer& r, const Rect2& area) {
    int n = 0;
    Color c;
    for (int y = int(area.position.y); y < int(area.end().y); ++y)
        for (int x = int(area.position.x); x < int(area.end().x); ++x)
            if (r.get_pixel(x, y, c) && bright(c)) ++n;
    return n;
}

// Allows a difference of 2 out of 255 per channel, since colours pass through 8-bit rounding on
// their way to the surface.
bool near(const Color& a, const Color& b) {
    return std::abs(a.r8() - b.r8()) <= 2 && std::abs(a.g8() - b.g8()) <= 2 && std::abs(a.b8() - b.b8()) <= 2;
}

class WidgetRender : public ::testing::Test {
protected:
    std::unique_ptr<SdlRenderer> renderer;
    SceneTree tree;

    void SetUp() override {
        // Set before the renderer is created, because SDL reads the driver name when video starts.
        // The dummy driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (Font::find_default_path().empty()) GTEST_SKIP() << "no CJK font installed";
        String error;
        renderer = SdlRenderer::create_offscreen(&error);
        ASSERT_TRUE(renderer) << error;
    }
    void draw() {
        // Layout comes first; otherwise the frame would show the rectangles from before the latest
        // changes.
        Control::flush_layout();
        CanvasRenderer::draw_frame(tree.get_root(), *renderer);
    }
};

}  // namespace

TEST_F(WidgetRender, LabelAndButtonShowWhereTheirRectanglesAre) {
    // Far below the threshold of bright(), so the background adds nothing to the counts.
    const Color bg(0.05, 0.05, 0.1);
    auto* back = new Panel();
    Ref<StyleBoxFlat> flat = Ref<StyleBoxFlat>::make();
    flat->bg_color = bg;
    back->add_theme_stylebox_override("panel", flat);
    tree.get_root()->add_child(back);
    back->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);

    auto* label = new Label("你好 Hello");
    label->add_theme_font_size_override("font_size", 32);
    back->add_child(label);
    label->set_position({100, 80});

    auto* button = new Button("按钮 OK");
    back->add_child(button);
    button->set_rect(Rect2(100, 200, 240, 60));
    draw();

    Rect2 lr = label->get_global_rect();
    ASSERT_GT(lr.size.x, 100);
    // The CJK half and the Latin half of the label are lit; nothing lit around it.
    EXPECT_GT(bright_pixels(*renderer, Rect2(lr.position, {lr.size.x * 0.3, lr.size.y})), 40);
    // The right part starts at 55% of the width and spans the other 45%, up to the label's end.
    // The stretch between 30% and 55% is left out, as the two scripts meet there.
    EXPECT_GT(
        bright_pixels(*renderer, Rect2(lr.position + Vector2(lr.size.x * 0.55, 0), {lr.size.x * 0.45, lr.size.y})), 40);
    EXPECT_EQ(bright_pixels(*renderer, Rect2(lr.end().x + 2, lr.position.y, 100, lr.size.y)), 0);
    // Starts 30 px above the label and is 28 px high, so it stops 2 px short and softened glyph
    // edges cannot count.
    EXPECT_EQ(bright_pixels(*renderer, Rect2(lr.position.x, lr.position.y - 30, lr.size.x, 28)), 0);

    // The button's face has its normal style colour inside its rectangle and text in its middle.
    Ref<StyleBoxFlat> normal = button->get_theme_stylebox("normal").cast<StyleBoxFlat>();
    ASSERT_TRUE(normal.is_valid());
    Color c;
    // The button covers x 100 to 340 and y 200 to 260. The points (108, 208) and (332, 252) lie 8
    // px inside opposite corners; (345, 230) and (220, 195) lie 5 px outside the right and top
    // edges.
    ASSERT_TRUE(renderer->get_pixel(108, 208, c));
    EXPECT_TRUE(near(c, normal->bg_color)) << c.r8() << "," << c.g8() << "," << c.b8();
    ASSERT_TRUE(renderer->get_pixel(332, 252, c));
    EXPECT_TRUE(near(c, normal->bg_color));
    ASSERT_TRUE(renderer->get_pixel(345, 230, c));
    EXPECT_TRUE(near(c, bg));
    ASSERT_TRUE(renderer->get_pixel(220, 195, c));
    EXPECT_TRUE(near(c, bg));
    EXPECT_GT(bright_pixels(*renderer, Rect2(160, 215, 120, 30)), 40);

    // Hovered and pressed states change the face.
    button->set_toggle_mode(true);
    button->set_pressed(true);
    draw();
    ASSERT_TRUE(renderer->get_pixel(108, 208, c));
    Ref<StyleBoxFlat> pressed = button->get_theme_stylebox("pressed").cast<StyleBoxFlat>();
    EXPECT_TRUE(near(c, pressed->bg_color));

    // A flat button keeps the scene behind it visible in every state (a full-screen one lies
    // over the world).
    button->set_flat(true);
    for (bool hovered : {false, true})
        for (bool down : {false, true}) {
            SCOPED_TRACE(testing::Message() << "hovered " << hovered << " pressed " << down);
            // Hovering is set by sending the notification directly, as no input router takes part
            // here. With both values of pressed this covers four states.
            button->notification(hovered ? Control::NOTIFICATION_MOUSE_ENTER : Control::NOTIFICATION_MOUSE_EXIT);
            button->set_pressed(down);
            draw();
            ASSERT_TRUE(renderer->get_pixel(108, 208, c));
            EXPECT_TRUE(near(c, bg)) << c.r8() << "," << c.g8() << "," << c.b8();
        }
}

TEST_F(WidgetRender, GalleryRendersAndIsSavedForLookingAt) {
    ASSERT_TRUE(SceneRegistry::exists("res://diagnostics/widget_gallery"));
    Node* gallery = SceneRegistry::instantiate("res://diagnostics/widget_gallery");
    ASSERT_NE(gallery, nullptr);
    tree.get_root()->add_child(gallery);
    // Runs one frame of the tree before the gallery is drawn and measured.
    tree.step(1.0 / 60);
    draw();
    auto* title = dynamic_cast<Label*>(gallery->find_child("Title"));
    ASSERT_NE(title, nullptr);
    Rect2 r = title->get_global_rect();
    EXPECT_GT(r.size.x, 100);
    EXPECT_GT(bright_pixels(*renderer, r), 60);
    // Every control of the gallery lies on the screen.
    for (Node* n : gallery->find_children_of_class("Control")) {
        auto* c = dynamic_cast<Control*>(n);
        // Hidden controls are skipped, and so are those whose direct parent clips, since scrolled
        // content may well lie off screen. The parent is tested for null before it is asked.
        if (!c->is_visible_in_tree() || (c->get_parent_control() && c->get_parent_control()->is_clipping_contents()))
            continue;
        Rect2 g = c->get_global_rect();
        // The screen is 1280 by 720; half a pixel is left for fractional layout.
        EXPECT_LE(g.end().x, 1280.5) << c->get_name();
        EXPECT_LE(g.end().y, 720.5) << c->get_name();
    }
    String error;
    EXPECT_TRUE(renderer->save_png(String(LIFESIM_BINARY_DIR) + "/widget_gallery.png", &error)) << error;
}
