// The global sound service (autoload "SoundManager"): two music players that cross-fade from one
// track to the next, a pool of four effect players, the world sounds it pauses while music plays,
// and the volumes of the master, music and effect buses, kept in the "audio_settings" section of
// the settings file. A volume of 0 is silence.
#pragma once

#include <vector>

#include "engine/audio/audio_stream.h"
#include "engine/core/global_singleton.h"
#include "engine/core/weak_ref.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"

class AudioStreamPlayer;
class AudioStreamPlayer2D;

class SoundManager : public GlobalSingleton<SoundManager, Node> {
    OBJ_CLASS(SoundManager, Node)

public:
    // Also the indexes of the buses "Master", "Music" and "SFX".
    enum Bus { MASTER = 0, MUSIC = 1, SFX = 2 };

    static constexpr const char* SETTINGS_SECTION = "audio_settings";
    // The volume a fading-out track ends at before it is stopped.
    static constexpr double FADED_OUT_DB = -40.0;

    SoundManager();

    const int music_audio_player_count = 2;
    const int sfx_audio_player_count = 4;
    double music_fade_duration = 1.0;
    // The music player that holds (or last held) the current track.
    int current_music_audio_player_index = 0;
    std::vector<WeakRef<AudioStreamPlayer>> music_player_pool;
    std::vector<WeakRef<AudioStreamPlayer>> sfx_player_pool;
    // World sounds in the order they registered; entries that are gone are dropped when music
    // starts or stops.
    std::vector<WeakRef<AudioStreamPlayer2D>> audio_player2d_pool;

    // Cross-fades to the track; the current track asked again is left alone. An empty or missing
    // track is refused with a warning, so the music that plays goes on.
    void play_music(const Ref<AudioStream>& stream);
    // The same with the track at a record path.
    void play_music_at(const String& path);
    // Resumes the world sounds and ends the current track, fading by default.
    void stop_music(bool is_fade_out = true);
    // Plays an effect on the first idle effect player; dropped when all four are busy.
    void play_sfx(const Ref<AudioStream>& stream, bool is_random_pitch = false);

    // Sets the bus to the linear volume v (0 or less: silent) and, with auto_save, stores v.
    void set_volume(Bus bus, double v, bool auto_save = true);
    // The stored volume, or with from_config false the bus's current one.
    double get_volume(Bus bus, bool from_config = true) const;
    double get_volume_from_config(Bus bus) const;
    double get_volume_from_audio_server(Bus bus) const;
    // The settings key of a bus: "master", "music", "sfx".
    static const char* volume_key(Bus bus);

    void add_world_sound(AudioStreamPlayer2D* sound);

    AudioStreamPlayer* current_music_player() const;

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    struct MusicFade {
        Ref<Tween> tween;
        bool fading_out = false;
    };

    void make_players();
    // Moves a music player's volume to db; a fade-out then stops it and clears its track. A new
    // fade on a player replaces the one running, whose end then never comes.
    void fade(int index, double db, bool fade_out);
    void cancel_fade(int index);
    void set_world_sounds_paused(bool paused);

    std::vector<MusicFade> fades_;
};
