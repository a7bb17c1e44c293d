#include "engine/runtime/skeleton_sprite.h"

#include <cmath>

#include "engine/core/print.h"

void SkeletonSkin::add_skin(const Ref<SkeletonSkin>& other) {
    if (!other.is_valid()) return;
    for (const auto& [slot, attachment] : other->attachments) attachments[slot] = attachment;
}

Ref<SkeletonSkin> SkeletonData::find_skin(const String& name) const {
    auto it = skins.find(name);
    return it == skins.end() ? Ref<SkeletonSkin>() : it->second;
}

void SkeletonData::add_animation_name(const String& name) {
    SkeletonAnimation& a = animations[name];
    a.name = name;
}

std::vector<String> SkeletonData::get_skin_names() const {
    std::vector<String> names;
    for (const auto& [name, skin] : skins) names.push_back(name);
    return names;
}

int SkeletonData::find_bone(const String& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

void SkeletonSprite::set_skeleton_data(const Ref<SkeletonData>& data) {
    data_ = data;
    skin_ = Ref<SkeletonSkin>();
    tracks_.clear();
    set_slots_to_setup_pose();
}

Ref<SkeletonSkin> SkeletonSprite::new_skin(const String& name) const {
    Ref<SkeletonSkin> skin = Ref<SkeletonSkin>::make();
    skin->name = name;
    return skin;
}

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

void SkeletonSprite::set_slots_to_setup_pose() {
    slots_.clear();
    if (data_.is_valid()) slots_ = data_->setup_attachments;
    if (skin_.is_valid())
        for (const auto& [slot, attachment] : skin_->attachments) slots_[slot] = attachment;
}

String SkeletonSprite::get_slot_attachment(const String& slot) const {
    if (data_.is_valid()) {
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

bool SkeletonSprite::set_animation(const String& name, bool loop, int track) {
    if (!data_.is_valid() || !data_->has_animation(name)) {
        print_error("SkeletonSprite: no animation " + name);
        return false;
    }
    Track& t = tracks_[track];
    t.animation = name;
    t.loop = loop;
    t.time = 0.0;
    return true;
}

void SkeletonSprite::set_empty_animation(int track, double mix_duration) {
    Track& t = tracks_[track];
    t.animation.clear();
    t.loop = false;
    t.mix_duration = mix_duration;
    t.time = 0.0;
}

SkeletonSprite::Track SkeletonSprite::get_track(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? Track() : it->second;
}

void SkeletonSprite::_process(double delta) {
    for (auto& [index, t] : tracks_)
        if (!t.animation.empty()) t.time += delta * time_scale;
}

// Local frames of every bone, parents first, with the waves of every playing track added.
std::vector<Transform2D> SkeletonSprite::pose() const {
    std::vector<Transform2D> frames;
    if (!data_.is_valid()) return frames;
    const auto& bones = data_->bones;
    std::vector<double> rot(bones.size()), dx(bones.size()), dy(bones.size());
    for (const auto& [index, t] : tracks_) {
        auto a = data_->animations.find(t.animation);
        if (a == data_->animations.end()) continue;
        const SkeletonAnimation& anim = a->second;
        double cycle = anim.duration > 0 ? t.time / anim.duration : 0.0;
        if (!t.loop) cycle = std::min(cycle, 1.0);
        for (const BoneWave& w : anim.waves) {
            int b = data_->find_bone(w.bone);
            if (b < 0) continue;
            double v = w.base + w.amplitude * std::sin(2.0 * M_PI * (w.harmonic * cycle + w.phase));
            (w.channel == BoneWave::ROTATE ? rot : w.channel == BoneWave::MOVE_X ? dx : dy)[size_t(b)] += v;
        }
    }
    frames.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const SkeletonBone& bone = bones[i];
        Transform2D local = Transform2D::make(bone.position + Vector2(dx[i], dy[i]), bone.rotation + rot[i], {1, 1});
        int parent = bone.parent.empty() ? -1 : data_->find_bone(bone.parent);
        frames[i] = parent >= 0 && size_t(parent) < i ? frames[size_t(parent)] * local : local;
    }
    return frames;
}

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
        renderer.set_transform(b >= 0 ? base * frames[size_t(b)] : base);
        data_->painter(renderer, slot, attachment);
    }
    renderer.set_transform(base);
}

void SkeletonSprite::bind_members(ClassBinder& b) {
    b.method("set_slots_to_setup_pose", &SkeletonSprite::set_slots_to_setup_pose);
    b.method("set_animation", &SkeletonSprite::set_animation);
    b.method("set_empty_animation", &SkeletonSprite::set_empty_animation);
    b.method("get_slot_attachment", &SkeletonSprite::get_slot_attachment);
    b.method("set_skin_by_name", &SkeletonSprite::set_skin_by_name);
    b.property("time_scale", &SkeletonSprite::time_scale, PROPERTY_NONE);
}

REGISTER_CLASS(SkeletonSkin);
REGISTER_CLASS(SkeletonData);
REGISTER_CLASS(SkeletonSprite);
