/*
 * Builds RIFF WAVE files byte by byte for the sound tests, picks OpenAL Soft's output through
 * environment variables, and reads back and measures what the wave writer recorded. The output
 * choice is one process-wide record: whichever of UseDefaultOutput or UseOutput runs first fixes
 * it, and later calls only compare against it. Every temporary path carries the process id and is
 * listed in a function-local static whose destructor deletes the files at normal exit.
 * ReadWaveOutput gives the recorded samples, FindStretches splits them into loud runs, and
 * MeasureFrequency and ToneLevel examine one run.
 */
#include "Sound_TestSupport.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace SoundTest {

namespace {

// Low byte first, keeping only the low 16 bits: 0x1234 is written as 0x34, 0x12.
void Put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// Low half, then high half, so 0x00010002 becomes 02 00 01 00.
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Every file this process writes below /tmp, removed when it exits.
struct TempFiles {
    std::vector<std::string> paths;
    ~TempFiles() {
        for (const std::string& p : paths) std::remove(p.c_str());
    }
};

// The same suffix always gives the same path, which is then listed again; removing it a second
// time at exit simply fails.
std::string ProcessFile(const std::string& suffix) {
    static TempFiles files;
    const std::string path = "/tmp/brk_sound_" + std::to_string(static_cast<long>(getpid())) + suffix;
    files.paths.push_back(path);
    return path;
}

std::string ExecutableFolder() {
    char path[4096] = {};
    // readlink does not add a terminator, so the length it returns bounds the string; a failure
    // (-1) leaves it empty.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string exe(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    return exe.substr(0, exe.rfind('/'));
}

} // namespace

namespace {

struct OutputChoice {
    bool chosen = false;
    Output current = Output::Null;
};

OutputChoice& Choice() {
    static OutputChoice choice;
    return choice;
}

} // namespace

void UseDefaultOutput() {
    OutputChoice& choice = Choice();
    // The 0 overwrite flag keeps any ALSOFT_DRIVERS the environment already has.
    if (choice.chosen) return;
    choice.chosen = true;
    choice.current = Output::Null;
    setenv("ALSOFT_DRIVERS", "null", 0);
}

bool UseOutput(Output output) {
    OutputChoice& choice = Choice();
    // Once a choice exists nothing is set again; the call only reports whether the request matches
    // it.
    if (choice.chosen) return choice.current == output;
    choice.chosen = true;
    choice.current = output;
    switch (output) {
    case Output::Null:
        setenv("ALSOFT_DRIVERS", "null", 1);
        break;
    case Output::None:
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        break;
    // The configuration fixes mono int16 at kWaveRate and points the writer at WaveOutputPath(),
    // the same path ReadWaveOutput later opens.
    case Output::Wave: {
        const std::string conf = ProcessFile(".conf");
        const std::string text = "[general]\nchannels = mono\nsample-type = int16\nfrequency = " +
                                 std::to_string(kWaveRate) + "\n[wave]\nfile = " + WaveOutputPath() + "\n";
        std::FILE* const f = std::fopen(conf.c_str(), "w");
        // The choice is already recorded as Wave at this point, so a later call for Wave still
        // returns true.
        if (f == nullptr) return false;
        std::fputs(text.c_str(), f);
        std::fclose(f);
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        break;
    }
    }
    return true;
}

std::string WaveOutputPath() { return ProcessFile(".wav"); }

std::string ResourcePath(const char* name) { return ExecutableFolder() + "/Resources/Sounds/" + name; }

std::string WriteTempFile(const std::string& name, const Bytes& bytes) {
    // The path is returned even when the file could not be opened; empty bytes give an empty file.
    const std::string path = ProcessFile("_" + name);
    std::FILE* const f = std::fopen(path.c_str(), "wb");
    if (f != nullptr) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

Bytes ReadFile(const std::string& path) {
    Bytes bytes;
    std::FILE* const f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    unsigned char block[4096];
    // Reads in 4096-byte blocks until fread returns 0.
    for (std::size_t n; (n = std::fread(block, 1, sizeof(block), f)) > 0;) bytes.insert(bytes.end(), block, block + n);
    std::fclose(f);
    return bytes;
}

// Each chunk is its id, a 32-bit size (declaredSize when it is not negative), the body, and a pad
// byte after an odd body that the size does not count. A single 3-byte "data" chunk gives a body
// of 4 + 8 + 3 + 1 = 16 bytes and a 24-byte file.
Bytes MakeWav(const std::vector<Chunk>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Chunk& c : chunks) {
        body.insert(body.end(), c.id.begin(), c.id.end());
        Put32(body, static_cast<std::uint32_t>(c.declaredSize >= 0 ? c.declaredSize : static_cast<std::int64_t>(c.body.size())));
        body.insert(body.end(), c.body.begin(), c.body.end());
        if (c.body.size() % 2 != 0) body.push_back(0);
    }
    Bytes out = {'R', 'I', 'F', 'F'};
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes PlainFmt(unsigned channels, unsigned rate, unsigned bits, unsigned blockAlign) {
    // By default each frame is the channel count times the bytes per sample, rounded up: 2
    // channels of 12 bits give 4, and at 44100 Hz a byte rate of 176400.
    if (blockAlign == 0) blockAlign = channels * ((bits + 7) / 8);
    Bytes out;
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, bits);
    return out;
}

