/*
 * Dresses the player from a wardrobe. skin_lib holds the skin names owned per part,
 * current_skin_index the position chosen in those lists, and current_skin_data the resulting look,
 * with its extras and the only_hair flag. An arrow button moves an index, writes the name found
 * there into the look and redraws the mirror and the player; drawing merges the named skins into
 * one custom skin. Extras and flag are remembered so that a loaded game can repeat the same kind
 * of look.
 */
#include "game/characters/change_skin_panel.h"

#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/characters/player.h"
#include "game/characters/player_skeleton.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/houses/furniture_requirement_service.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/states/state_machine.h"
#include "game/simulation/utils/file_utils.h"

using widget_layout::part;

REGISTER_CLASS(ChangeSkinPanel);

namespace {

// Captions of the six rows; row i steps entry i of skin_part_list, so the two orders must agree.
const char* const PART_NAMES[] = {"SKIN_PART_HAIR",  "SKIN_PART_HAT",     "SKIN_PART_FACE",
                                  "SKIN_PART_CLOTH", "SKIN_PART_TROUSER", "SKIN_PART_SHOE"};

// Adds the named skin of the target's skeleton to the composed skin; unknown names add nothing.
void add_named(const Ref<SkeletonData>& data, const Ref<SkeletonSkin>& into, const Variant& name) {
    const String n = name.to_string();
    if (n.empty()) return;
    Ref<SkeletonSkin> skin = data->find_skin(n);
    if (skin.is_valid()) into->add_skin(skin);
}

}  // namespace

ChangeSkinPanel::ChangeSkinPanel() {
    set_theme_type_variation(GameTheme::DIALOG);
    current_skin_data = default_look();
}

// Gives all keys a neutral value. Empty names add no skin, so this look draws the base skin alone.
// load_save_data lays a saved look over it to fill in keys the record lacks.
Dictionary ChangeSkinPanel::default_look() {
    return Dictionary{{"base_skin", "Man"}, {"part1", ""},           {"part2", ""}, {"part3", ""},
                      {"part4", ""},        {"part5", ""},           {"part6", ""}, {"part_eye", ""},
                      {"only_hair", false}, {"extra_skins", Array()}};
}

// Adds the defined skins to a skeleton once. Later calls stop at the marker skin, which lets both
// update functions call this before each drawing.
void ChangeSkinPanel::install_skins(const Ref<SkeletonData>& data) {
    static const char* INSTALLED = "wardrobe-skins";  // marks a skeleton that has them
    if (data.is_null() || data->find_skin(INSTALLED).is_valid()) return;
    Ref<SkeletonSkin> marker = Ref<SkeletonSkin>::make();
    marker->name = INSTALLED;
    // Stored before the file is read, so a missing or malformed file is logged once per skeleton
    // instead of at each drawing; it is not read again for that skeleton either.
    data->skins[INSTALLED] = marker;
    const Variant defs = FileUtils::read_json(SKIN_DEFINITIONS);
    if (!defs.is_dict()) {
        Logger::error("[ChangeSkinPanel] no skin definitions in %s", SKIN_DEFINITIONS);
        return;
    }
    for (const auto& [name, slots] : defs.as_dict()) {
        if (!slots.is_dict() || data->find_skin(name.to_string()).is_valid()) continue;  // the rig's own win
        Ref<SkeletonSkin> skin = Ref<SkeletonSkin>::make();
        skin->name = name.to_string();
        for (const auto& [slot, attachment] : slots.as_dict())
            skin->set_attachment(slot.to_string(), attachment.to_string());
        data->skins[skin->name] = skin;
    }
}

// ---- the look ---------------------------------------------------------------------------------

void ChangeSkinPanel::update_skin(SkeletonSprite* target, const Array& extra_skins, bool show_extras,
                                  bool save_extras) {
    // Returns before the look is touched, so a call without a sprite or skeleton leaves the extras
    // and the only_hair flag as they were.
    if (!target || target->get_skeleton_data().is_null()) return;
    const Ref<SkeletonData>& data = target->get_skeleton_data();
    install_skins(data);
    Ref<SkeletonSkin> skin = target->new_skin(CUSTOM_SKIN);
    // The order of skin_order decides which part is added first. A key missing from the look
    // yields an empty name, which add_named ignores.
    for (const Variant& key : skin_order) add_named(data, skin, current_skin_data.get(key, ""));
    // This draws the full set of parts, so the flag left by update_skin_except_hair no longer
    // holds.
    current_skin_data["only_hair"] = false;
    // Saved before the extras are shown, which matters when extra_skins is empty. With "coat"
    // remembered, an empty list and save_extras off still shows "coat"; with save_extras on the
    // memory becomes empty first, and no extra is shown.
    if (save_extras) current_skin_data["extra_skins"] = extra_skins.duplicate();
    if (show_extras) {
        const Array shown =
            extra_skins.empty() ? current_skin_data.get("extra_skins", Array()).as_array() : extra_skins;
        for (const Variant& name : shown) add_named(data, skin, name);
    }
    target->set_skin(skin);
    target->set_slots_to_setup_pose();
}

