// The guide book's block views: what each shows for its block and how it sizes to a page.
#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/onboarding/guide_block_factory.h"
#include "game/onboarding/guide_block_text.h"
#include "game/onboarding/guide_icon_text_block.h"
#include "game/onboarding/guide_image_block.h"
#include "game/onboarding/guide_paragraph_block.h"
#include "game/onboarding/guide_title_text_block.h"

namespace {

// Points the content root at the shipped content for as long as the object lives. The member
// initializer reads the old root before the constructor body replaces it, and the destructor puts
// it back.
struct ShippedContent {
    String saved = Paths::content_root();
    ShippedContent() { Paths::set_content_root(LIFESIM_CONTENT_DIR); }
    ~ShippedContent() { Paths::set_content_root(saved); }
};

// A page in a tree with the game's theme and the shipped glyph pictures; views are laid out there.
struct ViewPage {
    // Stays the first member: the content root is then switched before the tree and theme are set
    // up, and restored only after the tree is gone, as members are destroyed in reverse order.
    ShippedContent content;
    SceneTree tree;
    VBoxContainer* page = nullptr;
    std::vector<String> warnings;
    // The sink writes into the warnings list through this, so it is declared after the list it
    // fills.
    int sink = add_print_sink([this](PrintChannel ch, const String& text) {
        if (ch == PrintChannel::WARNING) warnings.push_back(text);
    });

    ViewPage() {
        GameTheme::install();
        // No locale is chosen here; the tests expect the texts of the zh column.
        TranslationServer::get()->load_csv_text(
            "key,zh,en\nVIEW_TEXT,一段文字,Some text\nGUIDE_IMAGE_MISSING,（图片缺失）,(picture missing)\n", "views");
        auto* root = new Control();
        root->set_name("Root");
        tree.change_scene_to_node(root);
        page = root->create_child<VBoxContainer>("Page");
        tree.step(1.0 / 60.0);
    }
    // Removing the sink in the destructor body comes before any member is destroyed, so nothing
    // printed while the tree is torn down reaches a dead list.
    ~ViewPage() { remove_print_sink(sink); }

    // Takes a block the whole way to a laid-out view: the factory makes it, the width is set
    // before it joins the page, then one frame and a layout flush settle its size so callers can
    // read it at once. The page owns the view; the returned pointer is borrowed, and null if the
    // view is not a V.
    template <typename V>
    V* place(const Ref<GuideBlockData>& block, double width) {
        std::unique_ptr<Control> view = GuideBlockFactory::create_block_view(block);
        GuideBlockFactory::apply_layout_width(view.get(), width);
        // The typed pointer is taken before the move, which leaves the unique_ptr empty.
        auto* typed = dynamic_cast<V*>(view.get());
        page->add_child(std::move(view));
        tree.step(1.0 / 60.0);
        Control::flush_layout();
        return typed;
    }
    // Looks for part of a message among the warnings gathered since the page was made; the list is
    // not cleared between views.
    bool warned(const String& text) const {
        for (const String& w : warnings)
            if (w.find(text) != String::npos) return true;
        return false;
    }
};

// The default key is one that ViewPage translates, so a block made with its type alone shows
// "一段文字" and no missing-key warning.
Ref<GuideBlockData> block(int64_t type, const String& key = "VIEW_TEXT", const String& style = "default") {
    Ref<GuideBlockData> b = Ref<GuideBlockData>::make();
    b->block_type = type;
    b->text_key = key;
    b->style_preset = style;
    return b;
}

Color font_color(const Control* c) { return c->get_theme_color("font_color"); }

}  // namespace

