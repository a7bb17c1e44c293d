// The guide-book viewer: a GuideBookData shown as an open book, one tab at a time on two-page
// spreads, with a column of tab buttons, page numbers, arrows, a page-turn animation with sound,
// a hint on the right arrow until the player first turns forward, and a red point on every tab
// not opened yet. Hint and red points are kept per save slot in the settings file, section
// "Guide_" + slot.
//
// An opener instances SCENE, adds it under an overlay layer stretched over the screen and calls
// show(); pressing close hides the viewer and emits "closed". The viewer never frees itself;
// showing the same instance again refreshes it. It runs only while the game is paused unless its
// opener sets it to always run after adding it.
#pragma once

#include <map>
#include <vector>

#include "engine/audio/audio_stream.h"
#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"
#include "game/onboarding/guide_book_data.h"
#include "game/onboarding/guide_layout_engine.h"

class AnimatedSprite2D;
class BaseButton;
class BoxContainer;
class Button;
class ButtonGroup;
class Label;

class GuideVisiting : public Control {
    OBJ_CLASS(GuideVisiting, Control)

public:
    static constexpr const char* SCENE = "guide_visiting";
    static constexpr const char* SECTION_PREFIX = "Guide_";
    static constexpr const char* FLIP_KEY = "is_flip";
    static constexpr const char* EMPTY_KEY = "GUIDE_EMPTY";
    static constexpr const char* PAGE_ANIMATION = "next_page";
    static constexpr double TURN_SECONDS = 0.27;
    static constexpr double FADE_SECONDS = 0.25;
    // The fixed tab buttons, for tabs 0 to 2; further tabs get copies of the last.
    static constexpr const char* FIXED_TABS[3] = {"Status", "Building", "Crafting"};

    // The book to show; the scene sets the default book.
    Ref<GuideBookData> guide_book;
    // Sounds of a backward and a forward page turn.
    Ref<AudioStream> turn_the_page_left_audio;
    Ref<AudioStream> turn_the_page_right_audio;

    GuideVisiting();

    // Whether the default book loads and has at least one valid tab.
    static bool has_pages();
    // "Guide_" + the current save slot.
    static String settings_section();
    // A tab label set vertically: line breaks for spaces; else one character per line, except
    // a text with a character below 128 that is longer than 8 characters, which stays as it is.
    static String vertical_label(const String& text);
    // The two page numbers of spread s (from 0) of n spreads: "2s+1/T" and "2s+2/T", T = max(2n, 2).
    static String page_number(int spread, int spreads, bool right);

    // Input. A tab press is ignored during a turn or for an index that is not a valid tab; the
    // arrows during a turn, without a current tab or at the first (last) spread.
    void _on_tab_pressed(int index);
    void _on_left_button_pressed();
    void _on_right_button_pressed();
    // Hides the viewer, then emits "closed".
    void _on_close_button_pressed();

    // State, for openers and checks.
    int get_current_tab() const { return current_tab_; }
    int get_current_spread() const { return current_spread_; }
    bool is_turning() const { return turning_; }
    const std::vector<Ref<GuideTabData>>& get_valid_tabs() const { return valid_tabs_; }
    // The spreads of a tab; empty while not built.
    Array get_spreads(int tab) const;
    // The bound tab buttons: the fixed ones, then the copies.
    std::vector<BaseButton*> get_tab_buttons() const;
    double get_page_width() const { return page_width_; }
    double get_page_height() const { return page_height_; }
    double get_page_spacing() const { return page_spacing_; }

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task start();
    Task load_book();
    // Measures and paginates every valid tab; false when a newer build overtook it.
    TaskT<bool> build_all_spreads();
    // The measured height of every block of a tab (0 where it has no view).
    TaskT<std::vector<double>> measure_tab(Ref<GuideTabData> tab);
    Task turn_to(int target, bool forward);
    Task refresh();

    void bind_tab_buttons();
    void prepare_button(BaseButton* button, int index);
    void set_tab_labels();
    void set_red_points();
    void choose_tab(int index);
    void render_current_spread();
    void fill_page(BoxContainer* page, const Array& blocks);
    void put_empty_hint();
    void set_page_numbers_and_arrows(int spreads);
    void enter_empty_state();
    void play_page_animation(bool forward);
    void on_visibility_changed();
    bool is_flip() const;

    Control* part(const char* name) const;
    BoxContainer* page(bool right) const;
    static Control* red_point_of(const BaseButton* button);

    Ref<ButtonGroup> tab_group_;
    std::vector<Ref<GuideTabData>> valid_tabs_;
    std::vector<WeakRef<BaseButton>> tab_buttons_;
    std::vector<WeakRef<BaseButton>> extra_buttons_;
    std::map<int, Array> spreads_;
    int current_tab_ = -1;
    int current_spread_ = 0;
    double page_width_ = 0.0;
    double page_height_ = 0.0;
    double page_spacing_ = 0.0;
    bool turning_ = false;
    bool started_ = false;
    // Counts spread builds: a build that a newer one overtook stops at its next wait.
    uint64_t build_generation_ = 0;
    WeakRef<BoxContainer> measure_list_;
    GuideLayoutEngine layout_;
};
