/*
 * Shows one offer on a card and turns a dropped house key into a rental request. apply_offer keeps
 * the offer object and the lock flag, which the drop methods read afterwards. On a drop the house
 * id is written into that shared offer object, and the signal that follows carries just the offer
 * id. make_house_rental_offer_card builds the parts that apply_offer fills, so the "%" names in
 * both must stay the same.
 */
#include "game/houses/rental/house_rental_offer_card.h"

#include "engine/core/translation.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/houses/rental/house_rental_key_button.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(HouseRentalOfferCard);

using widget_layout::part;

const Color HouseRentalOfferCard::LOCKED_ACTION_MODULATE = Color(0.55, 0.55, 0.55, 1.0);

namespace {

// The add mark of a free card.
constexpr const char* ADD_PICTURE = "resource/house_rental/add_icon";

// Looks the label up by its "%" name below the card; a card without that label is left as it is.
void set_label(Node* card, const char* name, const String& text) {
    if (auto* label = card->get_node_as<Label>(String("%") + name)) label->set_text(text);
}

}  // namespace

void HouseRentalOfferCard::apply_offer(const Ref<HouseRentalOfferData>& offer, bool is_locked,
                                       const Ref<HouseRentalContractData>& contract) {
    // The state fields are set before the null check, so a null offer clears the id and the data
    // and still takes over the lock flag. The return then comes ahead of the first use of the
    // offer's fields, and the widgets keep what they showed last.
    _offer_id = offer.is_valid() ? offer->offer_id : String();
    _offer_data = offer;
    _is_locked = is_locked;
    if (offer.is_null()) return;
    if (auto* face = get_node_as<TextureRect>("%NPCIcon")) face->set_texture(offer->npc_icon);
    set_label(this, "RentLabel", format(tr("HOUSE_RENT_VALUE"), offer->estimated_total_rent));
    set_label(this, "DurationLabel", format(tr("HOUSE_RENT_DAYS"), offer->duration_days));
    // With a contract the title names the let house; without one it names the asked class, whose
    // house_type is a translation key and so goes through tr first.
    set_label(this, "HouseTypeLabel", contract.is_valid()
                                          ? format(tr("HOUSE_FOR_RENTING_TITLE"), contract->house_name)
                                          : format(tr("HOUSE_RENT_CATEGORY"), tr(offer->house_type)));
    if (auto* action = get_node_as<Control>("%ActionPanel"))
        action->set_modulate(is_locked ? LOCKED_ACTION_MODULATE : Color(1, 1, 1, 1));
    // The add mark and the key picture share one place and are switched by opposite tests of
    // is_locked, so one of them shows at a time.
    if (auto* add = get_node_as<Control>("%AddIcon")) add->set_visible(!is_locked);
    if (auto* key = get_node_as<TextureRect>("%KeyIcon")) {
        key->set_visible(is_locked);
        ItemManager* items = ItemManager::get();
        // The picture follows the house_id stored on the offer, not the contract. A free card, a
        // missing manager or an item without an image gives an empty texture, which also removes
        // the picture of an earlier lock.
        Ref<Item> house = is_locked && items ? items->get_item_ref(offer->house_id) : Ref<Item>();
        key->set_texture(house.is_valid() && !house->image.empty() ? TextureCache::load(house->image) : Ref<Texture>());
    }
}

bool HouseRentalOfferCard::_can_drop_data(Vector2, const Variant& data) {
    // The type test has to come before as_dict, since a drag from elsewhere may carry something
    // other than a dictionary. A dictionary without "origin" reads as "" and is refused.
    return !_is_locked && data.is_dict() &&
           data.as_dict().get("origin", "").to_string() == HouseRentalKeyButton::DRAG_ORIGIN;
}

void HouseRentalOfferCard::_drop_data(Vector2 at_position, const Variant& data) {
    // The test runs again here, so a direct call with foreign data or on a locked card changes
    // nothing and emits nothing.
    if (!_can_drop_data(at_position, data)) return;
    // The house id must be on the offer before the emit: a listener receives the offer id alone
    // and finds the chosen house through the offer.
    if (_offer_data.is_valid()) _offer_data->house_id = data.as_dict().get("house_id", "").to_string();
    emit("start_rental_requested", _offer_id);
}

void HouseRentalOfferCard::bind_members(ClassBinder& b) {
    b.method("apply_offer", &HouseRentalOfferCard::apply_offer);
    b.signal("start_rental_requested");
}

HouseRentalOfferCard* make_house_rental_offer_card(const String& name) {
    auto* card = new HouseRentalOfferCard();
    card->set_name(name);
    card->set_theme_type_variation(GameTheme::CARD);
    card->set_custom_minimum_size({190, 0});
    card->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* column = part(card, new VBoxContainer(), "Column", card);
    column->add_theme_constant_override("separation", 6);
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* face = part(column, new TextureRect(), "NPCIcon", card, true);
    face->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    face->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    face->set_custom_minimum_size({72, 72});
    for (const char* name : {"HouseTypeLabel", "DurationLabel", "RentLabel"}) {
        auto* label = part(column, new Label(), name, card, true);
        label->set_auto_translate(false);
        label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
        label->set_autowrap_mode(Label::AUTOWRAP_WORD);
    }
    // These lookups go without a null check because the loop above has just made both labels;
    // renaming one there without changing it here would dereference null.
    card->get_node_as<Label>("%RentLabel")->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    card->get_node_as<Label>("%DurationLabel")->set_theme_type_variation(GameTheme::CAPTION);
    auto* action = part(column, new PanelContainer(), "ActionPanel", card, true);
    action->set_theme_type_variation(GameTheme::BUBBLE);
    action->set_custom_minimum_size({110, 110});
    action->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    for (const char* name : {"AddIcon", "KeyIcon"}) {
        auto* icon = part(action, new TextureRect(), name, card, true);
        icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
        icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    }
    card->get_node_as<TextureRect>("%AddIcon")->set_texture(TextureCache::load(ADD_PICTURE));
    // A new card counts as free, as _is_locked starts false, so the key picture stays hidden until
    // apply_offer shows a locked offer.
    card->get_node_as<TextureRect>("%KeyIcon")->hide();
    // Drops land on the card: none of its parts takes the pointer.
    for (Node* n : card->find_children_of_class("Control"))
        if (auto* c = dynamic_cast<Control*>(n)) c->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return card;
}
