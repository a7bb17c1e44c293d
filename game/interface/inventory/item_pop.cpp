/*
 * Shows one inventory slot as a pop-up and carries out what its buttons ask for. _show stores the
 * slot and its item record, resets the buttons through set_buttons and fills in the texts; the
 * handlers then work on those two stored values. Eating, using and dropping first take one unit
 * from the slot and go on only if that worked. Applying a house ends later: pending_house_
 * remembers the request until HouseManager signals success or failure. make_item_pop builds nodes
 * whose names the getters look up, so paths and names must change together.
 */
#include "game/interface/inventory/item_pop.h"

#include <cmath>

#include "engine/core/translation.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/characters/player.h"
#include "game/houses/house_manager.h"
#include "game/houses/room_background_map.h"
#include "game/interface/food/food_sweep.h"
#include "game/interface/game_theme.h"
#include "game/interface/inventory/spoilage_readout.h"
#include "game/interface/item_pop_layout.h"
#include "game/interface/item_use.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/buff_data.h"
#include "game/items/buff_modules/food_use_module.h"
#include "game/items/crafting/food_quality_display_helper.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/world/room.h"

REGISTER_CLASS(ItemPop);

using widget_layout::part;

namespace {
// Paths from the pop-up's root to the nodes; the getters append the last names to them.
constexpr const char* BOX = "Box/Row";
constexpr const char* INFO = "Box/Row/Info";
constexpr const char* BUTTONS = "Box/Row/Info/Buttons";

void toast_error(const String& text) {
    if (ToastManager* toasts = ToastManager::get()) toasts->show_error(text);
}
void toast_success(const String& text) {
    if (ToastManager* toasts = ToastManager::get()) toasts->show_success(text);
}
// A message panel without a target or handlers, so closing it calls nothing back here.
void box(const String& text) {
    if (MenuManager* menus = MenuManager::get()) menus->show_onetime_confirm_panel(text, nullptr, "", "");
}
Room* current_room() {
    GameSystem* gs = GameSystem::get();
    return gs ? dynamic_cast<Room*>(gs->current_room.get()) : nullptr;
}
// The translated text up to its first colon (either width).
String before_colon(const String& text) {
    // The smaller offset of the two colons wins: in "A：B:C" the wide one comes first, at 1, and
    // the result is "A". Without a colon the whole text is kept.
    size_t cut = text.find(':');
    const size_t wide = text.find("：");
    if (wide != String::npos && (cut == String::npos || wide < cut)) cut = wide;
    return cut == String::npos ? text : text.substr(0, cut);
}
}  // namespace

ItemPop::ItemPop() { set_name("ItemPop"); }

// The getters look the node up on each call and can give null, which is why wire, _show and
// set_buttons test the result.
BaseButton* ItemPop::use_button() const { return get_node_as<BaseButton>(String(BUTTONS) + "/UseButton"); }
BaseButton* ItemPop::rent_button() const { return get_node_as<BaseButton>(String(BUTTONS) + "/RentButton"); }
BaseButton* ItemPop::drop_button() const { return get_node_as<BaseButton>(String(BUTTONS) + "/DropButton"); }
BaseButton* ItemPop::preview_button() const { return get_node_as<BaseButton>(String(BOX) + "/Left/PreviewButton"); }
Label* ItemPop::use_label() const { return get_node_as<Label>(String(BUTTONS) + "/UseButton/Label"); }
Label* ItemPop::rent_label() const { return get_node_as<Label>(String(BUTTONS) + "/RentButton/Label"); }
Label* ItemPop::name_label() const { return get_node_as<Label>(String(INFO) + "/NameLabel"); }
Label* ItemPop::reuse_label() const { return get_node_as<Label>(String(INFO) + "/ReuseLabel"); }
RichTextLabel* ItemPop::effect_label() const { return get_node_as<RichTextLabel>(String(INFO) + "/EffectLabel"); }
TextureRect* ItemPop::picture() const { return get_node_as<TextureRect>(String(BOX) + "/Left/Picture"); }
FoodSweep* ItemPop::sweep() const { return get_node_as<FoodSweep>(String(BOX) + "/Left/Picture/FoodSweep"); }

