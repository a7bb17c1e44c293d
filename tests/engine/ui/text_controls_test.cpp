/*
 * Checks how Label and RichTextLabel turn strings into lines, glyph draws and clickable links.
 * Each test adds its controls to the fixture's tree, calls Control::flush_layout() where sizes
 * come from layout, and only then reads lines or positions. Expected widths are measured with
 * TextLayout and the control's own font, so the checks do not depend on which font is installed.
 * The locale test also changes the translation server, which is shared state and is set back at
 * the end.
 */
#include "engine/core/translation.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/text_layout.h"

#include "gui_test_support.h"

using TextControls = GuiFixture;

TEST_F(TextControls, LabelWrapsInsideAContainerAndShortensWithAnEllipsis) {
    auto* box = new VBoxContainer();
    root()->add_child(box);
    // Only the width is given. The height starts at 0, so whatever the box has later comes from
    // the wrapped label.
    box->set_size({150, 0});
    auto* label = new Label("这一段文字很长 and it goes on well past the width");
    label->set_autowrap_mode(Label::AUTOWRAP_WORD);
    box->add_child(label);
    Control::flush_layout();
    Ref<Font> font = label->get_theme_font();
    int size = label->get_theme_font_size("font_size");
    std::vector<String> lines = label->get_lines();
    ASSERT_GE(lines.size(), 3u);
    // Measured with the label's own font and size; another size would make the limit of 150
    // meaningless.
    for (const String& l : lines) EXPECT_LE(TextLayout::measure(font, l, size).x, 150) << l;
    // The box grew to the wrapped height.
    EXPECT_EQ(box->get_size().y, label->get_size().y);
    EXPECT_GE(label->get_size().y, lines.size() * TextLayout::line_height(font, size));

    auto* cut = new Label("A long line that cannot fit");
    cut->set_text_overrun_behavior(Label::OVERRUN_TRIM_ELLIPSIS);
    root()->add_child(cut);
    cut->set_size({80, 20});
    ASSERT_EQ(cut->get_lines().size(), 1u);
    String shown = cut->get_lines()[0];
    // The ellipsis is searched for as its raw UTF-8 bytes, independent of the encoding of the
    // source file.
    EXPECT_NE(shown.find("\xE2\x80\xA6"), String::npos);
    EXPECT_LE(TextLayout::measure(font, shown, size).x, 80);
    // rfind with position 0 can match only at the very start, so this checks that the beginning of
    // the text is kept and the end is cut.
    EXPECT_EQ(shown.rfind("A ", 0), 0u);
}

TEST_F(TextControls, RichTextLinksAndTheCharacterHook) {
    auto* rich = new RichTextLabel();
    root()->add_child(rich);
    rich->set_rect(Rect2(0, 0, 400, 100));
    rich->set_text("看 [url=shop]商店[/url] now");
    SignalProbe meta;
    meta.watch(rich, "meta_clicked");
    Control::flush_layout();
    // Find the link by scanning the first line.
    double line_h = TextLayout::line_height(rich->get_theme_font(), 16);
    // A negative x means "no link found" and makes the assertion after the scan fail before
    // anything is clicked.
    Vector2 hit(-1, -1);
    for (double x = 0; x < 400; x += 2)
        if (!rich->get_meta_at({x, line_h / 2}).is_nil()) {
            // Steps 2 px further in, so that the click does not land right on the link's edge.
            hit = Vector2(x + 2, line_h / 2);
            break;
        }
    ASSERT_GE(hit.x, 0);
    click(hit);
    EXPECT_EQ(meta.count, 1);
    EXPECT_EQ(meta.last, (Array{"shop"}));
    click({399, line_h / 2});  // past the text: no link
    EXPECT_EQ(meta.count, 1);
    EXPECT_EQ(rich->get_parsed_text(), "看 商店 now");
    // Counts characters, not bytes or tags: three Chinese characters, two spaces and "now" make 8.
    EXPECT_EQ(rich->get_total_character_count(), 8);

    // The hook sees every shown character once per draw, in order.
    class CountingRenderer : public Renderer {
    public:
        bool is_headless() const override { return true; }
        int texts = 0;

    protected:
        // The other drawing calls do nothing; the test needs only the number of text draws.
        void backend_begin(const Color&) override {}
        void backend_end() override {}
        void backend_set_clip(const Rect2*) override {}
        void backend_fill_rect(const Rect2&, const Color&) override {}
        void backend_line(Vector2, Vector2, const Color&) override {}
        void backend_triangles(const std::vector<RenderVertex>&, Texture*) override {}
        void backend_blit(Texture*, const Rect2&, const Rect2&, const Color&, double, bool, bool) override {}
        void backend_text(Font*, int, const String&, Vector2, const Color&) override { ++texts; }
    } renderer;
    std::vector<int> seen;
    rich->set_char_effect([&](RichTextLabel::CharFx& fx) {
        seen.push_back(fx.index);
        fx.visible = fx.glyph != " ";
    });
    // The first five of the eight characters are two Chinese characters and one more around two
    // spaces. The hook sees all five, but hides the spaces, which leaves three text draws.
    rich->set_visible_characters(5);
    renderer.begin_frame();
    rich->_draw(renderer);
    renderer.end_frame();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(renderer.texts, 3);  // the two spaces are hidden by the hook
}

TEST_F(TextControls, TextsAreTranslationKeysAndFollowTheLocale) {
    TranslationServer* ts = TranslationServer::get();
    ASSERT_TRUE(ts->load_csv_text("key,zh,en\nUI_TEST_GREETING,你好,Good morning to you\n", "ui_test"));
    // The server outlives this test, so the old locale is kept and set again for the tests that
    // follow.
    String before = ts->get_locale();
    ts->set_locale("zh");
    auto* box = new HBoxContainer();
    root()->add_child(box);
    auto* label = new Label("UI_TEST_GREETING");
    box->add_child(label);
    auto* raw = new Label("UI_TEST_GREETING");
    raw->set_auto_translate(false);
    box->add_child(raw);
    Control::flush_layout();
    EXPECT_EQ(label->get_lines(), (std::vector<String>{"你好"}));
    EXPECT_EQ(raw->get_lines(), (std::vector<String>{"UI_TEST_GREETING"}));
    double zh_width = label->get_size().x;
    ts->set_locale("en");
    Control::flush_layout();
    EXPECT_EQ(label->get_lines(), (std::vector<String>{"Good morning to you"}));
    EXPECT_GT(label->get_size().x, zh_width);
    // The untranslated label has not changed itself, so its new position shows that the box was
    // laid out again around its wider neighbour.
    EXPECT_EQ(raw->get_position().x, label->get_size().x + 4);
    ts->set_locale(before);
}
