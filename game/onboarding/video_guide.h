// The video guide: a full-screen panel that plays the guide's clips one after another, each with
// its key as title and a description. Next stays disabled until the playing clip has looped back
// to its start once; Skip, shown only when the opener allows it, ends the whole series. Emits
// "closed" once (after the last clip, on Skip, or at once with nothing to play) and then frees
// itself at the end of the frame. A clip's picture shows in the current language where a copy
// captured in it lies beside it, in a folder of the locale's name.
//
// A key without a clip, or a clip that cannot be loaded or fails VideoClip::validate, counts as
// watched at once, with a warning naming the key: nothing would ever loop back, and a first-time
// player (no Skip) would be held on a paused game.
#pragma once

#include "engine/ui/control.h"

class Button;
class Label;
class VideoStreamPlayer;

class VideoGuide : public Control {
    OBJ_CLASS(VideoGuide, Control)

public:
    static constexpr const char* SCENE = "scene/guide_visiting/video_guide/video_guide";

    VideoGuide();

    // Key (a translation key, shown as the title) -> path of a "VideoClip" record.
    Dictionary video_streams;
    // Key -> translation key of the description shown under that clip.
    Dictionary video_desc;
    // Keys in playing order, duplicates kept; empty plays the keys of video_streams sorted.
    Array play_order;
    // Set by the opener before the guide enters the world: whether Skip shows.
    bool skippable = false;

    // The keys this guide plays, in order.
    Array keys_to_play() const;
    int64_t current_index() const { return index_; }
    bool is_watched() const { return watched_; }

    VideoStreamPlayer* video_player() const;
    Button* next_button() const;
    Button* skip_button() const;

    void _on_next_button_pressed();
    // Emits "closed" (once) and frees the guide at the end of the frame.
    void close();

    void _ready() override;
    void _process(double delta) override;
    static void bind_members(ClassBinder& b);

private:
    void play_current();
    void mark_watched();
    Label* title_label() const;
    Label* description_label() const;

    Array keys_;
    int64_t index_ = 0;
    bool watched_ = false;
    double previous_position_ = 0.0;
    bool closed_ = false;
};
