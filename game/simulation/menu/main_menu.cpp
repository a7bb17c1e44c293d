/*
 * Builds the title screen in code and leads the player from it into a world. The constructor
 * creates the whole node tree, and the later methods find its parts again by path, so node names
 * and nesting must stay in step with those paths. Entering the tree resets global game state and
 * the locale; becoming ready connects the buttons and hides the overlays. Loading a slot and
 * starting the tutorial both go through enter_world, while deleting a slot and running out of
 * slots start coroutines that swap the slot panel for the dialog and bring it back after the
 * answer.
 */
#include "game/simulation/menu/main_menu.h"

#include <cstdlib>

#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/runtime/figure_skeleton.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_input_event.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/home_settings_panel.h"
#include "game/interface/widget_layout.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/confirmation_modal.h"
#include "game/simulation/menu/language.h"
#include "game/simulation/menu/language_button.h"
#include "game/simulation/menu/save_slot_row.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/services/transition_manager.h"

using widget_layout::add;

REGISTER_CLASS(MainMenu);

namespace {

// A picture of the menu; none while its picture is missing, so no placeholder shows.
Ref<Texture> menu_picture(const String& path) {
    // With an empty reference the button simply has no icon.
    return TextureCache::exists(path) ? TextureCache::load(path) : Ref<Texture>();
}

// A passer-by of the menu's street: walks from one side to the other and turns.
class MenuStroller : public SkeletonSprite {
    OBJ_CLASS(MenuStroller, SkeletonSprite)

public:
    // In units per second, because each step is multiplied by the frame time.
    double speed = 60;
    // The turning points, as x positions within the parent node.
    double left = 80, right = 1200;

    void _process(double delta) override {
        // The base step still has to run, since this override replaces it.
        SkeletonSprite::_process(delta);
        Vector2 p = get_position();
        // The sign of the x scale is also the walking direction: at scale -1.3 and speed 60, a
        // frame of 0.1 seconds moves the figure 6 units to the left.
        p.x += speed * delta * (get_scale().x > 0 ? 1 : -1);
        // Mirroring the x scale turns the picture and the direction together and keeps the size.
        if (p.x > right || p.x < left) set_scale({-get_scale().x, get_scale().y});
        set_position(p);
    }
};

// The key doubles as the button's text and is translated when shown; the name is what _ready uses
// to find the button.
Button* menu_button(Node* parent, const String& name, const String& key, const char* icon) {
    auto* b = add(parent, new Button(key), name);
    b->set_theme_type_variation(GameTheme::MENU_BUTTON);
    b->set_custom_minimum_size({300, 58});
    b->set_icon(menu_picture(icon));
    b->set_default_cursor_shape(CURSOR_POINTING_HAND);
    return b;
}

SkeletonSprite* figure(Node* parent, const String& name, const char* skin, const char* animation, Vector2 at,
                       double scale) {
    auto* f = add(parent, new SkeletonSprite(), name);
    // All figures of the street share one set of skeleton data and differ only in skin and
    // animation. The data has to be set first, because skins and animations are looked up in it by
    // name.
    f->set_skeleton_data(FigureSkeleton::shared());
    f->set_skin_by_name(skin);
    // Resetting the slots after the skin change makes the attachments of the new skin appear.
    f->set_slots_to_setup_pose();
    f->set_animation(animation);
    f->set_position(at);
    f->set_scale({scale, scale});
    return f;
}

}  // namespace

