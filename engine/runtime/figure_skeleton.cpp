/*
 * Builds the rig, its looks and its motions from constant tables, and paints it one slot at a
 * time. The outfit tables become attachment strings such as "shirt#5b8fc9", and a skin is a map
 * from slot to such a string. build() gathers bones, slots, animations and skins in a SkeletonData
 * and sets paint() as its painter; the sprite then calls paint() for each slot, and
 * parse_attachment() splits the string into shape and colours again. Slot, bone and shape names
 * are plain strings shared by the tables, the waves and paint(), so a rename has to be made in all
 * of them.
 */
#include "engine/runtime/figure_skeleton.h"

#include <cmath>

namespace {

// Bone rotations and the trigonometry below work in radians, so every angle written in degrees is
// multiplied by this.
constexpr double DEG = M_PI / 180.0;

// The order is the draw order, and later slots cover earlier ones: the back limbs and back hair
// come first, then the front leg, the body and head, and the front arm last of all. Moving an
// entry changes what hides what.
const std::vector<String> SLOTS = {
    "arm_back", "hand_back", "leg_back", "foot_back", "hair_back", "leg_front",  "foot_front",
    "body",     "head",      "eye",      "hair",      "arm_front", "hand_front",
};

// Several slots can ride on one bone: the eye and both hair slots turn with the head. A slot
// without an entry here would be drawn in the sprite's own frame and would not follow the pose.
const std::map<String, String> SLOT_BONES = {
    {"arm_back", "arm_back"},
    {"hand_back", "hand_back"},
    {"leg_back", "leg_back"},
    {"foot_back", "foot_back"},
    {"hair_back", "head"},
    {"leg_front", "leg_front"},
    {"foot_front", "foot_front"},
    {"body", "torso"},
    {"head", "head"},
    {"eye", "head"},
    {"hair", "head"},
    {"arm_front", "arm_front"},
    {"hand_front", "hand_front"},
};

// Each position is an offset from the parent bone, with y pointing down. At rest the head is at y
// = -50 - 34 - 14 = -98, and its radius of 14 takes it to -112; the feet are at -50 + 46 = -4. A
// parent has to stand before its children, because the pose is worked out in one pass and a parent
// found later in the list is ignored.
std::vector<SkeletonBone> make_bones() {
    return {
        {"root", "", {0, 0}, 0},
        {"hip", "root", {0, -50}, 0},
        {"torso", "hip", {0, 0}, 0},
        {"neck", "torso", {0, -34}, 0},
        {"head", "neck", {0, -14}, 0},
        {"arm_back", "torso", {-2, -30}, 0},
        {"hand_back", "arm_back", {0, 28}, 0},
        {"arm_front", "torso", {2, -30}, 0},
        {"hand_front", "arm_front", {0, 28}, 0},
        {"leg_back", "hip", {-2, 0}, 0},
        {"foot_back", "leg_back", {0, 46}, 0},
        {"leg_front", "hip", {3, 0}, 0},
        {"foot_front", "leg_front", {0, 46}, 0},
    };
}

// The phase is a fraction of a cycle, not an angle: 0.5 makes a limb swing opposite to one with
// phase 0. A harmonic of 2 gives two swings in each cycle. With an amplitude of 0 the wave is a
// constant offset of base.
BoneWave wave(const char* bone, BoneWave::Channel ch, double base, double amp, double phase = 0, double harmonic = 1) {
    return BoneWave::make(bone, ch, base, amp, phase, harmonic);
}

// Angles in degrees. A positive rotation swings a hanging limb backwards (-x) and tips the
// upright body forwards (+x).
std::vector<SkeletonAnimation> make_animations() {
    using C = BoneWave;
    // Each entry is a name, a cycle length in seconds, the waves, and the attachments that replace
    // those of the slots while it plays. Bones without a wave keep their rest pose.
    std::vector<SkeletonAnimation> list;
    list.push_back({"idle",
                    2.4,
                    {
                        wave("torso", C::MOVE_Y, 0, 0.8, 0, 1),
                        wave("head", C::ROTATE, 0, 2.5 * DEG, 0.25),
                        wave("arm_front", C::ROTATE, -4 * DEG, 3 * DEG, 0),
                        wave("arm_back", C::ROTATE, 4 * DEG, 3 * DEG, 0.5),
                    },
                    {}});
    // The legs are half a cycle apart, and each arm shares its phase with the opposite leg. The
    // hip bobs twice per cycle, once for each step, between y offsets of -2.5 and 0.5.
    list.push_back({"walk",
                    0.9,
                    {
                        wave("leg_front", C::ROTATE, 0, 28 * DEG, 0),
                        wave("leg_back", C::ROTATE, 0, 28 * DEG, 0.5),
                        wave("arm_front", C::ROTATE, 0, 24 * DEG, 0.5),
                        wave("arm_back", C::ROTATE, 0, 24 * DEG, 0),
                        wave("hip", C::MOVE_Y, -1, 1.5, 0.25, 2),
                        wave("head", C::ROTATE, 0, 2 * DEG, 0, 2),
                    },
                    {}});
    // Rotations add up along the bone chain: the torso leans 12 degrees forwards and the head
    // turns 6 back, so the head is tipped about 6 degrees on average.
    list.push_back({"run",
                    0.55,
                    {
                        wave("leg_front", C::ROTATE, -5 * DEG, 50 * DEG, 0),
                        wave("leg_back", C::ROTATE, -5 * DEG, 50 * DEG, 0.5),
                        wave("arm_front", C::ROTATE, -20 * DEG, 55 * DEG, 0.5),
                        wave("arm_back", C::ROTATE, -20 * DEG, 55 * DEG, 0),
                        wave("torso", C::ROTATE, 12 * DEG, 2 * DEG, 0, 2),
                        wave("hip", C::MOVE_Y, -3, 3.5, 0.25, 2),
                        wave("head", C::ROTATE, -6 * DEG, 3 * DEG, 0, 2),
                    },
                    {}});
    // The root turn lays the figure on its back with the head towards -x. The turn alone would
    // take the head to x = -98 and leave the feet near the origin; moving the root by 55 puts the
    // head at -43 and the feet at about 51, roughly centred. The eye entry closes the eye whatever
    // the skin sets.
    list.push_back({"sleep",
                    3.2,
                    {
                        wave("root", C::ROTATE, -90 * DEG, 0),
                        wave("root", C::MOVE_X, 55, 0),
                        wave("root", C::MOVE_Y, -10, 0),
                        wave("torso", C::MOVE_Y, 0, 1.2),
                        wave("arm_front", C::ROTATE, -30 * DEG, 1.5 * DEG),
                        wave("leg_front", C::ROTATE, -6 * DEG, 0),
                    },
                    {{"eye", "closed#3a2f2a"}}});
    // Both arms are held forwards, since negative angles swing towards +x, and move half a cycle
    // apart so that they alternate.
    list.push_back({"work",
                    0.8,
                    {
                        wave("arm_front", C::ROTATE, -65 * DEG, 25 * DEG, 0),
                        wave("arm_back", C::ROTATE, -50 * DEG, 20 * DEG, 0.5),
                        wave("head", C::ROTATE, 10 * DEG, 3 * DEG, 0, 2),
                        wave("torso", C::ROTATE, 6 * DEG, 1.5 * DEG, 0, 2),
                    },
                    {}});
    // The hip drops by 18 and the legs swing forwards almost level. Each foot turns back by its
    // leg's angle, -85 + 85 = 0, which keeps the soles flat; change the two together.
    list.push_back({"sit",
                    2.8,
                    {
                        wave("hip", C::MOVE_Y, 18, 0),
                        wave("leg_front", C::ROTATE, -85 * DEG, 0),
                        wave("leg_back", C::ROTATE, -80 * DEG, 0),
                        wave("foot_front", C::ROTATE, 85 * DEG, 0),
                        wave("foot_back", C::ROTATE, 80 * DEG, 0),
                        wave("arm_front", C::ROTATE, -40 * DEG, 4 * DEG, 0),
                        wave("arm_back", C::ROTATE, -35 * DEG, 4 * DEG, 0.5),
                        wave("torso", C::MOVE_Y, 0, 0.8),
                    },
                    {}});
    // The count is taken before the loop because the loop appends to the same list. Testing
    // against list.size() would never end.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // This has to be a copy, since push_back may reallocate the list and leave a reference
        // into it dangling.
        SkeletonAnimation cap = list[i];
        // "walk" also becomes "Walk", with the same waves. The cast is needed because toupper is
        // undefined for negative char values.
        cap.name[0] = char(std::toupper(static_cast<unsigned char>(cap.name[0])));
        list.push_back(cap);
    }
    return list;
}