void ItemPop::_ready() {
    BasePopUp::_ready();
    auto wire = [this](BaseButton* b, const char* method) {
        if (b) b->connect("pressed", Callable(this, method));
    };
    // The strings are the names bound in bind_members; a handler renamed in one place must be
    // renamed in both.
    wire(use_button(), "_on_use_button_pressed");
    wire(rent_button(), "_on_rent_button_pressed");
    wire(drop_button(), "_on_drop_button_pressed");
    wire(preview_button(), "_on_button_pressed");
}

void ItemPop::_gui_input(const InputEvent& event) { close_on_left_press(event); }

Ref<RoomBackgroundMap> ItemPop::room_map() const {
    // Loaded on first need and then kept. While the resource does not exist the result stays null
    // and the next call looks again, so users of the map must check it.
    if (room_map_.is_null() && ResourceLoader::exists(RoomBackgroundMap::PATH))
        room_map_ = RoomBackgroundMap::load();
    return room_map_;
}

bool ItemPop::is_house() const { return item.is_valid() && item->category_id == HOUSE_CATEGORY; }
bool ItemPop::is_wallpaper() const {
    return item.is_valid() && item->category_id == FURNITURE_CATEGORY && item->sub_category_id == WALLPAPER_SUB_CATEGORY;
}
// A null sub_category matches goods of every kind; _show uses that to tell goods from the rest.
bool ItemPop::is_goods(const char* sub_category) const {
    return item.is_valid() && item->category_id == GOODS_CATEGORY &&
           (!sub_category || item->sub_category_id == sub_category);
}

// ---------------------------------------------------------------------------------------------
// Showing a slot

void ItemPop::_show(const Ref<ItemSlot>& slot) {
    // A pop-up showing another slot no longer waits for an earlier apply.
    stop_listening();
    ItemManager* items = ItemManager::get();
    // Undoes the hiding that an earlier pet, house or details view left behind; the branches below
    // hide it again where needed.
    if (BaseButton* drop = drop_button()) drop->show();
    if (BaseButton* rent = rent_button()) rent->hide();
    item_slot = slot;
    // Stays null without an ItemManager or a slot. The rest of _show then fills in empty texts,
    // and set_buttons hides the use button.
    item = items && slot.is_valid() ? items->get_item_ref(slot->item_id) : Ref<Item>();
    if (BaseButton* preview = preview_button()) preview->set_visible(is_house());
    // Needs item and item_slot in place, since it picks the labels from both.
    set_buttons();

    Label* reuse = reuse_label();
    FoodSweep* s = sweep();
    if (is_goods(nullptr)) {
        // Goods count as used up only when their properties say so; goods without properties get
        // the lasting label.
        const bool consumed = item->properties.is_valid() && item->properties->use_consume;
        if (reuse) reuse->set_text(consumed ? "ITEM_POP_ONCE" : "ITEM_POP_CONT");
        if (item->sub_category_id == "宠物")
            if (BaseButton* drop = drop_button()) drop->hide();
        if (s) {
            // The sweep belongs to food only. Clearing it for other goods keeps the last food's
            // display from staying over a new picture.
            if (item->sub_category_id == FoodSpoilageService::FOOD_SUB_CATEGORY)
                s->bind_item_slot(item_slot, item);
            else
                s->clear_display();
        }
    } else {
        if (reuse) reuse->set_text("");
        if (s) s->clear_display();
        if (is_house())
            if (BaseButton* drop = drop_button()) drop->hide();
    }
    show();
    is_showing = true;

    const String name = item.is_valid() ? atr(item->display_name_key()) : String();
    if (Label* n = name_label()) {
        n->set_text(name);
        n->set_tooltip_text(name);
    }
    if (TextureRect* pic = picture()) {
        pic->set_texture(item.is_valid() ? TextureCache::load(item->image) : Ref<Texture>());
        pic->set_scale({1, 1});
    }
    if (auto* desc = get_node_as<Label>(String(INFO) + "/DescriptionLabel")) {
        const String text = item.is_valid() ? atr(item->description_key()) : String();
        desc->set_text(text);
        desc->set_tooltip_text(text);
    }
    if (RichTextLabel* effect = effect_label()) {
        const String text = item.is_valid() && !item->effect_key().empty() ? atr(item->effect_key()) : String();
        // An item without an effect shows a slash, while its tooltip stays empty.
        effect->set_text(text.empty() ? "/" : text);
        effect->set_tooltip_text(text);
    }
    // Runs after the plain name and effect are written, because it replaces them: the name gets
    // its quality form, and the effect text changes only when the quality's modifier is not 0.
    if (slot.is_valid() && slot->custom_properties.has("quality")) {
        const int64_t quality = FoodQualityDisplayHelper::extract_quality(slot->custom_properties);
        if (Label* n = name_label()) {
            const String shown =
                FoodQualityDisplayHelper::build_food_display_name(this, item.is_valid() ? item->display_name_key() : "", quality);
            n->set_text(shown);
            n->set_tooltip_text(shown);
        }
        if (FoodQualityDisplayHelper::get_food_effect_modifier(quality) != 0) show_quality_effect(quality);
    }
}

