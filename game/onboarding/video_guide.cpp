/*
 * Plays a series of clips by index and builds the scene that shows them. _ready fixes the key list
 * and calls play_current, which fills the texts and starts the clip; _process then follows the
 * playback position and unlocks Next when it wraps. Next advances the index until the list ends,
 * and every way out meets in close(). The widgets are looked up by unique name at each use, so the
 * accessors and the factory at the end must agree on those names.
 */
#include "game/onboarding/video_guide.h"

#include <algorithm>

#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/runtime/video_stream_player.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/services/logger.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(VideoGuide);

namespace {

constexpr const char* NEXT_TEXT = "GUIDE_VISITING_BUTTON_TEXT_NEXT";
constexpr const char* CLOSE_TEXT = "GUIDE_VISITING_BUTTON_TEXT_CLOSE";
constexpr const char* SKIP_TEXT = "GUIDE_VISITING_BUTTON_TEXT_SKIP";

// The clip of a key; null, with the reason in problem, when there is none fit to play.
Ref<VideoClip> clip_of(const Dictionary& streams, const String& key, String& problem) {
    // Each failure returns null and puts its reason in problem for the caller's log; on success
    // problem stays untouched.
    const String path = streams.get(key, "").to_string();
    if (path.empty()) {
        problem = "no clip in video_streams";
        return Ref<VideoClip>();
    }
    if (!ResourceLoader::exists(path)) {
        problem = "no clip record " + path;
        return Ref<VideoClip>();
    }
    Ref<VideoClip> clip = ResourceLoader::load_as<VideoClip>(path);
    if (clip.is_null()) {
        problem = "clip " + path + " cannot be loaded";
        return clip;
    }
    // One fault is enough to reject the clip, and only the first is reported.
    const std::vector<String> faults = clip->validate();
    if (!faults.empty()) {
        problem = "clip " + path + ": " + faults.front();
        return Ref<VideoClip>();
    }
    return clip;
}

// The clip as shown in the locale: each picture that has a copy captured in that language, in
// the folder of the locale's name beside it (<dir>/<locale>/<file>), shows that copy.
Ref<VideoClip> in_locale(const Ref<VideoClip>& clip, const String& locale) {
    // Null passes through, so play_current can wrap the result of clip_of directly and test for
    // failure once.
    if (clip.is_null()) return clip;
    // The pictures are swapped in a new clip with duplicated frames, so the loaded record keeps
    // its original paths.
    Ref<VideoClip> shown = Ref<VideoClip>::make();
    for (const Variant& f : clip->frames) {
        Dictionary frame = f.as_dict().duplicate();
        const String picture = frame.get("picture", "").to_string();
        const size_t slash = picture.rfind('/');
        if (slash != String::npos && !locale.empty()) {
            // For "a/b/01.png" and locale "de" the slash is at 3, giving "a/b/" + "de" + "/01.png"
            // = "a/b/de/01.png". Without such a texture the frame keeps its own picture, as it
            // does when the path has no slash or the locale is empty.
            const String translated = picture.substr(0, slash + 1) + locale + picture.substr(slash);
            if (TextureCache::exists(translated)) frame["picture"] = translated;
        }
        shown->frames.push_back(frame);
    }
    return shown;
}

}  // namespace

VideoGuide::VideoGuide() {
    set_name("VideoGuide");
    // The guide must keep processing while the game is paused; otherwise _process would not see
    // the clip wrap and Next would stay disabled.
    set_process_mode(PROCESS_MODE_ALWAYS);
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
}

VideoStreamPlayer* VideoGuide::video_player() const { return unique<VideoStreamPlayer>(this, "VideoPlayer"); }
Button* VideoGuide::next_button() const { return unique<Button>(this, "NextButton"); }
Button* VideoGuide::skip_button() const { return unique<Button>(this, "SkipButton"); }
Label* VideoGuide::title_label() const { return unique<Label>(this, "Title"); }
Label* VideoGuide::description_label() const { return unique<Label>(this, "Description"); }