TEST(GuideBlockViews, ImageCaptionAndSize) {
    ViewPage v;
    const String picture = "resource/guide/pictures/sleep";
    // Without this picture the cases below would take the missing-picture path instead of the one
    // they are meant to check.
    ASSERT_TRUE(TextureCache::exists(picture));

    // No picture, no caption key, warning style: only the missing-picture caption, in the theme's colour.
    Ref<GuideBlockData> none = block(GuideBlockData::IMAGE, "", "warning");
    auto* missing = v.place<GuideImageBlock>(none, 300);
    auto* picture_rect = dynamic_cast<TextureRect*>(missing->find_child("ImageRect"));
    auto* caption = dynamic_cast<Label*>(missing->find_child("CaptionLabel"));
    EXPECT_FALSE(picture_rect->is_visible());
    EXPECT_TRUE(caption->is_visible());
    EXPECT_EQ(caption->get_text(), "（图片缺失）");
    // The block asks for the warning style, but the missing-picture caption must not take its
    // colour; the captioned picture at the end of the test does.
    EXPECT_FALSE(caption->has_theme_color_override("font_color"));
    EXPECT_EQ(caption->get_theme_font_size("font_size"), GuideImageBlock::CAPTION_FONT_SIZE);
    // A picture path that names nothing counts as no picture.
    Ref<GuideBlockData> gone = block(GuideBlockData::IMAGE, "");
    gone->image = "resource/guide/pictures/nowhere";
    EXPECT_EQ(dynamic_cast<Label*>(v.place<GuideImageBlock>(gone, 300)->find_child("CaptionLabel"))->get_text(),
              "（图片缺失）");

    // A picture and an empty caption key: no caption.
    struct Size {
        double req_w, req_h, page;
        Vector2 drawn;
    };
    // Width is capped at the page and height is left alone, so 400 by 300 on a page of 300 becomes
    // 300 by 300, not the 300 by 225 that keeping the ratio would give. A size of 0 by 0 is raised
    // to 1 by 1, and 120 by 80 fits unchanged.
    for (const Size& s : {Size{400, 300, 300, {300, 300}}, Size{0, 0, 300, {1, 1}}, Size{120, 80, 300, {120, 80}}}) {
        SCOPED_TRACE(s.req_w);
        Ref<GuideBlockData> b = block(GuideBlockData::IMAGE, "");
        b->image = picture;
        b->image_width = s.req_w;
        b->image_height = s.req_h;
        auto* view = v.place<GuideImageBlock>(b, s.page);
        auto* rect = dynamic_cast<TextureRect*>(view->find_child("ImageRect"));
        EXPECT_TRUE(rect->is_visible());
        EXPECT_FALSE(dynamic_cast<Label*>(view->find_child("CaptionLabel"))->is_visible());
        EXPECT_EQ(rect->get_custom_minimum_size(), s.drawn);
        // The laid-out size equals the minimum, so the containers around the picture do not
        // stretch it.
        EXPECT_EQ(rect->get_size(), s.drawn);
    }
    // With a caption key the caption takes the style.
    Ref<GuideBlockData> captioned = block(GuideBlockData::IMAGE, "", "warning");
    captioned->image = picture;
    captioned->caption_key = "VIEW_TEXT";
    auto* red = dynamic_cast<Label*>(v.place<GuideImageBlock>(captioned, 300)->find_child("CaptionLabel"));
    EXPECT_EQ(red->get_text(), "一段文字");
    EXPECT_EQ(font_color(red), guide_block_text::WARNING_COLOR);
}