MainMenu::MainMenu() {
    set_name("MainMenu");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // The root covers the full screen, so it must not take the mouse itself; the backdrop and
    // pavement ignore it for the same reason.
    set_mouse_filter(MOUSE_FILTER_IGNORE);

    auto* backdrop = add(this, new Panel(), "Backdrop");
    backdrop->set_theme_type_variation(GameTheme::MENU_BACKDROP);
    backdrop->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    backdrop->set_mouse_filter(MOUSE_FILTER_IGNORE);

    // The street in front of the title: two neighbours chatting and a passer-by.
    auto* pavement = add(this, new Panel(), "Pavement");
    pavement->set_theme_type_variation(GameTheme::CARD);
    pavement->set_anchors_and_offsets_preset(PRESET_BOTTOM_WIDE);
    // The strip reaches 20 past the screen on the left, right and bottom, so only its top edge is
    // visible, 92 above the bottom of the screen.
    pavement->set_offset(SIDE_LEFT, -20);
    pavement->set_offset(SIDE_RIGHT, 20);
    pavement->set_offset(SIDE_TOP, -92);
    pavement->set_offset(SIDE_BOTTOM, 20);
    pavement->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* street = add(this, new Node2D(), "Street");
    figure(street, "Neighbour1", "Woman2", "idle", {190, 640}, 1.6);
    auto* n2 = figure(street, "Neighbour2", "Man2", "work", {260, 640}, 1.6);
    // The negative x scale mirrors this neighbour, who stands at 260, towards the one at 190. It
    // replaces the scale set by figure, so the 1.6 has to be repeated.
    n2->set_scale({-1.6, 1.6});
    auto* walker = add(street, new MenuStroller(), "Stroller");
    walker->set_skeleton_data(FigureSkeleton::shared());
    walker->set_skin_by_name("NPC/Emma");
    walker->set_slots_to_setup_pose();
    walker->set_animation("walk");
    walker->set_position({900, 650});
    // Starts out walking left, because the x scale is negative.
    walker->set_scale({-1.3, 1.3});
    // A narrower stretch than the default, so the stroller turns before reaching the two
    // neighbours at 190 and 260.
    walker->left = 420;
    walker->right = 1220;

    auto* title = add(this, new Label("MENU_GAME_TITLE"), "TitleLabel");
    title->set_theme_type_variation(GameTheme::MENU_TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    title->set_anchors_and_offsets_preset(PRESET_TOP_WIDE);
    title->set_offset(SIDE_TOP, 70);
    title->set_offset(SIDE_BOTTOM, 150);
    auto* subtitle = add(this, new Label("MENU_GAME_SUBTITLE"), "SubtitleLabel");
    subtitle->set_theme_type_variation(GameTheme::CAPTION);
    subtitle->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    subtitle->set_anchors_and_offsets_preset(PRESET_TOP_WIDE);
    subtitle->set_offset(SIDE_TOP, 156);
    subtitle->set_offset(SIDE_BOTTOM, 190);

    auto* buttons = add(this, new VBoxContainer(), "MainButtons");
    buttons->set_anchors_and_offsets_preset(PRESET_CENTER);
    // The offsets count from the screen centre and give a column 300 wide, the minimum width of a
    // menu button, and 300 high. Four buttons of 58 with three gaps of 16 need 280 of that height.
    buttons->set_offset(SIDE_LEFT, -150);
    buttons->set_offset(SIDE_RIGHT, 150);
    buttons->set_offset(SIDE_TOP, -110);
    buttons->set_offset(SIDE_BOTTOM, 190);
    buttons->add_theme_constant_override("separation", 16);
    menu_button(buttons, "StartButton", "MENU_START", "resource/menu/icon_start");
    menu_button(buttons, "TutorialButton", "MENU_TUTORIAL", "resource/menu/icon_tutorial");
    menu_button(buttons, "SettingsButton", "MENU_SETTINGS", "resource/menu/icon_settings");
    menu_button(buttons, "ExitButton", "MENU_EXIT", "resource/menu/icon_exit");

    auto* languages = add(this, new HBoxContainer(), "LanguageButtons");
    languages->set_anchors_and_offsets_preset(PRESET_BOTTOM_RIGHT);
    // Room for six buttons of 100 and five gaps of 8, which is 640, plus the margin of 24: the
    // left edge lies 664 from the right side of the screen. Another language or another button
    // width has to change this sum.
    languages->set_offset(SIDE_LEFT, -24 - (6 * 100 + 5 * 8));
    languages->set_offset(SIDE_RIGHT, -24);
    languages->set_offset(SIDE_TOP, -70);
    languages->set_offset(SIDE_BOTTOM, -24);
    languages->add_theme_constant_override("separation", 8);
    // Node names come from the language codes, such as "Language_zh".
    for (auto [language, caption] : LANGUAGE_NAMES) {
        auto* b = add(languages, new LanguageButton(int64_t(language), caption),
                      String("Language_") + language_code(int64_t(language)));
        b->set_custom_minimum_size({100, 44});
        b->set_default_cursor_shape(CURSOR_POINTING_HAND);
    }

    // Covers the whole screen, so that a press beside the card can reach it and close it.
    auto* panel = add(this, new Control(), "SlotPanel");
    panel->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // The frame places the card at "SlotPanel/Center/Card", the path that the getters and _ready
    // rely on.
    auto* card = widget_layout::modal_frame(panel, "Card", nullptr);
    auto* column = add(card, new VBoxContainer(), "Column");
    column->add_theme_constant_override("separation", 14);
    auto* slot_title = add(column, new Label("MENU_CHOOSE_SLOT"), "SlotTitle");
    slot_title->set_theme_type_variation(GameTheme::TITLE);
    slot_title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    // Slots count from 1, and the number is part of the row's name: get_slot_row(2) looks for
    // "SlotRow2".
    for (int64_t slot = 1; slot <= SavingManager::MAX_SLOTS; ++slot)
        add(column, new SaveSlotRow(slot), "SlotRow" + std::to_string(slot));
    auto* new_slot = add(column, new Button("MENU_NEW_SLOT"), "NewSlotButton");
    new_slot->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    new_slot->set_custom_minimum_size({460, 52});
    new_slot->set_icon(menu_picture("resource/menu/icon_new_slot"));
    new_slot->set_default_cursor_shape(CURSOR_POINTING_HAND);
    auto* hint = add(column, new Label("MENU_SLOT_PANEL_HINT"), "HintLabel");
    hint->set_theme_type_variation(GameTheme::CAPTION);
    hint->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);

    // Added after the slot panel and the menu buttons, so that the dialog comes later in the child
    // order than what it covers.
    add(this, new ConfirmationModal(), "ConfirmationModal");
    add(this, new HomeSettingsPanel(), "HomeSettingsPanel");
}

