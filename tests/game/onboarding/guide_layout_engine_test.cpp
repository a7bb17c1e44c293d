// The guide book's records and its paginator: which blocks land on which page of which spread.
#include "game/onboarding/guide_layout_engine.h"

#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/core/print.h"
#include "game/onboarding/guide_block_factory.h"
#include "game/onboarding/guide_book_data.h"

namespace {

Ref<GuideBlockData> make_block(int64_t type) {
    Ref<GuideBlockData> b = Ref<GuideBlockData>::make();
    b->block_type = type;
    return b;
}

// A spread as text: the block indexes of the left page, "|", those of the right page.
String describe(const Array& spreads, const Array& blocks) {
    String out;
    auto index_of = [&](const Variant& v) {
        for (size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i].as_object() == v.as_object()) return std::to_string(i);
        return String("?");
    };
    for (size_t s = 0; s < spreads.size(); ++s) {
        if (s > 0) out += " / ";
        const Dictionary spread = spreads[s].as_dict();
        // Both sides must be present even when a page is blank.
        EXPECT_EQ(spread.size(), 2u);
        for (const char* side : {GuideLayoutEngine::LEFT_BLOCKS, GuideLayoutEngine::RIGHT_BLOCKS}) {
            if (String(side) == GuideLayoutEngine::RIGHT_BLOCKS) out += "|";
            String page;
            for (const Variant& b : spread.get(side, Array()).as_array())
                page += (page.empty() ? "" : ",") + index_of(b);
            out += page;
        }
    }
    return out;
}

// NONE is not a block type: the test loop turns it into an empty Variant, to stand for a null
// entry in a book.
constexpr int64_t T = GuideBlockData::TITLE_TEXT, P = GuideBlockData::PARAGRAPH, B = GuideBlockData::PAGE_BREAK,
                  NONE = -1;  // NONE: an empty entry

}  // namespace

TEST(GuideLayoutEngine, DistributesBlocksOverSpreads) {
    struct Case {
        const char* name;
        std::vector<int64_t> kinds;
        std::vector<double> heights;
        double page_height;
        double spacing;
        const char* expected;
    };
    // In the worked example 32 + 4 + 64 = 100 fits in 120, so blocks 0 and 1 share the left page;
    // the break turns to the right page, is not listed itself, and block 3 lands there. Spacing
    // counts between blocks: 60 + 10 + 50 = 120 overflows a page of 100, while 60 + 10 + 30 = 100
    // just fits. A block taller than the page is still placed, alone.
    const Case cases[] = {
        {"worked example", {T, P, B, P}, {32, 64, 0, 64}, 120, 4, "0,1|3"},
        {"no blocks", {}, {}, 120, 4, "|"},
        {"heights missing count as 1", {P, P, P}, {}, 2, 0, "0,1|2"},
        {"page height 0 counts as 1", {P, P, P}, {5, 5, 5}, 0, 0, "0|1 / 2|"},
        {"negative spacing counts as 0", {P, P}, {50, 50}, 100, -30, "0,1|"},
        {"spacing pushes the second block over", {P, P}, {60, 50}, 100, 10, "0|1"},
        {"exactly full stays", {P, P}, {60, 30}, 100, 10, "0,1|"},
        {"a tall block stands alone", {P, P, P}, {50, 300, 10}, 120, 0, "0|1 / 2|"},
        {"a tall block first on an empty page", {P, P}, {300, 10}, 120, 0, "0|1"},
        {"two breaks leave a blank page", {P, B, B, P}, {10, 0, 0, 10}, 120, 0, "0| / 3|"},
        {"a break at the start leaves the left page blank", {B, P}, {0, 10}, 120, 0, "|1"},
        {"only breaks", {B, B, B}, {}, 120, 0, "| / |"},
        {"a break after the right page adds an empty spread", {P, B, P, B}, {10, 0, 10, 0}, 120, 0, "0|2 / |"},
        {"empty entries take no room", {P, NONE, P}, {60, 500, 60}, 120, 0, "0,2|"},
        {"heights floored at 1", {P, P, P}, {-5, 0, 0.5}, 3, 0, "0,1,2|"},
    };
    // One engine serves all cases, so build_spreads must not carry a position or a fill height
    // over from one call to the next.
    GuideLayoutEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Array blocks;
        // The Ref from make_block ends with this statement, so the array entry has to keep the
        // block alive.
        for (int64_t kind : c.kinds) blocks.push_back(kind == NONE ? Variant() : Variant(make_block(kind).ptr()));
        const Array spreads = engine.build_spreads(blocks, c.heights, c.page_height, c.spacing);
        // Even a book without blocks yields one spread, with both pages blank.
        ASSERT_FALSE(spreads.empty());
        EXPECT_EQ(describe(spreads, blocks), c.expected);
    }
}