// Colours here are six hex digits without the '#', which dress() adds when it builds the
// attachment strings.
struct Outfit {
    const char* tone;
    const char* hair;
    const char* hair_colour;
    const char* body;
    // Colours the sleeves as well as the body.
    const char* top;
    const char* sleeves;  // "sleeve" or "short"
    const char* legs;     // "trousers", "shorts" or "bare"
    // Not read when legs is "bare", so those outfits leave it empty.
    const char* bottom;
    const char* shoes;
};

// Fills all 13 slots, so a change from one outfit to another leaves nothing of the first behind.
// For Man1 the sleeve becomes "sleeve#5b8fc9#f3d2b3": the shape, the cloth colour, then the skin
// tone that shows below a short sleeve.
void dress(SkeletonSkin& skin, const Outfit& o) {
    const String tone = String("#") + o.tone;
    const String hair = String(o.hair) + "#" + o.hair_colour;
    skin.set_attachment("head", "round" + tone);
    skin.set_attachment("hand_front", "round" + tone);
    skin.set_attachment("hand_back", "round" + tone);
    skin.set_attachment("eye", "dot#2e2a33");
    skin.set_attachment("hair", hair);
    // The same string goes to both hair slots. paint() draws something in the back slot only for
    // "long" and "ponytail".
    skin.set_attachment("hair_back", hair);
    skin.set_attachment("body", String(o.body) + "#" + o.top);
    const String sleeve = String(o.sleeves) + "#" + o.top + tone;
    skin.set_attachment("arm_front", sleeve);
    skin.set_attachment("arm_back", sleeve);
    // Bare legs take the skin tone as their main colour. An empty bottom would give
    // "bare##f3d2b3", whose first colour is a lone '#'; parse_attachment() rejects that and the
    // legs would not be drawn.
    const String leg = String(o.legs) + "#" + (String(o.legs) == "bare" ? String(o.tone) : String(o.bottom)) + tone;
    skin.set_attachment("leg_front", leg);
    skin.set_attachment("leg_back", leg);
    const String shoe = String("shoe#") + o.shoes;
    skin.set_attachment("foot_front", shoe);
    skin.set_attachment("foot_back", shoe);
}