Array VideoGuide::keys_to_play() const {
    // The duplicate keeps the running series apart from later changes to play_order.
    if (!play_order.empty()) return play_order.duplicate();
    std::vector<String> keys;
    for (const auto& [key, clip] : video_streams) keys.push_back(key.to_string());
    // Sorting makes the order independent of the dictionary's. It compares text, so a key ending
    // in 10 comes before the same key ending in 2.
    std::sort(keys.begin(), keys.end());
    Array out;
    for (const String& k : keys) out.push_back(k);
    return out;
}

void VideoGuide::_ready() {
    keys_ = keys_to_play();
    if (Button* next = next_button()) {
        next->set_disabled(true);
        next->connect("pressed", Callable(this, "_on_next_button_pressed"));
    }
    if (Button* skip = skip_button()) {
        skip->set_text(SKIP_TEXT);
        skip->connect("pressed", Callable(this, "close"));
        skip->set_visible(skippable);
    }
    index_ = 0;
    // With no keys "closed" is emitted from inside _ready, so an opener has to connect before
    // adding the guide to the tree to hear it.
    if (keys_.empty())
        close();
    else
        play_current();
}

void VideoGuide::play_current() {
    // Both must be reset for each clip. With 8.0 left over from the last one, a first position of
    // 0.1 would look like a wrap and unlock Next at once.
    watched_ = false;
    previous_position_ = 0.0;
    Button* next = next_button();
    if (next) next->set_disabled(true);
    if (index_ >= int64_t(keys_.size())) {
        close();
        return;
    }
    const String key = keys_[size_t(index_)].to_string();
    if (Label* title = title_label()) title->set_text(key);
    if (Label* desc = description_label()) desc->set_text(video_desc.get(key, "").to_string());
    // With three keys, indices 0 and 1 show the next text and index 2 (2 + 1 == 3) shows the close
    // text.
    if (next) next->set_text(index_ + 1 == int64_t(keys_.size()) ? CLOSE_TEXT : NEXT_TEXT);
    VideoStreamPlayer* player = video_player();
    String problem;
    Ref<VideoClip> clip = in_locale(clip_of(video_streams, key, problem), TranslationServer::get()->get_locale());
    if (player) {
        // A null clip is assigned too and playback stopped, so the previous clip does not run on
        // under the new title.
        player->stream = clip;
        if (clip.is_valid())
            player->play();
        else
            player->stop();
    }
    // This has to follow the reset at the top, which would otherwise disable Next again.
    if (clip.is_null()) {
        Logger::warn("[VideoGuide] %s: %s; it counts as watched", key, problem);
        mark_watched();
    }
}

void VideoGuide::mark_watched() {
    watched_ = true;
    if (Button* next = next_button()) next->set_disabled(false);
}

void VideoGuide::_process(double) {
    if (watched_ || closed_) return;
    VideoStreamPlayer* player = video_player();
    if (!player || !player->is_playing()) return;
    // Positions 2.1, 4.3, then 0.2: the last is below 4.3, so the clip has wrapped. This relies on
    // the player looping; one that stopped at its end would fail the is_playing test above.
    const double position = player->get_stream_position();
    // The looping clip fell back to its start: it has played through once.
    if (position < previous_position_) mark_watched();
    previous_position_ = position;
}

void VideoGuide::_on_next_button_pressed() {
    // The state is tested here as well as on the button, so a call by name cannot skip an
    // unwatched clip.
    if (!watched_ || closed_) return;
    ++index_;
    if (index_ >= int64_t(keys_.size()))
        close();
    else
        play_current();
}

void VideoGuide::close() {
    if (closed_) return;
    // Set before the signal goes out, so a listener that calls close() again returns at once.
    // Listeners still find the guide alive, since queue_free comes after the signal.
    closed_ = true;
    if (VideoStreamPlayer* player = video_player()) player->stop();
    emit_signal("closed");
    queue_free();
}

