// The new-player task strip of the main interface: one task text at a time from a fixed list of
// six, moving on only when the game announces the next task done ("task_text_updated" of the
// signal bus). The position is kept per slot in the settings file (section "Task_" + slot, key
// "current_index"). Reaching the last task pays 800 gold and a WP259, saves the slot and hides
// the strip for good. A button slides the text aside and back.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class Label;

class Instructions : public Control {
    OBJ_CLASS(Instructions, Control)

public:
    static constexpr const char* SCENE = "scene/ui/instructions";
    static constexpr const char* CONFIG_SECTION_PREFIX = "Task_";
    static constexpr const char* CONFIG_KEY = "current_index";
    static constexpr int64_t LAST_INDEX = 5;
    static constexpr int64_t REWARD_GOLD = 800;
    static constexpr const char* REWARD_ITEM = "WP259";
    static constexpr const char* GOLD_ICON = "resource/menu/gold_icon";
    static constexpr double SLIDE_SECONDS = 0.3;

    Instructions();

    // The task keys in order; index 0 is the starting text.
    static const std::vector<String>& task_keys();

    int64_t current_index() const { return current_index_; }
    bool is_expanded() const { return expanded_; }
    double home_x() const { return home_x_; }
    // The settings section of the slot this world saves into.
    static String config_section();

    void _on_task_text_updated(const String& text);
    void _on_task_button_pressed();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task take_home_position();
    void show_task();
    void show_slide_direction();
    void pay_final_reward();
    Control* strip() const;

    int64_t current_index_ = 0;
    bool expanded_ = true;
    double home_x_ = 0.0;
};
