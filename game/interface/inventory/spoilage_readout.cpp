/*
 * Keeps two caption labels in step with the slot an item pop-up is showing. On each processed
 * frame _process finds the pop-up among its ancestors, read builds both texts from the slot, its
 * item and the spoilage service, and the labels take them. Processing is requested in _ready, and
 * only where the developer tools are enabled.
 */
#include "game/interface/inventory/spoilage_readout.h"

#include "game/devtools/dev_tools.h"

#include <cmath>

#include "engine/ui/label.h"
#include "game/interface/game_theme.h"
#include "game/interface/inventory/item_pop.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(SpoilageReadout);

SpoilageReadout::SpoilageReadout() {
    set_name("SpoilageReadout");
    for (Label** l : {&status_, &shelf_}) {
        *l = new Label();
        (*l)->set_auto_translate(false);
        (*l)->set_theme_type_variation(GameTheme::CAPTION);
        add_child(*l);
    }
    status_->set_name("Status");
    shelf_->set_name("ShelfLife");
}

void SpoilageReadout::_ready() {
    if (!DevTools::enabled()) {
        queue_free();
        return;
    }
    set_process(true);
}

ItemPop* SpoilageReadout::pop() const {
    for (Node* n = get_parent(); n; n = n->get_parent())
        if (auto* p = dynamic_cast<ItemPop*>(n)) return p;
    return nullptr;
}

// Leaves both strings untouched when it returns false. The slot's rotten mark is tested before the
// remaining time, which is rounded down: 59.9 seconds shows as 59.
bool SpoilageReadout::read(const ItemPop& p, String& status, String& shelf_life) const {
    ItemManager* items = ItemManager::get();
    if (p.item_slot.is_null() || p.item.is_null() || !items) return false;
    const Ref<FoodSpoilageService>& spoilage = items->_food_spoilage_service;
    const Ref<Item>& item = p.item;
    if (spoilage.is_null() || !spoilage->is_spoilable(item))
        status = "未腐烂 (不会腐烂)";
    else if (p.item_slot->custom_properties.get(FoodSpoilageService::ROTTEN_KEY, false).to_bool())
        status = "已腐烂";
    else
        status = format("未腐烂 (距离腐烂时间: %s秒)",
                        int64_t(std::floor(spoilage->get_item_expiration_seconds(p.item_slot, item))));
    // An item without properties counts as 0 days and gets the text for no expiry; 3 days gives "3
    // 天保质期".
    const int64_t days = item->properties.is_valid() ? item->properties->expiration_days : 0;
    shelf_life = days == 0 ? format("%s 不会过期", atr(item->display_name_key())) : format("%d 天保质期", days);
    return true;
}

void SpoilageReadout::_process(double) {
    ItemPop* p = pop();
    if (!p) return;
    String status, shelf;
    // Without a slot the readout hides itself; show() below brings it back once a slot is set
    // again.
    if (p->item_slot.is_null()) {
        hide();
        return;
    }
    if (!p->is_visible()) return;
    if (!read(*p, status, shelf)) return;
    show();
    status_->set_text(status);
    shelf_->set_text(shelf);
}

void SpoilageReadout::bind_members(ClassBinder&) {}
