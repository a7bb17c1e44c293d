/*
 * Moves a clip's time forward while it plays and shows the matching picture and caption through
 * two child controls built in the constructor. play, stop and the process tick all hand a frame
 * index to show_frame, where -1 blanks both children. The playing and paused flags are separate,
 * so pausing holds the position while the tick returns early.
 */
#include "engine/runtime/video_stream_player.h"

#include <cmath>

#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

REGISTER_CLASS(VideoStreamPlayer);

VideoStreamPlayer::VideoStreamPlayer() {
    set_name("video_stream_player");
    set_process_mode(PROCESS_MODE_ALWAYS);
    auto* pic = create_child<TextureRect>("Picture");
    pic->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    pic->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    pic->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    pic->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* text = create_child<Label>("Caption");
    text->set_anchors_and_offsets_preset(PRESET_BOTTOM_WIDE);
    text->set_offset(SIDE_TOP, -48);
    text->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    text->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    text->set_autowrap_mode(Label::AUTOWRAP_WORD);
    text->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

TextureRect* VideoStreamPlayer::picture() const { return get_node_as<TextureRect>("Picture"); }
Label* VideoStreamPlayer::caption() const { return get_node_as<Label>("Caption"); }

void VideoStreamPlayer::play() {
    // A missing clip or one of total length 0 does not start, and the display is blanked.
    playing_ = stream.is_valid() && stream->get_length() > 0;
    paused_ = false;
    position_ = 0.0;
    show_frame(playing_ ? stream->frame_at(0) : -1);
}

void VideoStreamPlayer::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
    show_frame(-1);
}

void VideoStreamPlayer::set_paused(bool paused) { paused_ = paused; }

void VideoStreamPlayer::show_frame(int frame) {
    if (frame == frame_) return;
    frame_ = frame;
    const Dictionary f = (frame >= 0 && stream.is_valid()) ? stream->frames[size_t(frame)].as_dict() : Dictionary();
    const String path = f.get("picture", "").to_string();
    if (TextureRect* pic = picture()) pic->set_texture(path.empty() ? Ref<Texture>() : TextureCache::load(path));
    if (Label* text = caption()) text->set_text(f.get("caption", "").to_string());
}

void VideoStreamPlayer::_ready() {
    if (autoplay) play();
}

void VideoStreamPlayer::_process(double delta) {
    if (!is_playing()) return;
    const double length = stream.is_valid() ? stream->get_length() : 0.0;
    // The length is read again on each tick, since stream is public and may be swapped or cleared
    // during play; with nothing left to show, playback stops without "finished".
    if (length <= 0) {
        stop();
        return;
    }
    position_ += delta;
    if (position_ >= length) {
        if (loop) {
            // The overshoot carries into the next round: 5.3 s in a 5 s clip becomes 0.3.
            position_ = std::fmod(position_, length);
        } else {
            // Returns before show_frame, because frame_at(length) is -1 and would blank the last
            // picture. playing_ is cleared before the signal so that a listener calling play()
            // stays in effect.
            position_ = length;
            playing_ = false;
            emit_signal("finished");
            return;
        }
    }
    show_frame(stream->frame_at(position_));
}

void VideoStreamPlayer::bind_members(ClassBinder& b) {
    b.property("loop", &VideoStreamPlayer::loop);
    b.property("autoplay", &VideoStreamPlayer::autoplay);
    b.method("play", &VideoStreamPlayer::play);
    b.method("stop", &VideoStreamPlayer::stop);
    b.method("set_paused", &VideoStreamPlayer::set_paused);
    b.method("is_playing", &VideoStreamPlayer::is_playing);
    b.method("get_stream_position", &VideoStreamPlayer::get_stream_position);
    b.signal("finished");
}
