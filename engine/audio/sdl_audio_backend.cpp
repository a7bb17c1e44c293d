/*
 * Plays streams through SDL_mixer by resampling each to the device's rate and channel count and
 * giving the mixer pointers straight into that cached copy. play() takes an idle channel and
 * returns an id made of the channel and its generation. The other calls turn the id back into a
 * channel with channel_of() and do nothing once the channel has gone to a newer voice.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "engine/core/print.h"

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        print_warning(String("[Audio] no audio device, sound is off: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        print_warning(String("[Audio] cannot open the audio device, sound is off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may open with another rate or channel count than asked, so converted() works from
    // the reported values. It writes int16_t samples, hence the format check.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1) {
        print_warning("[Audio] the audio device has an unexpected format, sound is off");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(rate, channels));
}

SdlAudioBackend::SdlAudioBackend(int rate, int channels) : rate_(rate), device_channels_(channels) {}

SdlAudioBackend::~SdlAudioBackend() {
    // The mixer must stop reading before the chunks, and after this body the cached samples, are
    // freed.
    Mix_HaltChannel(-1);
    for (int c = 0; c < CHANNELS; ++c) release(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudioBackend::Converted& SdlAudioBackend::converted(const Ref<AudioStream>& stream, double pitch) {
    // Pitches are kept to hundredths, so random pitches share a few conversions.
    const int pitch_key = std::max(1, int(std::lround(pitch * 100)));
    auto key = std::make_pair(stream.ptr(), pitch_key);
    if (auto it = cache_.find(key); it != cache_.end()) return *it->second;
    // Linear resampling from the stream's rate (times the pitch) to the device's.
    auto out = std::make_unique<Converted>();
    out->loop = stream->loop;
    const size_t in_frames = stream->frame_count();
    // Source frames per device frame: 22050 Hz at pitch 1 on a 44100 Hz device gives 0.5, so 1000
    // frames become 2000.
    const double step = double(stream->sample_rate) * (pitch_key / 100.0) / rate_;
    const size_t out_frames = step > 0 ? size_t(double(in_frames) / step) : 0;
    out->pcm.resize(out_frames * size_t(device_channels_));
    const int in_ch = stream->channels;
    for (size_t f = 0; f < out_frames; ++f) {
        const double src = double(f) * step;
        // At step 0.5, frame 3 reads position 1.5, halfway between source frames 1 and 2. The
        // clamps hold the tail on the last frame.
        const size_t i0 = std::min(size_t(src), in_frames - 1);
        const size_t i1 = std::min(i0 + 1, in_frames - 1);
        const double t = src - double(i0);
        for (int c = 0; c < device_channels_; ++c) {
            // Device channels beyond the source's repeat its last one, so mono reaches both sides.
            const int sc = std::min(c, in_ch - 1);
            const double a = stream->samples[i0 * size_t(in_ch) + size_t(sc)];
            const double b = stream->samples[i1 * size_t(in_ch) + size_t(sc)];
            out->pcm[f * size_t(device_channels_) + size_t(c)] = int16_t(std::lround(a + (b - a) * t));
        }
    }
    cached_streams_.push_back(stream);  // the key's pointer stays valid while cached
    // Playing chunks point into this pcm, so an entry must not be resized or dropped while a
    // channel uses it.
    return *(cache_[key] = std::move(out));
}

VoiceId SdlAudioBackend::play(const Ref<AudioStream>& stream, double pitch, double gain, double from_sec) {
    if (stream.is_null() || stream->is_empty()) return 0;
    const Converted& conv = converted(stream, pitch);
    const size_t frames = conv.pcm.size() / size_t(device_channels_);
    // from_sec is measured at pitch 1: 2 s at pitch 2 on a 44100 Hz device is frame 44100 of the
    // converted copy.
    const size_t start = std::min(frames, size_t(std::max(0.0, from_sec / pitch) * rate_));
    if (start >= frames) return 0;
    const Uint32 bytes = Uint32((frames - start) * size_t(device_channels_) * sizeof(int16_t));
    auto* data = reinterpret_cast<Uint8*>(const_cast<int16_t*>(conv.pcm.data() + start * size_t(device_channels_)));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(data, bytes);
    if (!chunk) {
        print_warning(String("[Audio] cannot play ") + stream->get_path() + ": " + Mix_GetError());
        return 0;
    }
    Mix_VolumeChunk(chunk, MIX_MAX_VOLUME);
    const int channel = Mix_PlayChannel(-1, chunk, conv.loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) {
        Mix_FreeChunk(chunk);
        return 0;  // every channel busy
    }
    // The mixer picked an idle channel, which may still hold the chunk of a voice that played out;
    // that one is freed before the new one is stored.
    release(channel);
    Channel& ch = channels_[channel];
    ch.chunk = chunk;
    ch.stream = stream;
    ++ch.generation;
    Mix_Volume(channel, std::clamp(int(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
    // Channel 3 at generation 5 gives 5 * 256 + 3 = 1283. Generations start at 1 here, so the
    // first id on channel 0 is 256, not 0.
    return (VoiceId(ch.generation) << 8) | VoiceId(channel);
}

int SdlAudioBackend::channel_of(VoiceId voice) const {
    const int channel = int(voice & 0xff);
    if (voice == 0 || channel >= CHANNELS) return -1;
    // A voice that played out still matches until its channel is stopped or reused.
    if (channels_[channel].generation != uint32_t(voice >> 8) || !channels_[channel].chunk) return -1;
    return channel;
}

void SdlAudioBackend::release(int channel) {
    Channel& ch = channels_[channel];
    if (ch.chunk) Mix_FreeChunk(ch.chunk);  // a quick-loaded chunk does not own its samples
    ch.chunk = nullptr;
    ch.stream = Ref<AudioStream>();
}

void SdlAudioBackend::stop(VoiceId voice) {
    const int channel = channel_of(voice);
    if (channel < 0) return;
    // Halting comes first, so the mixer is off the chunk before it is freed.
    Mix_HaltChannel(channel);
    release(channel);
}

void SdlAudioBackend::set_paused(VoiceId voice, bool paused) {
    const int channel = channel_of(voice);
    if (channel < 0) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void SdlAudioBackend::set_gain(VoiceId voice, double gain) {
    const int channel = channel_of(voice);
    if (channel >= 0) Mix_Volume(channel, std::clamp(int(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
}
