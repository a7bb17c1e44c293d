// The company feature's video tutorial: a panel with a title and a video player that plays its
// clip from the start whenever the panel shows, with the game paused until it hides again. It and
// its player keep running while the game is paused. A bind button, when set, shows it.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/ui/control.h"

class BaseButton;
class VideoStreamPlayer;

class VideoTutorialPanel : public Control {
    OBJ_CLASS(VideoTutorialPanel, Control)

public:
    static constexpr const char* SCENE = "scene/start_company/tutorial/video_tutorial_panel";
    static constexpr const char* CLIP = "resource/start_company/tutorial/company_tutorial_clip";

    VideoTutorialPanel();

    // The button that opens the panel; none leaves its visibility to others.
    WeakRef<BaseButton> bind_button;

    VideoStreamPlayer* video_stream_player() const;

    void show_panel();
    // Shown: the clip from its start and the game paused; hidden: the game resumed.
    void on_visibility_changed();

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