// The getters look their node up at each call instead of keeping a pointer, and callers check the
// result for null.
Control* MainMenu::get_slot_panel() const { return get_node_as<Control>("SlotPanel"); }
ConfirmationModal* MainMenu::get_dialog() const { return get_node_as<ConfirmationModal>("ConfirmationModal"); }
Button* MainMenu::get_new_slot_button() const {
    return get_node_as<Button>("SlotPanel/Center/Card/Column/NewSlotButton");
}
SaveSlotRow* MainMenu::get_slot_row(int64_t slot) const {
    return get_node_as<SaveSlotRow>("SlotPanel/Center/Card/Column/SlotRow" + std::to_string(slot));
}

// Clears what outlives a single scene, so that nothing from the last world carries over into the
// next one. It is static and works without a menu; a null tree merely leaves the time scale alone.
void MainMenu::reset_game_state(SceneTree* tree) {
    auto call = [](const char* singleton, const char* method) {
        // These systems are reached by name, and one that is absent or lacks the method is
        // skipped.
        Object* o = GameSystem::find_singleton(singleton);
        if (o && o->has_method(method)) o->call(method);
    };
    call("ItemManager", "reset_inventory");
    if (CraftingManager* crafting = CraftingManager::get()) crafting->reset_crafting_data();
    call("BuffHandler", "clear_all_buffs");
    call("HouseManager", "reset_house_data");
    // A world left at a different speed would otherwise keep that speed in the menu.
    if (tree) tree->set_time_scale(1.0);
}

// This work belongs here and not in _ready, because the language buttons read the locale in their
// own _ready. Without a stored language the locale becomes "zh".
void MainMenu::_enter_tree() {
    reset_game_state(get_tree());
    // Whatever paused the world it came from, the menu runs.
    if (SceneTree* tree = get_tree()) tree->set_paused(false);
    // The saved language, before the language buttons show which one is chosen.
    TranslationServer::get()->set_locale(
        ConfigUtils::get_setting(LanguageButton::SETTINGS_SECTION, LanguageButton::SETTINGS_KEY, "zh").to_string());
}

