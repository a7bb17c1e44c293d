// The shipped guide book: it validates clean, has every block kind, and every key it or the
// viewer shows has its zh and en texts.
#include <gtest/gtest.h>
#include <set>

#include "game/onboarding/guide_block_data.h"
#include "game/onboarding/guide_book_data.h"
#include "game/onboarding/guide_image_block.h"
#include "game/onboarding/guide_visiting.h"

#include "tests/game/content/content_check.h"

using namespace content_check;

TEST(GuideBookContent, TheDefaultBookIsWholeAndTranslated) {
    const String saved = Paths::content_root();
    Paths::set_content_root(LIFESIM_CONTENT_DIR);
    // Cleared after the root has changed, so that the book is read from the shipped content and
    // not taken from what an earlier test loaded. The second clearing at the end keeps this book
    // from later tests in turn.
    ResourceLoader::clear_cache();
    Ref<GuideBookData> book = ResourceLoader::load_as<GuideBookData>(GuideBookData::DEFAULT_BOOK);
    ASSERT_TRUE(book.is_valid());
    EXPECT_TRUE(book->validate().empty()) << joined(book->validate());
    const auto tabs = book->get_valid_tabs();
    // The number of valid tabs is fixed here, so adding or removing a tab in the book means
    // changing it too.
    EXPECT_EQ(tabs.size(), 5u);

    // Begins with the keys the viewer shows by itself, which appear in no block; the loop adds the
    // book's own, each with the place to name in a failure.
    std::vector<KeyUse> keys{{"GuideVisiting", GuideVisiting::EMPTY_KEY},
                             {"GuideImageBlock", GuideImageBlock::MISSING_KEY},
                             {"GuideVisiting", "GUIDE_VISITING_CLOSE"}};
    // A set, so a kind used by several blocks counts once and the size compared below is the
    // number of different kinds.
    std::set<int64_t> kinds;
    bool warning = false;
    for (const Ref<GuideTabData>& tab : tabs) {
        keys.push_back({"tab " + tab->tab_id, tab->tab_label_key});
        for (size_t i = 0; i < tab->blocks.size(); ++i) {
            const Ref<GuideBlockData> b = tab->block_at(i);
            // Checked before the block is read; the message gives the tab and the index of the
            // block that failed to resolve.
            ASSERT_TRUE(b.is_valid()) << tab->tab_id << " " << i;
            kinds.insert(b->block_type);
            warning = warning || b->is_warning_style();
            const String where = "tab " + tab->tab_id + " block " + std::to_string(i);
            // An empty key means the block has no such text, so it is not reported as
            // untranslated.
            if (!b->text_key.empty()) keys.push_back({where, b->text_key});
            if (!b->caption_key.empty()) keys.push_back({where, b->caption_key});
        }
    }
    EXPECT_EQ(kinds.size(), size_t(GuideBlockData::BLOCK_TYPE_COUNT));
    EXPECT_TRUE(warning);
    const TranslationTables tables = read_translation_tables(String(LIFESIM_CONTENT_DIR) + "/translations");
    const std::vector<String> missing = untranslated(tables, keys);
    EXPECT_TRUE(missing.empty()) << joined(missing);
    Paths::set_content_root(saved);
    ResourceLoader::clear_cache();
}
