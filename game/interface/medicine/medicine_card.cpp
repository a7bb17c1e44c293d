/*
 * Shows one medicine as a card with a picture and a quantity, and reports presses on it. The scene
 * factory at the end builds the named children, and the methods look them up by those names on
 * each call. The selection has no field of its own: it lives in the picture's outline width, which
 * one method writes and another reads back.
 */
#include "game/interface/medicine/medicine_card.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(MedicineCard);

using widget_layout::part;

MedicineCard::MedicineCard() { set_name("MedicineCard"); }

TextureRect* MedicineCard::picture() const { return get_node_as<TextureRect>("Picture"); }
Label* MedicineCard::quantity_label() const { return get_node_as<Label>("Quantity"); }

void MedicineCard::_ready() {
    // The signal carries the card itself, so one handler can serve several cards and tell which
    // was pressed.
    if (auto* button = get_node_as<BaseButton>("Button"))
        button->connect("pressed", Callable([this](const Array&) { emit("item_pressed", Variant(this)); }, this));
}

// Fills the card from a slot. An invalid slot clears the item, picture and text; without an item
// manager the quantity still shows, but no item or picture. The quantity is copied into the text,
// so a later change of the slot needs another call.
void MedicineCard::set_item(const Ref<ItemSlot>& slot) {
    ItemManager* items = ItemManager::get();
    current_item = items && slot.is_valid() ? items->get_item_ref(slot->item_id) : Ref<Item>();
    if (TextureRect* pic = picture()) {
        Ref<Texture> t;
        // The item's own image path wins; its icon is used only when that path is empty, and with
        // neither the picture is cleared.
        if (current_item.is_valid())
            t = !current_item->image.empty()   ? TextureCache::load(current_item->image)
                : current_item->icon.is_valid() ? current_item->icon->load_texture()
                                                : Ref<Texture>();
        pic->set_texture(t);
    }
    if (Label* q = quantity_label()) q->set_text(slot.is_valid() ? String(std::to_string(slot->quantity)) : "");
}

void MedicineCard::set_selected(bool is_selected) {
    if (TextureRect* pic = picture()) {
        pic->outline_color = Color::from_html(OUTLINE_COLOR);
        // Width 0 is what marks a card as not selected, so OUTLINE_WIDTH must stay above 0 for
        // is_selected() to report true.
        pic->outline_width = is_selected ? OUTLINE_WIDTH : 0.0;
        pic->queue_redraw();
    }
}

bool MedicineCard::is_selected() const {
    TextureRect* pic = picture();
    return pic && pic->outline_width > 0.0;
}

void MedicineCard::bind_members(ClassBinder& b) {
    b.method("set_item", &MedicineCard::set_item);
    b.method("set_selected", &MedicineCard::set_selected);
    b.signal("item_pressed");
}

namespace {

Node* make_medicine_card() {
    auto* card = new MedicineCard();
    card->set_theme_type_variation(GameTheme::CARD);
    card->set_custom_minimum_size({96, 104});
    auto* pic = part(card, new TextureRect(), "Picture", card);
    pic->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    pic->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    pic->set_position({16, 8});
    pic->set_size({64, 64});
    pic->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* quantity = part(card, new Label(), "Quantity", card);
    // The text is a plain number, not a translation key.
    quantity->set_auto_translate(false);
    quantity->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    quantity->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    quantity->set_position({0, 74});
    quantity->set_size({96, 26});
    quantity->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // The flat button covers the whole card, and the picture and label ignore the mouse, so a
    // press anywhere on the card reaches it. Its name must stay "Button", or _ready() connects
    // nothing.
    auto* button = part(card, new Button(), "Button", card);
    button->set_flat(true);
    button->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    button->set_focus_mode(Control::FOCUS_NONE);
    return card;
}

}  // namespace

REGISTER_SCENE(MedicineCard::SCENE, false, make_medicine_card);