void MainMenu::_ready() {
    // Connects by method name, so each method passed here must also be registered in bind_members.
    // A path without a button is skipped.
    auto on = [this](const String& path, const char* method) {
        if (Button* b = get_node_as<Button>(path)) b->connect("pressed", Callable(this, method));
    };
    on("MainButtons/StartButton", "_on_start_button_pressed");
    on("MainButtons/TutorialButton", "_on_tutorial_button_pressed");
    on("MainButtons/SettingsButton", "_on_settings_button_pressed");
    on("MainButtons/ExitButton", "_on_exit_button_pressed");
    on("SlotPanel/Center/Card/Column/NewSlotButton", "_on_new_slot_button_pressed");
    for (int64_t slot = 1; slot <= SavingManager::MAX_SLOTS; ++slot) {
        SaveSlotRow* row = get_slot_row(slot);
        if (!row) continue;
        // The handlers capture the number by value and look the row up again when pressed, so they
        // hold no pointer to it.
        const int64_t n = row->slot_number;
        row->get_load_button()->connect("pressed",
                                        Callable([this, n](const Array&) { _on_load_button_pressed(n); }, this));
        row->get_delete_button()->connect("pressed",
                                          Callable([this, n](const Array&) { _on_delete_button_pressed(n); }, this));
    }
    if (Control* panel = get_slot_panel()) {
        // Passes the first signal argument, the input event, on to the handler. A callable built
        // from a lambda needs no entry in bind_members.
        panel->connect("gui_input", Callable([this](const Array& args) { on_slot_panel_input(args.get(0)); }, this));
        // The constructor leaves the panel visible, so it is hidden until the start button shows
        // it.
        panel->hide();
    }
    if (ConfirmationModal* dialog = get_dialog()) dialog->hide();
    TranslationServer::get()->connect("locale_changed", Callable(this, "refresh_texts"));
    // The signal reports only later changes, so the captions are brought up to date once by hand.
    refresh_texts();
    if (SoundManager* sounds = SoundManager::get()) sounds->play_music_at(music);
}

void MainMenu::refresh_texts() {
    for (int64_t slot = 1; slot <= SavingManager::MAX_SLOTS; ++slot)
        if (SaveSlotRow* row = get_slot_row(slot)) row->refresh_caption();
}

void MainMenu::show_slot_panel() {
    if (Control* panel = get_slot_panel()) panel->show();
}

// Slots are read again each time the panel opens, so the rows match the saves that exist at that
// moment.
void MainMenu::_on_start_button_pressed() {
    show_slot_panel();
    if (ConfirmationModal* dialog = get_dialog()) dialog->hide();
    refresh_slots();
}

void MainMenu::on_slot_panel_input(const Variant& event) {
    const InputEvent* e = GuiInputEvent::from(event);
    // Only the press of the left button closes the panel; its release, other buttons, mouse
    // movement and values that are not input events are ignored.
    if (!e || !e->is_mouse_button() || e->button_index != MOUSE_BUTTON_LEFT || !e->pressed) return;
    if (Control* panel = get_slot_panel()) panel->hide();
}

void MainMenu::_on_tutorial_button_pressed() { enter_world(TUTORIAL_SCENE, SavingManager::TUTORIAL_SLOT); }

// If the player picks slot 1 and then slot 3 during the fade, the second start_transition fails
// and the slot stays 1. Setting the slot first would point the running transition at slot 3.
bool MainMenu::enter_world(const char* scene, const String& slot) {
    // The first request wins: the slot is set only for the transition that starts.
    TransitionManager* tm = TransitionManager::get();
    if (!tm || !tm->start_transition(scene, WORLD_FADE)) return false;
    if (SavingManager* saving = SavingManager::get()) saving->set_slot(slot);
    return true;
}

void MainMenu::_on_settings_button_pressed() {
    if (Control* panel = get_node_as<Control>("HomeSettingsPanel")) panel->show();
}

void MainMenu::_on_exit_button_pressed() {
    if (SceneTree* tree = get_tree()) tree->quit(0);
}

// Brings each row's exists flag in line with the saves; the load and delete handlers depend on
// that flag. Without a saving manager the rows keep their last state.
void MainMenu::refresh_slots() {
    SavingManager* saving = SavingManager::get();
    if (!saving) return;
    const Array slots = saving->get_all_slots();
    int existing = 0;
    for (const Variant& v : slots) {
        const Dictionary info = v.as_dict();
        const bool exists = info.get("exists", false).to_bool();
        // The bool counts as 0 or 1, so this adds up the slots in use.
        existing += exists;
        // The slot arrives as text: "2" selects row 2, while text without a leading number gives
        // 0, for which no row is built.
        if (SaveSlotRow* row = get_slot_row(std::atoll(info.get("slot", "").to_string().c_str())))
            row->set_exists(exists);
    }
    // With every slot in use the button disappears; deleting one brings it back at the next
    // refresh.
    if (Button* b = get_new_slot_button()) b->set_visible(existing < SavingManager::MAX_SLOTS);
}

