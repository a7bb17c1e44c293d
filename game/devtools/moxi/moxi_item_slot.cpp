/*
 * Draws one record as a row and reports presses of its button together with the id and the typed
 * count. The setup methods switch the same widgets between forms, so a list can hand an existing
 * row a different record. Each setup therefore rewrites whatever an earlier form may have left:
 * id, texts, tints, button state, status mark and icon. total_form_ remembers whether the row
 * shows an inventory total, which lets update_merged_inventory skip the full setup.
 */
#include "game/devtools/moxi/moxi_item_slot.h"

#include <cctype>
#include <cstdlib>

#include "engine/scene/scene_registry.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/texture_rect.h"
#include "game/devtools/moxi/moxi_ui.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(MoxiItemSlot);
REGISTER_SCENE(MoxiItemSlot::SCENE, false, [] { return static_cast<Node*>(new MoxiItemSlot()); });

namespace {
const Color ORANGE_RED{1.0, 0.4, 0.2, 1.0};
const Color DARK_RED{0.7, 0.1, 0.1, 1.0};
const Color WHITE{1, 1, 1, 1};
}  // namespace

MoxiItemSlot::MoxiItemSlot() {
    set_name("MoxiItemSlot");
    set_h_size_flags(SIZE_EXPAND_FILL);
    icon_ = create_child<TextureRect>("Icon");
    icon_->set_custom_minimum_size(Vector2(32, 32));
    icon_->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon_->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon_->set_v_size_flags(SIZE_SHRINK_CENTER);
    auto* texts = create_child<VBoxContainer>("Texts");
    texts->set_h_size_flags(SIZE_EXPAND_FILL);
    name_ = moxi_ui::label(texts, "Name");
    detail_ = moxi_ui::label(texts, "Detail");
    detail_->add_theme_font_size_override("font_size", 12);
    status_ = moxi_ui::label(this, "Status");
    status_->hide();
    count_ = create_child<LineEdit>("Count");
    count_->set_auto_translate(false);
    count_->set_custom_minimum_size(Vector2(64, 0));
    count_->set_text(DEFAULT_COUNT);
    action_ = moxi_ui::button(this, "Action", "");
    // Id and count are read when the button is pressed, so this one connection serves every form
    // and stays right after the row is reused.
    action_->connect("pressed", Callable([this](const Array&) { emit("action_pressed", item_id, count()); }, this));
}

// Reads " 12abc" as 12, "-3" as -3 and "abc" as 0. A number too large for long long is clamped to
// its limit by strtoll.
int64_t MoxiItemSlot::parse_count(const String& text) {
    // The cast to unsigned char matters: isspace is undefined for negative values, which bytes of
    // non-ASCII text can be where char is signed.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const char* start = text.c_str() + i;
    char* end = nullptr;
    const long long n = std::strtoll(start, &end, 10);
    // strtoll leaves end at start when it found no number, which separates "abc" from a real
    // number.
    return end == start ? 0 : int64_t(n);
}

int64_t MoxiItemSlot::count() const { return parse_count(count_->get_text()); }

Button* MoxiItemSlot::second_button() {
    if (!second_) second_ = moxi_ui::button(this, "Second", "");
    return second_;
}

// Clears tints left by an earlier form. The status label is not in the list because the forms that
// show it tint it themselves and the others hide it.
void MoxiItemSlot::reset_colours() {
    set_self_modulate(WHITE);
    set_modulate(WHITE);
    for (Control* c : {static_cast<Control*>(name_), static_cast<Control*>(detail_), static_cast<Control*>(action_)})
        moxi_ui::untint(c);
}

// An item that is null or has no icon clears the texture, so a reused row does not keep the
// previous picture.
void MoxiItemSlot::set_icon(const Ref<Item>& item) {
    icon_->set_texture(item && item->icon ? item->icon->load_texture() : Ref<Texture>());
}

// The count field is left alone, so a typed count survives when the page is shown again.
void MoxiItemSlot::setup_item(const Ref<Item>& item) {
    total_form_ = false;
    item_id = item->id;
    reset_colours();
    name_->set_text(item->display_name());
    detail_->set_text(format("ID: %s", item->id));
    action_->set_text("添加");
    action_->set_disabled(false);
    status_->hide();
    set_icon(item);
}

void MoxiItemSlot::setup_recipe(const Ref<CraftingRecipe>& recipe, bool is_unlocked) {
    total_form_ = false;
    item_id = recipe->id;
    reset_colours();
    name_->set_text(recipe->display_name());
    detail_->set_text(format("ID: %s", recipe->id));
    action_->set_text(is_unlocked ? "已解锁" : "解锁");
    action_->set_disabled(is_unlocked);
    status_->set_text(is_unlocked ? "[已解锁]" : "[未解锁]");
    moxi_ui::tint(status_, is_unlocked ? moxi_ui::GREEN : moxi_ui::GREY);
    status_->show();
    ItemManager* items = ItemManager::get();
    // A recipe has no picture of its own here; the row borrows the icon of the item it produces.
    set_icon(items ? items->get_item_ref(recipe->crafting_output) : Ref<Item>());
}

void MoxiItemSlot::setup_merged_inventory(const Ref<Item>& item, int64_t total_quantity) {
    total_form_ = true;
    item_id = item->id;
    reset_colours();
    name_->set_text(item->display_name());
    detail_->set_text(format("ID: %s | 总数量: %d", item->id, total_quantity));
    action_->set_text("删除");
    moxi_ui::tint(action_, moxi_ui::RED);
    action_->set_disabled(false);
    status_->hide();
    // The field starts at the full total, so pressing the button without editing asks to delete
    // everything.
    count_->set_text(format("%d", total_quantity));
    set_icon(item);
}

void MoxiItemSlot::update_merged_inventory(const Ref<Item>& item, int64_t total_quantity) {
    // The id alone is not enough: a row in the invalid form can hold the same id, and it needs the
    // full setup to lose its tints, warning mark and clean-up label once the record exists.
    if (!total_form_ || item_id != item->id) {
        setup_merged_inventory(item, total_quantity);
        return;
    }
    detail_->set_text(format("ID: %s | 总数量: %d", item->id, total_quantity));
    count_->set_text(format("%d", total_quantity));
}

void MoxiItemSlot::setup_invalid_slot(const Ref<ItemSlot>& slot) {
    total_form_ = false;
    item_id = slot->item_id;
    reset_colours();
    name_->set_text("[无效物品]");
    moxi_ui::tint(name_, ORANGE_RED);
    detail_->set_text(format("ID: %s | 数量: %d", slot->item_id, slot->quantity));
    moxi_ui::tint(detail_, DARK_RED);
    action_->set_text("清理");
    moxi_ui::tint(action_, DARK_RED);
    action_->set_disabled(false);
    status_->set_text("⚠");
    moxi_ui::tint(status_, moxi_ui::ORANGE);
    status_->show();
    count_->set_text(format("%d", slot->quantity));
    icon_->set_texture(Ref<Texture>());
}

void MoxiItemSlot::bind_members(ClassBinder& b) {
    b.property("item_id", &MoxiItemSlot::item_id);
    b.signal("action_pressed");
}
