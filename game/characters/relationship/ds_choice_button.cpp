/*
 * Turns a date record into a pressable entry on the map and, once confirmed, into a queued event.
 * register_ui fills the labels and shows the button, and update_state enables it according to the
 * current companion in GameSystem. A press goes through _on_pressed to the menu's confirm box,
 * which is given checkdo_date and cancel_date by name as its answers. The button keeps the
 * record's path, not the record, so the steps that need the record look it up again.
 */
#include "game/characters/relationship/ds_choice_button.h"

#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/characters/date_scene_data.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"

DSChoiceButton::DSChoiceButton() {
    set_name("DSChoiceButton");
    hide();
}

// The path is kept even when no record is found; a new button then stays hidden, as show is
// reached only with a record. The parts are found by their path below Column, so those names must
// match the ones make_choice gives them, and a part that is absent is skipped.
void DSChoiceButton::register_ui(const String& path) {
    ds_scene_res = path;
    Ref<DateSceneData> date = cached_record<DateSceneData>(path);
    if (date.is_null()) {
        Logger::warn("[DSChoiceButton] date %s has no record", path);
        return;
    }
    if (auto* name = get_node_as<Label>(NodePath("Column/name_label"))) name->set_text(date->ds_name);
    // The cost text is translated here because the number has to be filled into the translated
    // pattern.
    if (auto* cost = get_node_as<Label>(NodePath("Column/cost_label"))) cost->set_text(format(tr("DS_MAP_COST"), date->cost));
    if (auto* icon = get_node_as<TextureRect>(NodePath("Column/option_icon")); icon && !date->icon.empty())
        icon->set_texture(TextureCache::load(date->icon));
    show();
    update_state();
}

void DSChoiceButton::update_state() {
    GameSystem* gs = GameSystem::get();
    set_disabled(ds_scene_res.empty() || !gs || gs->current_companion.empty());
}

// The conditions of update_state are tested again, since the disabled state is only as fresh as
// the last update_state call.
void DSChoiceButton::_on_pressed() {
    GameSystem* gs = GameSystem::get();
    if (ds_scene_res.empty() || !gs || gs->current_companion.empty()) return;
    Ref<DateSceneData> date = cached_record<DateSceneData>(ds_scene_res);
    if (date.is_null()) return;
    // The cost is passed as a string, to match the text placeholders of the pattern. The two
    // callbacks are method names and must stay the same as in bind_members.
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel(format(tr(WarningText::confirm_date_text), std::to_string(date->cost),
                                                tr(date->ds_name)),
                                         this, "checkdo_date", "cancel_date");
}

// Everything is checked again because the companion, the gold or the player may have changed while
// the box was open. Gold equal to the cost is enough: 200 gold pays for a date of 200, 199 does
// not. The gold is only compared here, not taken.
void DSChoiceButton::checkdo_date() {
    GameSystem* gs = GameSystem::get();
    MenuManager* menu = MenuManager::get();
    Player* player = Player::current();
    Ref<DateSceneData> date = cached_record<DateSceneData>(ds_scene_res);
    if (!gs || !player || date.is_null() || gs->current_companion.empty()) return;
    if (player->current_gold() < date->cost) {
        if (menu) menu->show_onetime_confirm_panel(WarningText::not_enough_money_text, nullptr, "", "");
        return;
    }
    GameLogic* logic = gs->game_logic.get();
    Ref<EventData> event = cached_record<EventData>(npc_date_event_res);
    if (!logic || event.is_null()) {
        Logger::warn("[DSChoiceButton] date event %s not started", npc_date_event_res);
        return;
    }
    // The event receives two paths, the companion's and the date's, rather than the records
    // themselves.
    const int64_t result =
        logic->button_add_event(event, Dictionary{{"npc_data", gs->current_companion}, {"date", ds_scene_res}});
    // Only a queued event closes the menus. A failed prerequisite leaves them open under a
    // message, and other results change nothing on screen.
    if (result == GameLogic::EVENT_QUEUED) {
        if (menu) {
            menu->hide_all_nodes();
            if (Node* map = menu->ds_map.get()) map->call("hide");
        }
    } else if (result == GameLogic::EVENT_PREREQUISITE_FAILED && menu) {
        menu->show_onetime_confirm_panel(WarningText::general_req_not_statisfied, nullptr, "", "");
    }
}

// Nothing to undo: asking for confirmation changes no state. The method exists because the confirm
// box is given its name.
void DSChoiceButton::cancel_date() {}

void DSChoiceButton::bind_members(ClassBinder& b) {
    b.property("ds_scene_res", &DSChoiceButton::ds_scene_res);
    b.property("npc_date_event_res", &DSChoiceButton::npc_date_event_res);
    b.method("register_ui", &DSChoiceButton::register_ui);
    b.method("update_state", &DSChoiceButton::update_state);
    b.method("_on_pressed", &DSChoiceButton::_on_pressed);
    b.method("checkdo_date", &DSChoiceButton::checkdo_date);
    b.method("cancel_date", &DSChoiceButton::cancel_date);
}

REGISTER_CLASS(DSChoiceButton);
