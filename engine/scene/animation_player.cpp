/*
 * Holds keyed tracks and a player that applies them to nodes. A value track yields an interpolated
 * property value, a method track the calls whose keys lie in the time just passed. play picks an
 * animation and a start position and applies its values; from then on advance, run from _process,
 * moves the position, hands the stretch covered to apply and settles looping, the queue and the
 * end signals. Called methods can start another animation or free nodes, which a play counter and
 * instance ids are there to notice.
 */
#include "engine/scene/animation_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/print.h"
#include "engine/scene/tween.h"

REGISTER_CLASS(Animation);
REGISTER_CLASS(AnimationPlayer);

namespace {

// "Path/To/Node:prop:sub" -> node path and property path.
void split_track_path(const NodePath& p, String& node, String& prop) {
    const String& s = p.str();
    size_t colon = s.find(':');
    // Just the first colon splits: "Sprite:position:x" gives node "Sprite" and property
    // "position:x".
    node = colon == String::npos ? s : s.substr(0, colon);
    prop = colon == String::npos ? String() : s.substr(colon + 1);
    // A path such as ":position" targets the player's root node itself.
    if (node.empty()) node = ".";
}

void set_property_path(Object* obj, const String& prop, const Variant& v) {
    size_t colon = prop.find(':');
    if (colon == String::npos) {
        obj->set(prop, v);
        return;
    }
    // A component is changed by reading the whole value, editing it and setting it back:
    // "position:x" at (3, 4) with 7 sets (7, 4). Properties of other types are left unchanged.
    String base = prop.substr(0, colon), c = prop.substr(colon + 1);
    Variant cur = obj->get(base);
    if (cur.get_type() == Variant::VECTOR2) {
        Vector2 x = cur.as_vector2();
        (c == "x" ? x.x : x.y) = v.to_float();
        obj->set(base, x);
    } else if (cur.get_type() == Variant::COLOR) {
        Color x = cur.as_color();
        (c == "r" ? x.r : c == "g" ? x.g : c == "b" ? x.b : x.a) = v.to_float();
        obj->set(base, x);
    }
}

}  // namespace

// --- Animation ---

void Animation::bind_members(ClassBinder& b) {
    b.property("length", &Animation::length_);
    b.property("loop_mode", &Animation::loop_mode_);
}

int Animation::add_track(TrackType type, const NodePath& path) {
    tracks_.push_back({type, path, INTERPOLATION_LINEAR, {}});
    return int(tracks_.size()) - 1;
}

Animation::TrackType Animation::track_get_type(int t) const {
    const Track* tr = track(t);
    return tr ? tr->type : TYPE_VALUE;
}

const NodePath& Animation::track_get_path(int t) const {
    static const NodePath empty;
    const Track* tr = track(t);
    return tr ? tr->path : empty;
}

void Animation::track_set_interpolation_type(int t, InterpolationType type) {
    if (t >= 0 && t < int(tracks_.size())) tracks_[size_t(t)].interp = type;
}

void Animation::track_insert_key(int t, double time, const Variant& value) {
    if (t < 0 || t >= int(tracks_.size())) return;
    auto& keys = tracks_[size_t(t)].keys;
    // Keys stay sorted by time, which the binary search in value_track_interpolate relies on; a
    // key at a time already used goes after the existing ones.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](double v, const Key& k) { return v < k.time; });
    keys.insert(it, Key{time, value, Array()});
}

void Animation::track_insert_method_key(int t, double time, const String& method, const Array& args) {
    if (t < 0 || t >= int(tracks_.size())) return;
    auto& keys = tracks_[size_t(t)].keys;
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](double v, const Key& k) { return v < k.time; });
    keys.insert(it, Key{time, Variant(method), args});
}

int Animation::track_get_key_count(int t) const {
    const Track* tr = track(t);
    return tr ? int(tr->keys.size()) : 0;
}

Variant Animation::value_track_interpolate(int t, double time) const {
    const Track* tr = track(t);
    if (!tr || tr->keys.empty()) return Variant();
    const auto& keys = tr->keys;
    // Before the first key and after the last, the end values hold. Past these two tests time lies
    // strictly between them, so next is a real key and has one before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](double v, const Key& k) { return v < k.time; });
    auto prev = next - 1;
    if (tr->interp == INTERPOLATION_NEAREST) return prev->value;
    double span = next->time - prev->time;
    if (span <= 0) return next->value;
    const Variant& a = prev->value;
    const Variant& b = next->value;
    if (!(a.is_num() || a.get_type() == Variant::VECTOR2 || a.get_type() == Variant::COLOR ||
          a.get_type() == Variant::RECT2) ||
        a.get_type() != b.get_type())
        return a;  // bools, texts, objects: stepwise
    Variant delta;
    switch (a.get_type()) {
        case Variant::VECTOR2:
            delta = b.as_vector2() - a.as_vector2();
            break;
        case Variant::COLOR: {
            Color x = a.as_color(), y = b.as_color();
            delta = Color(y.r - x.r, y.g - x.g, y.b - x.b, y.a - x.a);
            break;
        }
        case Variant::RECT2: {
            Rect2 x = a.as_rect2(), y = b.as_rect2();
            delta = Rect2(y.position - x.position, y.size - x.size);
            break;
        }
        default:
            delta = b.to_float() - a.to_float();
    }
    // With keys 10 at 0 s and 30 at 2 s, time 0.5 passes start 10, delta 20, elapsed 0.5 and span
    // 2: a quarter of the way, 15.
    return Tween::interpolate_value(a, delta, time - prev->time, span, Tween::TRANS_LINEAR, Tween::EASE_IN);
}

