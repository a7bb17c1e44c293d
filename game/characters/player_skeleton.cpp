#include "game/characters/player_skeleton.h"

#include <cmath>

#include "engine/runtime/figure_skeleton.h"

namespace {

constexpr double DEG = M_PI / 180.0;
using C = BoneWave;

BoneWave wave(const char* bone, C::Channel ch, double base, double amp, double phase = 0, double harmonic = 1) {
    return BoneWave::make(bone, ch, base, amp, phase, harmonic);
}

// A copy of a figure animation under another name, with extra moving parts and attachments.
void derive(SkeletonData& d, const String& name, const String& from, std::vector<BoneWave> extra = {},
            std::map<String, String> attachments = {}, double duration = 0.0) {
    SkeletonAnimation a = d.animations.count(from) ? d.animations[from] : SkeletonAnimation();
    a.name = name;
    for (BoneWave& w : extra) a.waves.push_back(w);
    for (auto& [slot, att] : attachments) a.attachments[slot] = att;
    if (duration > 0.0) a.duration = duration;
    d.animations[name] = a;
}

void add_animations(SkeletonData& d) {
    // Overlays for track 1: the front arm lifts to the mouth and back, once.
    d.animations["Eating"] = {"Eating",
                              1.2,
                              {
                                  wave("arm_front", C::ROTATE, -70 * DEG, 35 * DEG, 0.75, 2),
                                  wave("head", C::ROTATE, 4 * DEG, 4 * DEG, 0, 4),
                              },
                              {}};
    d.animations["Drinking"] = {"Drinking",
                                1.4,
                                {
                                    wave("arm_front", C::ROTATE, -110 * DEG, 20 * DEG, 0.75, 1),
                                    wave("head", C::ROTATE, -14 * DEG, 4 * DEG, 0.75, 1),
                                },
                                {}};
    derive(d, "Study", "Work", {wave("head", C::ROTATE, 14 * DEG, 0)});
    derive(d, "Reading", "Idle",
           {wave("arm_front", C::ROTATE, -80 * DEG, 3 * DEG), wave("arm_back", C::ROTATE, -70 * DEG, 3 * DEG),
            wave("head", C::ROTATE, 16 * DEG, 2 * DEG, 0, 0.5)});
    derive(d, "Chat", "Idle",
           {wave("arm_front", C::ROTATE, -150 * DEG, 4 * DEG), wave("head", C::ROTATE, -6 * DEG, 6 * DEG, 0, 2)});
    derive(d, "Travel", "Walk", {wave("head", C::ROTATE, -8 * DEG, 4 * DEG, 0.25)});
    derive(d, "Date", "Idle",
           {wave("arm_front", C::ROTATE, -40 * DEG, 20 * DEG, 0, 2), wave("hip", C::MOVE_Y, 0, 2, 0, 2)});
    derive(d, "Fishing", "Idle",
           {wave("arm_front", C::ROTATE, -95 * DEG, 6 * DEG), wave("arm_back", C::ROTATE, -85 * DEG, 6 * DEG)});
    derive(d, "Invest", "Work", {wave("head", C::ROTATE, 6 * DEG, 5 * DEG, 0.5)});
    derive(d, "Workout", "Idle",
           {wave("arm_front", C::ROTATE, -90 * DEG, 80 * DEG), wave("arm_back", C::ROTATE, -90 * DEG, 80 * DEG),
            wave("hip", C::MOVE_Y, 0, 4, 0, 2)},
           {}, 0.9);
    derive(d, "WalkPet", "Walk", {wave("arm_front", C::ROTATE, -35 * DEG, 0)});
    derive(d, "HouseParty", "Idle",
           {wave("arm_front", C::ROTATE, -150 * DEG, 25 * DEG, 0, 2),
            wave("arm_back", C::ROTATE, -150 * DEG, 25 * DEG, 0.5, 2), wave("hip", C::MOVE_Y, 0, 5, 0, 2)},
           {}, 0.8);
    derive(d, "Shower", "Idle",
           {wave("arm_front", C::ROTATE, -160 * DEG, 15 * DEG, 0, 3),
            wave("arm_back", C::ROTATE, -150 * DEG, 15 * DEG, 0.5, 3)},
           {{"eye", "closed#3a2f2a"}});
    derive(d, "ShowerStart", "Shower", {}, {}, 0.6);
    derive(d, "WatchTV", "Idle", {wave("head", C::ROTATE, -4 * DEG, 1 * DEG)});
    derive(d, "PlayGame", "Idle",
           {wave("arm_front", C::ROTATE, -75 * DEG, 8 * DEG, 0, 6),
            wave("arm_back", C::ROTATE, -70 * DEG, 8 * DEG, 0.5, 6)});
    derive(d, "Incident", "Idle",
           {wave("head", C::ROTATE, 0, 14 * DEG, 0, 2), wave("arm_front", C::ROTATE, -60 * DEG, 30 * DEG, 0, 2)});
    // Falls over once and stays down.
    d.animations["Die"] = {"Die",
                           1.6,
                           {
                               wave("root", C::ROTATE, -45 * DEG, 45 * DEG, 0.25, 0.5),
                               wave("root", C::MOVE_X, 28, -28, 0.25, 0.5),
                               wave("root", C::MOVE_Y, -5, 5, 0.25, 0.5),
                           },
                           {{"eye", "closed#3a2f2a"}}};
}

}  // namespace

Ref<SkeletonData> PlayerSkeleton::build() {
    Ref<SkeletonData> data = FigureSkeleton::build();
    // The player's base look; the wardrobe lays its parts over it.
    Ref<SkeletonSkin> man = Ref<SkeletonSkin>::make();
    man->name = "Man";
    man->add_skin(data->find_skin("Man1"));
    data->skins["Man"] = man;
    add_animations(*data);
    return data;
}

const Ref<SkeletonData>& PlayerSkeleton::shared() {
    static Ref<SkeletonData> data = build();
    return data;
}
