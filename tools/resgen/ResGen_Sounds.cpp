// Placeholder sounds below "Resources/Sounds": the game's sound effects (short, each of its own
// shape) and level music (a six-second tune per title, every one above the streaming threshold)
// as Ogg Vorbis, and test tones of known frequency and length as WAV and Ogg Vorbis, mono, stereo and
// six-channel, one of them longer than the 262144-byte threshold above which sounds stream.

#include "ResGen.h"

#include "Core_Random.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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
template <typename Value>
Audio Render(int channels, int rate, double seconds, const Value& value) {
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

// One voice of an effect: a tone gliding from `from` to `to` Hz over its own length, with a
// waveform, some noise and a decaying envelope.
enum class Wave { Sine, Square, Triangle };

struct Voice {
    double start;   // seconds into the effect
    double seconds; // length
    double from;    // Hz
    double to;      // Hz
    Wave wave;
    double noise;   // share of white noise, 0 to 1
};

double Oscillator(Wave wave, double phase) {
    const double cycle = phase / (2.0 * kPi) - std::floor(phase / (2.0 * kPi));
    switch (wave) {
    case Wave::Square:
        return cycle < 0.5 ? 0.6 : -0.6;
    case Wave::Triangle:
        return 4.0 * std::fabs(cycle - 0.5) - 1.0;
    case Wave::Sine:
        break;
    }
    return std::sin(phase);
}

// A short effect: its voices mixed, mono. Noise comes from the engine's 15-bit generator with a
// fixed seed, so every run writes the same file.
Audio Effect(const std::vector<Voice>& voices) {
    constexpr int kRate = 44100;
    double seconds = 0.0;
    for (const Voice& v : voices) seconds = std::max(seconds, v.start + v.seconds);
    Audio audio;
    audio.rate = kRate;
    audio.samples.assign(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f);
    Core::Random random(7);
    for (const Voice& v : voices) {
        const long first = std::lround(v.start * kRate);
        const long count = std::lround(v.seconds * kRate);
        double phase = 0.0;
        for (long f = 0; f < count && first + f < static_cast<long>(audio.samples.size()); ++f) {
            const double t = static_cast<double>(f) / kRate;
            phase += 2.0 * kPi * (v.from + (v.to - v.from) * t / v.seconds) / kRate;
            const double noise = static_cast<double>(random.Next()) / Core::RandomMax * 2.0 - 1.0;
            const double value = (1.0 - v.noise) * Oscillator(v.wave, phase) + v.noise * noise;
            const double attack = std::min(1.0, t / 0.004);
            audio.samples[static_cast<std::size_t>(first + f)] +=
                static_cast<float>(0.45 * attack * std::exp(-3.5 * t / v.seconds) * value);
        }
    }
    return audio;
}

// A title's tune: a melody over a bass line and a beat, looping a 16-step phrase.
struct Title {
    const char* name;
    double root;        // Hz of scale degree 0
    double bpm;         // quarter notes a minute; a step is an eighth note
    bool minor;         // minor pentatonic, else major pentatonic
    Wave lead;
    const char* melody; // 16 steps: '0'..'9' a scale degree, '-' holds, '.' rests
    const char* bass;   // 16 steps of scale degrees an octave and more below
};

const Title kTitles[] = {
    {"Indigenous", 220.0, 104.0, true, Wave::Triangle, "0-2-3-2-4-3-2-0-", "0...0...3...2..."},
    {"Island Cruise", 261.63, 120.0, false, Wave::Sine, "024-5-4-2-0-1-2-", "0.0.3.3.4.4.3.3."},
    {"Grits", 196.0, 132.0, true, Wave::Square, "00.3.0.4-3-2-0..", "0.0.0.0.2.2.3.3."},
    {"Ancient Ruins", 174.61, 84.0, true, Wave::Sine, "0---2---1---4---", "0-------3-------"},
    {"Ultimate Challenge", 233.08, 150.0, true, Wave::Square, "0304050403020100", "0000333322224444"},
    {"To The Max", 293.66, 160.0, false, Wave::Triangle, "02457542024575-.", "0.4.0.4.3.2.1.4."},
};

// Degree 0 to 9 of a pentatonic scale over two octaves, as a frequency ratio to degree 0.
double DegreeToRatio(char degree, bool minor) {
    static const int kMajorSteps[10] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    static const int kMinorSteps[10] = {0, 3, 5, 7, 10, 12, 15, 17, 19, 22};
    const std::size_t index = static_cast<std::size_t>(degree - '0') % 10u;
    const int semitones = minor ? kMinorSteps[index] : kMajorSteps[index];
    return std::pow(2.0, semitones / 12.0);
}

// Six seconds of stereo at 22050 Hz: 529200 bytes of 16-bit audio, above the streaming threshold.
Audio Tune(const Title& title) {
    constexpr int kRate = 22050;
    constexpr double kSeconds = 6.0;
    const double step = 30.0 / title.bpm; // an eighth note, seconds
    return Render(2, kRate, kSeconds, [&title, step](long f, int c) {
        const double t = static_cast<double>(f) / kRate;
        const long index = static_cast<long>(t / step);
        const int at = static_cast<int>(index % 16);
        // The melody: the note that started last (held by '-'), silent after a rest.
        int start = at;
        while (start > 0 && title.melody[start] == '-') --start;
        double value = 0.0;
        const char note = title.melody[start];
        if (note >= '0' && note <= '9') {
            const double since = t - static_cast<double>(index - (at - start)) * step;
            const double frequency = title.root * DegreeToRatio(note, title.minor);
            value += 0.32 * std::exp(-2.5 * since) * Oscillator(title.lead, 2.0 * kPi * frequency * t);
        }
        const char low = title.bass[at];
        if (low >= '0' && low <= '9') {
            const double since = t - static_cast<double>(index) * step;
            const double frequency = title.root / 4.0 * DegreeToRatio(low, title.minor);
            value += 0.3 * std::exp(-4.0 * since) * std::sin(2.0 * kPi * frequency * t);
        }
        // A soft kick on every quarter note.
        if (index % 2 == 0) {
            const double since = t - static_cast<double>(index) * step;
            value += 0.35 * std::exp(-30.0 * since) * std::sin(2.0 * kPi * (50.0 + 90.0 * std::exp(-40.0 * since)) * since);
        }
        // The lead leans left, the bass right.
        const double pan = c == 0 ? 1.0 : 0.85;
        return static_cast<float>(pan * value);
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

    // The game's sound effects, each its own shape.
    struct NamedEffect {
        const char* name;
        std::vector<Voice> voices;
    };
    const NamedEffect effects[] = {
        {"ShootSfx", {{0.0, 0.14, 1400.0, 350.0, Wave::Square, 0.15}}},
        {"HurtSfx", {{0.0, 0.35, 220.0, 70.0, Wave::Square, 0.5}}},
        {"PickupSfx", {{0.0, 0.08, 660.0, 660.0, Wave::Sine, 0.0}, {0.07, 0.16, 990.0, 1320.0, Wave::Sine, 0.0}}},
        {"PassSfx", {{0.0, 0.3, 250.0, 900.0, Wave::Triangle, 0.35}}},
        {"MenuBtnSfx", {{0.0, 0.06, 880.0, 880.0, Wave::Triangle, 0.0}}},
        {"MenuBtnClickSfx", {{0.0, 0.05, 1320.0, 1320.0, Wave::Square, 0.0}, {0.06, 0.1, 1760.0, 1760.0, Wave::Sine, 0.0}}},
        {"SwitchSfx", {{0.0, 0.03, 3000.0, 2000.0, Wave::Square, 0.6}, {0.03, 0.25, 330.0, 220.0, Wave::Triangle, 0.0}}},
    };
    for (const NamedEffect& e : effects) ok = ok && WriteOgg(dir + e.name + ".ogg", Effect(e.voices), ++serial);

    // The level music: a short tune per title.
    for (const Title& title : kTitles) ok = ok && WriteOgg(dir + title.name + ".ogg", Tune(title), ++serial);
    return ok;
}

RESGEN_REGISTER("sounds", &GenerateSounds);

} // namespace