std::vector<std::pair<String, Array>> Animation::method_keys_between(int t, double from, double to,
                                                                     bool include_from) const {
    std::vector<std::pair<String, Array>> out;
    const Track* tr = track(t);
    if (!tr || tr->type != TYPE_METHOD) return out;
    double lo = std::min(from, to), hi = std::max(from, to);
    bool forward = to >= from;
    // The start is normally excluded and the end included, so a key on the border of two ticks is
    // taken once: 1 to 2 takes a key at 2 but not one at 1, and the next stretch from 2 skips it.
    // Backwards, 2 to 1 takes 1 and not 2.
    auto in_range = [&](double k) {
        if (forward) return (include_from ? k >= lo : k > lo) && k <= hi;
        return k >= lo && (include_from ? k <= hi : k < hi);
    };
    for (const Key& k : tr->keys)
        if (in_range(k.time)) out.push_back({k.value.to_string(), k.args});
    if (!forward) std::reverse(out.begin(), out.end());
    return out;
}

// --- AnimationPlayer ---

void AnimationPlayer::bind_members(ClassBinder& b) {
    b.property("speed_scale", &AnimationPlayer::speed_scale_);
    b.property("autoplay", &AnimationPlayer::autoplay_);
    b.property("current_animation", &AnimationPlayer::get_current_animation, &AnimationPlayer::set_current_animation,
               PROPERTY_NONE);
    b.method_v("play", [](Object* o, const Array& a) {
        static_cast<AnimationPlayer*>(o)->play(a.size() > 0 ? a[0].to_string() : String(), 1.0, false);
    });
    b.method_v("play_backwards", [](Object* o, const Array& a) {
        static_cast<AnimationPlayer*>(o)->play_backwards(a.size() > 0 ? a[0].to_string() : String());
    });
    b.method_v("stop", [](Object* o, const Array& a) {
        static_cast<AnimationPlayer*>(o)->stop(a.size() > 0 && a[0].to_bool());
    });
    b.method("queue", &AnimationPlayer::queue);
    b.method("clear_queue", &AnimationPlayer::clear_queue);
    b.method("is_playing", &AnimationPlayer::is_playing);
    b.method("has_animation", &AnimationPlayer::has_animation);
    b.method("seek", &AnimationPlayer::seek);
    b.signal("animation_started");
    b.signal("animation_finished");
    b.signal("animation_changed");
}

void AnimationPlayer::add_animation(const String& name, const Ref<Animation>& anim) {
    if (anim) anims_[name] = anim;
}

Ref<Animation> AnimationPlayer::get_animation(const String& name) const {
    auto it = anims_.find(name);
    return it == anims_.end() ? Ref<Animation>() : it->second;
}

std::vector<String> AnimationPlayer::get_animation_list() const {
    std::vector<String> out;
    for (const auto& [n, a] : anims_) out.push_back(n);
    return out;
}

double AnimationPlayer::get_current_animation_length() const {
    Ref<Animation> a = get_animation(assigned_);
    return a ? a->get_length() : 0.0;
}

Node* AnimationPlayer::root() const { return get_node_or_null(root_node_); }

void AnimationPlayer::play(const String& name, double custom_speed, bool from_end) {
    String n = name.empty() ? assigned_ : name;
    Ref<Animation> anim = get_animation(n);
    if (!anim) {
        print_error("[AnimationPlayer] no animation \"" + n + "\" on " + get_name());
        return;
    }
    // An empty name resumes an animation halted partway; at either end, while still playing, or
    // with a name given, it starts over.
    bool same_paused = n == assigned_ && !playing_ && name.empty() && position_ > 0 && position_ < anim->get_length();
    assigned_ = n;
    // Lets advance notice that a method key has called play() during apply, even for the same
    // animation.
    ++plays_;
    speed_ = custom_speed;
    if (!same_paused) {
        position_ = from_end ? anim->get_length() : 0.0;
        // Method keys are not called here; fresh_ makes the first advance include a key lying
        // exactly at the start.
        fresh_ = true;
        apply(*anim, position_, position_, true, false);
    }
    playing_ = true;
    emit_signal("animation_started", Array{assigned_});
}

