// A trash can in the world: tapping it opens its small ring menu 64 pixels above it on screen,
// and the menu's search gives the player one item drawn by weight from the can's drop pool, at
// most once per cooldown of whole game days for the can's id (TrashCanService keeps the days).
// A successful search saves the game at once. Saved as a spawn record.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/input/input_listener.h"
#include "engine/scene/area_2d.h"
#include "engine/scene/node_2d.h"
#include "game/activities/trash_can/trash_can_drop_entry.h"

class Control;
class Sprite2D;
class TrashCanService;
class TrashRadialMenuButton;

class TrashBin : public Node2D {
    OBJ_CLASS(TrashBin, Node2D)

public:
    static constexpr const char* SCENE = "scene/furniture/trash_bin";
    static constexpr double HOVER_LIFT_Y = -3.0;
    static inline const Vector2 MENU_OFFSET{0, -64};
    static constexpr int64_t DEFAULT_SEARCH_COOLDOWN_DAYS = 1;
    static constexpr const char* DEFAULT_TRASH_CAN_ID = "global_trash_can";
    static constexpr double SEARCH_SUCCESS_DURATION = 2.5;
    static constexpr const char* SEARCH_ACTION = "TRASH_CAN_SEARCH";
    static constexpr const char* NORMAL_PICTURE = "resource/world/glyph/trash_can";
    static constexpr const char* HOVER_PICTURE = "resource/world/glyph/trash_can_hover";

    int64_t search_cooldown_days = DEFAULT_SEARCH_COOLDOWN_DAYS;  // 1 to 30
    String trash_can_id = DEFAULT_TRASH_CAN_ID;
    // Null slots are allowed (and skipped when drawing).
    std::vector<Ref<TrashCanDropEntry>> drop_pool;

    // The id used for the cooldown: trash_can_id, or the default id when it is empty.
    String effective_id() const;
    // At least one day.
    int64_t effective_cooldown_days() const;
    // The game day of the game clock; -1 without game logic.
    static int64_t current_day();

    // The valid entries of the pool, each skipped one with an error line.
    std::vector<Ref<TrashCanDropEntry>> valid_entries() const;
    // The entry the roll (1 to the total weight) lands on; null for a roll outside.
    static Ref<TrashCanDropEntry> entry_for_roll(const std::vector<Ref<TrashCanDropEntry>>& entries, int64_t roll);
    // Draws one entry: null when the pool holds no valid entry.
    Ref<TrashCanDropEntry> roll_drop() const;

    // The menu reported an action; only the search action does something.
    void on_action_selected(const String& action);
    // Searches the can; false when it stopped before giving anything (no cooldown then).
    bool search();

    void set_hovered(bool hovered);
    bool is_hovered() const { return hovered_; }

    TrashRadialMenuButton* menu() const;
    Control* menu_anchor() const;
    Area2D* area() const;

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    void _ready() override;
    void _process(double delta) override;
    void _unhandled_input(const InputEvent& event) override;

    static void bind_members(ClassBinder& b);

private:
    bool area_has_point(Vector2 screen_pos) const;
    void follow_menu_anchor();
    Sprite2D* sprite() const;

    bool hovered_ = false;
};
