/*
 * Holds two skin scenes. SkinMixDemo keeps one choice index per part; its buttons go through
 * step_part, which moves an index and calls dress to compose the fixed skins and the current
 * choices into a single skin. ChangeSkinScene puts a figure in the main view and an inner viewport
 * that shows the same world.
 */
#include "game/devtools/skin_change_demos.h"

#include "engine/core/print.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sub_viewport.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sub_viewport_container.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/devtools/mix_skin_figure.h"
#include "game/devtools/probe_kit.h"

REGISTER_CLASS(SkinMixDemo);
REGISTER_CLASS(ChangeSkinScene);

const std::array<const char*, SkinMixDemo::PART_COUNT> SkinMixDemo::PARTS = {"part1", "part2", "part3", "part4"};
const std::vector<String> SkinMixDemo::FIXED_SKINS = {"skin-base", "nose/short", "eyelids/girly", "eyes/violet",
                                                      "hair/brown"};

const std::vector<String>& SkinMixDemo::choices(int part) {
    // One list per entry of PARTS, in the same order. "" means the part is not worn. No list may
    // be empty, because step_part divides by its size.
    static const std::vector<String> lists[PART_COUNT] = {
        {"accessories/hat-red-yellow", "accessories/hat-pointy-blue-yellow", ""},
        {"clothes/hoodie-orange", ""},
        {"legs/pants-jeans", ""},
        {"accessories/bag", ""},
    };
    // An out-of-range part gets the nearest list: -1 the first, 4 the last.
    return lists[std::clamp(part, 0, PART_COUNT - 1)];
}

SkinMixDemo::SkinMixDemo() {
    set_name("TestChangeskin2");
    diagnostic_stage::add_backdrop(this);
    skeleton_ = create_child<SkeletonSprite>("SkeletonSprite");
    skeleton_->set_skeleton_data(MixSkinFigure::shared());
    skeleton_->set_position({640, 600});
    skeleton_->set_scale({3.2, 3.2});
    ProbePanel* ui = probe_panel(this, "Skin mixing: each part back / forward");
    // Buttons are stored as back, forward for each part in turn, the order _ready relies on. Their
    // own handlers do nothing; _ready connects the real ones.
    for (int part = 0; part < PART_COUNT; ++part)
        for (const char* way : {" <", " >"}) adjust_buttons.push_back(ui->add_button(String(PARTS[size_t(part)]) + way, [] {}));
    ui->add_button("changing part1", [this] { change_part1(); });
}

void SkinMixDemo::_ready() {
    dress();
    skeleton_->set_animation("dance", true, 0);
    // Four parts with two buttons each; with fewer, the indexing below would run past the end.
    if (adjust_buttons.size() < 8) return;
    for (int part = 0; part < PART_COUNT; ++part)
        for (int way = 0; way < 2; ++way) {
            // Part 2 forward, for example, is 2 * 2 + 1 = 5, the " >" button of "part3".
            BaseButton* button = adjust_buttons[size_t(2 * part + way)];
            button->connect("pressed", Callable([this, part, way](const Array&) { step_part(part, way ? 1 : -1); }, this));
        }
}

void SkinMixDemo::step_part(int part, int delta) {
    if (part < 0 || part >= PART_COUNT) return;
    const int n = int(choices(part).size());
    int& i = index_[size_t(part)];
    // Wraps both ways. The extra + n is needed because % keeps the sign in C++: with three
    // choices, going back from 0 gives (-1 + 3) % 3 = 2, the bare entry.
    i = ((i + delta) % n + n) % n;
    dress();
}

// Composes the skin from scratch on each change, so a part that was taken off leaves nothing
// behind in it.
void SkinMixDemo::dress() {
    Array names;
    for (const String& skin : FIXED_SKINS) names.push_back(skin);
    for (int part = 0; part < PART_COUNT; ++part)
        if (!current_choice(part).empty()) names.push_back(current_choice(part));
    skeleton_->set_skin(skeleton_->compose_skin("custom-skin", names));
    // Slots keep the attachments they had when the skin changes; the reset makes them take those
    // of the new skin.
    skeleton_->set_slots_to_setup_pose();
}

void SkinMixDemo::change_part1() {
    print_line("changing part1");
    // Does the same as the "part1 <" button.
    step_part(0, -1);
}

ChangeSkinScene::ChangeSkinScene() {
    set_name("TestChangeSkinScene");
    diagnostic_stage::add_backdrop(this);
    diagnostic_stage::add_figure(this);
    auto* layer = create_child<CanvasLayer>("CanvasLayer");
    // Created before the container so that it lies behind it, and 4 pixels larger on every side,
    // which leaves a border around the inner view.
    auto* frame = layer->create_child<Panel>("Frame");
    frame->set_position({856, 16});
    frame->set_size({408, 233});
    auto* container = layer->create_child<SubViewportContainer>("SubViewportContainer");
    container->set_position({860, 20});
    container->set_size({400, 225});
    inner_ = container->create_child<SubViewport>("SubViewport");
    // Made only for its title line; no buttons are added.
    ProbePanel* ui = probe_panel(this, "The inner view (top right) shows the main view's world");
    (void)ui;
}

// Without this the inner viewport would not show the figure, which is a child of the main scene.
void ChangeSkinScene::_ready() { inner_->share_main_world = true; }

REGISTER_SCENE(SkinMixDemo::SCENE_PATH, false, [] { return static_cast<Node*>(new SkinMixDemo()); });
REGISTER_SCENE(ChangeSkinScene::SCENE_PATH, false, [] { return static_cast<Node*>(new ChangeSkinScene()); });
