/*
 * Turns the panel's visibility into playback and pause. A press of the bound button runs
 * show_panel, which only shows the panel; the visibility_changed signal then leads to
 * on_visibility_changed, which drives the player and the scene tree's pause. Showing or hiding the
 * panel by other means takes the same path. The factory at the end builds the node tree and leaves
 * it hidden.
 */
#include "game/careers/company/video_tutorial_panel.h"

#include "engine/runtime/video_stream_player.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/base_button.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "game/interface/close_owner_parent_button.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(VideoTutorialPanel);

using widget_layout::part;

VideoTutorialPanel::VideoTutorialPanel() {
    set_name("video_tutorial_panel");
    // Showing the panel pauses the tree, so without this mode the clip would freeze with the rest
    // of the game.
    set_process_mode(PROCESS_MODE_ALWAYS);
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
}

VideoStreamPlayer* VideoTutorialPanel::video_stream_player() const {
    // Gives null when the node is missing or of another type, so callers test the result.
    return dynamic_cast<VideoStreamPlayer*>(get_node_or_null(NodePath("%video_stream_player")));
}

void VideoTutorialPanel::show_panel() { show(); }

void VideoTutorialPanel::on_visibility_changed() {
    SceneTree* tree = get_tree();
    VideoStreamPlayer* player = video_stream_player();
    if (is_visible()) {
        if (player) player->play();
        if (tree) tree->set_paused(true);
    } else {
        if (player) player->stop();
        if (tree) tree->set_paused(false);
    }
}

void VideoTutorialPanel::_ready() {
    // bind_button has to be set before _ready runs; a button assigned later is not connected.
    if (BaseButton* button = bind_button.get()) {
        button->connect("pressed", Callable(this, "show_panel"));
        hide();
    }
    // Connected after the hide above, so that first hide neither stops the player nor touches the
    // pause state.
    connect("visibility_changed", Callable(this, "on_visibility_changed"));
}

void VideoTutorialPanel::bind_members(ClassBinder& b) {
    b.method("show_panel", &VideoTutorialPanel::show_panel);
    b.method("on_visibility_changed", &VideoTutorialPanel::on_visibility_changed);
}

namespace {

Node* make_video_tutorial_panel() {
    auto* panel = new VideoTutorialPanel();
    PanelContainer* box = widget_layout::modal_frame(panel, "Box", panel);
    auto* column = part(box, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 12);
    part(column, new Label("COMPANY_TUTORIAL_TITLE"), "Title", panel)->set_theme_type_variation(GameTheme::TITLE);
    // The name must stay equal to the one video_stream_player() looks up, or the panel would pause
    // the game without playing anything.
    auto* player = part(column, new VideoStreamPlayer(), "video_stream_player", panel, true);
    player->set_custom_minimum_size({560, 360});
    player->stream = ResourceLoader::load_as<VideoClip>(VideoTutorialPanel::CLIP);
    player->loop = true;
    auto* buttons = part(column, new HBoxContainer(), "Buttons", panel);
    buttons->set_alignment(BoxContainer::ALIGNMENT_END);
    part(buttons, new CloseOwnerParentButton(), "CloseButton", panel)->set_text("COMPANY_TUTORIAL_CLOSE");
    panel->hide();
    return panel;
}

}  // namespace

REGISTER_SCENE(VideoTutorialPanel::SCENE, false, make_video_tutorial_panel);