// Draws only part1, the extras and the eyes, leaving out the base skin and parts 2 to 6, so the
// clothing has to come from extra_skins. The extras are remembered here even when empty, and
// only_hair is set for load_player_mirror_skin to choose this function again.
void ChangeSkinPanel::update_skin_except_hair(SkeletonSprite* target, const Array& extra_skins) {
    if (!target || target->get_skeleton_data().is_null()) return;
    const Ref<SkeletonData>& data = target->get_skeleton_data();
    install_skins(data);
    Ref<SkeletonSkin> skin = target->new_skin(CUSTOM_SKIN);
    add_named(data, skin, current_skin_data.get("part1", ""));
    for (const Variant& name : extra_skins) add_named(data, skin, name);
    add_named(data, skin, current_skin_data.get("part_eye", ""));
    current_skin_data["extra_skins"] = extra_skins.duplicate();
    current_skin_data["only_hair"] = true;
    target->set_skin(skin);
    target->set_slots_to_setup_pose();
}

SkeletonSprite* ChangeSkinPanel::player_sprite() const { return activity_steps::player_sprite(Player::current()); }

SkeletonSprite* ChangeSkinPanel::mirror() const {
    return dynamic_cast<SkeletonSprite*>(get_node_or_null(NodePath("%Mirror")));
}

// Shows the chosen parts without extras. The two false arguments keep the remembered extras out of
// the picture and stop the empty array from replacing them; only_hair has no such switch, so it is
// read first and put back.
void ChangeSkinPanel::show_mirror() {
    const Variant only_hair = current_skin_data.get("only_hair", false);
    update_skin(mirror(), Array(), false, false);
    current_skin_data["only_hair"] = only_hair;  // the mirror's plain look says nothing of the player's
    update_labels();
}

void ChangeSkinPanel::update_player_skin() { update_skin(player_sprite()); }

void ChangeSkinPanel::button_update_player_skin() {
    if (!can_change_skin) {
        if (MenuManager* menus = MenuManager::get())
            menus->show_onetime_confirm_panel(WarningText::cannot_change_skin, nullptr, "", "");
        return;
    }
    // The remembered extras are passed explicitly because saving is on: an empty array would wipe
    // them before they could be shown.
    const Array extras = current_skin_data.get("extra_skins", Array()).as_array();
    update_skin(player_sprite(), extras, true, true);
}

// Reads the starting library on first need. The flag is set before the read, so a failed read is
// logged once and not repeated.
void ChangeSkinPanel::ensure_lib() {
    if (lib_ready_) return;
    lib_ready_ = true;
    // A library that already has entries wins over the file.
    if (!skin_lib.empty()) return;
    const Variant lib = FileUtils::read_json(skin_data_json);
    if (!lib.is_dict()) {
        Logger::error("[ChangeSkinPanel] no skin library in %s", skin_data_json);
        return;
    }
    // Entries that are not arrays are skipped, which leaves those parts with nothing owned.
    for (const auto& [name, skins] : lib.as_dict())
        if (skins.is_array()) skin_lib[name] = skins.as_array().duplicate();
}

Array ChangeSkinPanel::part_skins(const String& part_name) {
    ensure_lib();
    return skin_lib.get(part_name, Array()).as_array();
}

void ChangeSkinPanel::change_current_skin(int64_t part_no, int64_t step) {
    // The sign is tested before the cast, since a negative number would become a huge size_t. A
    // part number out of range is ignored.
    if (part_no < 0 || size_t(part_no) >= skin_part_list.size()) return;
    const String part_name = skin_part_list[size_t(part_no)].to_string();
    const Array list = part_skins(part_name);
    const int64_t n = int64_t(list.size());
    if (n == 0) return;  // nothing owned: the look stays as it is
    // The remainder takes the sign of its left side, so the stored position runs from -(n - 1) to
    // n - 1. With four skins, one step back from 0 stores -1 and picks entry 4 - 1 = 3; three more
    // steps back reach -4 % 4 = 0. update_labels has to allow for the negative values.
    const int64_t pos = (current_skin_index.get(part_name, int64_t(0)).to_int() + step) % n;
    current_skin_index[part_name] = pos;
    current_skin_data[part_name] = list[size_t(pos < 0 ? n + pos : pos)];
    // Both drawings read current_skin_data, so the new name has to be in it by now.
    show_mirror();
    update_player_skin();
}

