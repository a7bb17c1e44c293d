/*
 * Exposes the fields of a guide block by name; values are stored as they come, without checks, so
 * readers test block_type with has_known_type().
 */
#include "game/onboarding/guide_block_data.h"

REGISTER_CLASS(GuideBlockData);

void GuideBlockData::bind_members(ClassBinder& b) {
    b.property("block_type", &GuideBlockData::block_type);
    b.property("text_key", &GuideBlockData::text_key);
    b.property("image", &GuideBlockData::image);
    b.property("caption_key", &GuideBlockData::caption_key);
    b.property("image_width", &GuideBlockData::image_width);
    b.property("image_height", &GuideBlockData::image_height);
    b.property("icon", &GuideBlockData::icon);
    b.property("spacer_height", &GuideBlockData::spacer_height);
    b.property("style_preset", &GuideBlockData::style_preset);
}