// 18 bytes of header fields plus 22 extension bytes make the 40-byte body. The fields before the
// 16-byte block take 24 bytes, so out[24] is that block's first byte.
Bytes ExtensibleFmt(unsigned channels, unsigned rate, unsigned bits, std::uint32_t mask, bool floatSamples) {
    const unsigned blockAlign = channels * ((bits + 7) / 8);
    Bytes out;
    Put16(out, 0xFFFE);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, bits);
    Put16(out, 22);
    Put16(out, bits);
    Put32(out, mask);
    const unsigned char guid[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                    0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    out.insert(out.end(), guid, guid + 16);
    if (floatSamples) out[24] = 0x03;
    return out;
}

Bytes Samples16(const std::vector<std::int16_t>& samples) {
    Bytes out;
    for (const std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

Bytes ToneWav(const std::vector<std::pair<double, double>>& tones, unsigned rate) {
    std::vector<std::int16_t> samples;
    for (const auto& [frequency, seconds] : tones) {
        // Each tone restarts at phase zero; 0.5 seconds at 44100 Hz gives 22050 samples.
        const long frames = std::lround(seconds * rate);
        for (long i = 0; i < frames; ++i) {
            samples.push_back(static_cast<std::int16_t>(std::lround(16383.0 * std::sin(2.0 * M_PI * frequency * i / rate))));
        }
    }
    return MakeWav({{"fmt ", PlainFmt(1, rate, 16)}, {"data", Samples16(samples)}});
}

std::vector<std::int16_t> ReadWaveOutput() {
    const Bytes file = ReadFile(WaveOutputPath());
    std::vector<std::int16_t> samples;
    // Chunk walking starts after the 12-byte RIFF header and skips each chunk's pad byte. A data
    // size larger than the file is cut at the file's end, and a file with no data chunk gives no
    // samples.
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::uint32_t size = file[at + 4] | (file[at + 5] << 8) | (file[at + 6] << 16) |
                                   (static_cast<std::uint32_t>(file[at + 7]) << 24);
        if (std::memcmp(&file[at], "data", 4) == 0) {
            const std::size_t end = std::min(file.size(), at + 8 + size);
            for (std::size_t i = at + 8; i + 1 < end; i += 2) {
                samples.push_back(static_cast<std::int16_t>(file[i] | (file[i + 1] << 8)));
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

// Samples at or above 1000 in magnitude count as loud. With minGapSeconds 0.01 (441 samples), loud
// samples at 0 to 99 and at 600 leave a gap of 501, which gives the stretches [0, 100) and [600,
// 601).
std::vector<Stretch> FindStretches(const std::vector<std::int16_t>& samples, double minGapSeconds) {
    constexpr int kThreshold = 1000;
    const std::size_t minGap = static_cast<std::size_t>(minGapSeconds * kWaveRate);
    std::vector<Stretch> stretches;
    std::size_t lastLoud = 0;
    bool inside = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) < kThreshold) continue;
        if (inside && i - lastLoud > minGap) {
            stretches.back().end = lastLoud + 1;
            inside = false;
        }
        if (!inside) {
            stretches.push_back({i, i + 1});
            inside = true;
        }
        lastLoud = i;
    }
    if (inside) stretches.back().end = lastLoud + 1;
    return stretches;
}

// end must not pass samples.size(); this function does not clamp it.
double MeasureFrequency(const std::vector<std::int16_t>& samples, std::size_t begin, std::size_t end) {
    // Crossings of zero from below, with a little hysteresis against noise.
    int rising = 0;
    bool below = false;
    std::size_t first = 0;
    std::size_t last = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (samples[i] < -200) below = true;
        if (below && samples[i] > 200) {
            below = false;
            if (rising == 0) first = i;
            last = i;
            ++rising;
        }
    }
    if (rising < 2) return 0.0;
    // Rising crossings are whole periods apart: 10 crossings from sample 0 to 900 give 9 * 44100 /
    // 900 = 441 Hz. Fewer than two crossings give 0.
    return (rising - 1) * static_cast<double>(kWaveRate) / static_cast<double>(last - first);
}

double ToneLevel(const std::vector<std::int16_t>& samples, std::size_t begin, std::size_t end, double frequency) {
    // The correlation with a sine and a cosine of the frequency over the window.
    end = std::min(end, samples.size());
    if (end <= begin) return 0.0;
    double sine = 0.0;
    double cosine = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        const double phase = 2.0 * M_PI * frequency * static_cast<double>(i - begin) / kWaveRate;
        sine += samples[i] * std::sin(phase);
        cosine += samples[i] * std::cos(phase);
    }
    // A sine of amplitude A sums to about A * N / 2, so doubling and dividing by N returns A; the
    // phase runs from begin, so where the window starts makes no difference.
    return 2.0 * std::hypot(sine, cosine) / static_cast<double>(end - begin);
}

std::int64_t MixedSamples() {
    ALCdevice* const device = alcGetContextsDevice(alcGetCurrentContext());
    if (device == nullptr) return -1;
    const auto getInteger64 = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    if (getInteger64 == nullptr) return -1;
    ALCint64SOFT nanoseconds = 0;
    getInteger64(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    // Converts the device clock from nanoseconds to samples: 5e8 ns (half a second) gives 22050.
    return static_cast<std::int64_t>(std::llround(static_cast<double>(nanoseconds) * kOutputRate / 1.0e9));
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the deadline, so it always runs at least once, even with a
    // timeout of 0.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        SleepMs(1);
    }
    return true;
}

void SleepMs(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

} // namespace SoundTest