void ChangeSkinPanel::sync_start_skin() {
    show_mirror();
    update_player_skin();
}

void ChangeSkinPanel::add_skin_to_lib(const String& part_name, const String& skin_name) {
    // Must come before the insertion: once the library has an entry, ensure_lib no longer reads
    // the file, and the starting skins would be left out.
    ensure_lib();
    Array list = skin_lib.get(part_name, Array()).as_array();
    // Names are kept once per part, so adding an owned skin again does not lengthen the list the
    // arrows step through.
    if (!list.has(skin_name)) list.push_back(skin_name);
    skin_lib[part_name] = list;
    update_labels();
}

void ChangeSkinPanel::remove_skin_from_lib(const String& part_name, const String& skin_name) {
    ensure_lib();
    Array list = skin_lib.get(part_name, Array()).as_array();
    list.erase(skin_name);
    // Only the library changes. The look goes on naming a removed skin until that part is changed,
    // and the position is wrapped to the shorter list when it is next used.
    skin_lib[part_name] = list;
    update_labels();
}

// Redraws the mirror and then the player in the kind of look last used. Flag and extras are read
// first because drawing writes to both; the flag then picks the function that had set it.
void ChangeSkinPanel::load_player_mirror_skin() {
    const bool only_hair = current_skin_data.get("only_hair", false).to_bool();
    const Array extras = current_skin_data.get("extra_skins", Array()).as_array();
    show_mirror();
    if (only_hair)
        update_skin_except_hair(player_sprite(), extras);
    else
        update_skin(player_sprite(), extras, true, true);
}

// ---- saving -----------------------------------------------------------------------------------

Dictionary ChangeSkinPanel::get_save_data() const {
    // Deep copies keep the record apart from later changes of clothes.
    return Dictionary{{"self", get_path().str()},
                      {"skin_lib", skin_lib.duplicate(true)},
                      {"current_skin_index", current_skin_index.duplicate(true)},
                      {"current_skin_data", current_skin_data.duplicate(true)}};
}

// Takes the three fields independently: a missing one keeps its present value without a message,
// one of the wrong type is logged and skipped, and the others still load. The look is redrawn in
// either case.
void ChangeSkinPanel::load_save_data(const Dictionary& data) {
    const Variant lib = data.get("skin_lib", Variant()), index = data.get("current_skin_index", Variant()),
                  look = data.get("current_skin_data", Variant());
    if (lib.is_dict()) {
        skin_lib = lib.as_dict().duplicate(true);
        // Counts the saved library as final, so that even an empty one is not refilled from the
        // file.
        lib_ready_ = true;
    } else if (!lib.is_nil()) {
        Logger::warn("[ChangeSkinPanel] 存档的 skin_lib 不是字典，已跳过");
    }
    if (index.is_dict())
        current_skin_index = index.as_dict().duplicate(true);
    else if (!index.is_nil())
        Logger::warn("[ChangeSkinPanel] 存档的 current_skin_index 不是字典，已跳过");
    if (look.is_dict()) {
        // Saved values replace the defaults and the rest stays: a look holding only part1 still
        // gets "Man" as its base skin, no extras and only_hair false.
        Dictionary merged = default_look();
        merged.merge(look.as_dict().duplicate(true), true);
        current_skin_data = merged;
    } else if (!look.is_nil()) {
        Logger::warn("[ChangeSkinPanel] 存档的 current_skin_data 不是字典，已跳过");
    }
    load_player_mirror_skin();
}

// ---- the panel --------------------------------------------------------------------------------

