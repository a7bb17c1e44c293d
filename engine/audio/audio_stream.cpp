/*
 * Converts between WAV bytes and the 16-bit interleaved samples a stream holds, and registers the
 * loader for the "wav" extension. decode_wav walks the file's chunks into local values and stores
 * them in the stream only once the whole file has been accepted, so a failed decode leaves the
 * stream as it was. encode_wav writes 16-bit PCM, whatever the sample size of the file read, and
 * marks a loop in the form decode_wav looks for.
 */
#include "engine/audio/audio_stream.h"

#include <cstring>

#include "engine/core/file_access.h"
#include "engine/core/print.h"

REGISTER_CLASS(AudioStream);

namespace {

// Builds the value byte by byte, low byte first, so neither the machine's byte order nor the
// alignment of p matters.
uint32_t read_u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t read_u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void put_u32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void put_u16(Bytes& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// Copies exactly four characters without the ending zero, so tag must have at least four.
void put_tag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Sound files load through the record loader by their extension.
const bool registered_wav_loader [[maybe_unused]] =
    (ResourceLoader::add_format_loader("wav",
                                       [](const String& file) { return Ref<Resource>(AudioStream::load_file(file)); }),
     true);

}  // namespace

bool AudioStream::decode_wav(const Bytes& data, String* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF WAVE file");
    int bits = 0, fmt_channels = 0, rate = 0;
    bool have_fmt = false, have_data = false, looped = false;
    std::vector<int16_t> out;
    size_t pos = 12;
    while (pos + 8 <= data.size()) {
        const uint8_t* chunk = data.data() + pos;
        const uint32_t size = read_u32(chunk + 4);
        const size_t body = pos + 8;
        // The loop condition guarantees body <= data.size(), so the subtraction cannot wrap;
        // adding size to body instead could overflow where size_t is 32 bits.
        if (size > data.size() - body) return fail("a chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail("short format chunk");
            if (read_u16(chunk + 8) != 1) return fail("not PCM");
            // Offsets count from the chunk's start, so its 8-byte header is included: channels
            // stand 2 bytes into the body, the rate 4 and the bits 14.
            fmt_channels = read_u16(chunk + 10);
            rate = int(read_u32(chunk + 12));
            bits = read_u16(chunk + 22);
            if (fmt_channels < 1 || fmt_channels > 2) return fail("only mono and stereo are read");
            if (bits != 8 && bits != 16) return fail("only 8- and 16-bit samples are read");
            // A rate too large for int turns negative in the cast and is refused here as well.
            if (rate < 1000 || rate > 192000) return fail("sample rate out of range");
            have_fmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_fmt) return fail("data before format");
            const uint8_t* p = data.data() + body;
            if (bits == 16) {
                out.resize(size / 2);
                for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t(read_u16(p + 2 * i));
            } else {
                out.resize(size);
                // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and
                // 255 becomes 32512.
                for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t((int(p[i]) - 128) << 8);
            }
            // Drops an incomplete last frame: 5 stereo samples become 4.
            out.resize(out.size() - out.size() % size_t(fmt_channels));
            have_data = true;
        } else if (std::memcmp(chunk, "smpl", 4) == 0 && size >= 36) {
            // Only the number of loops is read, not their start and end, so any loop in the file
            // makes the whole stream repeat. A shorter "smpl" chunk is skipped like an unknown
            // one.
            looped = read_u32(chunk + 8 + 28) > 0;  // number of sample loops
        }
        // Chunks start on even offsets: a 5-byte body is followed by a pad byte that its size does
        // not count. If that byte is absent at the end of the file, pos passes the end and the
        // loop stops.
        pos = body + size + (size & 1);
    }
    if (!have_data) return fail("no data chunk");
    sample_rate = rate;
    channels = fmt_channels;
    loop = looped;
    samples = std::move(out);
    return true;
}

Bytes AudioStream::encode_wav() const {
    const uint32_t data_size = uint32_t(samples.size() * 2);
    // 36 bytes of fixed fields plus 24 for one loop, which must match the fifteen 32-bit values
    // written below.
    const uint32_t smpl_size = loop ? 60 : 0;
    Bytes out;
    out.reserve(44 + data_size + smpl_size + 8);
    put_tag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes. For 100 looped mono frames it is 36 + 200 +
    // 68 = 304, in a file of 312 bytes.
    put_u32(out, 36 + data_size + (loop ? smpl_size + 8 : 0));
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);
    put_u16(out, uint16_t(channels));
    put_u32(out, uint32_t(sample_rate));
    put_u32(out, uint32_t(sample_rate * channels * 2));
    put_u16(out, uint16_t(channels * 2));
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_size);
    for (int16_t s : samples) put_u16(out, uint16_t(s));
    if (loop) {
        put_tag(out, "smpl");
        put_u32(out, smpl_size);
        for (int i = 0; i < 7; ++i) put_u32(out, 0);  // maker, product, period, note, fraction, format, offset
        put_u32(out, 1);                              // one loop
        put_u32(out, 0);                              // no sampler data
        put_u32(out, 0);                              // loop id
        put_u32(out, 0);                              // forward
        put_u32(out, 0);                              // start frame
        // The end frame is the last one played, so 100 frames give 99; an empty stream gives 0
        // instead of wrapping below it.
        put_u32(out, uint32_t(frame_count() > 0 ? frame_count() - 1 : 0));
        put_u32(out, 0);  // fraction
        put_u32(out, 0);  // play count: endless
    }
    return out;
}

Ref<AudioStream> AudioStream::load_file(const String& file_path) {
    Ref<AudioStream> stream = Ref<AudioStream>::make();
    Bytes data;
    String error;
    if (!FileAccess::read_bytes(file_path, data, &error)) {
        print_warning("[Audio] cannot read sound file " + file_path + (error.empty() ? "" : ": " + error));
        return stream;
    }
    if (!stream->decode_wav(data, &error)) {
        print_warning("[Audio] unreadable sound file " + file_path + ": " + error);
        // Callers get a stream without samples, not null, on either failure, and
        // AudioPlayback::play refuses an empty stream.
        return Ref<AudioStream>::make();
    }
    return stream;
}

void AudioStream::bind_members(ClassBinder& b) {
    b.property("loop", &AudioStream::loop);
    b.method("get_length", &AudioStream::get_length);
}