// Rewrites the effect text from the food modules of the item's buffs, with the quality's modifier
// added to hunger_raise and emotion_raise. Buffs whose on_create is not a FoodUseModule are passed
// over.
void ItemPop::show_quality_effect(int64_t quality) {
    const int64_t modifier = FoodQualityDisplayHelper::get_food_effect_modifier(quality);
    // Without buffs there is nothing to list, so the translated effect text from _show stays.
    if (item.is_null() || item->properties.is_null() || item->properties->buffs.empty()) return;
    // Every line takes the quality's colour, also the values the quality leaves alone.
    const String colour = modifier < 0 ? "red" : "green";
    String text;
    for (const Variant& entry : item->properties->buffs) {
        Ref<BuffData> buff(entry);
        Ref<FoodUseModule> food = buff.is_valid() ? buff->on_create.cast<FoodUseModule>() : Ref<FoodUseModule>();
        if (food.is_null()) continue;
        // The module belongs to the shared item record, so the modifier goes into a copy; adding
        // it to the original would pile up with each showing. With a modifier of -3, a
        // hunger_raise of 10 becomes 7 in the copy and reads +7 in red, if the field table lists
        // it.
        Ref<FoodUseModule> copy = food->duplicate().cast<FoodUseModule>();
        copy->hunger_raise += double(modifier);
        copy->emotion_raise += double(modifier);
        for (const auto& f : FoodQualityDisplayHelper::FOOD_EFFECT_FIELDS) {
            // Drops the fraction toward zero before the test, so 0.6 becomes 0 and gets no line,
            // and -2.5 reads -2. Only positive values need a sign added, as %d writes the minus
            // itself.
            const int64_t value = int64_t(std::trunc(copy->get(f.field).to_float()));
            if (value == 0) continue;
            if (!text.empty()) text += "\n";
            text += format("[color=%s]%s%s%d[/color]", colour, atr(f.label_key), value > 0 ? "+" : "", value);
        }
    }
    if (RichTextLabel* effect = effect_label()) effect->set_text(text);
}

