/*
 * Builds the animation data of the player's figure and draws its rod and emote slots. build()
 * starts from FigureSkeleton's data, copies a base skin, derives the activities from figure
 * animations such as Idle, Work and Walk, then adds the emotes and the rod slot and installs
 * paint() as the painter. At draw time paint() handles rod and emote itself and hands other slots
 * back to FigureSkeleton. shared() keeps one result for its callers, so a change to that object
 * reaches all of them.
 */
#include "game/characters/player_skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/runtime/figure_skeleton.h"

namespace {

// Turns degrees into radians, so the tables below can be written in degrees.
constexpr double DEG = M_PI / 180.0;
using C = BoneWave;

// The bone swings around base by amp to either side, and harmonic counts the swings per duration.
// "Die" turns the root by -45 with amp 45, so between 0 and -90 degrees; its harmonic of 0.5 makes
// half a swing, which ends at the far side instead of coming back. An amp of 0 holds a fixed pose.
BoneWave wave(const char* bone, C::Channel ch, double base, double amp, double phase = 0, double harmonic = 1) {
    return BoneWave::make(bone, ch, base, amp, phase, harmonic);
}

// A copy of a figure animation under another name, with extra moving parts and attachments.
void derive(SkeletonData& d, const String& name, const String& from, std::vector<BoneWave> extra = {},
            std::map<String, String> attachments = {}, double duration = 0.0) {
    // Works on a copy, so the source animation stays as it was. The count test keeps operator[]
    // from adding an empty entry under a missing source name; the result then has just the extras.
    SkeletonAnimation a = d.animations.count(from) ? d.animations[from] : SkeletonAnimation();
    a.name = name;
    // Waves are appended, not replaced: a bone the source already moves keeps its old wave beside
    // the new one.
    for (BoneWave& w : extra) a.waves.push_back(w);
    // Attachments, unlike waves, replace the source's entry for the same slot.
    for (auto& [slot, att] : attachments) a.attachments[slot] = att;
    // Zero, the default, keeps the duration of the source.
    if (duration > 0.0) a.duration = duration;
    d.animations[name] = a;
}

// Needs the figure's own animations in place, since most entries are copied from them by name.
void add_animations(SkeletonData& d) {
    // Overlays for track 1: the front arm lifts to the mouth and back, once.
    d.animations["Eating"] = {"Eating",
                              1.2,
                              {
                                  wave("arm_front", C::ROTATE, -70 * DEG, 35 * DEG, 0.75, 2),
                                  wave("head", C::ROTATE, 4 * DEG, 4 * DEG, 0, 4),
                              },
                              {}};
    // Like Eating, this names just the front arm and head and leaves the other bones to the
    // activity underneath. The arm moves between -130 and -90 degrees while the head tilts back.
    d.animations["Drinking"] = {"Drinking",
                                1.4,
                                {
                                    wave("arm_front", C::ROTATE, -110 * DEG, 20 * DEG, 0.75, 1),
                                    wave("head", C::ROTATE, -14 * DEG, 4 * DEG, 0.75, 1),
                                },
                                {}};
    // Amplitude 0 keeps the head bent by a constant 14 degrees over the Work motion.
    derive(d, "Study", "Work", {wave("head", C::ROTATE, 14 * DEG, 0)});
    derive(d, "Reading", "Idle",
           {wave("arm_front", C::ROTATE, -80 * DEG, 3 * DEG), wave("arm_back", C::ROTATE, -70 * DEG, 3 * DEG),
            wave("head", C::ROTATE, 16 * DEG, 2 * DEG, 0, 0.5)});
    derive(d, "Chat", "Idle",
           {wave("arm_front", C::ROTATE, -150 * DEG, 4 * DEG), wave("head", C::ROTATE, -6 * DEG, 6 * DEG, 0, 2)});
    derive(d, "Travel", "Walk", {wave("head", C::ROTATE, -8 * DEG, 4 * DEG, 0.25)});
    derive(d, "Date", "Idle",
           {wave("arm_front", C::ROTATE, -40 * DEG, 20 * DEG, 0, 2), wave("hip", C::MOVE_Y, 0, 2, 0, 2)});
    // Both arms are held out at nearly the same angle because the rod hangs on the front hand
    // alone and the back hand has to seem to grip it.
    derive(d, "Fishing", "Idle",
           {wave("arm_front", C::ROTATE, -95 * DEG, 6 * DEG), wave("arm_back", C::ROTATE, -85 * DEG, 6 * DEG)});
    // The fishing body: a cast swung from behind the head, the tug of a fish on the line, and
    // the rod lifted to reel in (played once).
    derive(d, "Fishing_start", "Idle",
           {wave("arm_front", C::ROTATE, -140 * DEG, 45 * DEG, 0.25), wave("arm_back", C::ROTATE, -120 * DEG, 35 * DEG, 0.25),
            wave("torso", C::ROTATE, -4 * DEG, 6 * DEG, 0.25)},
           {}, 1.5);
    // Eight swings in 2 seconds make four tugs a second. The back arm's phase of 0.5 puts it half
    // a swing behind the front arm.
    derive(d, "Fishing_Continuous", "Idle",
           {wave("arm_front", C::ROTATE, -100 * DEG, 9 * DEG, 0, 8), wave("arm_back", C::ROTATE, -90 * DEG, 9 * DEG, 0.5, 8),
            wave("torso", C::ROTATE, 5 * DEG, 3 * DEG, 0, 8), wave("head", C::ROTATE, 6 * DEG, 3 * DEG, 0, 4)},
           {}, 2.0);
    // A harmonic of 0.5 carries the front arm from one end of its -155 to -95 degree range to the
    // other without a return, which suits playing it once.
    derive(d, "Fishing_End", "Idle",
           {wave("arm_front", C::ROTATE, -125 * DEG, 30 * DEG, 0.75, 0.5),
            wave("arm_back", C::ROTATE, -115 * DEG, 25 * DEG, 0.75, 0.5), wave("torso", C::ROTATE, -6 * DEG, 6 * DEG, 0.75, 0.5)},
           {}, 1.0);
    derive(d, "Invest", "Work", {wave("head", C::ROTATE, 6 * DEG, 5 * DEG, 0.5)});
    // The arms cover -170 to -10 degrees once per 0.9 second repetition, and the hip bounces twice
    // in that time.
    derive(d, "Workout", "Idle",
           {wave("arm_front", C::ROTATE, -90 * DEG, 80 * DEG), wave("arm_back", C::ROTATE, -90 * DEG, 80 * DEG),
            wave("hip", C::MOVE_Y, 0, 4, 0, 2)},
           {}, 0.9);
    derive(d, "WalkPet", "Walk", {wave("arm_front", C::ROTATE, -35 * DEG, 0)});
    // The half-cycle phase on the back arm makes the arms wave in turn instead of together.
    derive(d, "HouseParty", "Idle",
           {wave("arm_front", C::ROTATE, -150 * DEG, 25 * DEG, 0, 2),
            wave("arm_back", C::ROTATE, -150 * DEG, 25 * DEG, 0.5, 2), wave("hip", C::MOVE_Y, 0, 5, 0, 2)},
           {}, 0.8);
    // The party's moves: a sway, a cheer, a kiss leaning forward under a heart.
    derive(d, "PartyDance", "Idle",
           {wave("hip", C::MOVE_X, 0, 4, 0, 1), wave("torso", C::ROTATE, 0, 8 * DEG, 0.25, 1),
            wave("arm_front", C::ROTATE, -60 * DEG, 40 * DEG, 0, 2),
            wave("arm_back", C::ROTATE, -60 * DEG, 40 * DEG, 0.5, 2)},
           {}, 1.0);
    // Four small arm swings in 0.8 seconds, five a second, around an almost upright -170 degrees.
    derive(d, "PartyCheer", "Idle",
           {wave("arm_front", C::ROTATE, -170 * DEG, 10 * DEG, 0, 4), wave("hip", C::MOVE_Y, -3, 3, 0, 2),
            wave("head", C::ROTATE, -10 * DEG, 3 * DEG, 0, 2)},
           {}, 0.8);
    // The heart uses the emote slot that add_emotes() creates later; here it is just a name, so
    // that order does no harm. No wave moves the emote bone, so this bubble does not bob.
    derive(d, "Kiss", "Idle", {wave("torso", C::ROTATE, 10 * DEG, 1 * DEG), wave("head", C::ROTATE, 6 * DEG, 2 * DEG)},
           {{"eye", "closed#3a2f2a"}, {"emote", "heart#e63946"}}, 1.2);
    derive(d, "Shower", "Idle",
           {wave("arm_front", C::ROTATE, -160 * DEG, 15 * DEG, 0, 3),
            wave("arm_back", C::ROTATE, -150 * DEG, 15 * DEG, 0.5, 3)},
           {{"eye", "closed#3a2f2a"}});
    // Must come after Shower, which it copies whole; only the duration differs.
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

// ---- emotes: a bubble over the head holding a sign, on the slot "emote" ------------------------

void heart(Renderer& r, Vector2 at, double k, const Color& c) { PlayerSkeleton::paint_heart(r, at, k, c); }

// Four overlapping circles of radius 5 merge into a shape 22 wide and 15 high, from -11 to 11 and
// from -8 to 7 around the given point.
void cloud(Renderer& r, Vector2 at, const Color& c) {
    for (const Vector2& o : {Vector2(-6, 0), Vector2(0, -3), Vector2(6, 0), Vector2(0, 2)}) r.draw_circle(at + o, 5, c);
}

// Draws around the emote bone's origin, in painting order: rim, paper, then sign. A sign without a
// branch here leaves an empty bubble.
void paint_emote(Renderer& r, const String& sign, const Color& c) {
    const Color paper(1, 1, 1, 0.95), rim(0.55, 0.45, 0.4, 0.9);
    r.draw_circle({0, 0}, 15, rim);
    // One pixel smaller than the rim circle, which leaves the rim showing as a thin ring.
    r.draw_circle({0, 0}, 14, paper);
    // Two shrinking dots lead down and back from the bubble towards the head.
    r.draw_circle({-8, 15}, 3, paper);
    r.draw_circle({-12, 20}, 1.8, paper);
    if (sign == "heart") {
        heart(r, {0, -1}, 1.2, c);
    } else if (sign == "hearts") {
        heart(r, {-5, 2}, 0.8, c);
        heart(r, {5, -3}, 1.0, c);
    } else if (sign == "cloud" || sign == "storm") {
        cloud(r, {0, -3}, c);
        // Storm and cloud share the shape and differ below it: one lightning bolt, or three
        // slanted strokes of rain. The sign's own colour tints the cloud alone.
        if (sign == "storm")
            r.draw_polyline({{1, 1}, {-2, 6}, {2, 6}, {-1, 11}}, Color(0.98, 0.8, 0.2, 1), 1.8);
        else
            for (double x : {-5.0, 0.0, 5.0}) r.draw_line({x, 4}, {x - 1, 9}, Color(0.35, 0.6, 0.9, 1), 1.5);
    } else if (sign == "drop") {
        r.draw_circle({0, 3}, 5.5, c);
        // The triangle's base, 5 to either side at y 1.5, lies inside the circle, which is about
        // 5.3 wide to either side there, so no corners stick out.
        r.draw_polygon({{-5, 1.5}, {5, 1.5}, {0, -9}}, c);
    } else if (sign == "zzz") {
        // Each z is one stroke through four corners, and the three climb to the right.
        for (const Vector2& o : {Vector2(-7, 4), Vector2(-1, -1), Vector2(5, -6)})
            r.draw_polyline({o + Vector2(-3, -3), o + Vector2(3, -3), o + Vector2(-3, 3), o + Vector2(3, 3)}, c, 1.6);
    } else if (sign == "bowl") {
        r.draw_polygon({{-9, 0}, {9, 0}, {6, 7}, {-6, 7}}, c);
        for (double x : {-4.0, 0.0, 4.0})
            r.draw_polyline({{x, -2}, {x - 1.5, -5}, {x, -8}, {x - 1.5, -11}}, Color(0.6, 0.6, 0.6, 0.9), 1.2);
    }
}

// A fishing rod held in the front hand, "rod#<rod colour>#<reel colour>", from behind the grip
// to the tip at PlayerSkeleton::ROD_TIP.
void paint_rod(Renderer& r, const Color& rod, const Color& reel) {
    const Vector2 butt(-6, -7);
    r.draw_line(butt, PlayerSkeleton::ROD_TIP, rod, 2.6);
    // A thinner stroke over the outer 45 percent, from about (42.9, 50.6), a quarter of the way to
    // white; taking the rod's alpha for the white keeps the transparency unchanged.
    r.draw_line(PlayerSkeleton::ROD_TIP * 0.55, PlayerSkeleton::ROD_TIP, rod.lerp(Color(1, 1, 1, rod.a), 0.25), 1.6);
    r.draw_circle({-2, 3}, 4, reel);
    r.draw_circle({-2, 3}, 1.5, rod);
}

// Called with a slot and its attachment text. For rod and emote, text that does not parse draws
// nothing.
void paint(Renderer& r, const String& slot, const String& attachment) {
    if (slot == "rod") {
        String shape;
        Color main, second;
        if (FigureSkeleton::parse_attachment(attachment, shape, main, second) && shape == "rod") paint_rod(r, main, second);
        return;
    }
    if (slot != "emote") {
        FigureSkeleton::paint(r, slot, attachment);
        return;
    }
    String shape;
    Color main, second;
    // Emotes use the first colour only; the second is read and ignored.
    if (FigureSkeleton::parse_attachment(attachment, shape, main, second)) paint_emote(r, shape, main);
}

// The emotes, played once on track 1: the bubble rises and bobs while the body shows the mood.
void add_emotes(SkeletonData& d) {
    // As a child of the head the bubble follows nods and tilts, 44 above the head's origin and 8
    // to the side.
    d.bones.push_back({"emote", "head", {8, -44}, 0});
    d.slot_bones["emote"] = "emote";
    // Last in the order at this point, so the bubble covers the body.
    d.draw_order.push_back("emote");
    d.setup_attachments["emote"] = "";
    // Moves the bubble between -4 and 0, twice in the one second an emote lasts.
    const BoneWave bob = wave("emote", C::MOVE_Y, -2, 2, 0, 2);
    auto emote = [&](const char* name, const char* sign, std::vector<BoneWave> body,
                     std::map<String, String> extra = {}) {
        // Names get the prefix here: "happy" is stored and played as "Emo_happy".
        SkeletonAnimation a{String("Emo_") + name, 1.0, std::move(body), std::move(extra)};
        a.waves.push_back(bob);
        // Set after the extras are moved in, so the sign wins if they name this slot too.
        a.attachments["emote"] = sign;
        d.animations[a.name] = a;
    };
    emote("happy", "heart#e76f8a", {wave("head", C::ROTATE, -6 * DEG, 4 * DEG, 0, 2)});
    emote("happy2", "hearts#e63946",
          {wave("head", C::ROTATE, -8 * DEG, 5 * DEG, 0, 2), wave("hip", C::MOVE_Y, -2, 2, 0, 2)});
    emote("unhappy", "cloud#9aa5b4", {wave("head", C::ROTATE, 14 * DEG, 0)});
    emote("unhappy2", "storm#6b7280", {wave("head", C::ROTATE, 18 * DEG, 2 * DEG, 0, 2)});
    emote("sick", "drop#7fb069", {wave("torso", C::ROTATE, 0, 4 * DEG, 0, 2)}, {{"eye", "closed#3a2f2a"}});
    emote("sleepy", "zzz#5b8fc9", {wave("head", C::ROTATE, 16 * DEG, 3 * DEG)}, {{"eye", "closed#3a2f2a"}});
    emote("hungry", "bowl#e9a25a", {wave("arm_front", C::ROTATE, -25 * DEG, 5 * DEG, 0, 2)});
}

}  // namespace

// The figure's data has to come first, because the skin and the derived animations are copied out
// of it.
Ref<SkeletonData> PlayerSkeleton::build() {
    Ref<SkeletonData> data = FigureSkeleton::build();
    // The player's base look; the wardrobe lays its parts over it.
    Ref<SkeletonSkin> man = Ref<SkeletonSkin>::make();
    man->name = "Man";
    // Copies the parts of "Man1" into a skin of its own name, which must exist in the figure's
    // data.
    man->add_skin(data->find_skin("Man1"));
    data->skins["Man"] = man;
    add_animations(*data);
    add_emotes(*data);
    // The rod slot hangs on the front hand and is drawn under it; empty unless a rod skin is worn.
    data->slot_bones["rod"] = "hand_front";
    // Looked up after add_emotes() has grown the list, since growing it could invalidate the
    // iterator.
    auto hand = std::find(data->draw_order.begin(), data->draw_order.end(), String("hand_front"));
    // Inserting before the hand puts the rod underneath it. If the hand were not listed, the rod
    // would go to the end and be drawn on top.
    data->draw_order.insert(hand, "rod");
    data->setup_attachments["rod"] = "";
    data->painter = &paint;
    return data;
}

// Two circles and a triangle. At k = 1 the circles reach 6.8 to either side and the shape runs
// from -5.6 to 7, about 13.6 by 12.6; at 1.2 it still fits the bubble's radius of 14.
void PlayerSkeleton::paint_heart(Renderer& r, Vector2 at, double k, const Color& c) {
    r.draw_circle(at + Vector2(-3.2, -2) * k, 3.6 * k, c);
    r.draw_circle(at + Vector2(3.2, -2) * k, 3.6 * k, c);
    r.draw_polygon({at + Vector2(-6.6, -0.8) * k, at + Vector2(6.6, -0.8) * k, at + Vector2(0, 7) * k}, c);
}

const Ref<SkeletonData>& PlayerSkeleton::shared() {
    // A function-local static, so build() runs on the first call and later calls get the same
    // object.
    static Ref<SkeletonData> data = build();
    return data;
}