// One paragraph object stands at indexes 1 and 3, on either side of the break, and must appear on
// both pages. describe() would print both as 1, so the pointers are compared directly. The page
// keys are spelled out here, which pins the text behind the engine's constants.
TEST(GuideLayoutEngine, ASharedBlockStandsOnEachOfItsPages) {
    Ref<GuideBlockData> paragraph = make_block(P);
    const Array blocks{Variant(make_block(T).ptr()), Variant(paragraph.ptr()), Variant(make_block(B).ptr()),
                       Variant(paragraph.ptr())};
    const Array spreads = GuideLayoutEngine().build_spreads(blocks, {32, 64, 0, 64}, 120, 4);
    ASSERT_EQ(spreads.size(), 1u);
    const Dictionary spread = spreads[0].as_dict();
    EXPECT_EQ(spread.get("left_blocks", Array()).as_array()[1].as_object(), paragraph.ptr());
    EXPECT_EQ(spread.get("right_blocks", Array()).as_array()[0].as_object(), paragraph.ptr());
}

TEST(GuideBookData, ValidTabsAndProblemsOfARecordFile) {
    // Records as a book file holds them: an empty entry, a tab without label, two labelled tabs
    // (one with a block of an unknown kind and a picture that names nothing).
    const Dictionary data = JSON::parse(R"({
        "record_type": "GuideBookData",
        "tabs": [null,
                 {"record_type": "GuideTabData", "tab_id": "nolabel"},
                 {"record_type": "GuideTabData", "tab_id": "a", "tab_label_key": "TAB_A",
                  "blocks": [{"record_type": "GuideBlockData", "block_type": 9}, null,
                             {"record_type": "GuideBlockData", "block_type": 2, "image": "resource/guide/nowhere"}]},
                 {"record_type": "GuideTabData", "tab_id": "b", "tab_label_key": "TAB_B"}]})")
                                .as_dict();
    Ref<GuideBookData> book = Ref<GuideBookData>::make();
    // The record has no book_id, so the default checked next must survive loading.
    ResourceLoader::apply_record(book.ptr(), data, "test book");
    EXPECT_EQ(book->book_id, "guide_book_default");
    ASSERT_EQ(book->tabs.size(), 4u);
    // The null tab and the one without a label are dropped, and the rest keep their order. The
    // tabs array itself still holds all four.
    const auto valid = book->get_valid_tabs();
    ASSERT_EQ(valid.size(), 2u);
    EXPECT_EQ(valid[0]->tab_id, "a");
    EXPECT_EQ(valid[1]->tab_id, "b");
    ASSERT_EQ(valid[0]->blocks.size(), 3u);  // the empty entry keeps its index
    EXPECT_TRUE(valid[0]->block_at(1).is_null());
    EXPECT_FALSE(valid[0]->block_at(0)->has_known_type());

    // Problems are numbered by position in the full tabs array, so tab "a" is reported as tab 2
    // although it is the first valid one. Null tabs, null blocks and a tab without blocks, such as
    // "b", are not reported.
    const std::vector<String> problems = book->validate();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("tab 1 (\"nolabel\")"), String::npos) << problems[0];
    EXPECT_NE(problems[1].find("tab 2 (\"a\") block 0: unknown block_type 9"), String::npos) << problems[1];
    EXPECT_NE(problems[2].find("block 2: picture \"resource/guide/nowhere\""), String::npos) << problems[2];

    // A new block has the defaults of the record.
    const Ref<GuideBlockData> fresh = Ref<GuideBlockData>::make();
    EXPECT_EQ(fresh->block_type, GuideBlockData::PARAGRAPH);
    EXPECT_EQ(fresh->image_width, 90.0);
    EXPECT_EQ(fresh->image_height, 90.0);
    EXPECT_EQ(fresh->spacer_height, 12.0);
    EXPECT_EQ(fresh->style_preset, "default");
}

// A null block, a page break and a type outside the known range give no view, so callers have to
// check for null before using the result.
TEST(GuideBlockFactory, MakesViewsOnlyForKindsThatHaveThem) {
    EXPECT_EQ(GuideBlockFactory::create_block_view(Ref<GuideBlockData>()), nullptr);
    for (int64_t kind : {int64_t(B), int64_t(-1), int64_t(6), int64_t(42)}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(GuideBlockFactory::create_block_view(make_block(kind)), nullptr);
    }
    // The position in this list is the block type number, so the order must follow the type values
    // 0 to 4.
    const char* classes[] = {"GuideTitleTextBlock", "GuideParagraphBlock", "GuideImageBlock", "GuideIconTextBlock",
                             "GuideSpacerBlock"};
    for (int64_t kind = 0; kind < 5; ++kind) {
        std::unique_ptr<Control> view = GuideBlockFactory::create_block_view(make_block(kind));
        ASSERT_NE(view, nullptr) << kind;
        EXPECT_STREQ(view->get_class(), classes[kind]);
        // A new view belongs to the caller until it is added to a page.
        EXPECT_EQ(view->get_parent(), nullptr);
    }
    // Without set_layout_width a view gets a minimum width, floored at 0; no view, nothing.
    GuideBlockFactory::apply_layout_width(nullptr, 100);
    Control plain;
    GuideBlockFactory::apply_layout_width(&plain, 120);
    EXPECT_EQ(plain.get_custom_minimum_size().x, 120);
    GuideBlockFactory::apply_layout_width(&plain, -5);
    EXPECT_EQ(plain.get_custom_minimum_size().x, 0);
}