// Chooses label, visibility and enabled state of the use and rent buttons from item and item_slot.
// It changes nothing else, so on_house_apply_failed can call it again to restore the buttons.
void ItemPop::set_buttons() {
    BaseButton* use = use_button();
    BaseButton* rent = rent_button();
    Label* use_text = use_label();
    Label* rent_text = rent_label();
    if (!use || !rent) return;
    // Starts from a known state, as the pop-up is reused for different slots. The rent button
    // stays hidden unless a branch below calls rent_as.
    use->show();
    use->set_disabled(false);
    rent->hide();
    rent->set_disabled(false);
    // Takes a translation key, not a finished text, and sets the label and the enabled state
    // together.
    auto use_as = [&](const String& label, bool enabled) {
        if (use_text) use_text->set_text(atr(label));
        use->set_disabled(!enabled);
    };
    // The rent button only where a rental panel exists.
    MenuManager* menus = MenuManager::get();
    const bool rental = menus && menus->house_rental_feature.get();
    auto rent_as = [&](const String& label, bool enabled) {
        if (rent_text) rent_text->set_text(atr(label));
        rent->set_visible(rental);
        rent->set_disabled(!enabled);
    };
    if (item.is_null()) {
        use->set_disabled(true);
        use->hide();
        return;
    }
    const Dictionary props = item_slot.is_valid() ? item_slot->custom_properties : Dictionary();
    HouseManager* houses = HouseManager::get();
    // The first match wins, so the order matters: a house marked is_rental shows the renting title
    // even if it is also the current house, and the plain house branch is reached only when no
    // special state applies.
    if (item->properties.is_valid() && item->properties->custom_data.has("is_pet")) {
        use_as("ITEM_POP_SUMMONED", false);
    } else if (is_house() && props.get("is_rental", false).to_bool()) {
        // Set directly instead of through use_as, because the text is already translated and cut
        // at its colon. The rent button stays hidden here.
        if (use_text) use_text->set_text(before_colon(atr("HOUSE_FOR_RENTING_TITLE")));
        use->set_disabled(true);
    } else if (is_house() && props.get("is_ufrc", false).to_bool()) {
        use_as("ITEM_POP_APPLIED", false);
        rent_as("COMPANY_USE_MESSAGE", false);
    } else if (is_house() && houses && houses->get_current_house_id() == item->id) {
        use_as("ITEM_POP_APPLIED", false);
        rent_as("HOUSE_NOT_RENTABLE", false);
    } else if (is_house()) {
        // The one case where both actions are open: the player can move in or put the house up for
        // rent.
        use_as("ITEM_POP_APPLY", true);
        rent_as("HOUSE_FOR_RENT_TITLE", true);
    } else if (is_wallpaper() && houses && houses->get_current_house_background() == item->id) {
        use_as("ITEM_POP_APPLIED", false);
    } else if (is_wallpaper()) {
        use_as("ITEM_POP_SWITCH", true);
    } else if (is_goods("food")) {
        use_as("ITEM_POP_EAT", true);
    } else if (is_goods("useable")) {
        use_as("ITEM_POP_USE", true);
    } else {
        // Hiding the button matters here: _on_use_button_pressed sends whatever is not a house,
        // wallpaper or food to use() without a further check.
        if (use_text) use_text->set_text("");
        use->set_disabled(true);
        use->hide();
    }
}

// ---------------------------------------------------------------------------------------------
// Actions

void ItemPop::close_pop() {
    // Only hides. The slot, the item and a pending house request stay until _show or a house
    // signal replaces or clears them.
    hide();
    is_showing = false;
}

void ItemPop::_on_use_button_pressed() {
    if (item.is_null()) return;
    // Tests the kinds in the same order as set_buttons, so the action fits the label on the
    // button.
    if (is_house())
        apply_house();
    else if (is_wallpaper())
        switch_wallpaper();
    else if (is_goods("food"))
        eat();
    else
        use();
}

// Starts the move and returns; the outcome arrives through on_house_applied or
// on_house_apply_failed.
void ItemPop::apply_house() {
    HouseManager* houses = HouseManager::get();
    if (!houses) return;
    // Stops a second press while the first request is still open.
    if (BaseButton* use = use_button()) use->set_disabled(true);
    // The pending id and both connections must be in place before apply_house is called, since a
    // signal sent during that call would otherwise be missed or ignored.
    pending_house_ = item->id;
    // The check keeps a repeated request from connecting the same handler twice.
    if (!houses->is_connected("house_applied", Callable(this, "_on_house_applied")))
        houses->connect("house_applied", Callable(this, "_on_house_applied"));
    if (!houses->is_connected("house_apply_failed", Callable(this, "_on_house_apply_failed")))
        houses->connect("house_apply_failed", Callable(this, "_on_house_apply_failed"));
    houses->apply_house(item->id);
}

