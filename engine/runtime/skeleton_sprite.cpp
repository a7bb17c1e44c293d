/*
 * Plays animations on a bone rig and draws the result slot by slot. Setup attachments overlaid by
 * the skin fill slots_, and a playing animation may replace single entries when they are read.
 * Each numbered track holds one animation, an optional fade-out and a queue; _process() moves
 * their clocks on and starts queued entries. pose() adds up the waves of all tracks into bone
 * frames, and _draw() gives each slot's frame and attachment to the rig's painter. The rig must be
 * set first, because setting it drops the skin, the tracks and the queues.
 */
#include "engine/runtime/skeleton_sprite.h"

#include <cmath>

#include "engine/core/print.h"

// Attachments of the other skin win, and slots it does not mention stay as they are. A null skin
// is ignored.
void SkeletonSkin::add_skin(const Ref<SkeletonSkin>& other) {
    if (!other.is_valid()) return;
    for (const auto& [slot, attachment] : other->attachments) attachments[slot] = attachment;
}

// An unknown name gives a null reference and no message; the callers here report it.
Ref<SkeletonSkin> SkeletonData::find_skin(const String& name) const {
    auto it = skins.find(name);
    return it == skins.end() ? Ref<SkeletonSkin>() : it->second;
}

// Makes a name playable without defining any motion. An animation that already exists keeps its
// waves, as only the name is written.
void SkeletonData::add_animation_name(const String& name) {
    SkeletonAnimation& a = animations[name];
    a.name = name;
}

std::vector<String> SkeletonData::get_skin_names() const {
    std::vector<String> names;
    for (const auto& [name, skin] : skins) names.push_back(name);
    return names;
}

