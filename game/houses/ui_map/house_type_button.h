// One house type of the chosen building on the city map: the house's icon when the player
// owns it, a lock otherwise; in forced first-rental mode a click hint. Pressing it announces
// "house_type_selected" (item id, owned); a purchase of its house turns the lock into the icon.
#pragma once

#include "engine/ui/texture_button.h"

class HouseTypeButton : public TextureButton {
    OBJ_CLASS(HouseTypeButton, TextureButton)

public:
    static constexpr const char* SCENE = "scene/ui_map/house_type_button";
    static constexpr const char* LOCK_PICTURE = "resource/ui_map/lock";
    static constexpr const char* HOUSE_TYPE_SELECTED = "house_type_selected";

    int64_t house_type_index = 0;
    String house_id;
    String house_item_id;
    bool is_own = false;

    void setup(int64_t p_house_type_index, const String& p_house_id, const String& p_texture_id, bool is_force_mode);
    // Owned again when the inventory holds the house; the icon follows.
    void refresh_ownership();

    void _ready() override;
    void _pressed() override;
    static void bind_members(ClassBinder& b);

private:
    void _on_house_purchased(const String& item_id);
};
