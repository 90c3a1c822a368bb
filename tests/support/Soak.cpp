/*
 * Soaks the real game on random input: for a set number of frames it flips keys and rewrites both
 * pads at random, moves to the next level at a fixed interval and, at a fixed interval, records
 * heap bytes, resident bytes, the level and its object count. Input comes from a xorshift
 * generator of its own seeded by options.seed, and the session's engine random sequence is seeded
 * with the same value, so one seed gives one run. Options are checked before anything starts;
 * PeakHeapFrom then reads the largest heap figure from a range of the samples.
 */
#include "Soak.h"

#include "Brackwell_Level.h"
#include "PlaySession.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Tambervale.h"

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRK_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRK_SOAK_ASAN 1
#endif
#ifdef BRK_SOAK_ASAN
// The sanitizer runtime's count of the bytes its allocator has handed out and not taken back.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Soak {

namespace {

// The keys the game reads, by engine key index.
constexpr int kGameKeys[] = {
    GameInput::kKeyReturn, GameInput::kKeyEscape, GameInput::kKeySpace, GameInput::kKeyLeft, GameInput::kKeyUp,
    GameInput::kKeyRight, GameInput::kKeyDown, GameInput::kKeyA, GameInput::kKeyD, GameInput::kKeyS,
    GameInput::kKeyT, GameInput::kKeyU, GameInput::kKeyW, GameInput::kKeyY, GameInput::kKeyNumpad1,
    GameInput::kKeyNumpad2, GameInput::kKeyNumpad3,
};

// A small generator of its own, so the game's random draws stay the game's.
class Draw {
public:
    // The seed is spread by an odd multiplier and shifted by one, so seed 0 starts at 1 and not at
    // 0, which xorshift would keep at 0 forever.
    explicit Draw(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    bool Chance(std::uint32_t percent) { return Next() % 100u < percent; }
    // Next() % 65535 lies in 0..65534, so axes range over -32767..32767 and never reach -32768.
    std::int16_t Axis() { return static_cast<std::int16_t>(static_cast<std::int32_t>(Next() % 65535u) - 32767); }

private:
    std::uint32_t state_;
};

} // namespace

std::size_t HeapBytes() {
#ifdef BRK_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // In-use bytes of the allocator's arenas plus the bytes in separately mapped blocks.
    return info.uordblks + info.hblkhd;
#endif
}

std::size_t ResidentBytes() {
    long pages = 0;
    long resident = 0;
    FILE* const statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    // The file's first two fields are total and resident size in pages; resident pages times the
    // page size give bytes, and 0 stands for an unreadable file.
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

std::string OptionsError(const Options& options) {
    // Either interval is used as a modulus in Run, so zero is refused here.
    if (options.switchEvery == 0) return "the frames between level switches must be at least 1";
    if (options.sampleEvery == 0) return "the frames between memory samples must be at least 1";
    return {};
}

bool Run(const Options& options, std::vector<Sample>& samples, std::string& error,
         const std::function<void(const Sample&)>& onSample) {
    samples.clear();
    error = OptionsError(options);
    if (!error.empty()) return false;
    PlayDriver::PlaySession session(Tambervale::kStartLevel, nullptr, options.seed);
    Tambervale& game = session.GetGame();
    Draw draw(options.seed);
    PlayDriver::Inputs inputs;
    Input::GamepadState pad1;
    std::uint32_t nextLevel = Tambervale::kStartLevel;
    for (std::uint64_t frame = 0; frame < options.frames; ++frame) {
        // Keys and pads change now and then, so that presses last a few frames.
        if (draw.Chance(20)) {
            for (const int key : kGameKeys) {
                if (draw.Chance(15)) inputs.keys[static_cast<std::size_t>(key)] = !inputs.keys[static_cast<std::size_t>(key)];
            }
        }
        for (Input::GamepadState* const pad : {&inputs.pad, &pad1}) {
            if (!draw.Chance(10)) continue;
            // The AND of two draws sets each bit with about one chance in four; the mask keeps
            // bits 10 and 11 always clear.
            pad->buttons = static_cast<std::uint16_t>(draw.Next() & draw.Next() & 0xF3FFu);
            pad->leftX = draw.Axis();
            pad->leftY = draw.Axis();
            pad->rightX = draw.Axis();
            pad->rightY = draw.Axis();
            pad->leftTrigger = static_cast<std::uint8_t>(draw.Next());
            pad->rightTrigger = static_cast<std::uint8_t>(draw.Next());
            pad->packetNumber += 1;
        }
        // The first switch comes after switchEvery frames: with 100, at frames 100, 200 and so on,
        // wrapping past the last level to level 0.
        if (frame > 0 && frame % options.switchEvery == 0) {
            nextLevel = (nextLevel + 1) % MyLevelFactory::kLevelsCount;
            game.GoToLevelIndex(nextLevel);
        }
        // Pad 1 is passed in every frame, so unlike driver play both pads stay plugged in.
        session.Frame(inputs, &pad1);
        // Samples follow the frame and count frames run: with sampleEvery 50 they are taken after
        // frames 50, 100, 150.
        if ((frame + 1) % options.sampleEvery == 0) {
            Sample sample;
            sample.frame = frame + 1;
            sample.heapBytes = HeapBytes();
            sample.residentBytes = ResidentBytes();
            sample.level = game.GetCurrentLevelIndex();
            if (const Brackwell::Level* const level = game.GetCurrentLevel()) {
                std::vector<Brackwell::GameObject*> objects;
                level->GetGameObjects(objects);
                sample.objects = objects.size();
            }
            samples.push_back(sample);
            if (onSample) onSample(sample);
        }
    }
    return true;
}

// The range is half-open, from included and until left out; the result is 0 when no sample falls
// in it.
std::size_t PeakHeapFrom(const std::vector<Sample>& samples, std::uint64_t from, std::uint64_t until) {
    std::size_t peak = 0;
    for (const Sample& sample : samples) {
        if (sample.frame >= from && sample.frame < until && sample.heapBytes > peak) peak = sample.heapBytes;
    }
    return peak;
}

} // namespace Soak