// Gives the index of the first bone with the name, or -1, which callers must check before using it
// as an index.
int SkeletonData::find_bone(const String& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

void SkeletonSprite::set_skeleton_data(const Ref<SkeletonData>& data) {
    data_ = data;
    // The old skin has to go before the slots are rebuilt below, or its attachments would be laid
    // over the new rig.
    skin_ = Ref<SkeletonSkin>();
    tracks_.clear();
    queues_.clear();
    waited_.clear();
    set_slots_to_setup_pose();
}

Ref<SkeletonSkin> SkeletonSprite::new_skin(const String& name) const {
    Ref<SkeletonSkin> skin = Ref<SkeletonSkin>::make();
    skin->name = name;
    return skin;
}

// Merges skins in the order given, so later names win: "Man1" then "hair2" is Man1 with long hair.
// Unknown names are reported and skipped. The result is neither stored in the rig nor worn until
// it is passed to set_skin().
Ref<SkeletonSkin> SkeletonSprite::compose_skin(const String& name, const Array& skin_names) const {
    Ref<SkeletonSkin> skin = new_skin(name);
    for (const Variant& v : skin_names) {
        const String part = v.to_string();
        Ref<SkeletonSkin> found = data_.is_valid() ? data_->find_skin(part) : Ref<SkeletonSkin>();
        if (found.is_valid())
            skin->add_skin(found);
        else
            print_error("SkeletonSprite: no skin " + part);
    }
    return skin;
}

// Only stores the skin. The slots change at the next set_slots_to_setup_pose().
void SkeletonSprite::set_skin(const Ref<SkeletonSkin>& skin) { skin_ = skin; }

bool SkeletonSprite::set_skin_by_name(const String& name) {
    Ref<SkeletonSkin> skin = data_.is_valid() ? data_->find_skin(name) : Ref<SkeletonSkin>();
    if (!skin.is_valid()) {
        print_error("SkeletonSprite: no skin " + name);
        return false;
    }
    set_skin(skin);
    return true;
}

// Rebuilds the slots from nothing, so no attachment of an earlier skin remains. The skin goes on
// second and overrides the setup attachments.
void SkeletonSprite::set_slots_to_setup_pose() {
    slots_.clear();
    if (data_.is_valid()) slots_ = data_->setup_attachments;
    if (skin_.is_valid())
        for (const auto& [slot, attachment] : skin_->attachments) slots_[slot] = attachment;
}

String SkeletonSprite::get_slot_attachment(const String& slot) const {
    if (data_.is_valid()) {
        // Tracks are searched from the highest number down, so the highest one with an entry for
        // the slot wins. While "sleep" plays, "eye" gives "closed#3a2f2a" even if the skin says
        // "dot#2e2a33".
        for (auto t = tracks_.rbegin(); t != tracks_.rend(); ++t) {
            auto a = data_->animations.find(t->second.animation);
            if (a == data_->animations.end()) continue;
            auto over = a->second.attachments.find(slot);
            if (over != a->second.attachments.end()) return over->second;
        }
    }
    auto it = slots_.find(slot);
    return it == slots_.end() ? String() : it->second;
}

// Starts at once from time 0, with no blending, and drops the track's queue and any fade. With an
// unknown name the track is left as it was.
bool SkeletonSprite::set_animation(const String& name, bool loop, int track) {
    if (!data_.is_valid() || !data_->has_animation(name)) {
        print_error("SkeletonSprite: no animation " + name);
        return false;
    }
    Track& t = tracks_[track];
    t.animation = name;
    t.loop = loop;
    t.time = 0.0;
    t.mix_from.clear();
    queues_.erase(track);
    waited_.erase(track);
    return true;
}

// Stops the track's animation. With a positive mix_duration the old one is remembered in mix_from,
// before its name is cleared, so that pose() can fade it out; otherwise its motion ends at once.
void SkeletonSprite::set_empty_animation(int track, double mix_duration) {
    Track& t = tracks_[track];
    if (!t.animation.empty() && mix_duration > 0.0) {
        t.mix_from = t.animation;
        t.mix_from_time = t.time;
        t.mix_from_loop = t.loop;
    } else if (mix_duration <= 0.0) {
        t.mix_from.clear();
    }
    t.animation.clear();
    t.loop = false;
    t.mix_duration = mix_duration;
    t.time = 0.0;
    queues_.erase(track);
    waited_.erase(track);
}

// Waits behind whatever is on the track. A looping animation never finishes, so entries queued
// behind it do not start while it plays.
bool SkeletonSprite::add_animation(const String& name, bool loop, double delay, int track) {
    if (!data_.is_valid() || !data_->has_animation(name)) {
        print_error("SkeletonSprite: no animation " + name);
        return false;
    }
    queues_[track].push_back({name, loop, delay, 0.0});
    return true;
}

void SkeletonSprite::add_empty_animation(int track, double mix_duration, double delay) {
    // An empty name marks an entry that empties the track.
    queues_[track].push_back({String(), false, delay, mix_duration});
}

void SkeletonSprite::clear_track(int track) {
    tracks_.erase(track);
    queues_.erase(track);
    waited_.erase(track);
}

std::vector<SkeletonSprite::QueuedAnimation> SkeletonSprite::get_queue(int track) const {
    auto it = queues_.find(track);
    return it == queues_.end() ? std::vector<QueuedAnimation>() : it->second;
}

SkeletonSprite::Track SkeletonSprite::get_track(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? Track() : it->second;
}

namespace {
// An unknown animation counts as 0 seconds long and so as already finished. The data must not be
// null.
double animation_duration(const Ref<SkeletonData>& data, const String& name) {
    auto a = data->animations.find(name);
    return a == data->animations.end() ? 0.0 : a->second.duration;
}
}  // namespace

void SkeletonSprite::_process(double delta) {
    // time_scale also stretches queue delays and fades, since all of them are counted in dt.
    const double dt = delta * time_scale;
    for (auto& [index, t] : tracks_) {
        if (!t.animation.empty()) {
            // Time is not wrapped at the end of a loop; pose() relies on the waves repeating.
            t.time += dt;
        } else if (!t.mix_from.empty()) {
            t.time += dt;
            t.mix_from_time += dt;
            if (t.time >= t.mix_duration) t.mix_from.clear();
        }
    }
    // A queued entry takes over its track once what plays there has played through and its
    // delay has passed; on an empty track the delay counts from when the track became empty.
    for (auto qit = queues_.begin(); qit != queues_.end();) {
        // Copied because the queue entry may be erased before the index is last used.
        const int index = qit->first;
        std::vector<QueuedAnimation>& queue = qit->second;
        if (tracks_[index].animation.empty()) waited_[index] += dt;
        // A loop, because a long frame can finish several short entries at once.
        while (!queue.empty()) {
            Track& t = tracks_[index];
            double free_for;
            if (!t.animation.empty()) {
                if (t.loop) break;
                // The time since the animation ended, negative while it still plays. A 0.9 second
                // animation at time 1.0 gives 0.1, so an entry with a delay of 0.3 keeps waiting.
                free_for = t.time - animation_duration(data_, t.animation);
                if (free_for < 0.0) break;
            } else {
                free_for = waited_[index];
            }
            // Copied, as a reference to the front would not survive the erase below.
            const QueuedAnimation next = queue.front();
            if (free_for < next.delay) break;
            queue.erase(queue.begin());
            waited_[index] = 0.0;
            // Keeps the old state for the fade, because the track is reset on the next line.
            const Track before = t;
            t = Track();
            if (next.animation.empty()) {
                t.mix_duration = next.mix_duration;
                if (!before.animation.empty() && next.mix_duration > 0.0) {
                    t.mix_from = before.animation;
                    t.mix_from_time = before.time;
                    t.mix_from_loop = before.loop;
                }
            } else {
                t.animation = next.animation;
                t.loop = next.loop;
                // The new animation starts with the time already overrun, so a sequence does not
                // fall behind by part of a frame at each change. With free_for = 0.1 and no delay
                // it begins at 0.1.
                t.time = free_for - next.delay;
            }
        }
        if (queue.empty()) {
            waited_.erase(index);
            qit = queues_.erase(qit);
        } else {
            ++qit;
        }
    }
}

// Local frames of every bone, parents first, with the waves of every playing track added.
std::vector<Transform2D> SkeletonSprite::pose() const {
    std::vector<Transform2D> frames;
    if (!data_.is_valid()) return frames;
    const auto& bones = data_->bones;
    std::vector<double> rot(bones.size()), dx(bones.size()), dy(bones.size());
    // Adds one animation's waves to the offsets, scaled by weight. Tracks that move the same bone
    // add up and do not replace each other.
    auto add_waves = [&](const String& name, double time, bool loop, double weight) {
        auto a = data_->animations.find(name);
        if (a == data_->animations.end()) return;
        const SkeletonAnimation& anim = a->second;
        double cycle = anim.duration > 0 ? time / anim.duration : 0.0;
        // An animation that does not loop holds its final pose.
        if (!loop) cycle = std::min(cycle, 1.0);
        for (const BoneWave& w : anim.waves) {
            int b = data_->find_bone(w.bone);
            if (b < 0) continue;
            // A quarter into "walk" (0.225 of 0.9 seconds) the sine for leg_front is 1, which
            // gives its full 28 degrees.
            double v = w.base + w.amplitude * std::sin(2.0 * M_PI * (w.harmonic * cycle + w.phase));
            (w.channel == BoneWave::ROTATE ? rot : w.channel == BoneWave::MOVE_X ? dx : dy)[size_t(b)] += v * weight;
        }
    };
    for (const auto& [index, t] : tracks_) {
        add_waves(t.animation, t.time, t.loop, 1.0);
        // An animation mixing out to empty fades over the mix time.
        if (t.animation.empty() && !t.mix_from.empty() && t.mix_duration > 0.0)
            add_waves(t.mix_from, t.mix_from_time, t.mix_from_loop, std::max(0.0, 1.0 - t.time / t.mix_duration));
    }
    frames.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const SkeletonBone& bone = bones[i];
        Transform2D local = Transform2D::make(bone.position + Vector2(dx[i], dy[i]), bone.rotation + rot[i], {1, 1});
        int parent = bone.parent.empty() ? -1 : data_->find_bone(bone.parent);
        // Multiplying by the parent's finished frame turns the local frame into one relative to
        // the sprite. This works only if the parent has a lower index; otherwise the bone is
        // treated as a root.
        frames[i] = parent >= 0 && size_t(parent) < i ? frames[size_t(parent)] * local : local;
    }
    return frames;
}

