/*
 * Mixes by arithmetic alone: a bus change is stored, then every registered playback is synced so
 * that it works out its gain again and sends it to the backend. Time comes from a frame hook on
 * the followed tree, which calls update; that advances the playbacks and then emits "finished" for
 * those that ended. The list holds plain pointers, which playbacks add and remove themselves.
 */
#include "engine/audio/audio_server.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_playback.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

AudioServer& AudioServer::get() {
    static AudioServer server;
    return server;
}

AudioServer::AudioServer() : backend_(std::make_unique<NullAudioBackend>()) { reset_buses(); }

void AudioServer::set_backend(std::unique_ptr<AudioBackend> backend) {
    // Voice ids belong to the backend that gave them out, so each playback drops its own while the
    // old backend still exists.
    for (AudioPlayback* p : playbacks_) p->stop();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

int AudioServer::get_bus_index(const String& name) const {
    for (size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].name == name) return int(i);
    return -1;
}

String AudioServer::get_bus_name(int index) const {
    return index >= 0 && index < int(buses_.size()) ? buses_[size_t(index)].name : String();
}

void AudioServer::set_bus_volume_db(int index, double db) {
    if (index < 0 || index >= int(buses_.size())) return;
    buses_[size_t(index)].volume_db = std::isfinite(db) ? std::max(db, SILENCE_DB) : SILENCE_DB;
    // All playbacks are synced, not just those on this bus, since a change to the master reaches
    // every sound.
    for (AudioPlayback* p : playbacks_) p->sync();
}

double AudioServer::get_bus_volume_db(int index) const {
    return index >= 0 && index < int(buses_.size()) ? buses_[size_t(index)].volume_db : 0.0;
}

void AudioServer::set_bus_mute(int index, bool mute) {
    if (index < 0 || index >= int(buses_.size())) return;
    buses_[size_t(index)].mute = mute;
    for (AudioPlayback* p : playbacks_) p->sync();
}

bool AudioServer::is_bus_mute(int index) const {
    return index >= 0 && index < int(buses_.size()) && buses_[size_t(index)].mute;
}

double AudioServer::bus_gain(const String& bus) const {
    auto gain_of = [](const Bus& b) { return b.mute ? 0.0 : db_to_linear(b.volume_db); };
    double gain = gain_of(buses_[0]);
    const int index = get_bus_index(bus);
    // Index 0 is left out so that a sound on the master is not scaled by it twice, and -1 (unknown
    // name) leaves the master's gain alone. With Master and Music both at -20 dB, a Music sound
    // gets 0.1 * 0.1 = 0.01.
    if (index > 0) gain *= gain_of(buses_[size_t(index)]);
    return gain;
}

void AudioServer::reset_buses() {
    buses_ = {{"Master"}, {"Music"}, {"SFX"}};
    // During construction the list is still empty, so no sync calls get() while its static is
    // being built.
    for (AudioPlayback* p : playbacks_) p->sync();
}

// -20 dB gives 0.1. At SILENCE_DB the formula would still give 0.0001, so the floor is turned into
// true silence.
double AudioServer::db_to_linear(double db) { return db <= SILENCE_DB ? 0.0 : std::pow(10.0, db / 20.0); }

double AudioServer::linear_to_db(double linear) {
    return linear > 0 && std::isfinite(linear) ? std::max(20.0 * std::log10(linear), SILENCE_DB) : SILENCE_DB;
}

void AudioServer::add_playback(AudioPlayback* playback) { playbacks_.push_back(playback); }

void AudioServer::remove_playback(AudioPlayback* playback) {
    playbacks_.erase(std::remove(playbacks_.begin(), playbacks_.end(), playback), playbacks_.end());
}

void AudioServer::follow_tree(SceneTree* tree) {
    if (!tree || tree_.get() == tree) return;
    tree_ = WeakRef<Object>(tree);
    const ObjectID id = tree->get_instance_id();
    // The hook captures the tree's id, not its pointer, and compares it with the current tree, so
    // it never touches a tree that is gone. It ignores the delta it is handed and takes the
    // unscaled one.
    hook_ = tree->add_frame_hook(
        [this, id](double) {
            SceneTree* t = SceneTree::get_or_null();
            // Only the tree the server follows moves its clock.
            if (!t || t->get_instance_id() != id || tree_.id() != id) return;
            update(t->get_unscaled_delta());
        },
        SceneTree::FRAME_AFTER_PROCESS);
}

void AudioServer::update(double delta) {
    std::vector<AudioPlayback*> ended;
    for (AudioPlayback* p : std::vector<AudioPlayback*>(playbacks_)) {
        Node* owner = p->owner();
        const bool can_process = !owner || !owner->is_inside_tree() || owner->can_process();
        // A playback that returns true has already stopped itself, so a "finished" listener may
        // start the same player again.
        if (p->advance(delta, can_process)) ended.push_back(p);
    }
    // Listeners may free players: each owner is checked again before its notice.
    std::vector<WeakRef<Node>> owners;
    for (AudioPlayback* p : ended)
        if (p->owner()) owners.emplace_back(p->owner());
    for (const WeakRef<Node>& w : owners)
        if (Node* n = w.get()) n->emit_signal("finished");
}