// Ends the wait for a house. The id is cleared first, so even without a HouseManager to disconnect
// from, both handlers ignore later signals.
void ItemPop::stop_listening() {
    pending_house_.clear();
    HouseManager* houses = HouseManager::get();
    if (!houses) return;
    if (houses->is_connected("house_applied", Callable(this, "_on_house_applied")))
        houses->disconnect("house_applied", Callable(this, "_on_house_applied"));
    if (houses->is_connected("house_apply_failed", Callable(this, "_on_house_apply_failed")))
        houses->disconnect("house_apply_failed", Callable(this, "_on_house_apply_failed"));
}

void ItemPop::on_house_applied(const String& item_id) {
    // Only the house this pop-up asked for.
    if (pending_house_.empty() || item_id != pending_house_) return;
    // Comes before the steps below, so a further house_applied signal cannot run them twice.
    stop_listening();
    apply_house_wallpaper();
    // The move saved the game before the wallpaper hung: save it again so a reload keeps it.
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
    toast_success(format(tr("HOUSE_CHANGE_SUCCESS"), item.is_valid() ? atr(item->display_name_key()) : item_id));
    close_pop();
    if (BaseButton* use = use_button()) use->set_disabled(false);
}

void ItemPop::on_house_apply_failed(const String& message) {
    // The signal brings no house id, so a pending request is the only sign that the failure
    // concerns this pop-up.
    if (pending_house_.empty()) return;
    Logger::error("%s", message);
    stop_listening();
    // Brings back the labels and states from before the request; the pop-up stays open for another
    // try.
    set_buttons();
    if (BaseButton* use = use_button()) use->set_disabled(false);
}

// Hangs the wallpaper that goes with the house just applied. A slot without wallpaper_id gets the
// default from the map, an empty id is logged and leaves the wall alone, and any other id is
// looked up as an item whose image is used.
void ItemPop::apply_house_wallpaper() {
    HouseManager* houses = HouseManager::get();
    Ref<RoomBackgroundMap> map = room_map();
    Room* room = current_room();
    const Dictionary props = item_slot.is_valid() ? item_slot->custom_properties : Dictionary();
    if (!props.has("wallpaper_id")) {
        const String path = map.is_valid() ? map->WALLPAPER_MAP.get(DEFAULT_WALLPAPER, String()).to_string() : String();
        if (path.empty() || !room) return;
        // The id is recorded only after set_background succeeds, so it does not name a wallpaper
        // that was refused.
        if (room->set_background(TextureCache::load(path)) && houses) houses->current_room_background_id = DEFAULT_WALLPAPER;
        Logger::info("[ItemPop] 应用通用默认墙纸: JJ1231");
        return;
    }
    const String wallpaper = props.get("wallpaper_id", String()).to_string();
    if (wallpaper.empty()) {
        Logger::error("不存在绑定墙纸");
        return;
    }
    ItemManager* items = ItemManager::get();
    Ref<Item> record = items ? items->get_item_ref(wallpaper) : Ref<Item>();
    if (room && record.is_valid() && room->set_background(TextureCache::load(record->image))) {
        if (houses) houses->current_room_background_id = wallpaper;
        Logger::info("[ItemPop] 应用配套墙纸: %s", wallpaper);
    } else {
        Logger::debug("房间背景未应用");
    }
}

// Hangs the chosen wallpaper in the current house if the map allows it there. A refusal by the map
// keeps the pop-up open; after an attempt to set the background it closes, whether or not that
// worked.
void ItemPop::switch_wallpaper() {
    HouseManager* houses = HouseManager::get();
    Ref<RoomBackgroundMap> map = room_map();
    // The room name comes from the current house and the path from the wallpaper item;
    // can_apply_background judges the pair.
    const String room_id = map.is_valid() && houses ? map->get_room_name_by_id(houses->get_current_house_id()) : "";
    const String path = map.is_valid() ? map->WALLPAPER_MAP.get(item->id, String()).to_string() : String();
    if (map.is_null() || !map->can_apply_background(room_id, path)) {
        toast_error(tr("HOUSE_CHANGE_INVALID"));
        return;
    }
    Room* room = current_room();
    if (room && room->set_background(TextureCache::load(item->image))) {
        if (houses) houses->current_room_background_id = item->id;
    } else {
        toast_error(tr("HOUSE_CHANGE_FAIL"));
    }
    close_pop();
}

