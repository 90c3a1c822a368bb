// Placeholder sounds below "Resources/Sounds": the game's sound effects and level music as Ogg
// Vorbis, and test tones of known frequency and length as WAV and Ogg Vorbis, mono, stereo and
// six-channel, one of them longer than the 262144-byte threshold above which sounds stream.

#include "ResGen.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Interleaved samples in [-1, 1].
struct Audio {
    int channels = 1;
    int rate = 44100;
    std::vector<float> samples;
};

// value(frame, channel) for every frame of `seconds`.
Audio Render(int channels, int rate, double seconds, const std::function<float(long, int)>& value) {
    Audio audio;
    audio.channels = channels;
    audio.rate = rate;
    const long frames = std::lround(seconds * rate);
    audio.samples.reserve(static_cast<std::size_t>(frames * channels));
    for (long f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) audio.samples.push_back(value(f, c));
    }
    return audio;
}

// A sine of `frequency` Hz; channel c has amplitude amplitudes[c].
Audio Tone(double frequency, double seconds, int rate, const std::vector<float>& amplitudes) {
    return Render(static_cast<int>(amplitudes.size()), rate, seconds, [&](long f, int c) {
        return amplitudes[static_cast<std::size_t>(c)] * static_cast<float>(std::sin(2.0 * kPi * frequency * f / rate));
    });
}

void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A plain 16-bit PCM RIFF WAVE file.
bool WriteWav(const std::string& path, const Audio& audio) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
    const unsigned blockAlign = static_cast<unsigned>(audio.channels) * 2;
    std::vector<unsigned char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(audio.channels));
    Put32(out, static_cast<std::uint32_t>(audio.rate));
    Put32(out, static_cast<std::uint32_t>(audio.rate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (const float s : audio.samples) {
        const long v = std::lround(std::fmax(-1.0f, std::fmin(1.0f, s)) * 32767.0f);
        Put16(out, static_cast<unsigned>(v) & 0xFFFF);
    }
    return ResGen::WriteFile(path, out.data(), out.size());
}

void AppendPage(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Ogg Vorbis at a fixed quality. The encoder is deterministic, so every build writes the same bytes.
bool WriteOgg(const std::string& path, const Audio& audio, int serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, audio.channels, audio.rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        std::fprintf(stderr, "resgen: cannot encode %s\n", path.c_str());
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "brk_resgen");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::vector<unsigned char> out;
    ogg_page page;
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // Feeds the encoder `n` frames from `at`; 0 frames marks the end of the audio.
    auto encode = [&](long at, long n) {
        if (n > 0) {
            float** const buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long f = 0; f < n; ++f) {
                for (int c = 0; c < audio.channels; ++c) {
                    buffer[c][f] = audio.samples[static_cast<std::size_t>((at + f) * audio.channels + c)];
                }
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
            }
        }
    };
    const long frames = static_cast<long>(audio.samples.size()) / audio.channels;
    constexpr long kStep = 1024;
    for (long at = 0; at < frames; at += kStep) encode(at, std::min(kStep, frames - at));
    encode(frames, 0);
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ResGen::WriteFile(path, out.data(), out.size());
}

// A short effect: frequency sweeping from `from` to `to` Hz with a decaying envelope.
Audio Sweep(double from, double to, double seconds) {
    constexpr int kRate = 44100;
    double phase = 0.0;
    return Render(1, kRate, seconds, [=](long f, int) mutable {
        const double t = static_cast<double>(f) / kRate;
        phase += 2.0 * kPi * (from + (to - from) * t / seconds) / kRate;
        return static_cast<float>(0.5 * std::exp(-3.0 * t / seconds) * std::sin(phase));
    });
}

// A placeholder track: a repeating eight-note phrase of quarter-second notes, distinct per track.
Audio Track(int index, double seconds) {
    constexpr int kRate = 44100;
    static const double kScale[] = {0.0, 2.0, 4.0, 7.0, 9.0, 12.0, 14.0, 16.0};
    const double root = 196.0 * std::pow(2.0, index / 12.0);
    return Render(2, kRate, seconds, [=](long f, int c) {
        const double t = static_cast<double>(f) / kRate;
        const long note = static_cast<long>(t / 0.25);
        const double step = kScale[(note * (index + 3) + note / 8) % 8];
        const double frequency = root * std::pow(2.0, step / 12.0);
        const double inNote = t - note * 0.25;
        const double envelope = std::exp(-6.0 * inNote);
        const double pan = c == 0 ? 0.8 : 1.0;
        return static_cast<float>(0.3 * pan * envelope * std::sin(2.0 * kPi * frequency * t));
    });
}

bool GenerateSounds(const std::string& resources) {
    const std::string dir = resources + "/Sounds/";
    int serial = 1000;
    bool ok = true;
    // Test tones.
    ok = ok && WriteWav(dir + "Tone440Mono.wav", Tone(440.0, 1.0, 44100, {0.5f}));
    ok = ok && WriteWav(dir + "Tone440Stereo.wav", Tone(440.0, 1.0, 22050, {0.5f, 0.5f}));
    ok = ok && WriteOgg(dir + "Tone440Mono.ogg", Tone(440.0, 1.0, 44100, {0.5f}), ++serial);
    ok = ok && WriteOgg(dir + "Tone440Stereo.ogg", Tone(440.0, 1.0, 44100, {0.5f, 0.5f}), ++serial);
    // 8 s of 16-bit stereo: 1411200 bytes of audio, above the streaming threshold.
    ok = ok && WriteOgg(dir + "Tone220Long.ogg", Tone(220.0, 8.0, 44100, {0.5f, 0.5f}), ++serial);
    // Six channels in the Vorbis speaker order, each with its own amplitude (0.1 to 0.6).
    ok = ok && WriteOgg(dir + "Tone6Channel.ogg", Tone(150.0, 0.5, 44100, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}),
                        ++serial);

    // The game's sound effects.
    struct Effect {
        const char* name;
        double from;
        double to;
        double seconds;
    };
    const Effect effects[] = {
        {"ShootSfx", 1200.0, 400.0, 0.15},   {"HurtSfx", 180.0, 90.0, 0.3},      {"PickupSfx", 660.0, 990.0, 0.2},
        {"PassSfx", 300.0, 900.0, 0.25},     {"MenuBtnSfx", 880.0, 880.0, 0.08}, {"MenuBtnClickSfx", 1320.0, 1100.0, 0.12},
        {"SwitchSfx", 500.0, 250.0, 0.2},
    };
    for (const Effect& e : effects) ok = ok && WriteOgg(dir + e.name + ".ogg", Sweep(e.from, e.to, e.seconds), ++serial);

    // The level music, long enough to stream.
    const char* const tracks[] = {"Indigenous", "Island Cruise", "Grits", "Ancient Ruins", "Ultimate Challenge",
                                  "To The Max"};
    int index = 0;
    for (const char* track : tracks) ok = ok && WriteOgg(dir + track + ".ogg", Track(index++, 8.0), ++serial);
    return ok;
}

RESGEN_REGISTER("sounds", &GenerateSounds);

} // namespace

// libvorbisenc 1.3.7 leaks one setup block of its own when it encodes more than one channel;
// the sanitizer build of the generator would otherwise fail at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_encode_setup_init\n"; }
