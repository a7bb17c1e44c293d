/*
 * Builds the skeleton data for a figure dressed by combining skins. build() starts from the common
 * rig, swaps its skins for a new set, inserts four slots into the draw order and adds a dance.
 * Skins store attachments as text, a shape followed by one or two colours; paint(), set as the
 * data's painter, parses that text when a slot is drawn. shared() hands the same built object to
 * all its callers, so a change made through it reaches every figure using it.
 */
#include "game/devtools/mix_skin_figure.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/runtime/figure_skeleton.h"

namespace {

// Angles are written in degrees and multiplied by this to get radians; 150 * DEG, for example, is
// about 2.618.
constexpr double DEG = M_PI / 180.0;
using FS = FigureSkeleton;

void paint(Renderer& r, const String& slot, const String& attachment) {
    String shape;
    Color main, second;
    if (slot == "hat" || slot == "bag" || slot == "nose" || slot == "eyelids") {
        // "cap#d0453b#f2c94c" gives the shape cap, a red main and a yellow second colour. Text
        // that does not parse draws nothing.
        if (!FS::parse_attachment(attachment, shape, main, second)) return;
    } else {
        FS::paint(r, slot, attachment);
        return;
    }
    // A hat of a shape other than cap or pointy matches no branch and is not drawn.
    if (slot == "hat" && shape == "cap") {
        r.draw_polygon(FS::rounded_rect(-15, -22, 13, -8, 9), main);
        r.draw_polygon(FS::rounded_rect(6, -11, 24, -7, 2), second);  // the peak
        r.draw_circle({-1, -22}, 3, second);
    } else if (slot == "hat" && shape == "pointy") {
        r.draw_polygon({{-17, -9}, {16, -9}, {-4, -48}}, main);
        // Drawn after the cone, whose base at y -9 falls inside the brim's -12 to -6 and is
        // covered by it.
        r.draw_polygon(FS::rounded_rect(-19, -12, 18, -6, 3), second);  // the brim
        r.draw_circle({-4, -48}, 3.5, second);
    } else if (slot == "bag") {
        r.draw_line({6, -36}, {-12, -8}, second, 2.5);  // strap
        // The strap's lower end at (-12, -8) lies inside this rectangle, so the bag comes after
        // the strap to cover it.
        r.draw_polygon(FS::rounded_rect(-20, -12, -6, 4, 3), main);
        r.draw_line({-20, -6}, {-6, -6}, second, 1.5);
    } else if (slot == "nose") {
        r.draw_circle({14, 2}, shape == "short" ? 2.4 : 3.4, main);
    } else if (slot == "eyelids") {
        r.draw_line({4, -6}, {10, -6}, main, 1.6);
        r.draw_line({10, -6}, {12, -8}, main, 1.2);  // lashes
        r.draw_line({8, -6}, {9.5, -8.5}, main, 1.2);
    }
}

void add_skin(SkeletonData& d, const String& name, std::initializer_list<std::pair<const char*, const char*>> parts) {
    Ref<SkeletonSkin> skin = Ref<SkeletonSkin>::make();
    skin->name = name;
    for (const auto& [slot, attachment] : parts) skin->set_attachment(slot, attachment);
    // A second skin of the same name would replace the first.
    d.skins[name] = skin;
}

void insert_slot_after(SkeletonData& d, const String& after, const String& slot, const String& bone) {
    auto it = std::find(d.draw_order.begin(), d.draw_order.end(), after);
    // Slots later in the draw order are painted on top. A missing anchor leaves the iterator at
    // the end, which must not be advanced, so the slot is then appended and ends up over
    // everything.
    d.draw_order.insert(it == d.draw_order.end() ? it : it + 1, slot);
    d.slot_bones[slot] = bone;
    d.setup_attachments[slot] = "";
}

}  // namespace

Ref<SkeletonData> MixSkinFigure::build() {
    Ref<SkeletonData> d = FigureSkeleton::build();
    d->skins.clear();
    for (auto& [slot, attachment] : d->setup_attachments) attachment = "";
    insert_slot_after(*d, "head", "nose", "head");
    insert_slot_after(*d, "eye", "eyelids", "head");
    insert_slot_after(*d, "hair", "hat", "head");
    insert_slot_after(*d, "body", "bag", "torso");
    // The arms and legs below, and the hoodie's sleeves, repeat this colour as literal text, so a
    // change of tone has to be made there too.
    const char* tone = "round#f1c7a5";
    add_skin(*d, "skin-base",
             {{"head", tone}, {"hand_front", tone}, {"hand_back", tone}, {"eye", "dot#2e2a33"},
              {"body", "shirt#f4f1ea"}, {"arm_front", "short#f4f1ea#f1c7a5"}, {"arm_back", "short#f4f1ea#f1c7a5"},
              {"leg_front", "shorts#dcd6c8#f1c7a5"}, {"leg_back", "shorts#dcd6c8#f1c7a5"},
              {"foot_front", "shoe#f4f1ea"}, {"foot_back", "shoe#f4f1ea"}});
    add_skin(*d, "nose/short", {{"nose", "short#e3ad8a"}});
    add_skin(*d, "eyelids/girly", {{"eyelids", "lash#2e2a33"}});
    add_skin(*d, "eyes/violet", {{"eye", "big#6f45b0"}});
    add_skin(*d, "hair/brown", {{"hair", "long#6b4a2f"}, {"hair_back", "long#6b4a2f"}});
    // Both hats use the one hat slot, so they are alternatives, while the bag can be combined with
    // either.
    add_skin(*d, "accessories/hat-red-yellow", {{"hat", "cap#d0453b#f2c94c"}});
    add_skin(*d, "accessories/hat-pointy-blue-yellow", {{"hat", "pointy#3d67c9#f2c94c"}});
    add_skin(*d, "accessories/bag", {{"bag", "bag#8a5a2b#5e3c1c"}});
    add_skin(*d, "clothes/hoodie-orange",
             {{"body", "coat#e8873a"}, {"arm_front", "long#e8873a#f1c7a5"}, {"arm_back", "long#e8873a#f1c7a5"}});
    add_skin(*d, "legs/pants-jeans", {{"leg_front", "trousers#4a6fa5"}, {"leg_back", "trousers#4a6fa5"}});
    using C = BoneWave;
    d->animations["dance"] = {"dance",
                              0.8,
                              {BoneWave::make("hip", C::MOVE_Y, -2, 3, 0.25, 2),
                               BoneWave::make("torso", C::ROTATE, 0, 6 * DEG),
                               BoneWave::make("head", C::ROTATE, 0, 8 * DEG, 0.5),
                               BoneWave::make("arm_front", C::ROTATE, -150 * DEG, 25 * DEG),
                               BoneWave::make("arm_back", C::ROTATE, 150 * DEG, 25 * DEG, 0.5),
                               BoneWave::make("leg_front", C::ROTATE, -10 * DEG, 12 * DEG, 0, 2),
                               BoneWave::make("leg_back", C::ROTATE, 10 * DEG, 12 * DEG, 0.5, 2)},
                              {}};
    // One painter covers old and new slots, because paint() forwards those it does not draw itself
    // to the rig's painter.
    d->painter = &paint;
    return d;
}

const Ref<SkeletonData>& MixSkinFigure::shared() {
    static const Ref<SkeletonData> data = build();
    return data;
}