// A view without actions. The buttons are hidden after _show because _show brings them back, and
// since _show also stops listening, no late house failure can call set_buttons and reveal them.
void ItemPop::_show_details(const Ref<ItemSlot>& slot) {
    _show(slot);
    for (BaseButton* action : {use_button(), rent_button(), drop_button()})
        if (action) action->hide();
}

// The refusals all come before the removal, so a refused meal costs nothing and leaves the pop-up
// open.
void ItemPop::eat() {
    ItemManager* items = ItemManager::get();
    if (!items || item_slot.is_null()) return;
    if (items->is_slot_rotten(item_slot)) {
        toast_error("食物已经腐烂了");
        return;
    }
    Player* player = Player::current();
    if (player && player->is_player_in_busy_state()) {
        box("当前状态不能吃东西");
        return;
    }
    // An empty string means no refusal; anything else is a key to translate and show.
    if (const String refusal = item_use::furniture_refusal(item); !refusal.empty()) {
        box(tr(refusal));
        return;
    }
    // Takes one unit before any effect starts, so a slot that changed meanwhile gives no buffs for
    // free.
    if (!items->remove_item_slot(item_slot, 1)) {
        toast_error("物品状态已变化，无法食用");
        return;
    }
    item_use::play_consume_animation(item);
    // item_slot still holds the slot object after the removal, even if that was its last unit.
    const int64_t quality = FoodQualityDisplayHelper::extract_quality(item_slot->custom_properties);
    // Passes the same modifier that show_quality_effect worked into the displayed numbers.
    item_use::start_item_buffs(item, item_use::buff_target(this),
                               FoodQualityDisplayHelper::get_food_effect_modifier(quality));
    toast_success(format(tr("FOOD_CONSUMED"), atr(item->display_name_key())));
    close_pop();
}

// Like eat, but without rot, furniture or general busy checks; only SPEED_ITEM is refused, and
// only during sleep.
void ItemPop::use() {
    ItemManager* items = ItemManager::get();
    if (!items || item_slot.is_null()) return;
    Player* player = Player::current();
    if (item->id == SPEED_ITEM && player && player->is_player_in_given_state(Array{"sleep"})) {
        box("当前状态不能使用神速力");
        return;
    }
    if (!items->remove_item_slot(item_slot, 1)) {
        toast_error("物品状态已变化，无法使用");
        return;
    }
    // No quality modifier here, unlike for food.
    item_use::start_item_buffs(item, item_use::buff_target(this));
    close_pop();
}

void ItemPop::_on_rent_button_pressed() {
    if (!is_house()) return;
    if (MenuManager* menus = MenuManager::get()) menus->open_house_rental_panel();
    close_pop();
}

void ItemPop::_on_drop_button_pressed() {
    if (item.is_null()) return;
    // Nothing is removed yet: the panel calls one of the two named handlers once the player has
    // answered.
    if (MenuManager* menus = MenuManager::get())
        menus->show_onetime_confirm_panel(format("确定要丢弃%s吗？", atr(item->display_name_key())), this,
                                          "_on_drop_confirmed", "_on_drop_cancelled");
}

// Runs after the player's answer, so the manager and slot are checked again. It drops one unit,
// not the whole stack.
void ItemPop::_on_drop_confirmed() {
    ItemManager* items = ItemManager::get();
    if (!items || item_slot.is_null()) return;
    Logger::info("丢弃了物品: %s", item_slot->item_id);
    if (!items->force_remove_item_slot(item_slot, 1)) {
        toast_error("物品状态已变化，无法丢弃");
        return;
    }
    close_pop();
}

