/*
 * Extends the common figure data with two team skins and the named animations of the duel, then
 * hands out one shared instance. Each animation is a list of bone waves, either a constant or
 * swaying pose from wave or a one-way move from swing.
 */
#include "game/activities/battle/battle_fighter_skeleton.h"

#include <cmath>

#include "engine/runtime/figure_skeleton.h"

namespace {

constexpr double DEG = M_PI / 180.0;
using C = BoneWave;

BoneWave wave(const char* bone, C::Channel ch, double base, double amp) { return BoneWave::make(bone, ch, base, amp); }

// A swing from one angle to another over one play (half a wave).
BoneWave swing(const char* bone, double from_deg, double to_deg) {
    // The motion starts at base plus amplitude and ends at base minus amplitude. From 60 to 160
    // degrees the base is 110 and the amplitude -50, giving 60 at the start and 160 at the end.
    return BoneWave::make(bone, C::ROTATE, (from_deg + to_deg) / 2 * DEG, (from_deg - to_deg) / 2 * DEG, 0.25, 0.5);
}

void add(SkeletonData& d, const String& name, double duration, std::vector<BoneWave> waves) {
    d.animations[name] = {name, duration, std::move(waves), {}};
}

// The base man's outfit with the shirt and sleeves in a team colour.
void add_team_skin(SkeletonData& d, const String& name, const char* colour) {
    Ref<SkeletonSkin> skin = Ref<SkeletonSkin>::make();
    skin->name = name;
    skin->attachments = d.skins["Man1"]->attachments;
    for (const char* slot : {"body", "arm_front", "arm_back"}) {
        // "shape#main" or "shape#main#second": only the main colour changes.
        const String& old = skin->attachments[slot];
        size_t first = old.find('#');
        if (first == String::npos) continue;
        size_t second = old.find('#', first + 1);
        // With "#c44536", "shape#aabbcc#112233" becomes "shape#c44536#112233"; a slot without a
        // '#' is left alone.
        skin->attachments[slot] = old.substr(0, first) + colour + (second == String::npos ? "" : old.substr(second));
    }
    skin->attachments["hair"] = "spiky#2e2a33";
    d.skins[name] = skin;
}

Ref<SkeletonData> build() {
    Ref<SkeletonData> d = FigureSkeleton::build();
    add_team_skin(*d, "R", "#c44536");
    add_team_skin(*d, "B", "#3d6fb6");
    for (const char* side : {"_R", "_B"}) {
        d->animations[String("Idle") + side] = d->animations["idle"];
        // The copied entry still carries the old name, so it is set to match its new key.
        d->animations[String("Idle") + side].name = String("Idle") + side;
        d->animations[String("walk") + side] = d->animations["walk"];
        d->animations[String("walk") + side].name = String("walk") + side;
    }
    // Overlays: the throwing arm only, so the legs keep walking underneath.
    add(*d, "jianxuli_R", 0.6, {swing("arm_front", 60, 160), wave("torso", C::ROTATE, -6 * DEG, 0)});
    // The throw starts at 160 degrees, where the wind-up above ends, so the arm does not jump
    // between them.
    add(*d, "shejian_R", 0.3, {swing("arm_front", 160, -70), wave("torso", C::ROTATE, 6 * DEG, 0)});
    add(*d, "feibiao_R", 0.67, {swing("arm_front", 110, -90)});
    add(*d, "mao_B", 0.4, {swing("arm_front", 160, -70)});
    // wave takes radians, unlike swing, hence the DEG factors. An amplitude of 0 holds the bone
    // still.
    add(*d, "dun1_B", 1.0, {wave("arm_front", C::ROTATE, -90 * DEG, 3 * DEG), wave("arm_back", C::ROTATE, -60 * DEG, 0)});
    add(*d, "dun2_B", 1.0, {wave("arm_front", C::ROTATE, -170 * DEG, 3 * DEG), wave("arm_back", C::ROTATE, -150 * DEG, 0)});
    add(*d, "hit_B", 0.5,
        {swing("torso", -18, 0), wave("head", C::ROTATE, -12 * DEG, 0), swing("arm_front", 60, 0)});
    return d;
}

}  // namespace

// Every caller gets the same object, so a change to its data would show on all figures using it.
const Ref<SkeletonData>& BattleFighterSkeleton::shared() {
    static const Ref<SkeletonData> data = build();
    return data;
}