TEST(GuideBlockViews, TextWidthsStylesAndMissingKeys) {
    ViewPage v;
    constexpr double W = 300;

    // Icon text: the whole width without icon, W - 52 with one.
    auto* plain = v.place<GuideIconTextBlock>(block(GuideBlockData::ICON_TEXT), W);
    EXPECT_FALSE(dynamic_cast<Control*>(plain->find_child("IconRect"))->is_visible());
    EXPECT_EQ(dynamic_cast<Control*>(plain->find_child("ContentLabel"))->get_custom_minimum_size().x, W);
    Ref<GuideBlockData> with_icon = block(GuideBlockData::ICON_TEXT, "VIEW_TEXT", "warning");
    with_icon->icon = "resource/guide/icons/sleep";
    auto* iconic = v.place<GuideIconTextBlock>(with_icon, W);
    auto* icon_rect = dynamic_cast<Control*>(iconic->find_child("IconRect"));
    auto* icon_label = dynamic_cast<Label*>(iconic->find_child("ContentLabel"));
    EXPECT_TRUE(icon_rect->is_visible());
    EXPECT_EQ(icon_rect->get_custom_minimum_size(), Vector2(48, 48));
    // Of the 300 the label gets 248; together with the icon's 48 that makes 296, within the page.
    EXPECT_EQ(icon_label->get_custom_minimum_size().x, W - 52);
    EXPECT_EQ(font_color(icon_label), guide_block_text::WARNING_COLOR);
    EXPECT_EQ(icon_label->get_theme_font_size("font_size"), GuideIconTextBlock::FONT_SIZE);
    // The half unit allows for rounding; beyond it, icon and label would push the view wider than
    // its page.
    EXPECT_LE(iconic->get_size().x, W + 0.5);

    // Paragraph and title font sizes by style; the warning style keeps the scene's size.
    struct Style {
        int64_t kind;
        const char* label;
        const char* preset;
        int size;
        bool red;
    };
    // The style sets size and colour separately: "warning" changes both for a paragraph, while
    // "bold" gives the same size and colour result as "default".
    const Style styles[] = {
        {GuideBlockData::PARAGRAPH, "ContentLabel", "default", GuideParagraphBlock::NORMAL_FONT_SIZE, false},
        {GuideBlockData::PARAGRAPH, "ContentLabel", "warning", GuideParagraphBlock::SCENE_FONT_SIZE, true},
        {GuideBlockData::PARAGRAPH, "ContentLabel", "bold", GuideParagraphBlock::NORMAL_FONT_SIZE, false},
        {GuideBlockData::TITLE_TEXT, "TitleLabel", "default", GuideTitleTextBlock::NORMAL_FONT_SIZE, false},
    };
    for (const Style& s : styles) {
        SCOPED_TRACE(std::string(s.label) + " " + s.preset);
        // The rows mix paragraph and title views, so the view is taken as a plain Control and its
        // label found by name.
        auto* view = v.place<Control>(block(s.kind, "VIEW_TEXT", s.preset), W);
        auto* label = dynamic_cast<Label*>(view->find_child(s.label));
        EXPECT_EQ(label->get_text(), "一段文字");
        EXPECT_EQ(label->get_theme_font_size("font_size"), s.size);
        // Comparing with the flag checks both directions: the warning style has the colour and the
        // other styles do not.
        EXPECT_EQ(font_color(label) == guide_block_text::WARNING_COLOR, s.red);
        EXPECT_EQ(label->get_custom_minimum_size().x, W);
        EXPECT_EQ(view->get_custom_minimum_size().x, W);
    }

    // A title key without translation shows the key and says so; an empty key shows nothing.
    auto* title = v.place<GuideTitleTextBlock>(block(GuideBlockData::TITLE_TEXT, "GUIDE_NO_SUCH_KEY"), W);
    EXPECT_EQ(dynamic_cast<Label*>(title->find_child("TitleLabel"))->get_text(), "GUIDE_NO_SUCH_KEY");
    EXPECT_TRUE(v.warned("[GuideTitleTextBlock] Missing localization key: GUIDE_NO_SUCH_KEY"));
    auto* blank = v.place<GuideParagraphBlock>(block(GuideBlockData::PARAGRAPH, ""), W);
    EXPECT_EQ(dynamic_cast<Label*>(blank->find_child("ContentLabel"))->get_text(), "");

    // A spacer of 12 on a page 300 wide is a blank area of 300 by 12; a negative height is 0.
    Ref<GuideBlockData> spacer = block(GuideBlockData::SPACER);
    // The height of 12 is the record's default, as the block sets none. The same block is placed
    // again after its height changes, which gives a new view with the new value.
    auto* gap = v.place<Control>(spacer, W);
    EXPECT_EQ(gap->get_size(), Vector2(W, 12));
    spacer->spacer_height = -4;
    EXPECT_EQ(v.place<Control>(spacer, W)->get_custom_minimum_size(), Vector2(W, 0));

    // A view whose named part is missing warns and stays empty.
    GuideParagraphBlock bare;
    bare.apply_block_data(block(GuideBlockData::PARAGRAPH));
    EXPECT_TRUE(v.warned("[GuideParagraphBlock] ContentLabel node is missing."));
    bare.set_layout_width(120);
    EXPECT_EQ(bare.get_custom_minimum_size().x, 120);
}