// Stores a skin that may cover only some slots. A skin already stored under the name is replaced.
void add_skin(SkeletonData& data, const String& name, const std::map<String, String>& attachments) {
    Ref<SkeletonSkin> skin = Ref<SkeletonSkin>::make();
    skin->name = name;
    skin->attachments = attachments;
    data.skins[name] = skin;
}

void add_outfit(SkeletonData& data, const String& name, const Outfit& o) {
    Ref<SkeletonSkin> skin = Ref<SkeletonSkin>::make();
    skin->name = name;
    dress(*skin, o);
    data.skins[name] = skin;
}

// Fills the rig with two kinds of skin. Whole people set every slot; parts set one to three slots
// and are meant to be merged over a whole person, for example with compose_skin(). Worn alone, a
// part leaves the other slots at the setup attachments.
void add_skins(SkeletonData& data) {
    // Whole people: base skins and the passers-by.
    add_outfit(data, "Man1",
               {"f3d2b3", "short", "4a3426", "shirt", "5b8fc9", "sleeve", "trousers", "3d4660", "3a3030"});
    add_outfit(data, "Man2", {"d9a77e", "spiky", "2b2320", "shirt", "7fb069", "short", "trousers", "5a4a3a", "2f2f2f"});
    add_outfit(data, "Man3", {"8a5a3c", "short", "1e1a18", "coat", "c9774f", "sleeve", "trousers", "2e3440", "4a3426"});
    add_outfit(data, "Woman1", {"f3d2b3", "long", "8a5a2b", "dress", "e8849a", "short", "bare", "", "b0485a"});
    add_outfit(data, "Woman2", {"d9a77e", "bob", "2b2320", "shirt", "f2c14e", "short", "trousers", "4b6f9e", "f0f0f0"});
    add_outfit(data, "Woman3", {"b97d55", "bun", "3b2a20", "dress", "6fb3a8", "sleeve", "bare", "", "3a3030"});
    add_outfit(data, "NPC/Adrian",
               {"f3d2b3", "short", "c49a5a", "shirt", "e07a5f", "short", "shorts", "3d5a80", "f4f1de"});
    add_outfit(data, "NPC/Audrey",
               {"f3d2b3", "ponytail", "6b3e26", "shirt", "81b29a", "short", "shorts", "3d405b", "e07a5f"});
    add_outfit(data, "NPC/Claire", {"d9a77e", "bob", "1e1a18", "dress", "f2cc8f", "short", "bare", "", "8d5a97"});
    add_outfit(data, "NPC/Daniel",
               {"8a5a3c", "spiky", "1e1a18", "shirt", "4d96ff", "sleeve", "trousers", "2e3440", "f4f1de"});
    add_outfit(data, "NPC/Emma",
               {"f3d2b3", "long", "e0b46c", "shirt", "c77dff", "short", "shorts", "264653", "f4f1de"});
    add_outfit(data, "NPC/Felix",
               {"b97d55", "short", "3b2a20", "shirt", "f4a261", "short", "shorts", "2a9d8f", "264653"});
    // Parts laid over a base skin (hair, tops, legs, shoes, eyes).
    const char* hair_styles[][2] = {{"short", "4a3426"}, {"long", "8a5a2b"}, {"bob", "2b2320"},
                                    {"spiky", "c49a5a"}, {"bun", "6b3e26"},  {"ponytail", "1e1a18"}};
    for (int i = 0; i < 6; ++i) {
        String a = String(hair_styles[i][0]) + "#" + hair_styles[i][1];
        // Names count from 1, so "hair2" is the second row of the table: "long#8a5a2b" in both
        // hair slots.
        add_skin(data, "hair" + std::to_string(i + 1), {{"hair", a}, {"hair_back", a}});
    }
    const char* tops[][3] = {{"shirt", "5b8fc9", "sleeve"}, {"shirt", "e07a5f", "short"}, {"coat", "6d597a", "sleeve"},
                             {"shirt", "81b29a", "short"},  {"dress", "e8849a", "short"}, {"coat", "c9774f", "sleeve"}};
    for (int i = 0; i < 6; ++i) {
        // A part brings its own skin tone, f3d2b3, for the arm below a short sleeve. For "torso2"
        // this gives "short#e07a5f#f3d2b3".
        String sleeve = String(tops[i][2]) + "#" + tops[i][1] + "#f3d2b3";
        add_skin(data, "torso" + std::to_string(i + 1),
                 {{"body", String(tops[i][0]) + "#" + tops[i][1]}, {"arm_front", sleeve}, {"arm_back", sleeve}});
    }
    const char* legs[][2] = {
        {"trousers", "3d4660"}, {"trousers", "5a4a3a"}, {"shorts", "3d5a80"}, {"shorts", "2a9d8f"}};
    for (int i = 0; i < 4; ++i) {
        String a = String(legs[i][0]) + "#" + legs[i][1] + "#f3d2b3";
        add_skin(data, "legs" + std::to_string(i + 1), {{"leg_front", a}, {"leg_back", a}});
    }
    const char* shoes[] = {"3a3030", "f4f1de", "b0485a"};
    for (int i = 0; i < 3; ++i) {
        String a = String("shoe#") + shoes[i];
        add_skin(data, "shoes" + std::to_string(i + 1), {{"foot_front", a}, {"foot_back", a}});
    }
    add_skin(data, "eye1", {{"eye", "dot#2e2a33"}});
    add_skin(data, "eye2", {{"eye", "big#3c6e71"}});
}

}  // namespace

