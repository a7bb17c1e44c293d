/*
 * Plays the game's music and effects and sets its bus volumes. _ready builds the players and
 * applies the stored volumes, so it must run before music or effects can sound. Music alternates
 * between two players: play_music starts the new track on the other one, fade moves both volumes,
 * and the end of the fade-out stops the old track. music_player_pool and fades_ share their
 * indexes, and current_music_audio_player_index picks the current player. Starting music pauses
 * the registered world sounds; stop_music lets them go on.
 */
#include "game/simulation/services/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/random.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_tree.h"
#include "game/simulation/sound/button_sfx_component.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/logger.h"

SoundManager::SoundManager() : GlobalSingleton(this) { set_name("SoundManager"); }

const char* SoundManager::volume_key(Bus bus) {
    switch (bus) {
        case MUSIC:
            return "music";
        case SFX:
            return "sfx";
        case MASTER:
            break;
    }
    return "master";
}

void SoundManager::_ready() {
    Logger::info("[音频管理器]：加载完成");
    make_players();
    const double master = get_volume_from_config(MASTER);
    const double music = get_volume_from_config(MUSIC);
    const double sfx = get_volume_from_config(SFX);
    Logger::info("[音频管理器]：音量设置已初始化");
    // auto_save is off because these values have just come from the settings; saving would only
    // write them back.
    set_volume(MASTER, master, false);
    set_volume(MUSIC, music, false);
    set_volume(SFX, sfx, false);
    Logger::info("[音频管理器]：音量设置已加载");
    // Every button that enters the tree clicks and hovers with the game's sounds.
    if (SceneTree* tree = get_tree())
        tree->connect("node_added",
                      Callable([](const Array& a) { ButtonSFXComponent::give_default(variant_as<Node>(a.get(0))); },
                               this));
}

void SoundManager::play_music_at(const String& path) { play_music(ResourceLoader::load_as<AudioStream>(path)); }

void SoundManager::make_players() {
    if (!music_player_pool.empty()) return;
    for (int i = 0; i < music_audio_player_count; ++i) {
        auto* p = create_child<AudioStreamPlayer>(format("MusicAudioStreamPlayer-%d", int64_t(i)));
        p->set_bus("Music");
        // Music keeps playing while the game is paused.
        p->set_process_mode(PROCESS_MODE_ALWAYS);
        music_player_pool.emplace_back(p);
    }
    // One entry for each music player, at the same index; fade and cancel_fade use it without a
    // range check, so the players must exist before either is called.
    fades_.assign(size_t(music_audio_player_count), MusicFade());
    for (int i = 0; i < sfx_audio_player_count; ++i) {
        auto* p = create_child<AudioStreamPlayer>(format("SFXAudioStreamPlayer-%d", int64_t(i)));
        p->set_bus("SFX");
        sfx_player_pool.emplace_back(p);
    }
}

// Null before make_players has run, when the player is gone, or when the index is out of range; a
// negative index turns into a huge size_t and fails the same test.
AudioStreamPlayer* SoundManager::current_music_player() const {
    const size_t i = size_t(current_music_audio_player_index);
    return i < music_player_pool.size() ? music_player_pool[i].get() : nullptr;
}

// Kills the tween so that its closing callback, which would stop the player, no longer runs. The
// player itself goes on playing.
void SoundManager::cancel_fade(int index) {
    MusicFade& f = fades_[size_t(index)];
    if (f.tween.is_valid()) f.tween->kill();
    f.tween = Ref<Tween>();
    f.fading_out = false;
}

void SoundManager::fade(int index, double db, bool fade_out) {
    cancel_fade(index);
    AudioStreamPlayer* player = music_player_pool[size_t(index)].get();
    MusicFade& f = fades_[size_t(index)];
    f.fading_out = fade_out;
    if (!player) return;
    Ref<Tween> tween = create_tween(player);
    // The fade keeps its length of music_fade_duration even when game time is slowed or sped up.
    tween->set_ignore_time_scale(true);
    tween->tween_property(player, "volume_db", db, music_fade_duration);
    if (fade_out) {
        // The player may be freed before the fade ends, so the callback holds it weakly and checks
        // it again.
        const WeakRef<AudioStreamPlayer> weak(player);
        tween->tween_callback(Callable(
            [this, weak, index](const Array&) {
                fades_[size_t(index)].fading_out = false;
                if (AudioStreamPlayer* p = weak.get()) {
                    p->stop();
                    p->set_stream(Ref<AudioStream>());
                }
            },
            this));
    }
    f.tween = tween;
}

void SoundManager::set_world_sounds_paused(bool paused) {
    // Entries whose sound is gone are removed first; the loop below dereferences the rest without
    // a check.
    std::erase_if(audio_player2d_pool, [](const WeakRef<AudioStreamPlayer2D>& w) { return !w.get(); });
    for (const WeakRef<AudioStreamPlayer2D>& w : audio_player2d_pool) w.get()->set_stream_paused(paused);
}