void ItemPop::_on_drop_cancelled() { Logger::info("取消丢弃物品: %s", item.is_valid() ? item->id : String()); }

void ItemPop::_on_button_pressed() { item_pop_layout::flip_away(this, preview_button()); }

void ItemPop::_show_preview_picture() {
    Ref<RoomBackgroundMap> map = room_map();
    // The picture file is named after the room that the map gives for this house's id.
    const String room = map.is_valid() && item.is_valid() ? map->get_room_name_by_id(item->id) : "";
    item_pop_layout::flip_back(this, picture(), TextureCache::load(String(HOUSE_PICTURES) + room + ".png"));
}

void ItemPop::bind_members(ClassBinder& b) {
    b.property("item_slot", &ItemPop::item_slot, PROPERTY_NONE);
    b.property("item", &ItemPop::item, PROPERTY_NONE);
    b.method("_show", &ItemPop::_show);
    b.method("_show_details", &ItemPop::_show_details);
    b.method("_on_use_button_pressed", &ItemPop::_on_use_button_pressed);
    b.method("_on_rent_button_pressed", &ItemPop::_on_rent_button_pressed);
    b.method("_on_drop_button_pressed", &ItemPop::_on_drop_button_pressed);
    b.method("_on_drop_confirmed", &ItemPop::_on_drop_confirmed);
    b.method("_on_drop_cancelled", &ItemPop::_on_drop_cancelled);
    b.method("_on_button_pressed", &ItemPop::_on_button_pressed);
    b.method("_show_preview_picture", &ItemPop::_show_preview_picture);
    // These two are bound under a leading underscore that the methods lack; the Callable strings
    // in apply_house and stop_listening use the bound names.
    b.method("_on_house_applied", &ItemPop::on_house_applied);
    b.method("_on_house_apply_failed", &ItemPop::on_house_apply_failed);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

// Builds a button whose caption is a child label named "Label", the node that use_label and
// rent_label look up.
Button* action_button(Node* parent, const String& name, const char* variation, Node* owner) {
    auto* b = part(parent, new Button(), name, owner);
    b->set_theme_type_variation(variation);
    b->set_custom_minimum_size({150, 48});
    auto* label = part(b, new Label(), "Label", owner);
    // set_buttons writes finished translations, so the label must not translate them again.
    label->set_auto_translate(false);
    label->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    // The label covers the whole button, so it has to let the mouse through or presses would not
    // reach the button.
    label->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return b;
}

// Puts the pop-up's own nodes into the shared layout from item_pop_layout. The names given here
// are the ones the getters expect.
Node* make_item_pop() {
    auto* pop = new ItemPop();
    item_pop_layout::Parts parts = item_pop_layout::build(pop);
    auto* sweep = part(parts.picture, new FoodSweep(), "FoodSweep", pop);
    sweep->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // Hidden until _show finds a house in the slot.
    parts.preview->hide();
    // Needed for the colour tags that show_quality_effect writes.
    parts.effect->set_bbcode_enabled(true);

    VBoxContainer* info = parts.info;
    auto* reuse = part(info, new Label(), "ReuseLabel", pop);
    reuse->set_theme_type_variation(GameTheme::CAPTION);
    part(info, new SpoilageReadout(), "SpoilageReadout", pop);
    // Takes up the spare height, which pushes the buttons to the bottom of the column.
    part(info, new Control(), "Gap", pop)->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* buttons = part(info, new HBoxContainer(), "Buttons", pop);
    buttons->add_theme_constant_override("separation", 12);
    buttons->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    action_button(buttons, "UseButton", GameTheme::ACCENT_BUTTON, pop);
    action_button(buttons, "RentButton", "Button", pop)->hide();
    // Its caption does not change with the item, so it holds the key itself and needs no child
    // label.
    auto* drop = part(buttons, new Button("ITEM_POP_DROP"), "DropButton", pop);
    drop->set_custom_minimum_size({110, 48});
    return pop;
}

}  // namespace

REGISTER_SCENE(ItemPop::SCENE, false, make_item_pop);
