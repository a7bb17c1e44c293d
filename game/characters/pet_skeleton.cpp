/*
 * Builds one rig in code and paints it from plain coloured shapes. build lays down bones and
 * slots, then the basic clips, then the showcase clips copied or blended from them, and last the
 * breeds, whose skins hold strings such as "cat#f1e4cc#5b4236". When drawing, paint gets a slot
 * and such a string, splits it into shape and colours, and draws around the slot's bone. The
 * strings written by add_breed and by the clips' eye swaps must therefore match the shapes paint
 * tests for.
 */
#include "game/characters/pet_skeleton.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/render/renderer.h"
#include "engine/runtime/figure_skeleton.h"

namespace {

constexpr double DEG = M_PI / 180.0;
using C = BoneWave;
using FS = FigureSkeleton;

// Drawn from back to front: far legs and tail lie behind the body, near legs and head over it.
// Apart from "eye", each name is also a bone name, which build relies on.
const std::vector<String> SLOTS = {"leg_back_far",  "leg_front_far",  "tail", "body",
                                   "leg_back_near", "leg_front_near", "head", "eye"};

// Offsets are taken from the parent bone, with y growing downwards. The feet meet the ground at y
// 0: the body sits at -20, the leg bone 5 below it, and the leg shape reaches 15 further down.
std::vector<SkeletonBone> make_bones() {
    return {
        {"root", "", {0, 0}, 0},
        {"body", "root", {0, -20}, 0},
        {"head", "body", {17, -9}, 0},
        {"tail", "body", {-17, -4}, 0},
        {"leg_front_near", "body", {11, 5}, 0},
        {"leg_front_far", "body", {8, 5}, 0},
        {"leg_back_near", "body", {-10, 5}, 0},
        {"leg_back_far", "body", {-13, 5}, 0},
    };
}

// phase counts in turns, so 0.25 starts at the crest and 0.5 swings the opposite way; harmonic is
// the number of swings in one run of the clip.
BoneWave wave(const char* bone, C::Channel ch, double base, double amp, double phase = 0, double harmonic = 1) {
    return BoneWave::make(bone, ch, base, amp, phase, harmonic);
}

// The four legs swinging by amp (radians), near and far pairs half a step apart.
std::vector<BoneWave> legs(double amp, double base = 0) {
    // The front near leg moves with the back far one, as in a trot. Phase 0.5 puts the other
    // diagonal opposite: while one pair is at +25 degrees, the other is at -25. base would turn
    // front and back legs apart; the walk and run leave it at 0.
    return {wave("leg_front_near", C::ROTATE, -base, amp, 0), wave("leg_back_far", C::ROTATE, base, amp, 0),
            wave("leg_front_far", C::ROTATE, -base, amp, 0.5), wave("leg_back_near", C::ROTATE, base, amp, 0.5)};
}

// Angles are radians, and a wave's base is the pose the swing is centred on. An amp of 0 just
// holds a pose, as the folded legs of "sleep" do. There the body drops by 9, from -20 to -11, so
// its ellipse, 9.5 deep, ends at -1.5, just above the ground.
void add_animations(SkeletonData& d) {
    d.animations["idle"] = {"idle",
                            2.0,
                            {wave("body", C::MOVE_Y, 0, 0.6), wave("tail", C::ROTATE, 0, 10 * DEG, 0.25),
                             wave("head", C::ROTATE, 0, 3 * DEG, 0.5)},
                            {}};
    SkeletonAnimation walk{"walk", 0.6, legs(25 * DEG), {}};
    // Harmonic 2 bobs the body twice per cycle, every 0.3 s, once for each diagonal pair's swing.
    // The height runs from -1.5 to 0.5.
    walk.waves.push_back(wave("body", C::MOVE_Y, -0.5, 1.0, 0.25, 2));
    walk.waves.push_back(wave("tail", C::ROTATE, 0, 8 * DEG, 0, 2));
    d.animations["walk"] = walk;
    SkeletonAnimation run{"run", 0.35, legs(45 * DEG), {}};
    // With base -2 and amp 2 the body moves between -4 and 0, so a running pet rises but never
    // sinks below its standing height.
    run.waves.push_back(wave("body", C::MOVE_Y, -2, 2.0, 0.25, 2));
    run.waves.push_back(wave("body", C::ROTATE, 0, 4 * DEG));
    run.waves.push_back(wave("tail", C::ROTATE, -20 * DEG, 6 * DEG, 0, 2));
    d.animations["run"] = run;
    // Lying down, legs folded, eyes shut, breathing slowly.
    d.animations["sleep"] = {
        "sleep",
        3.0,
        {wave("body", C::MOVE_Y, 9, 0.8), wave("leg_front_near", C::ROTATE, -80 * DEG, 0),
         wave("leg_front_far", C::ROTATE, -80 * DEG, 0), wave("leg_back_near", C::ROTATE, 80 * DEG, 0),
         wave("leg_back_far", C::ROTATE, 80 * DEG, 0), wave("head", C::ROTATE, 12 * DEG, 0),
         wave("tail", C::ROTATE, 50 * DEG, 4 * DEG)},
        {{"eye", "closed#2e2a33"}}};
    // Barking: the head snaps up, the tail stands.
    d.animations["angry"] = {"angry",
                             0.5,
                             {wave("head", C::ROTATE, -14 * DEG, 6 * DEG, 0, 2), wave("body", C::MOVE_Y, 2, 0.5),
                              wave("tail", C::ROTATE, -45 * DEG, 5 * DEG, 0, 2)},
                             {{"eye", "angry#2e2a33"}}};
    // The tap overlay (track 1): one hop with a wagging tail.
    d.animations["Fun"] = {"Fun",
                           0.8,
                           {wave("root", C::MOVE_Y, -6, 6, 0.25), wave("tail", C::ROTATE, -10 * DEG, 25 * DEG, 0, 4),
                            wave("head", C::ROTATE, -10 * DEG, 5 * DEG, 0, 2)},
                           {{"eye", "happy#2e2a33"}}};
}

// The showcase's poses and the 0.625 s transitions between them ("Idle_Sit" eases each bone from
// the first pose's rest values to the second's and holds there).
constexpr double TRANSITION = 0.625;

using Rest = std::map<std::pair<String, int>, double>;

// Adds up the wave centres per bone and channel and ignores the swing: the body of "sleep" gives
// 9, whatever its breathing. Several waves on one channel are summed.
Rest rest_of(const SkeletonAnimation& a) {
    Rest rest;
    for (const BoneWave& w : a.waves) rest[{w.bone, int(w.channel)}] += w.base;
    return rest;
}

SkeletonAnimation transition(const String& name, const SkeletonAnimation& from, const SkeletonAnimation& to) {
    // The swap list stays empty: a transition moves bones and does not change the eye.
    SkeletonAnimation t{name, TRANSITION, {}, {}};
    Rest a = rest_of(from), b = rest_of(to);
    // emplace keeps the values already taken from the first pose and adds, at 0, the channels that
    // only the second one moves.
    for (const auto& [key, v] : b) a.emplace(key, 0.0);
    for (const auto& [key, v] : a) {
        // A channel the second pose leaves out goes back to 0. From idle to "Sit" the body turns
        // from 0 to -28 degrees: centre -14, swing 14, so it starts at -14 + 14 = 0 and ends at
        // -14 - 14 = -28.
        const double end = b.count(key) ? b.at(key) : 0.0;
        // Half a wave from +1 to -1: starts at v, ends at end.
        t.waves.push_back(
            wave(key.first.c_str(), C::Channel(key.second), (v + end) / 2, (v - end) / 2, 0.25, 0.5));
    }
    return t;
}

// Must run after add_animations, whose clips it looks up by name. In "Sit" the children turn along
// with the body, so the front legs' +28 degrees cancel the body's -28 and leave them upright,
// while the hind legs end at -55 - 28 = -83, almost flat.
void add_demo_animations(SkeletonData& d) {
    auto copy = [&](const String& name, const String& of) {
        // Copied by value, so renaming the copy leaves the source clip as it was.
        SkeletonAnimation a = d.animations.at(of);
        a.name = name;
        d.animations[name] = a;
    };
    copy("Idle", "idle");
    copy("Wlak", "walk");
    copy("Run", "run");
    copy("Pao", "run");
    copy("Sleep", "sleep");
    // Sitting up on folded hind legs, the front legs straight, the head level.
    d.animations["Sit"] = {"Sit",
                           2.5,
                           {wave("body", C::ROTATE, -28 * DEG, 0), wave("body", C::MOVE_Y, 2, 0.5),
                            wave("leg_front_near", C::ROTATE, 28 * DEG, 0), wave("leg_front_far", C::ROTATE, 28 * DEG, 0),
                            wave("leg_back_near", C::ROTATE, -55 * DEG, 0), wave("leg_back_far", C::ROTATE, -55 * DEG, 0),
                            wave("head", C::ROTATE, 22 * DEG, 3 * DEG), wave("tail", C::ROTATE, 45 * DEG, 8 * DEG)},
                           {}};
    // Held by value, so the clips inserted in the loop below cannot disturb it.
    const SkeletonAnimation idle = d.animations.at("Idle");
    for (const char* pose : {"Sit", "Sleep", "Fun"}) {
        const String name(pose);
        d.animations["Idle_" + name] = transition("Idle_" + name, idle, d.animations.at(name));
        d.animations[name + "_Idle"] = transition(name + "_Idle", d.animations.at(name), idle);
    }
}

// fur and points are "#rrggbb" strings joined straight onto the shape name; their order decides
// which colour paint receives as main and which as second.
void add_breed(SkeletonData& d, const String& name, const String& kind, const String& fur, const String& points) {
    Ref<SkeletonSkin> skin = Ref<SkeletonSkin>::make();
    skin->name = name;
    skin->set_attachment("body", kind + fur + points);
    skin->set_attachment("head", kind + fur + points);
    // Only the points colour is given, so it arrives as main and the tail takes the dark or light
    // marking instead of the fur.
    skin->set_attachment("tail", kind + points);
    for (const char* leg : {"leg_front_near", "leg_front_far", "leg_back_near", "leg_back_far"})
        skin->set_attachment(leg, "leg" + fur + points);
    // Both kinds share this eye; a clip's own "eye" entry, such as "closed", takes its place.
    skin->set_attachment("eye", "dot#2e2a33");
    d.skins[name] = skin;
}

void paint_head(Renderer& r, bool cat, const Color& fur, const Color& points) {
    // Tints here take the fur's alpha, so mixing changes the colour without changing the opacity.
    const Color shade = fur.lerp(Color(0, 0, 0, fur.a), 0.15);
    if (cat) {
        // The ears come before the skull so that the circle hides their bases; it reaches up to y
        // -10 and the tips at -16 stand out above it.
        r.draw_polygon({{-6, -5}, {-3, -16}, {2, -7}}, points);  // ears
        r.draw_polygon({{1, -7}, {6, -16}, {9, -4}}, points);
        r.draw_circle({2, -1}, 9, fur);
        r.draw_circle({8, 3}, 4.5, points.lerp(fur, 0.4));  // muzzle
        r.draw_circle({11.5, 2}, 1.5, Color(0.85, 0.45, 0.5, fur.a));
        r.draw_line({10, 4}, {16, 3}, shade, 0.8);  // whiskers
        r.draw_line({10, 5}, {16, 6}, shade, 0.8);
    } else {
        r.draw_circle({1, -1}, 9.5, fur);
        r.draw_polygon(FS::rounded_rect(5, -1, 16, 7, 3.5), fur.lerp(Color(1, 1, 1, fur.a), 0.2));  // snout
        r.draw_circle({15.5, 1}, 2.2, Color(0.15, 0.12, 0.12, fur.a));                              // nose
        // Drawn after the skull, unlike the cat's ears, so that it hangs over the side of the
        // head.
        r.draw_polygon({{-8, -6}, {-1, -9}, {-2, 6}, {-8, 8}}, points);                             // ear
        r.draw_line({6, 4}, {14, 4}, shade, 1.0);                                                   // beard
    }
}

}  // namespace

