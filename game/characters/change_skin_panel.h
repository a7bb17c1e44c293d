// The wardrobe: the model of the player's look (a skin per body part from the owned skins of
// that part, plus extra skins that activities lay over it) and the panel that steps through the
// owned skins on a mirror figure and dresses the player. Registers itself as change_skin_panel
// of MenuManager; its look is saved.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/panel_container.h"

class SkeletonSprite;
class SkeletonData;

class ChangeSkinPanel : public PanelContainer {
    OBJ_CLASS(ChangeSkinPanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/change_skin/change_skin_panel";
    static constexpr const char* CUSTOM_SKIN = "custom-skin";
    // Skins of the figure that the look is composed of: name -> {slot: attachment}.
    static constexpr const char* SKIN_DEFINITIONS = "resource/change_skin/skin_definitions.json";

    ChangeSkinPanel();

    Array skin_part_list{"part1", "part2", "part3", "part4", "part5", "part6"};
    Array skin_order{"base_skin", "part1", "part2", "part3", "part4", "part5", "part6", "part_eye"};
    // Part name -> owned skin names, in order.
    Dictionary skin_lib;
    // Part name -> position in that part's list; negative counts from the end.
    Dictionary current_skin_index;
    // The look: "base_skin", "part1".."part6", "part_eye", "only_hair", "extra_skins".
    Dictionary current_skin_data;
    // The exported library: part name -> skin names, read the first time the library is needed.
    String skin_data_json = "resource/change_skin/skin_lib.json";
    bool can_change_skin = true;
    bool is_debug = false;
    // Arrow buttons in pairs: 2i steps part i back, 2i+1 forward.
    Array adjust_buttons;

    static Dictionary default_look();

    // Composes the look on target in composition order; extras shown and/or stored.
    void update_skin(SkeletonSprite* target, const Array& extra_skins = Array(), bool show_extras = true,
                     bool save_extras = true);
    // The hair-only look: part1, the extras, then the eyes.
    void update_skin_except_hair(SkeletonSprite* target, const Array& extra_skins = Array());
    void update_player_skin();
    void button_update_player_skin();
    // part_no 0..5, step -1 or +1. A part without owned skins does not change.
    void change_current_skin(int64_t part_no, int64_t step);
    void sync_start_skin();
    void add_skin_to_lib(const String& part, const String& skin_name);
    void remove_skin_from_lib(const String& part, const String& skin_name);
    void load_player_mirror_skin();

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    SkeletonSprite* mirror() const;
    // The owned skins of a part (the library is read first if needed).
    Array part_skins(const String& part);

    // Adds the skins of SKIN_DEFINITIONS to a skeleton that lacks them.
    static void install_skins(const Ref<SkeletonData>& data);

    void _ready() override;
    void _visibility_changed() override;

    static void bind_members(ClassBinder& b);

private:
    Task finish_start();
    void ensure_lib();
    void show_mirror();
    void update_labels();
    SkeletonSprite* player_sprite() const;

    bool lib_ready_ = false;
};