void ChangeSkinPanel::update_labels() {
    // Reads skin_lib without loading it, so a part shows "-" until the library is there. Label
    // names count from 1: entry 0 belongs to "%Count1".
    for (size_t i = 0; i < skin_part_list.size(); ++i) {
        auto* label = dynamic_cast<Label*>(get_node_or_null(NodePath("%Count" + std::to_string(i + 1))));
        if (!label) continue;
        const String part_name = skin_part_list[i].to_string();
        const int64_t n = int64_t(skin_lib.get(part_name, Array()).as_array().size());
        int64_t pos = current_skin_index.get(part_name, int64_t(0)).to_int();
        // Folds a negative position into 0 to n - 1, matching the entry change_current_skin
        // picked: -1 of 4 becomes (-1 + 4) % 4 = 3 and reads "4/4". With n at 0 the remainder
        // would be undefined, hence the test.
        if (n > 0) pos = ((pos % n) + n) % n;
        label->set_text(n == 0 ? String("-") : std::to_string(pos + 1) + "/" + std::to_string(n));
    }
}

void ChangeSkinPanel::_ready() {
    add_to_group("persist");
    hide();
    if (MenuManager* menus = MenuManager::get()) menus->change_skin_panel = WeakRef<Node>(this);
    start_task(this, finish_start());
}

// The part of the start that runs one frame after _ready: positions, mirror, button connections
// and the first items.
Task ChangeSkinPanel::finish_start() {
    co_await next_frame();
    // Gives the listed parts a position to step from; the look itself is not changed by this.
    for (const Variant& p : skin_part_list) current_skin_index[p] = int64_t(0);
    show_mirror();
    if (SkeletonSprite* m = mirror();
        m && m->get_skeleton_data().is_valid() && m->get_skeleton_data()->has_animation("idle"))
        m->set_animation("idle", true, 0);
    // Twelve arrows are six parts with two directions, stored back then forward. Button 7 belongs
    // to part 7 / 2 = 3 and, being odd, steps forward. With fewer than twelve entries no arrow is
    // connected.
    if (adjust_buttons.size() >= 12)
        for (size_t i = 0; i < 12; ++i)
            if (auto* b = variant_as<BaseButton>(adjust_buttons[i]))
                b->connect(
                    "pressed",
                    Callable([this, i](const Array&) { change_current_skin(int64_t(i / 2), i % 2 == 0 ? -1 : 1); },
                             this));
    if (auto* confirm = dynamic_cast<BaseButton*>(get_node_or_null(NodePath("%ConfirmButton"))))
        confirm->connect("pressed", Callable(this, "button_update_player_skin"));
    if (auto* close = dynamic_cast<BaseButton*>(get_node_or_null(NodePath("%CloseButton"))))
        close->connect("pressed", Callable(this, "hide"));
    ItemManager* items = ItemManager::get();
    // Only a bag without a single slot in use gets the two items. The test is made once for both,
    // so the first item does not keep out the second.
    if (items && items->get_all_item_slots().empty()) {
        items->add_item("PF50", 1);
        items->add_item("PF51", 1);
    }
}

// Checks on each showing whether clothes may be changed here. Hiding also arrives in this handler
// and leaves at the test below, as does a panel in debug mode or outside the tree.
void ChangeSkinPanel::_visibility_changed() {
    PanelContainer::_visibility_changed();
    if (!is_visible() || is_debug || !is_inside_tree()) return;
    Ref<FurnitureRequirementService::ValidationResult> result = FurnitureRequirementService::check("change_clothes");
    if (result->is_allowed) {
        show_mirror();
        return;
    }
    if (MenuManager* menus = MenuManager::get())
        menus->show_onetime_confirm_panel(result->error_message, nullptr, "", "");
    // Deferred so that this handler ends before the visibility changes again; a direct hide would
    // enter it a second time from within.
    call_deferred("hide");
}

void ChangeSkinPanel::bind_members(ClassBinder& b) {
    b.property("skin_lib", &ChangeSkinPanel::skin_lib, PROPERTY_NONE);
    b.property("current_skin_index", &ChangeSkinPanel::current_skin_index, PROPERTY_NONE);
    b.property("current_skin_data", &ChangeSkinPanel::current_skin_data, PROPERTY_NONE);
    b.property("can_change_skin", &ChangeSkinPanel::can_change_skin);
    b.property("is_debug", &ChangeSkinPanel::is_debug);
    b.property("skin_data_json", &ChangeSkinPanel::skin_data_json);
    // Bound by hand so that callers by name may leave out the last two arguments. An omitted flag
    // counts as true, so a call with two arguments both shows and saves its extras.
    b.method_v("update_skin", [](Object* o, const Array& args) {
        static_cast<ChangeSkinPanel*>(o)->update_skin(variant_as<SkeletonSprite>(args.get(0)), args.get(1).as_array(),
                                                      args.size() > 2 ? args.get(2).to_bool() : true,
                                                      args.size() > 3 ? args.get(3).to_bool() : true);
    });
    b.method_v("update_skin_except_hair", [](Object* o, const Array& args) {
        static_cast<ChangeSkinPanel*>(o)->update_skin_except_hair(variant_as<SkeletonSprite>(args.get(0)),
                                                                  args.get(1).as_array());
    });
    b.method("update_player_skin", &ChangeSkinPanel::update_player_skin);
    b.method("button_update_player_skin", &ChangeSkinPanel::button_update_player_skin);
    b.method("change_current_skin", &ChangeSkinPanel::change_current_skin);
    b.method("sync_start_skin", &ChangeSkinPanel::sync_start_skin);
    b.method("add_skin_to_lib", &ChangeSkinPanel::add_skin_to_lib);
    b.method("remove_skin_from_lib", &ChangeSkinPanel::remove_skin_from_lib);
    b.method("load_player_mirror_skin", &ChangeSkinPanel::load_player_mirror_skin);
    b.method("get_save_data", &ChangeSkinPanel::get_save_data);
    b.method("load_save_data", &ChangeSkinPanel::load_save_data);
}