void AnimationPlayer::queue(const String& name) {
    if (!has_animation(name)) {
        print_error("[AnimationPlayer] cannot queue unknown animation \"" + name + "\" on " + get_name());
        return;
    }
    // With nothing playing there is no end to wait for, so it starts at once. A linear loop of
    // positive length never counts as finished in advance, so entries queued behind it wait as
    // long as it plays.
    if (!playing_) {
        play(name);
        return;
    }
    queue_.push_back(name);
}

void AnimationPlayer::stop(bool keep_state) {
    queue_.clear();
    playing_ = false;
    if (!keep_state) position_ = 0.0;
}

// Applies values but calls no method keys; when playing, a key exactly at the new position is
// called by the next advance.
void AnimationPlayer::seek(double seconds, bool update) {
    Ref<Animation> anim = get_animation(assigned_);
    if (!anim) return;
    position_ = std::clamp(seconds, 0.0, anim->get_length());
    fresh_ = true;
    if (update) apply(*anim, position_, position_, true, false);
}

void AnimationPlayer::apply(const Animation& anim, double from, double to, bool include_from, bool call_methods) {
    Node* base = root();
    if (!base) return;
    for (int t = 0; t < anim.get_track_count(); ++t) {
        String node_path, prop;
        split_track_path(anim.track_get_path(t), node_path, prop);
        Node* target = base->get_node_or_null(NodePath(node_path));
        if (!target) continue;
        if (anim.track_get_type(t) == Animation::TYPE_VALUE) {
            if (!prop.empty() && anim.track_get_key_count(t) > 0)
                set_property_path(target, prop, anim.value_track_interpolate(t, to));
        } else if (call_methods) {
            // A called method may free the target, so it is looked up by id before each call, and
            // the track's remaining keys are dropped once it is gone.
            ObjectID id = target->get_instance_id();
            for (auto& [method, args] : anim.method_keys_between(t, from, to, include_from)) {
                Object* live = ObjectDB::get_instance(id);
                if (!live) break;
                live->call(method, args);
            }
        }
    }
}

void AnimationPlayer::advance(double delta) {
    if (!playing_) return;
    Ref<Animation> anim = get_animation(assigned_);
    if (!anim) {
        playing_ = false;
        return;
    }
    double len = anim->get_length();
    double speed = speed_ * speed_scale_;
    double from = position_;
    double to = from + delta * speed;
    bool include_from = fresh_;
    fresh_ = false;
    bool finished = false;
    if (anim->get_loop_mode() == Animation::LOOP_LINEAR && len > 0) {
        if (to > len || to < 0) {
            // Wrap: the keys to the end, then from the other end.
            double edge = to > len ? len : 0.0;
            apply(*anim, from, edge, include_from, true);
            if (!playing_ || ObjectDB::get_instance(get_instance_id()) == nullptr) return;
            // Length 2, position 1.8, step 0.5: the first apply ran 1.8 to 2, then 2.3 wraps to
            // 0.3 and the rest runs from 0 with its start included. Backwards, -0.3 becomes 1.7
            // and the rest runs down from 2.
            to = std::fmod(to, len);
            if (to < 0) to += len;
            from = edge == len ? 0.0 : len;
            include_from = true;
        }
    } else {
        if (to >= len) {
            to = len;
            // The end counts only in the direction of travel: backwards playback starting at len
            // must not finish on a first tick whose delta is 0.
            finished = speed > 0;
        }
        if (to <= 0) {
            to = 0;
            finished = finished || speed < 0;
        }
    }
    // Stored before apply so that a key calling seek() or play() has the last word on the
    // position.
    position_ = to;
    // Taken before the calls, because a method key may free the player itself, and no member may
    // be read after that.
    ObjectID self = get_instance_id();
    const uint64_t plays = plays_;
    apply(*anim, from, to, include_from, true);
    if (!ObjectDB::get_instance(self)) return;
    if (plays != plays_) return;  // a key played the next animation: it is not over
    if (finished && playing_) {
        if (!queue_.empty()) {
            // Copied, since play changes assigned_ and the erase removes the queue's own string.
            const String done = assigned_, next = queue_.front();
            queue_.erase(queue_.begin());
            play(next);
            emit_signal("animation_changed", Array{done, next});
            return;
        }
        // Cleared before the signal so that a listener calling play() is not undone.
        playing_ = false;
        emit_signal("animation_finished", Array{assigned_});
    }
}

void AnimationPlayer::_ready() {
    if (!autoplay_.empty()) play(autoplay_);
}

void AnimationPlayer::_process(double delta) { advance(delta); }
