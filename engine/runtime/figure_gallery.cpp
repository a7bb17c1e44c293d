// A diagnostic scene: the figure in every whole-person skin, one row per animation, for
// screenshots ("res://diagnostics/figure_gallery").
#include "engine/runtime/figure_skeleton.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"

namespace {

// Lays the skins out as columns and the animations as rows. The 12 whole-person skins of the
// shared rig put the last column at x = 110 + 96 * 11 = 1166, and the fifth row stands at y = 130
// + 136 * 4 = 674, both inside the 1280 by 720 background.
Node* make_figure_gallery() {
    auto* root = new Node2D();
    root->set_name("FigureGallery");
    auto* bg = new ColorRect();
    bg->set_name("Background");
    bg->color = Color(0.95, 0.92, 0.86, 1);
    bg->set_size({1280, 720});
    root->add_child(bg);
    const Ref<SkeletonData>& data = FigureSkeleton::shared();
    std::vector<String> skins;
    // rfind(prefix, 0) == 0 is a prefix test. It leaves out the partial skins such as "hair1" or
    // "legs2", which cover only a few slots.
    for (const String& name : data->get_skin_names())
        if (name.rfind("Man", 0) == 0 || name.rfind("Woman", 0) == 0 || name.rfind("NPC/", 0) == 0)
            skins.push_back(name);
    const char* animations[] = {"idle", "walk", "run", "work", "sleep"};
    for (int row = 0; row < 5; ++row) {
        auto* label = new Label(animations[row]);
        label->set_name(String("Row_") + animations[row]);
        label->set_auto_translate(false);
        label->set_position({12, 70.0 + 136 * row});
        label->add_theme_color_override("font_color", Color(0.25, 0.2, 0.18, 1));
        root->add_child(label);
        for (size_t col = 0; col < skins.size(); ++col) {
            auto* sprite = new SkeletonSprite();
            sprite->set_name(String(animations[row]) + "_" + std::to_string(col));
            sprite->set_skeleton_data(data);
            sprite->set_skin_by_name(skins[col]);
            // Setting the skin only stores it. Without this call the slots would keep the rig's
            // setup attachments and every column would show the same person.
            sprite->set_slots_to_setup_pose();
            sprite->set_animation(animations[row], true, 0);
            sprite->set_position({110.0 + 96 * double(col), 130.0 + 136 * row});
            root->add_child(sprite);
        }
    }
    return root;
}

}  // namespace

REGISTER_SCENE("res://diagnostics/figure_gallery", false, [] { return make_figure_gallery(); });