// ---- the layout -------------------------------------------------------------------------------

namespace {

// Builds the panel and gives its parts the names the methods above look up: "%Mirror", the
// "%Count" labels and the two bottom buttons.
Node* build_panel() {
    auto* panel = new ChangeSkinPanel();
    panel->set_name("ChangeSkinPanel");
    panel->set_custom_minimum_size({560, 0});
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 12);
    auto* title = part(column, new Label("WARDROBE_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);

    auto* body = part(column, new HBoxContainer(), "Body", panel);
    body->add_theme_constant_override("separation", 16);
    auto* frame = part(body, new PanelContainer(), "MirrorFrame", panel);
    frame->set_theme_type_variation(GameTheme::CARD);
    auto* stage = part(frame, new Control(), "MirrorStage", panel);
    stage->set_custom_minimum_size({200, 300});
    auto* mirror = part(stage, new SkeletonSprite(), "Mirror", panel, true);
    mirror->set_skeleton_data(PlayerSkeleton::build());  // its own rig, dressed from the skin definitions
    // Centred in the stage of 200 by 300, with the origin 30 above the lower edge. The negative x
    // scale turns the figure round as a looking glass does.
    mirror->set_position({100, 270});
    mirror->set_scale({-2.2, 2.2});

    auto* rows = part(body, new VBoxContainer(), "Parts", panel);
    rows->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    rows->add_theme_constant_override("separation", 8);
    Array arrows;
    for (int i = 0; i < 6; ++i) {
        // Names count from 1 to agree with the "%Count" lookup in update_labels.
        const String n = std::to_string(i + 1);
        auto* row = part(rows, new HBoxContainer(), "Part" + n, panel);
        row->add_theme_constant_override("separation", 8);
        auto* back = part(row, new Button("<"), "Back" + n, panel);
        back->set_theme_type_variation(GameTheme::ROUND_BUTTON);
        back->set_custom_minimum_size({44, 40});
        auto* name = part(row, new Label(PART_NAMES[i]), "Name" + n, panel);
        name->set_h_size_flags(Control::SIZE_EXPAND_FILL);
        name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
        auto* count = part(row, new Label("-"), "Count" + n, panel, true);
        count->set_theme_type_variation(GameTheme::CAPTION);
        count->set_custom_minimum_size({44, 0});
        auto* forward = part(row, new Button(">"), "Forward" + n, panel);
        forward->set_theme_type_variation(GameTheme::ROUND_BUTTON);
        forward->set_custom_minimum_size({44, 40});
        // Back has to precede forward, as finish_start reads the direction from whether the index
        // is even or odd. The array is handed over during building, before finish_start needs it.
        arrows.push_back(Variant(back));
        arrows.push_back(Variant(forward));
    }
    panel->adjust_buttons = arrows;

    auto* buttons = part(column, new HBoxContainer(), "Buttons", panel);
    buttons->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    buttons->add_theme_constant_override("separation", 16);
    auto* close = part(buttons, new Button("WARDROBE_CLOSE"), "CloseButton", panel, true);
    close->set_custom_minimum_size({140, 44});
    auto* confirm = part(buttons, new Button("WARDROBE_CONFIRM"), "ConfirmButton", panel, true);
    confirm->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    confirm->set_custom_minimum_size({140, 44});
    return panel;
}

}  // namespace

REGISTER_SCENE(ChangeSkinPanel::SCENE, true, [] { return build_panel(); });
