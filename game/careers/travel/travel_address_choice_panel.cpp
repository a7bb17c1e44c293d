/*
 * Turns a list of travel record paths into working buttons and a press into a registered travel
 * event. The constructor makes the buttons disabled, register_buttons enables those that get a
 * destination, and each press brings its record path back to checkdo_valid_travel. That method
 * loads the record again, prices the trip through final_cost and builds the context for the event
 * shared by the whole panel.
 */
#include "game/careers/travel/travel_address_choice_panel.h"

#include <cmath>

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "game/careers/travel_data.h"
#include "game/characters/player.h"
#include "game/characters/travel_progress.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(TravelAddressChoicePanel);

namespace {
const Variant COST_REDUCE("travel_cost_reduce");
}

TravelAddressChoicePanel::TravelAddressChoicePanel() {
    set_theme_type_variation(GameTheme::CARD);
    auto* buttons = new VBoxContainer();
    buttons->set_name("ButtonParent");
    buttons->add_theme_constant_override("separation", 10);
    add_child(buttons);
    for (int i = 0; i < BUTTONS; ++i) {
        auto* button = new Button();
        button->set_name(format("destination%d", int64_t(i + 1)));
        button->set_text("TRAVEL_DESTINATION_NONE");
        button->set_custom_minimum_size({300, 56});
        // A button stays disabled until register_buttons gives it a loaded record, so an unbound
        // one cannot start a trip.
        button->set_disabled(true);
        buttons->add_child(button);
    }
}

void TravelAddressChoicePanel::register_buttons(const Array& destinations) {
    Node* parent = get_node_or_null(NodePath("ButtonParent"));
    std::vector<Button*> buttons;
    if (parent)
        for (Node* child : parent->get_children())
            if (auto* button = dynamic_cast<Button*>(child)) buttons.push_back(button);
    // Checked before the first connection, so five destinations for four buttons leave all four
    // untouched instead of binding part of the list.
    if (destinations.size() > buttons.size()) {
        Logger::warn("[Travel] %s: %d destinations for %d buttons, none bound", get_name(),
                     int64_t(destinations.size()), int64_t(buttons.size()));
        return;
    }
    for (size_t i = 0; i < destinations.size(); ++i) {
        const String path = destinations[i].to_string();
        Ref<TravelData> travel = cached_record<TravelData>(path);
        if (travel.is_null()) {
            Logger::error("[Travel] %s: no travel record %s", get_name(), path);
            // Skipping keeps the indices aligned: if the second record is missing, the second
            // button stays disabled and the third destination still lands on the third button.
            continue;
        }
        // Later destinations do not replace an event that is already set.
        if (travel_event.is_null()) travel_event = cached_record<EventData>(travel->bind_event);
        // The path is bound to the signal as a dictionary, which becomes the argument of
        // checkdo_valid_travel.
        buttons[i]->connect("pressed",
                            Callable(this, "checkdo_valid_travel").bind(Array{Dictionary{{"travel", path}}}));
        buttons[i]->set_text(travel->travel_name);
        buttons[i]->set_disabled(false);
    }
}

// The perk is a fraction taken off, rounded to whole gold before the companion doubles it. Cost
// 103 with perk 0.1 gives 92.7, so 93, and 186 with a companion; doubling before rounding would
// give 185. Without the perk key the cost is used unrounded and unchanged.
int64_t TravelAddressChoicePanel::final_cost(int64_t cost, const Dictionary& job_context, bool with_companion) {
    int64_t price = cost;
    if (const Variant* perk = job_context.getptr(COST_REDUCE))
        price = int64_t(std::llround((1.0 - perk->to_float()) * double(price)));
    return with_companion ? price * 2 : price;
}

void TravelAddressChoicePanel::checkdo_valid_travel(const Dictionary& pressed) {
    const String path = pressed.get("travel", "").to_string();
    Dictionary context{{"travel", path}};
    Ref<TravelData> travel = cached_record<TravelData>(path);
    GameSystem* gs = GameSystem::get();
    Player* player = Player::current();
    MenuManager* menu = MenuManager::get();
    if (travel.is_null() || !gs || !player) {
        Logger::error("[Travel] cannot start the trip %s", path);
        return;
    }
    const Dictionary perks = player->current_job_context();
    const bool with_companion = !gs->current_companion.empty();
    const int64_t cost = final_cost(travel->cost, perks, with_companion);
    if (with_companion) context["npc_data"] = gs->current_companion;
    // Gold equal to the cost is enough. On refusal nothing has been registered yet, so an earlier
    // event context stays as it was.
    if (player->current_gold() < cost) {
        if (menu) menu->show_onetime_confirm_panel(WarningText::not_enough_money_text, nullptr, "", "");
        return;
    }
    // A destination the progress lacks (a save older than it) has nothing left to collect.
    Dictionary entry;
    if (TravelProgress* progress = player->travel_progress())
        entry = progress->travel_progress().get(path, Dictionary()).as_dict();
    // Each flag is true while its dictionary in the progress entry still holds something. Without
    // a progress object the entry is empty and both flags are false.
    context["context_photo_unfinished"] = !entry.get("photo", Dictionary()).as_dict().empty();
    context["context_recipe_unfinished"] = !entry.get("recipe", Dictionary()).as_dict().empty();
    context["final_cost"] = cost;
    // Merged last and without overwriting, so a perk cannot replace a key set above, such as
    // "final_cost".
    context.merge(perks, false);
    // The context is registered before the bag opens, so it is already in place when the bag's
    // interface appears.
    gs->register_current_event_context(travel_event, context);
    if (menu) menu->open_bag_ui(BAG);
}

void TravelAddressChoicePanel::bind_members(ClassBinder& b) {
    b.method("register_buttons", &TravelAddressChoicePanel::register_buttons);
    b.method("checkdo_valid_travel", &TravelAddressChoicePanel::checkdo_valid_travel);
}
