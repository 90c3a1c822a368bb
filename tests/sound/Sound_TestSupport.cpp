/*
 * Builds the byte images of RIFF/WAVE files that sound tests feed to the engine, and analyses the
 * mono 16-bit recordings those tests read back. MakeWav wraps chunks whose "fmt " bodies come from
 * PlainFmt or ExtensibleFmt and whose "data" bodies come from Samples16, and ToneWav chains these
 * steps for sine tones. FindStretches splits a recording into loud runs, and MeasureFrequency
 * reads the pitch of each run. Files written under /tmp carry the process id and are removed at
 * exit. UseOutput fixes the OpenAL driver once per process.
 */
#include "Sound_TestSupport.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace SoundTest {

namespace {

// Little-endian, as RIFF stores every number; only the low 16 bits of v are kept.
void Put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// Low half first, so 0x00112233 becomes 33 22 11 00.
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

// The process id keeps concurrent test processes apart. The same suffix always gives the same
// path, so a second write replaces the first file. The function-local static is destroyed at
// normal exit, and its destructor then deletes every listed path.
std::string ProcessFile(const std::string& suffix) {
    static TempFiles files;
    const std::string path = "/tmp/brk_sound_" + std::to_string(static_cast<long>(getpid())) + suffix;
    files.paths.push_back(path);
    return path;
}

std::string ExecutableFolder() {
    char path[4096] = {};
    // readlink does not terminate the string, so only its returned length is used. On failure n is
    // -1, exe is empty, and rfind's npos makes substr return an empty folder.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string exe(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    return exe.substr(0, exe.rfind('/'));
}

} // namespace

// The first call wins for the whole process and sets ALSOFT_DRIVERS. Each later call changes
// nothing and reports only whether it asks for the output already chosen.
bool UseOutput(Output output) {
    static bool chosen = false;
    static Output current = Output::Null;
    if (chosen) return current == output;
    chosen = true;
    current = output;
    switch (output) {
    case Output::Null:
        setenv("ALSOFT_DRIVERS", "null", 1);
        break;
    case Output::None:
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        break;
    }
    return true;
}

std::string ResourcePath(const char* name) { return ExecutableFolder() + "/Resources/Sounds/" + name; }

// A failed fopen is ignored, and the path is still returned.
std::string WriteTempFile(const std::string& name, const Bytes& bytes) {
    const std::string path = ProcessFile("_" + name);
    std::FILE* const f = std::fopen(path.c_str(), "wb");
    if (f != nullptr) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

// A missing or unreadable file gives an empty result, the same as an empty file.
Bytes ReadFile(const std::string& path) {
    Bytes bytes;
    std::FILE* const f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    unsigned char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof(block), f)) > 0;) bytes.insert(bytes.end(), block, block + n);
    std::fclose(f);
    return bytes;
}

// A negative declaredSize writes the body's real length. Any other value is written as given, so a
// test can build a chunk whose header disagrees with its body. A body of odd length gets one zero
// pad byte. The pad counts in the RIFF size but not in the chunk's own size. For example, one
// 3-byte chunk gives a body of 4 + 8 + 3 + 1 = 16 bytes, which is the RIFF size, in a 24-byte
// file.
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

// Format tag 1 with a blockAlign of 0 derives the alignment as whole bytes per sample times
// channels. For example, 2 channels of 24 bits give 6, and at 44100 Hz the byte rate is 264600.
Bytes PlainFmt(unsigned channels, unsigned rate, unsigned bits, unsigned blockAlign) {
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

Bytes ExtensibleFmt(unsigned channels, unsigned rate, unsigned bits, std::uint32_t mask, bool floatSamples) {
    const unsigned blockAlign = channels * ((bits + 7) / 8);
    Bytes out;
    Put16(out, 0xFFFE);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, bits);
    // 22 counts the bytes after this field: 2 valid-bit bytes, 4 mask bytes and the 16-byte
    // sub-format block.
    Put16(out, 22);
    Put16(out, bits);
    Put32(out, mask);
    const unsigned char guid[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                    0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    out.insert(out.end(), guid, guid + 16);
    // Offset 24 is the first byte of the 16-byte block, after 16 base bytes, cbSize, valid bits
    // and mask. The float variant differs from the block above only in that byte.
    if (floatSamples) out[24] = 0x03;
    return out;
}

Bytes Samples16(const std::vector<std::int16_t>& samples) {
    Bytes out;
    for (const std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

// Each tone starts at phase zero, because i restarts at 0. Its length is rounded to whole frames.
// The amplitude 16383 is about half of full scale, well above FindStretches' threshold.
Bytes ToneWav(const std::vector<std::pair<double, double>>& tones, unsigned rate) {
    std::vector<std::int16_t> samples;
    for (const auto& [frequency, seconds] : tones) {
        const long frames = std::lround(seconds * rate);
        for (long i = 0; i < frames; ++i) {
            samples.push_back(static_cast<std::int16_t>(std::lround(16383.0 * std::sin(2.0 * M_PI * frequency * i / rate))));
        }
    }
    return MakeWav({{"fmt ", PlainFmt(1, rate, 16)}, {"data", Samples16(samples)}});
}

// Samples below 1000 in magnitude count as silence. A stretch closes only when the next loud
// sample lies more than minGap frames after the last one. Its end is one past that last loud
// sample. An all-quiet input gives no stretches.
std::vector<Stretch> FindStretches(const std::vector<std::int16_t>& samples, double minGapSeconds) {
    constexpr int kThreshold = 1000;
    const std::size_t minGap = static_cast<std::size_t>(minGapSeconds * kOutputRate);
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

// A rise counts only after the signal has dipped below -200, so noise around zero is not counted.
// Frequency is (rises - 1) periods over the samples between the first and last rise. For example,
// rises at 0, 100 and 200 give 2 periods in 200 samples, that is kOutputRate / 100 Hz. Fewer than
// two rises give 0.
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
    return (rising - 1) * static_cast<double>(kOutputRate) / static_cast<double>(last - first);
}

// The condition is tested before any sleep, so an already-true condition returns at once. It is
// polled about every millisecond until the deadline passes.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        SleepMs(1);
    }
    return true;
}

void SleepMs(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

} // namespace SoundTest