// Works out the whole pose on each call, so a caller that needs many bones pays for it each time.
Transform2D SkeletonSprite::get_bone_transform(const String& bone) const {
    if (!data_.is_valid()) return {};
    int b = data_->find_bone(bone);
    if (b < 0) return {};
    return pose()[size_t(b)];
}

void SkeletonSprite::_draw(Renderer& renderer) {
    if (!data_.is_valid() || !data_->painter) return;
    const std::vector<Transform2D> frames = pose();
    const Transform2D base = renderer.get_transform();
    for (const String& slot : data_->draw_order) {
        String attachment = get_slot_attachment(slot);
        if (attachment.empty()) continue;
        auto bone = data_->slot_bones.find(slot);
        int b = bone == data_->slot_bones.end() ? -1 : data_->find_bone(bone->second);
        // Each transform is built from base and not from the previous slot's, so slots do not
        // affect one another. A slot without a known bone is drawn in the sprite's own frame.
        renderer.set_transform(b >= 0 ? base * frames[size_t(b)] : base);
        data_->painter(renderer, slot, attachment);
    }
    // Without this, whatever is drawn next would start in the last bone's frame.
    renderer.set_transform(base);
}

void SkeletonSprite::bind_members(ClassBinder& b) {
    b.method("set_slots_to_setup_pose", &SkeletonSprite::set_slots_to_setup_pose);
    b.method("set_animation", &SkeletonSprite::set_animation);
    b.method("set_empty_animation", &SkeletonSprite::set_empty_animation);
    b.method("add_animation", &SkeletonSprite::add_animation);
    b.method("add_empty_animation", &SkeletonSprite::add_empty_animation);
    b.method("clear_track", &SkeletonSprite::clear_track);
    b.method("has_animation", &SkeletonSprite::has_animation);
    b.method("get_slot_attachment", &SkeletonSprite::get_slot_attachment);
    b.method("set_skin_by_name", &SkeletonSprite::set_skin_by_name);
    b.property("time_scale", &SkeletonSprite::time_scale, PROPERTY_NONE);
}

REGISTER_CLASS(SkeletonSkin);
REGISTER_CLASS(SkeletonData);
REGISTER_CLASS(SkeletonSprite);