void VideoGuide::bind_members(ClassBinder& b) {
    b.property("video_streams", &VideoGuide::video_streams);
    b.property("video_desc", &VideoGuide::video_desc);
    b.property("play_order", &VideoGuide::play_order);
    b.property("skippable", &VideoGuide::skippable);
    b.method("_on_next_button_pressed", &VideoGuide::_on_next_button_pressed);
    b.method("close", &VideoGuide::close);
    b.signal("closed");
}

namespace {

// The guide's clips: key (title) -> clip record, in playing order, with their descriptions.
struct GuideClip {
    const char* key;
    const char* clip;
    const char* description;
};
// Row order is playing order, because make_video_guide pushes the keys in this sequence.
const GuideClip GUIDE_CLIPS[] = {
    {"GUIDE_VIDEO_1_MOVE", "resource/guide/videos/guide_move", "GUIDE_VIDEO_1_MOVE_DESC"},
    {"GUIDE_VIDEO_2_ROOMS", "resource/guide/videos/guide_rooms", "GUIDE_VIDEO_2_ROOMS_DESC"},
    {"GUIDE_VIDEO_3_BAG", "resource/guide/videos/guide_bag", "GUIDE_VIDEO_3_BAG_DESC"},
};

Node* make_video_guide() {
    // The five parts created with a final true are the ones the accessors find by unique name:
    // Title, VideoPlayer, Description, SkipButton and NextButton.
    auto* guide = new VideoGuide();
    for (const GuideClip& c : GUIDE_CLIPS) {
        guide->video_streams[c.key] = c.clip;
        guide->video_desc[c.key] = c.description;
        guide->play_order.push_back(c.key);
    }
    auto* page = part(guide, new Panel(), "Page", guide);
    page->set_theme_type_variation(GameTheme::DIALOG);
    page->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* column = part(guide, new VBoxContainer(), "Column", guide);
    column->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // Right and bottom are negative because they are measured from the far edges: on a 1280 wide
    // page the column runs from 48 to 1232.
    column->set_offset(SIDE_LEFT, 48);
    column->set_offset(SIDE_TOP, 24);
    column->set_offset(SIDE_RIGHT, -48);
    column->set_offset(SIDE_BOTTOM, -24);
    column->add_theme_constant_override("separation", 12);
    auto* title = part(column, new Label(), "Title", guide, true);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* screen = part(column, new PanelContainer(), "Screen", guide);
    screen->set_theme_type_variation(GameTheme::CARD);
    screen->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* player = part(screen, new VideoStreamPlayer(), "VideoPlayer", guide, true);
    player->set_custom_minimum_size({0, 420});
    // The wrap test in _process depends on this; without looping the position would not fall back.
    player->loop = true;
    auto* desc = part(column, new Label(), "Description", guide, true);
    desc->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    desc->set_autowrap_mode(Label::AUTOWRAP_WORD);
    desc->set_custom_minimum_size({0, 52});
    auto* buttons = part(column, new HBoxContainer(), "Buttons", guide);
    buttons->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    buttons->add_theme_constant_override("separation", 24);
    auto* skip = part(buttons, new Button(SKIP_TEXT), "SkipButton", guide, true);
    skip->set_custom_minimum_size({200, 50});
    skip->set_default_cursor_shape(CURSOR_POINTING_HAND);
    // The text is a starting value; play_current sets it anew for each clip.
    auto* next = part(buttons, new Button(NEXT_TEXT), "NextButton", guide, true);
    next->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    next->set_custom_minimum_size({240, 50});
    next->set_default_cursor_shape(CURSOR_POINTING_HAND);
    return guide;
}

}  // namespace

REGISTER_SCENE(VideoGuide::SCENE, false, make_video_guide);
