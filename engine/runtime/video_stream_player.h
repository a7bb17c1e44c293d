// The video player control: plays one VideoClip, showing each frame's picture fitted inside
// the control with its caption along the bottom. It keeps running while the tree is paused
// (process mode "always") and works headless. The position counts seconds into the clip; a
// looping clip wraps it back to 0.
//
//   player->stream = ResourceLoader::load_as<VideoClip>("resource/video/clip");
//   player->play();  // emits "finished" at the end unless loop is on
#pragma once

#include "engine/runtime/video_clip.h"
#include "engine/ui/control.h"

class Label;
class TextureRect;

class VideoStreamPlayer : public Control {
    OBJ_CLASS(VideoStreamPlayer, Control)

public:
    VideoStreamPlayer();

    Ref<VideoClip> stream;
    bool loop = false;
    bool autoplay = false;

    // From the start.
    void play();
    // Back to the start, not playing.
    void stop();
    void set_paused(bool paused);
    bool is_paused() const { return paused_; }
    bool is_playing() const { return playing_ && !paused_; }
    double get_stream_position() const { return position_; }
    // The frame shown now; -1 for none.
    int get_current_frame() const { return frame_; }

    void _ready() override;
    void _process(double delta) override;
    static void bind_members(ClassBinder& b);

private:
    void show_frame(int frame);
    TextureRect* picture() const;
    Label* caption() const;

    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0.0;
    int frame_ = -1;
};
