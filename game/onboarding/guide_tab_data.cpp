/*
 * Stores a tab's blocks as typed records, using the same list conversion as the book.
 */
#include "game/onboarding/guide_tab_data.h"

#include "game/onboarding/guide_book_data.h"

REGISTER_CLASS(GuideTabData);

void GuideTabData::set_blocks(const Array& list) {
    // Error lines name the tab by its path, or by tab_id when it has none; tab_id must be set
    // before the blocks to appear there.
    blocks = guide_records::entries(list, "GuideBlockData", get_path().empty() ? tab_id : get_path());
}

Ref<GuideBlockData> GuideTabData::block_at(size_t i) const {
    if (i >= blocks.size()) return Ref<GuideBlockData>();
    return Ref<GuideBlockData>(blocks[i]);
}

void GuideTabData::bind_members(ClassBinder& b) {
    b.property("tab_id", &GuideTabData::tab_id);
    b.property("tab_label_key", &GuideTabData::tab_label_key);
    b.property("blocks", &GuideTabData::get_blocks, &GuideTabData::set_blocks);
}
