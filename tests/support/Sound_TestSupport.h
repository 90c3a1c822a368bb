#pragma once
// Helpers shared by the sound tests: which OpenAL Soft output a test process uses, WAV files
// built byte by byte, and reading back what OpenAL Soft's wave-file writer recorded.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace SoundTest {

using Bytes = std::vector<unsigned char>;

// OpenAL Soft reads its configuration once per process, at its first call, so every test
// that reaches OpenAL first says which output it needs. ctest runs each test in a process of
// its own; when the whole binary runs in one process, a test that needs another output than
// the one the process started with is skipped.
enum class Output {
    Null, // OpenAL Soft's null device: plays in real time, writes nothing
    Wave, // the wave-file writer: a mono 16-bit 44100 Hz recording at WaveOutputPath()
    None, // no usable driver: no device can be opened
};
bool UseOutput(Output output);
// For tests that only need some output: the null device, unless ALSOFT_DRIVERS already names
// another, when no test of this process has chosen yet. A later UseOutput of another output
// then reports that it cannot have it.
void UseDefaultOutput();
std::string WaveOutputPath();
constexpr int kWaveRate = 44100;
// The rate of rendered output and of the generated test tones.
constexpr int kOutputRate = kWaveRate;

// A generated file below Resources/Sounds beside the test executable.
std::string ResourcePath(const char* name);

// Writes bytes to a file of this test process's own temporary folder and returns its path.
std::string WriteTempFile(const std::string& name, const Bytes& bytes);
Bytes ReadFile(const std::string& path);

// A RIFF WAVE file from its chunks.
struct Chunk {
    std::string id;
    Bytes body;
    // Header size when it differs from the body's (a lying header).
    std::int64_t declaredSize = -1;
};
Bytes MakeWav(const std::vector<Chunk>& chunks);
// The plain fmt body (16 bytes) and the extensible one (40 bytes).
Bytes PlainFmt(unsigned channels, unsigned rate, unsigned bits, unsigned blockAlign = 0);
Bytes ExtensibleFmt(unsigned channels, unsigned rate, unsigned bits, std::uint32_t mask, bool floatSamples = false);
// Little-endian 16-bit samples.
Bytes Samples16(const std::vector<std::int16_t>& samples);
// A 16-bit mono WAV of tones, each {frequency in Hz, seconds}, at amplitude 0.5.
Bytes ToneWav(const std::vector<std::pair<double, double>>& tones, unsigned rate);

// The samples the wave-file writer recorded (after the engine closed its device).
std::vector<std::int16_t> ReadWaveOutput();

// A stretch of sound between silences, in samples.
struct Stretch {
    std::size_t begin = 0;
    std::size_t end = 0;
    double Seconds() const { return static_cast<double>(end - begin) / kWaveRate; }
};
// Stretches of sound separated by silences longer than `minGapSeconds`.
std::vector<Stretch> FindStretches(const std::vector<std::int16_t>& samples, double minGapSeconds);
// The frequency in Hz of samples[begin, end), from its zero crossings.
double MeasureFrequency(const std::vector<std::int16_t>& samples, std::size_t begin, std::size_t end);

// The amplitude of the `frequency` Hz component of samples[begin, end) (a full-scale sine of
// that frequency gives 32767).
double ToneLevel(const std::vector<std::int16_t>& samples, std::size_t begin, std::size_t end, double frequency);

// Samples at kOutputRate that the device of the current OpenAL context has mixed since it
// opened (its own clock, which a loaded machine does not disturb); -1 without a device.
std::int64_t MixedSamples();

// Polls `condition` every millisecond for up to `timeoutMs`; true once it held.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);
void SleepMs(int milliseconds);

} // namespace SoundTest
