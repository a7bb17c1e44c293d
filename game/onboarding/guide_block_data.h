// One block of a guide-book tab: a title, a paragraph, a picture with a caption, an icon line,
// a spacer or a page break. Texts are translation keys; pictures are picture paths. Which
// fields a block reads depends on its kind; the others are ignored.
#pragma once

#include "engine/scene/resource.h"

class GuideBlockData : public Resource {
    OBJ_CLASS(GuideBlockData, Resource)

public:
    // Kinds, stored in record files by ordinal.
    enum BlockType {
        TITLE_TEXT = 0,
        PARAGRAPH = 1,
        IMAGE = 2,
        ICON_TEXT = 3,
        SPACER = 4,
        PAGE_BREAK = 5,
    };
    static constexpr int BLOCK_TYPE_COUNT = 6;
    // The one style preset that changes a block: its text drawn in red.
    static constexpr const char* WARNING_STYLE = "warning";

    // An ordinal outside BlockType is kept as read; such a block has no view.
    int64_t block_type = PARAGRAPH;
    // Title, paragraph and icon-line text.
    String text_key;
    // Picture path of an IMAGE block; "" for none.
    String image;
    String caption_key;
    double image_width = 90.0;
    double image_height = 90.0;
    // Picture path of an ICON_TEXT block; "" for none.
    String icon;
    double spacer_height = 12.0;
    // "warning" draws the text in red; any other value is the normal style.
    String style_preset = "default";

    // Whether block_type names a kind of BlockType.
    bool has_known_type() const { return block_type >= 0 && block_type < BLOCK_TYPE_COUNT; }
    bool is_warning_style() const { return style_preset == WARNING_STYLE; }

    static void bind_members(ClassBinder& b);
};