void MainMenu::_on_load_button_pressed(int64_t slot) {
    SaveSlotRow* row = get_slot_row(slot);
    // An empty row has no save to load, so the press does nothing.
    if (!row || !row->exists()) return;
    enter_world(WORLD_SCENE, row->slot_name());
}

void MainMenu::_on_new_slot_button_pressed() {
    SavingManager* saving = SavingManager::get();
    if (!saving) return;
    // An empty name means that no slot was created. The player is then asked in a coroutine,
    // because the answer arrives in a later frame and this handler has to return now.
    if (saving->create_new_slot().empty()) {
        start_task(this, ask_slots_full());
        return;
    }
    refresh_slots();
}

// Hides the slot panel while the question is open and shows it again after either answer. No slot
// is deleted here: confirming only refreshes the rows.
Task MainMenu::ask_slots_full() {
    ConfirmationModal* dialog = get_dialog();
    // Checked before the panel is hidden, so that a missing dialog cannot leave the player without
    // the slot screen.
    if (!dialog) co_return;
    if (Control* panel = get_slot_panel()) panel->hide();
    const bool confirmed = co_await dialog->customize(SLOTS_FULL_HEADER, SLOTS_FULL_MESSAGE)->prompt();
    show_slot_panel();
    if (confirmed) refresh_slots();
}

void MainMenu::_on_delete_button_pressed(int64_t slot) {
    SaveSlotRow* row = get_slot_row(slot);
    if (!row || !row->exists()) return;
    // While a transition runs, the slot being entered could be this one, so no deletion may start.
    if (TransitionManager* tm = TransitionManager::get(); tm && tm->is_transitioning()) return;
    start_task(this, ask_delete(row->slot_name()));
}

// The slot is taken by value, because the coroutine still uses it after the caller's temporary
// name is gone; the copy lives in the coroutine's frame.
Task MainMenu::ask_delete(String slot) {
    ConfirmationModal* dialog = get_dialog();
    if (!dialog) co_return;
    slot_to_delete = slot;
    if (Control* panel = get_slot_panel()) panel->hide();
    // The text is translated before the slot name is inserted, since the finished sentence is no
    // longer a key that the label could translate. The title is passed as a plain key.
    const bool confirmed =
        co_await dialog->customize("DELETE_SLOT_TITLE", format(tr("DELETE_SLOT_TEXT"), slot))->prompt();
    // The save is deleted before refresh_slots runs below, so the rows and the new-slot button
    // already reflect the freed slot.
    if (confirmed)
        if (SavingManager* saving = SavingManager::get()) saving->delete_slot(slot_to_delete);
    // Cleared after either answer, so a cancelled question leaves no slot marked for deletion.
    slot_to_delete.clear();
    show_slot_panel();
    if (confirmed) refresh_slots();
}

// The names given here are the ones that the string-based callables in _ready look up, so renaming
// a handler means changing both places.
void MainMenu::bind_members(ClassBinder& b) {
    b.property("slot_to_delete", &MainMenu::slot_to_delete, PROPERTY_NONE);
    b.method("_on_start_button_pressed", &MainMenu::_on_start_button_pressed);
    b.method("_on_tutorial_button_pressed", &MainMenu::_on_tutorial_button_pressed);
    b.method("_on_settings_button_pressed", &MainMenu::_on_settings_button_pressed);
    b.method("_on_exit_button_pressed", &MainMenu::_on_exit_button_pressed);
    b.method("_on_new_slot_button_pressed", &MainMenu::_on_new_slot_button_pressed);
    b.method("_on_load_button_pressed", &MainMenu::_on_load_button_pressed);
    b.method("_on_delete_button_pressed", &MainMenu::_on_delete_button_pressed);
    b.method("refresh_slots", &MainMenu::refresh_slots);
    b.method("refresh_texts", &MainMenu::refresh_texts);
}

// Each time the scene is opened a new menu is built, with its whole tree made by the constructor.
REGISTER_SCENE(MainMenu::SCENE, false, [] { return static_cast<Node*>(new MainMenu()); });