// Shape helpers in the bone frame.
std::vector<Vector2> FigureSkeleton::rounded_rect(double x0, double y0, double x1, double y1, double r) {
    // The radius is capped at half the shorter side so that the corner arcs cannot overlap: a box
    // 24 wide and 8 high allows at most 4.
    r = std::min(r, std::min((x1 - x0) / 2, (y1 - y0) / 2));
    std::vector<Vector2> pts;
    // The corners go top right, bottom right, bottom left, top left. This has to match the angles
    // below, which start at -90 degrees (up) and advance 90 per corner, or the outline would cross
    // itself.
    const Vector2 centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= 4; ++k) {
            // Each corner gets five points 22.5 degrees apart, from -90 to 0 for the first and
            // from 0 to 90 for the second. That makes 20 points, and the straight sides are the
            // gaps between the arcs.
            double a = (-90 + 90 * c + 22.5 * k) * DEG;
            pts.push_back(centres[c] + Vector2(std::cos(a) * r, std::sin(a) * r));
        }
    return pts;
}

std::vector<Vector2> FigureSkeleton::ellipse(Vector2 c, double rx, double ry, int n) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        // The product is a double before it is divided by n, so no fraction is lost. The last
        // point stops one step short of the first instead of repeating it, and n = 0 gives an
        // empty outline.
        double a = 2 * M_PI * i / n;
        pts.push_back(c + Vector2(std::cos(a) * rx, std::sin(a) * ry));
    }
    return pts;
}