void PetSkeleton::paint(Renderer& r, const String& slot, const String& attachment) {
    String shape;
    Color main, second;
    // A string that cannot be parsed draws nothing.
    if (!FS::parse_attachment(attachment, shape, main, second)) return;
    const bool far = slot == "leg_front_far" || slot == "leg_back_far";
    if (slot.rfind("leg_", 0) == 0) {
        // The far legs are a fifth darker, which sets them apart from the near ones in the side
        // view.
        const Color fur = far ? main.lerp(Color(0, 0, 0, main.a), 0.2) : main;
        r.draw_polygon(FS::rounded_rect(-2.6, -3, 2.6, 15, 2.6), fur);
        r.draw_polygon(FS::ellipse({1, 14}, 3.5, 2.2), far ? second.lerp(Color(0, 0, 0, 1), 0.2) : second);
    } else if (slot == "body") {
        r.draw_polygon(FS::ellipse({0, 0}, 19, 9.5, 20), main);
        if (shape == "cat")
            r.draw_polygon(FS::ellipse({-11, -1}, 6, 6.5), second.lerp(main, 0.5));  // darker haunch
        else
            r.draw_polygon(FS::ellipse({-4, -4}, 9, 5), second);                                // a patch on the back
        r.draw_polygon(FS::ellipse({2, 5}, 12, 3.5), main.lerp(Color(1, 1, 1, main.a), 0.35));  // belly
    } else if (slot == "tail") {
        // main is the points colour here. The cat's tail curves up to 23 above its bone, the dog's
        // is a stub of 12.
        if (shape == "cat")
            r.draw_polyline({{0, 0}, {-6, -3}, {-10, -10}, {-10, -18}, {-7, -23}}, main, 3.5);
        else
            r.draw_polygon(FS::rounded_rect(-4, -12, 1, 1, 2.5), main);
    } else if (slot == "head") {
        paint_head(r, shape == "cat", main, second);
    } else if (slot == "eye") {
        if (shape == "closed")
            r.draw_line({2, -3}, {7, -2}, main, 1.6);
        else if (shape == "happy")
            r.draw_polyline({{2, -2}, {4.5, -5}, {7, -2}}, main, 1.6);
        else if (shape == "angry") {
            r.draw_circle({5, -2}, 1.8, main);
            r.draw_line({2, -7}, {8, -4}, main, 1.6);
        } else {
            // Catches "dot" and any shape not named above, so an unknown eye still shows as an
            // open one.
            r.draw_circle({5, -3}, 2.0, main);
            r.draw_circle({5.6, -3.6}, 0.7, Color(1, 1, 1, main.a));
        }
    }
}

