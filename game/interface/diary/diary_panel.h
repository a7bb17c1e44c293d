// The diary: a book of two pages, two notes a page and four a spread, paged with a left and a
// right button and a page-flip effect. It reads the notes of GameSystem.diary_manager and
// rebuilds the spread each time it becomes visible; it starts hidden until a menu opens it.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class AudioStream;
class DiaryManager;

class DiaryPanel : public Control {
    OBJ_CLASS(DiaryPanel, Control)

public:
    static constexpr const char* SCENE = "scene/ui/diary_panel";
    static constexpr int NOTES_PER_SPREAD = 4;

    // Notes per page.
    int page_size = 2;
    // Index of the spread on show, 0 for the first; not saved.
    int current_flip = 0;
    // Page-turn sounds forward and back ("" none).
    String flip_sfx1_path;
    String flip_sfx2_path;

    DiaryPanel();

    // Pages for n notes: two per four notes and two more for a partial spread; at least 2.
    static int page_count(size_t notes);
    // Asks for spread f, clamped to the spreads there are; flips when it moves, then rebuilds.
    // Nothing without a diary.
    void request_flip(int f);
    // Rebuilds the views of both pages for the current spread.
    void show_note();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task start();
    void play_flip(bool forward);
    DiaryManager* diary() const;

    Ref<AudioStream> flip_sfx1_;
    Ref<AudioStream> flip_sfx2_;
};
