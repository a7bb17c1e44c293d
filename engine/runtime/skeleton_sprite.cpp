#include "engine/runtime/skeleton_sprite.h"

#include <algorithm>

#include "engine/core/print.h"

void SkeletonSkin::add_skin(const Ref<SkeletonSkin>& other) {
    if (!other.is_valid()) return;
    for (const auto& [slot, attachment] : other->attachments) attachments[slot] = attachment;
}

Ref<SkeletonSkin> SkeletonData::find_skin(const String& name) const {
    auto it = skins.find(name);
    return it == skins.end() ? Ref<SkeletonSkin>() : it->second;
}

bool SkeletonData::has_animation(const String& name) const {
    return std::find(animations.begin(), animations.end(), name) != animations.end();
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

void SkeletonSprite::set_slots_to_setup_pose() {
    slots_.clear();
    if (data_.is_valid()) slots_ = data_->setup_attachments;
    if (skin_.is_valid())
        for (const auto& [slot, attachment] : skin_->attachments) slots_[slot] = attachment;
}

String SkeletonSprite::get_slot_attachment(const String& slot) const {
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
    return true;
}

void SkeletonSprite::set_empty_animation(int track, double mix_duration) {
    Track& t = tracks_[track];
    t.animation.clear();
    t.loop = false;
    t.mix_duration = mix_duration;
}

SkeletonSprite::Track SkeletonSprite::get_track(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? Track() : it->second;
}

void SkeletonSprite::bind_members(ClassBinder& b) {
    b.method("set_slots_to_setup_pose", &SkeletonSprite::set_slots_to_setup_pose);
    b.method("set_animation", &SkeletonSprite::set_animation);
    b.method("set_empty_animation", &SkeletonSprite::set_empty_animation);
    b.method("get_slot_attachment", &SkeletonSprite::get_slot_attachment);
}

REGISTER_CLASS(SkeletonSkin);
REGISTER_CLASS(SkeletonData);
REGISTER_CLASS(SkeletonSprite);
