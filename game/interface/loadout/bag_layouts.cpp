// The eight bag layouts: a row of slot buttons (a column for the study bag), sized per bag.
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/texture_button.h"
#include "game/interface/game_theme.h"
#include "game/interface/loadout/study_bag.h"

namespace {

// One row of the table: the scene path to register, the number of slot buttons, and whether they
// stand in a column. The column flag also selects the StudyBag class.
struct BagLayout {
    const char* scene;
    int slots;
    bool column;
};

const BagLayout LAYOUTS[] = {
    {"scene/ui_loadout/bags/fishing_bag", 3, false}, {"scene/ui_loadout/bags/fitness_bag", 2, false},
    {"scene/ui_loadout/bags/make_bag", 3, false},    {"scene/ui_loadout/bags/study", 3, true},
    {"scene/ui_loadout/bags/travel_bag", 3, false},  {"scene/ui_loadout/bags/work_bag", 3, false},
    {"scene/ui_loadout/bags/gift_bag", 1, false},    {"scene/ui_loadout/bags/incident_bag", 3, false},
};

constexpr double SLOT_SIZE = 80.0;

// Builds a new bag on each call. The buttons carry no index or handler yet; the bag adds those
// when it collects them.
Node* make_bag(const BagLayout& layout) {
    LoadoutBag* bag = layout.column ? new StudyBag() : new LoadoutBag();
    bag->set_name("LoadoutBag");
    bag->set_theme_type_variation(GameTheme::CARD);
    BoxContainer* row = layout.column ? static_cast<BoxContainer*>(new VBoxContainer()) : new HBoxContainer();
    // The bag finds its buttons through this container's name, so it has to match what the bag
    // class's button_row() returns.
    row->set_name(layout.column ? "VButtons" : "HButtons");
    row->add_theme_constant_override("separation", 12);
    bag->add_child(row);
    for (int i = 0; i < layout.slots; ++i) {
        auto* slot = new TextureButton();
        // Names count from 1 while slot indices count from 0: Slot1 is index 0.
        slot->set_name("Slot" + String(std::to_string(i + 1)));
        slot->ignore_texture_size = true;
        slot->stretch_mode = TextureButton::STRETCH_KEEP_ASPECT_CENTERED;
        slot->set_custom_minimum_size({SLOT_SIZE, SLOT_SIZE});
        slot->set_default_cursor_shape(CURSOR_POINTING_HAND);
        row->add_child(slot);
    }
    return bag;
}

// Initialising this constant runs the registration before it is ever read. The lambda may hold a
// reference to its layout because LAYOUTS has static storage and outlives the loop.
const bool registered [[maybe_unused]] = [] {
    for (const BagLayout& layout : LAYOUTS)
        SceneRegistry::register_scene(layout.scene, [&layout] { return make_bag(layout); });
    return true;
}();

}  // namespace