namespace {

using FS = FigureSkeleton;

// The top of the head with a fringe in front and hair down the back of the head.
std::vector<Vector2> hair_cap(double back_down) {
    std::vector<Vector2> pts;
    // Thirteen points from 180 to 360 degrees run over the crown from (-15.5, 0) to (15.5, 0), as
    // negative y is up. The radius is 1.5 more than the face's 14, so the hair stands out around
    // it.
    for (int k = 0; k <= 12; ++k) {
        double a = (180 + 15 * k) * DEG;
        pts.push_back({std::cos(a) * 15.5, std::sin(a) * 15.5});
    }
    // The outline returns from front to back along the fringe and then drops to back_down behind
    // the head. The points must stay in this order to form one outline.
    pts.push_back({13, -5});
    pts.push_back({4, -8});
    pts.push_back({-6, -4});
    pts.push_back({-11, back_down});
    pts.push_back({-15.5, back_down});
    return pts;
}

// Paints a limb hanging down from its joint at y = 0. It starts at -2 so that it overlaps the
// joint.
void paint_limb(Renderer& r, double half_width, double length, double cloth_len, const Color& cloth,
                const Color& skin) {
    // Cloth that covers the full length needs one shape, and skin is not used.
    if (cloth_len >= length) {
        r.draw_polygon(FS::rounded_rect(-half_width, -2, half_width, length, half_width), cloth);
        return;
    }
    // The skin is painted first and starts 2 above the hem, and the cloth, 0.5 wider on each side,
    // goes over it so that no gap shows. For shorts the skin runs from y = 18 to 46 and the cloth
    // from -2 to 20.
    r.draw_polygon(FS::rounded_rect(-half_width, cloth_len - 2, half_width, length, half_width), skin);
    r.draw_polygon(FS::rounded_rect(-half_width - 0.5, -2, half_width + 0.5, cloth_len, half_width), cloth);
}

}  // namespace

