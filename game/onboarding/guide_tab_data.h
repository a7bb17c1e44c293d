// One tab of the guide book: its label and its ordered blocks. A tab without a label key is not
// shown.
#pragma once

#include "game/onboarding/guide_block_data.h"

class GuideTabData : public Resource {
    OBJ_CLASS(GuideTabData, Resource)

public:
    // Names the tab for its authors; nothing reads it.
    String tab_id;
    // Translation key of the tab button's label.
    String tab_label_key;
    // GuideBlockData records in order; an empty entry stays in its place (it takes no room).
    Array blocks;

    const Array& get_blocks() const { return blocks; }
    // Entries become GuideBlockData records (paths or inline records); null entries and entries
    // that do not load stay as empty entries, so indexes match the file.
    void set_blocks(const Array& list);
    // The block at index i, null for an empty entry or out of range.
    Ref<GuideBlockData> block_at(size_t i) const;

    bool is_valid_tab() const { return !tab_label_key.empty(); }

    static void bind_members(ClassBinder& b);
};