Ref<SkeletonData> PetSkeleton::build() {
    Ref<SkeletonData> data = Ref<SkeletonData>::make();
    data->bones = make_bones();
    for (const String& slot : SLOTS) {
        // There is no "eye" bone: the eye rides on the head and is painted in the head's
        // coordinates.
        data->slot_bones[slot] = slot == "eye" ? String("head") : slot;
        data->setup_attachments[slot] = "";
    }
    data->draw_order = SLOTS;
    add_animations(*data);
    add_demo_animations(*data);
    // Cats: a cream Siamese with dark points, a ginger tabby. Dogs: a grey schnauzer, a corgi.
    add_breed(*data, "Xianluo", "cat", "#f1e4cc", "#5b4236");
    add_breed(*data, "Ginger", "cat", "#e9a25a", "#b8662e");
    add_breed(*data, "Xuenarui", "dog", "#b9bcc0", "#6e7378");
    add_breed(*data, "Corgi", "dog", "#e39a4f", "#fbf4ea");
    // Replaces the blank entries set above, so a pet with no skin chosen starts from this breed.
    // It has to follow add_breed, since the skin is dereferenced here.
    data->setup_attachments = data->skins["Xianluo"]->attachments;
    data->painter = &PetSkeleton::paint;
    return data;
}

// The static is filled once and lives until the program ends, so the reference stays valid. A
// change to the data reaches all who share it, whereas build makes a separate rig on each call.
const Ref<SkeletonData>& PetSkeleton::shared() {
    static const Ref<SkeletonData> data = build();
    return data;
}