const std::vector<String>& FigureSkeleton::slot_names() { return SLOTS; }

// Splits "short#5b8fc9#f3d2b3" into the shape "short" and two colours. A colour that is left out
// keeps its default, grey for main and a skin tone for second. The outputs are written even when
// the result is false, so callers must check it before using them.
bool FigureSkeleton::parse_attachment(const String& attachment, String& shape, Color& main, Color& second) {
    size_t hash = attachment.find('#');
    shape = attachment.substr(0, hash);
    main = Color(0.5, 0.5, 0.5, 1);
    second = Color(0.95, 0.82, 0.7, 1);
    // A name without colours, such as "none", is valid; an empty one is not.
    if (hash == String::npos) return !shape.empty();
    String rest = attachment.substr(hash);
    // The search starts at 1 to step over the '#' that begins the first colour.
    size_t next = rest.find('#', 1);
    String c1 = rest.substr(0, next);
    // The length includes the '#': 7 is #rrggbb and 9 adds two digits for alpha.
    if (c1.size() != 7 && c1.size() != 9) return false;
    main = Color::from_html(c1.c_str(), main);
    if (next != String::npos) {
        String c2 = rest.substr(next);
        if (c2.size() != 7 && c2.size() != 9) return false;
        second = Color::from_html(c2.c_str(), second);
    }
    return !shape.empty();
}

