// The new-game overlay of the main world: over the paused game the player picks one of two
// starting looks, an eye colour and a difficulty, and presses Start. The look goes to the
// wardrobe, the city map then opens locked to the rental building, and once a rental flat is
// bought the player moves in, gets the neighbour's gifts, watches the video guide once and the
// guide book opens. Three flags of its save record make each step happen once per save; every
// world start shows it until the slot's record, replayed by the load, says the game was started.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/coroutine.h"

class BaseButton;
class SkeletonSprite;
class UIMap;

class StartUI : public CanvasLayer {
    OBJ_CLASS(StartUI, CanvasLayer)

public:
    static constexpr const char* SCENE = "scene/start_ui/start_ui";
    static constexpr int LAYER = 95;
    static constexpr const char* RENTAL_SUB_CATEGORY = "出租房";
    static constexpr const char* VIDEO_GUIDE_SECTION = "video_guide";
    static constexpr const char* EVER_COMPLETED_KEY = "ever_completed";
    static constexpr const char* VIDEO_GUIDE_LAYER = "VideoGuideLayer";
    static constexpr const char* GUIDE_VISITING_LAYER = "GuideVisitingLayer";
    static constexpr int GUIDE_LAYER_INDEX = 100;

    StartUI();

    // The start button has not been pressed yet in this save.
    bool new_save_data = true;
    bool is_first_rental_house_completed = false;
    // The video guide was closed in this save.
    bool is_video_guide_completed = false;
    // The animation both previews loop; "" leaves them still.
    String animation_name = "idle";

    // The two starting looks (the wardrobe's look keys) and which one is selected (0 or 1).
    Dictionary looks[2];
    int64_t selected_look = 0;

    // The welcome gifts, in order: {item id, amount}.
    static const std::vector<std::pair<const char*, int64_t>>& gifts();
    static Dictionary look_with_head(const String& head);

    // Shows and pauses for a game not started yet; otherwise hides, resumes and, while the first
    // rental is not bought, forces it.
    void init_data();
    Dictionary get_save_data() const;
    // Flags missing from the record take their defaults; one that is not a boolean takes its
    // default with a warning naming it. Runs init_data.
    void load_save_data(const Dictionary& data);

    SkeletonSprite* preview(int look) const;
    // Composes a preview from a look: its named parts in composition order, empty ones skipped.
    static void compose_preview(SkeletonSprite* preview, const Dictionary& look);

    void _on_start_button_pressed();
    void _on_skin_1_button_toggled(bool on);
    void _on_skin_2_button_toggled(bool on);
    void _on_eye_color_selected(const String& eye);
    void _on_difficulty_button_toggled(bool on, const String& difficulty);
    void _on_first_rental_house_purchased(const String& item_id);
    // The one deferred retry of the forced rental when no map was found.
    void _retry_forced_rental();
    void _on_video_guide_closed();

    // Whether a retry of the forced rental waits for the end of the frame.
    bool is_retry_pending() const { return retry_pending_; }

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void show_choices();
    void press_slot_difficulty();
    void begin_forced_rental();
    bool enter_forced_rental();
    UIMap* find_map();
    Task welcome(String item_id);
    // Adds the gifts and, when every one was added, opens the reward panel.
    void give_gifts();
    Task show_video_guide();
    void open_guide_book();

    WeakRef<UIMap> map_;
    bool retry_pending_ = false;
    bool video_guide_closed_ = false;
};