void SoundManager::play_music(const Ref<AudioStream>& stream) {
    if (stream.is_null() || stream->is_empty()) {
        Logger::warn("[音频管理器]：音乐无法播放，继续当前音乐: %s", stream.is_valid() ? stream->get_path() : String());
        return;
    }
    if (music_player_pool.size() < 2) return;
    AudioStreamPlayer* current = current_music_player();
    // stop_music clears the stream once it is done, so a track that has fully stopped no longer
    // matches here and starts afresh below; one still fading out does match.
    if (current && current->get_stream() == stream) {
        // A track fading out after a stop comes back instead of ending.
        if (fades_[size_t(current_music_audio_player_index)].fading_out) {
            // The new fade cancels the old one, and with it the callback that would have stopped
            // the track.
            fade(current_music_audio_player_index, 0.0, false);
            // stop_music had already let the world sounds go on.
            set_world_sounds_paused(true);
        }
        return;
    }
    // With track A on player 0, asking for B puts B on player 1, raises it to 0 dB, lowers player
    // 0 to -40 dB and makes 1 the current index. The next track goes back to player 0.
    const int next_index = current_music_audio_player_index == 0 ? 1 : 0;
    if (AudioStreamPlayer* next = music_player_pool[size_t(next_index)].get()) {
        cancel_fade(next_index);  // a fade-out still running there must not end the new track
        next->set_stream(stream);
        next->play();
        fade(next_index, 0.0, false);
    }
    // Must come before the index moves, or the new track would be the one faded out.
    fade(current_music_audio_player_index, FADED_OUT_DB, true);
    current_music_audio_player_index = next_index;
    set_world_sounds_paused(true);
}

void SoundManager::stop_music(bool is_fade_out) {
    set_world_sounds_paused(false);
    AudioStreamPlayer* current = current_music_player();
    if (!current || !current->is_playing()) return;
    if (is_fade_out) {
        // The index and the stream stay as they are until the fade ends, which lets play_music
        // bring the same track back.
        fade(current_music_audio_player_index, FADED_OUT_DB, true);
        return;
    }
    cancel_fade(current_music_audio_player_index);
    current->stop();
    current->set_stream(Ref<AudioStream>());
}

void SoundManager::play_sfx(const Ref<AudioStream>& stream, bool is_random_pitch) {
    const double pitch = is_random_pitch ? Random::randf_range(0.9, 1.1) : 1.0;
    if (stream.is_null()) return;
    for (const WeakRef<AudioStreamPlayer>& w : sfx_player_pool) {
        AudioStreamPlayer* p = w.get();
        if (!p || p->is_playing()) continue;
        p->set_stream(stream);
        // Set on each play, since a pooled player would otherwise keep the pitch of its last
        // effect.
        p->set_pitch_scale(pitch);
        p->play();
        return;
    }
}

void SoundManager::set_volume(Bus bus, double v, bool auto_save) {
    AudioServer& server = AudioServer::get();
    // The bottom of a slider is silence, not the logarithm of zero.
    server.set_bus_mute(int(bus), !(v > 0));
    // A linear 0.5 is about -6 dB, and 1.0 is 0 dB. The settings below keep the linear value.
    server.set_bus_volume_db(int(bus), AudioServer::linear_to_db(v));
    if (auto_save) ConfigUtils::set_setting(SETTINGS_SECTION, volume_key(bus), v);
}

double SoundManager::get_volume(Bus bus, bool from_config) const {
    return from_config ? get_volume_from_config(bus) : get_volume_from_audio_server(bus);
}

double SoundManager::get_volume_from_config(Bus bus) const {
    return ConfigUtils::get_number(SETTINGS_SECTION, volume_key(bus), 1.0, 0.0, 1.0);
}

double SoundManager::get_volume_from_audio_server(Bus bus) const {
    const AudioServer& server = AudioServer::get();
    // Mirrors the mute in set_volume: a muted bus reads as 0 whatever its decibels say.
    if (server.is_bus_mute(int(bus))) return 0.0;
    return AudioServer::db_to_linear(server.get_bus_volume_db(int(bus)));
}

// Only a weak reference is kept, so registering does not extend the sound's life; null is ignored.
void SoundManager::add_world_sound(AudioStreamPlayer2D* sound) {
    if (sound) audio_player2d_pool.emplace_back(sound);
}

void SoundManager::bind_members(ClassBinder& b) {
    b.property("music_fade_duration", &SoundManager::music_fade_duration, PROPERTY_NONE);
    b.property("current_music_audio_player_index", &SoundManager::current_music_audio_player_index, PROPERTY_READ_ONLY);
    b.method("play_music", &SoundManager::play_music);
    // Callers by name may leave out trailing arguments, so these wrappers repeat the header's
    // defaults: a fade for stop_music, a fixed pitch for play_sfx, saving for set_volume and the
    // stored value for get_volume. A default changed there must be changed here too.
    b.method_v("stop_music", [](Object* o, const Array& a) {
        static_cast<SoundManager*>(o)->stop_music(a.size() > 0 ? a.get(0).to_bool() : true);
    });
    b.method_v("play_sfx", [](Object* o, const Array& a) {
        static_cast<SoundManager*>(o)->play_sfx(Ref<AudioStream>(a.get(0)), a.size() > 1 && a.get(1).to_bool());
    });
    b.method_v("set_volume", [](Object* o, const Array& a) {
        static_cast<SoundManager*>(o)->set_volume(Bus(a.get(0).to_int()), a.get(1).to_float(),
                                                  a.size() > 2 ? a.get(2).to_bool() : true);
    });
    b.method_v("get_volume", [](Object* o, const Array& a) {
        return Variant(static_cast<SoundManager*>(o)->get_volume(Bus(a.get(0).to_int()),
                                                                 a.size() > 1 ? a.get(1).to_bool() : true));
    });
    b.method_v("get_volume_from_config", [](Object* o, const Array& a) {
        return Variant(static_cast<SoundManager*>(o)->get_volume_from_config(Bus(a.get(0).to_int())));
    });
    b.method_v("get_volume_from_audio_server", [](Object* o, const Array& a) {
        return Variant(static_cast<SoundManager*>(o)->get_volume_from_audio_server(Bus(a.get(0).to_int())));
    });
}

REGISTER_CLASS(SoundManager);