// Coordinates are relative to the slot's bone, whose frame the caller has already set on the
// renderer. An unknown slot or a malformed name draws nothing, while an unknown shape mostly falls
// through to the slot's plain form, such as long trousers for a leg.
void FigureSkeleton::paint(Renderer& r, const String& slot, const String& attachment) {
    String shape;
    Color main, second;
    if (!parse_attachment(attachment, shape, main, second)) return;
    // Far limbs and back hair use this darker tone to set them apart from the near ones. Blending
    // towards black with main's own alpha leaves the transparency unchanged.
    const Color shade = main.lerp(Color(0, 0, 0, main.a), 0.18);
    // The leg length of 46, and the arm length of 28 below, equal the offsets of the foot and hand
    // bones in make_bones(). Change them together, or feet and hands will come apart from their
    // limbs.
    if (slot == "leg_front" || slot == "leg_back") {
        const Color c = slot == "leg_back" ? shade : main;
        const Color s = slot == "leg_back" ? second.lerp(Color(0, 0, 0, 1), 0.12) : second;
        if (shape == "shorts")
            paint_limb(r, 5, 46, 20, c, s);
        else if (shape == "bare")
            paint_limb(r, 4.5, 46, 46, c, c);
        else
            paint_limb(r, 5, 46, 46, c, c);
    } else if (slot == "foot_front" || slot == "foot_back") {
        const Color c = slot == "foot_back" ? shade : main;
        if (shape == "boot")
            r.draw_polygon(rounded_rect(-5, -8, 10, 4, 3), c);
        else
            r.draw_polygon(ellipse({3.5, 0}, 8.5, 4.5), c);
    } else if (slot == "arm_front" || slot == "arm_back") {
        const Color c = slot == "arm_back" ? shade : main;
        const Color s = slot == "arm_back" ? second.lerp(Color(0, 0, 0, 1), 0.12) : second;
        // A short sleeve covers 11 of the 28; any other shape covers the whole arm.
        paint_limb(r, 4, 28, shape == "short" ? 11 : 28, c, s);
    } else if (slot == "hand_front" || slot == "hand_back") {
        r.draw_circle({0, 1}, 4.5, slot == "hand_back" ? second.lerp(main, 0.9).lerp(Color(0, 0, 0, 1), 0.1) : main);
    } else if (slot == "body") {
        if (shape == "dress") {
            r.draw_polygon({{-10, -36}, {10, -36}, {12, -14}, {18, 20}, {-18, 20}, {-12, -14}}, main);
            // Rounds off the shoulders over the straight top edge of the dress.
            r.draw_polygon(rounded_rect(-12, -38, 12, -30, 4), main);
        } else if (shape == "coat") {
            r.draw_polygon(rounded_rect(-13, -38, 13, 10, 7), main);
            r.draw_line({3, -34}, {3, 8}, shade, 1.5);
        } else {
            r.draw_polygon(rounded_rect(-11, -38, 11, 3, 7), main);
        }
    } else if (slot == "head") {
        r.draw_circle({-2, 2}, 3.5, shade);                                  // ear
        r.draw_circle({0, 0}, 14, main);                                     // face
        // Reaches x = 16.3, beyond the face's 14, which makes the facing direction visible.
        r.draw_circle({13.5, 2}, 2.8, main);                                 // nose
        r.draw_circle({8, 5}, 2.2, Color(0.94, 0.55, 0.55, 0.45 * main.a));  // cheek
    } else if (slot == "eye") {
        // The sleep animation puts this shape in the slot.
        if (shape == "closed") {
            r.draw_line({4, -1}, {10, 0}, main, 2);
        } else if (shape == "big") {
            r.draw_circle({7, -2}, 3, main);
            r.draw_circle({8, -3}, 1, Color(1, 1, 1, main.a));
        } else if (shape != "none") {
            r.draw_circle({7, -2}, 2.2, main);
        }
    } else if (slot == "hair") {
        if (shape == "bald" || shape == "none") return;
        // Bobs and long hair reach down to y = 10 at the back of the head, other styles to 3.
        r.draw_polygon(hair_cap(shape == "bob" || shape == "long" ? 10 : 3), main);
        if (shape == "spiky")
            for (int k = 0; k < 4; ++k) {
                // Spikes start at x = -12, -5, 2 and 9. Each is 8 wide and the step is 7, so their
                // bases overlap and leave no gaps.
                double x = -12 + 7 * k;
                r.draw_polygon({{x - 4, -12}, {x + 1, -22}, {x + 4, -12}}, main);
            }
        if (shape == "bun") r.draw_circle({-11, -11}, 7, main);
    } else if (slot == "hair_back") {
        // This slot is drawn before the body, so long hair and ponytails hang behind it although
        // they move with the head.
        if (shape == "long")
            r.draw_polygon(rounded_rect(-16, -4, -4, 34, 5), shade);
        else if (shape == "ponytail")
            r.draw_polygon({{-13, -8}, {-8, -4}, {-17, 26}, {-23, 22}}, shade);
    }
}

// Each call makes a separate rig, so changes to one do not reach another.
Ref<SkeletonData> FigureSkeleton::build() {
    Ref<SkeletonData> data = Ref<SkeletonData>::make();
    data->bones = make_bones();
    data->slot_bones = SLOT_BONES;
    data->draw_order = SLOTS;
    for (const String& slot : SLOTS) data->setup_attachments[slot] = "";
    for (const SkeletonAnimation& a : make_animations()) data->animations[a.name] = a;
    // Has to run before the next statement, which looks up "Man1" among the skins and reads its
    // attachments.
    add_skins(*data);
    // With no skin set, the figure wears the first base skin.
    data->setup_attachments = data->skins["Man1"]->attachments;
    data->painter = &FigureSkeleton::paint;
    return data;
}

// Every caller gets the same object, so a change made to it reaches all sprites that use it. The
// first call runs build(), which reads SLOTS and SLOT_BONES, so it must not come from the
// initialiser of a global in another source file, where those may not exist yet.
const Ref<SkeletonData>& FigureSkeleton::shared() {
    static const Ref<SkeletonData> data = build();
    return data;
}
