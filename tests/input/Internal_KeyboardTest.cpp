/*
 * Exercises KeyboardImp through a scripted key source. It covers per-key records across updates,
 * queries by key index, the wait after a reset or after creation, character translation, snapshots
 * for playback keyboards, change lists, the live-instance registration and the key-index table.
 * Every fixture keyboard starts with its release wait ended, so the first Update already registers
 * held keys. Query methods take key indices, while FakeKeys and GetRecord use virtual-key codes,
 * and KeyIndexToVirtualKey links the two.
 */
#include "Input_VirtualKey.h"
#include "Internal_Keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace {

using Input::KeyboardImp;
using Input::KeyRecord;

// Keys held and toggles on, as the test says.
class FakeKeys : public Input::KeyStateSource {
public:
    void ReadKeyStates(unsigned char (&states)[256]) override {
        // A set high bit (0x80) marks a held key and every other code reads as zero, so only
        // membership in held matters.
        for (int code = 0; code < 256; ++code) states[code] = held.count(code) != 0 ? 0x80 : 0;
    }
    bool IsToggled(int virtualKey) override { return toggled.count(virtualKey) != 0; }

    std::set<int> held;
    std::set<int> toggled;
};

// Key index 53 maps to virtual-key code 0x41, as the KeyTable test confirms.
constexpr int kKeyA = 53;
constexpr int kCodeA = 0x41;

class KeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        auto source = std::make_unique<FakeKeys>();
        keys_ = source.get();
        keyboard_ = KeyboardImp::CreateWithSource(std::move(source));
        // Without this call a new keyboard ignores keys until every key is up, as
        // NewKeyboardWaitsUntilAllKeysAreUp shows.
        keyboard_->StopWaitingForRelease();
    }

    // down, triggered, previousDown, pressedThisUpdate, released of a virtual-key code
    std::string Flags(int code) const {
        const KeyRecord& r = keyboard_->GetRecord(code);
        const unsigned char flags[] = {r.down, r.triggered, r.previousDown, r.pressedThisUpdate, r.released};
        std::string text;
        for (const unsigned char flag : flags) text += static_cast<char>('0' + flag);
        return text;
    }
    bool Listed(int code) {
        std::vector<unsigned char> codes;
        std::vector<KeyRecord> records;
        // A false return from GetEvents is treated as the key not being listed.
        if (!keyboard_->GetEvents(codes, records)) return false;
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }

    FakeKeys* keys_ = nullptr;
    Core::Pointer<KeyboardImp> keyboard_;
};

TEST_F(KeyboardTest, KeyRecordsThroughHoldReleaseAndPressAgain) {
    struct Step {
        bool held;
        const char* flags; // down, triggered, previousDown, pressedThisUpdate, released
        bool listed;
    };
    // A key is listed whenever any of its flags is set, so only the all-zero record drops out.
    // Triggered and pressedThisUpdate last exactly one update, and after a plain release, released
    // lasts one update.
    const Step steps[] = {
        // Held three updates, then up twice.
        {true, "11110", true}, {true, "10100", true}, {true, "10100", true}, {false, "00001", true}, {false, "00000", false},
        // Pressed again right after its release: released stays set while it is held.
        {true, "11110", true}, {false, "00001", true}, {true, "11111", true}, {true, "10101", true}, {false, "00001", true},
    };
    int update = 0;
    for (const Step& s : steps) {
        ++update;
        if (s.held) {
            keys_->held.insert(kCodeA);
        } else {
            keys_->held.erase(kCodeA);
        }
        keyboard_->Update();
        EXPECT_EQ(Flags(kCodeA), s.flags) << "update " << update;
        EXPECT_EQ(Listed(kCodeA), s.listed) << "update " << update;
    }
}

TEST_F(KeyboardTest, QueriesReadTheRecordOfTheKeyIndex) {
    keys_->held = {kCodeA};
    keyboard_->Update();
    // One update with code 0x41 held sets pressed, triggered and down together, while index 54
    // names a different key and stays clear.
    EXPECT_TRUE(keyboard_->IsPressed(kKeyA));
    EXPECT_TRUE(keyboard_->IsTriggered(kKeyA));
    EXPECT_TRUE(keyboard_->IsDown(kKeyA));
    EXPECT_FALSE(keyboard_->IsUp(kKeyA));
    EXPECT_FALSE(keyboard_->IsPressed(54));
    keys_->held.clear();
    keyboard_->Update();
    EXPECT_TRUE(keyboard_->IsUp(kKeyA));
    // Indices outside the table answer nothing.
    for (const int key : {-1, 196, 1000}) {
        // 196 is the first index past the table, since the KeyTable test maps 195 to a code and
        // 196 to -1.
        EXPECT_FALSE(keyboard_->IsPressed(key));
        EXPECT_FALSE(keyboard_->IsUp(key));
        EXPECT_EQ(keyboard_->GetKeyAsChar(key), 0);
    }
}

TEST_F(KeyboardTest, ResetWaitsForReleaseOrAtMost120Updates) {
    keys_->held = {kCodeA};
    keyboard_->Update();
    // A Reset with A still held starts a wait, so the press sampled on the previous update no
    // longer counts.
    keyboard_->Reset();
    EXPECT_FALSE(keyboard_->IsPressed(kKeyA));
    // Every update inside the wait must report A as not pressed, although the source holds it the
    // whole time.
    for (int update = 1; update <= KeyboardImp::kReleaseWaitUpdates; ++update) {
        keyboard_->Update();
        ASSERT_FALSE(keyboard_->IsPressed(kKeyA)) << update;
    }
    // The 121st update gives up waiting and sees a new press.
    keyboard_->Update();
    // Because the wait swallowed the earlier press, the first sampled update sees A as newly
    // triggered rather than held.
    EXPECT_TRUE(keyboard_->IsTriggered(kKeyA));

    // Letting go ends the wait at once, and the next press registers.
    keyboard_->Reset();
    keyboard_->Update();
    EXPECT_FALSE(keyboard_->IsPressed(kKeyA));
    keys_->held.clear();
    // This update sees every key up, which ends the wait before its limit.
    keyboard_->Update();
    keys_->held = {kCodeA};
    keyboard_->Update();
    EXPECT_TRUE(keyboard_->IsTriggered(kKeyA));
}

TEST_F(KeyboardTest, NewKeyboardWaitsUntilAllKeysAreUp) {
    auto source = std::make_unique<FakeKeys>();
    source->held = {kCodeA};
    FakeKeys* const keys = source.get();
    const Core::Pointer<KeyboardImp> fresh = KeyboardImp::CreateWithSource(std::move(source));
    fresh->Update();
    EXPECT_FALSE(fresh->IsPressed(kKeyA));
    keys->held.clear();
    fresh->Update();
    keys->held = {kCodeA};
    fresh->Update();
    EXPECT_TRUE(fresh->IsPressed(kKeyA));
}

TEST_F(KeyboardTest, FirstKeyAndAnyKey) {
    int key = -1;
    EXPECT_FALSE(keyboard_->GetPressed(key));
    EXPECT_FALSE(keyboard_->AnyKey());
    // The mouse buttons do not count as keys.
    keys_->held = {Input::VirtualKey::LeftButton, Input::VirtualKey::ExtraButton1};
    keyboard_->Update();
    EXPECT_FALSE(keyboard_->AnyKey());
    EXPECT_FALSE(keyboard_->GetPressed(key));
    // With codes 0x41 and 0x42 both held, GetPressed and GetTriggered each name a single key,
    // index 53.
    keys_->held = {kCodeA + 1, kCodeA};
    keyboard_->Update();
    EXPECT_TRUE(keyboard_->AnyKey());
    ASSERT_TRUE(keyboard_->GetPressed(key));
    EXPECT_EQ(key, kKeyA);
    ASSERT_TRUE(keyboard_->GetTriggered(key));
    EXPECT_EQ(key, kKeyA);
    keyboard_->Update();
    EXPECT_FALSE(keyboard_->GetTriggered(key));
}

TEST_F(KeyboardTest, KeyCharacters) {
    struct Case {
        int key;
        bool shift, caps, numLock;
        char expected;
    };
    // Shift and Caps Lock cancel each other for letters, and Shift picks the symbol on digit and
    // punctuation keys. Num Lock gates the keypad digits and the decimal point but not the keypad
    // operators. Index 95 gives 0 even with Num Lock, and keys without a character, such as
    // indices 99 and 166, give 0.
    const Case cases[] = {
        {53, false, false, false, 'a'}, {53, true, false, false, 'A'},  {53, false, true, false, 'A'},
        {53, true, true, false, 'a'},   {78, false, false, false, 'z'}, {44, true, false, false, '!'},
        {43, true, false, false, ')'},  {45, true, false, false, '@'},  {52, false, false, false, '9'},
        {7, false, false, false, '\t'}, {9, true, false, false, '\n'},  {27, false, false, false, ' '},
        {83, false, false, true, '0'},  {92, false, false, true, '9'},  {83, false, false, false, 0},
        {97, false, false, true, '.'},  {97, false, false, false, 0},   {93, false, false, false, '*'},
        {94, false, false, false, '+'}, {95, false, false, true, 0},    {96, false, false, false, '-'},
        {98, false, false, false, '/'}, {155, false, false, false, ';'}, {155, true, false, false, ':'},
        {163, false, false, false, '\\'}, {163, true, false, false, '|'}, {165, false, false, false, '\''},
        {165, true, false, false, '"'}, {161, true, false, false, '~'}, {166, false, false, false, 0},
        {99, false, false, false, 0},
    };
    for (const Case& c : cases) {
        keys_->held.clear();
        // Right Shift alone serves as Shift here, while Caps Lock and Num Lock are reported
        // through IsToggled.
        if (c.shift) keys_->held.insert(Input::VirtualKey::RightShift);
        keys_->toggled.clear();
        if (c.caps) keys_->toggled.insert(Input::VirtualKey::CapsLock);
        if (c.numLock) keys_->toggled.insert(Input::VirtualKey::NumLock);
        keyboard_->Update();
        EXPECT_EQ(keyboard_->GetKeyAsChar(c.key), c.expected) << c.key << " shift " << c.shift << " caps " << c.caps;
    }
}

TEST_F(KeyboardTest, SnapshotRoundTripIntoAPlaybackKeyboard) {
    // Non-null, non-zero starting values prove that GetState overwrites both when nothing has been
    // sampled yet.
    const void* data = reinterpret_cast<const void*>(1);
    unsigned size = 1;
    keyboard_->GetState(data, size);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);

    // Each flag has its own byte: down, triggered, previousDown, pressedThisUpdate, released.
    // A key just pressed, held on its second update and just let go tells them apart; F24 stays
    // held in the second entry throughout.
    struct Frame {
        bool holdA;
        // Twelve bytes per entry: five flag bytes, three zero bytes, then the virtual-key code as
        // a 4-byte little-endian integer.
        unsigned char entryA[12];
    };
    const Frame frames[] = {
        {true, {1, 1, 1, 1, 0, 0, 0, 0, 0x41, 0, 0, 0}},
        {true, {1, 0, 1, 0, 0, 0, 0, 0, 0x41, 0, 0, 0}},
        {false, {0, 0, 0, 0, 1, 0, 0, 0, 0x41, 0, 0, 0}},
    };
    // F24 is held from the first frame on, so every snapshot holds exactly two entries.
    keys_->held = {Input::VirtualKey::F1 + 23};
    for (const Frame& f : frames) {
        if (f.holdA) keys_->held.insert(kCodeA);
        if (!f.holdA) keys_->held.erase(kCodeA);
        keyboard_->Update();
        keyboard_->GetState(data, size);
        // 24 bytes is two 12-byte entries, and A's entry comes first, ahead of F24's.
        ASSERT_EQ(size, 24u);
        EXPECT_EQ(std::memcmp(data, f.entryA, sizeof(f.entryA)), 0) << "A held: " << f.holdA;
    }
    keys_->held.insert(kCodeA);
    keyboard_->Update();
    keyboard_->GetState(data, size);

    const Core::Pointer<KeyboardImp> playback = KeyboardImp::CreatePlaybackWithSource(std::make_unique<FakeKeys>());
    playback->SetState(data, size);
    for (int code = 0; code < 256; ++code) {
        // Comparing the raw bytes of every record also checks that codes absent from the snapshot
        // stay all zero.
        EXPECT_EQ(std::memcmp(&playback->GetRecord(code), &keyboard_->GetRecord(code), sizeof(KeyRecord)), 0) << code;
    }
    EXPECT_TRUE(playback->IsPressed(kKeyA));
    EXPECT_TRUE(playback->IsPressed(122)); // F24
    // A playback keyboard never samples and hands out no snapshot.
    playback->Update();
    // The playback keyboard's own source holds nothing, yet A stays pressed because Update does
    // not resample it.
    EXPECT_TRUE(playback->IsPressed(kKeyA));
    playback->GetState(data, size);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(KeyboardTest, SnapshotsFromOutsideAreCheckedEntryByEntry) {
    const Core::Pointer<KeyboardImp> playback = KeyboardImp::CreatePlaybackWithSource(std::make_unique<FakeKeys>());
    // A code past 255, a remainder shorter than an entry, and flag bytes other than 0 and 1.
    const unsigned char entries[] = {
        1, 0, 1, 0, 0, 0, 0, 0, 0x41, 0, 0, 0, //
        1, 1, 1, 1, 1, 0, 0, 0, 0x00, 1, 0, 0, // code 256
        1, 1, 1, 1, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, //
        7, 0, 0, 0, 9, 0, 0, 0, 0x42, 0, 0, 0, //
        1, 1, 1, 1, 1, 0, 0, 0, 0x43, 0, 0,    // cut short
    };
    playback->SetState(entries, sizeof(entries));
    // Only the first entry makes A pressed. The entries for code 256 and for 0xFFFFFFFF, and the
    // 11-byte remainder for 0x43, are each skipped without affecting the rest, as the loop over
    // all codes confirms.
    EXPECT_TRUE(playback->IsPressed(kKeyA));
    // Flag bytes 7 and 9 read back as 1, so any non-zero byte counts as set.
    EXPECT_EQ(playback->GetRecord(0x42).down, 1);
    EXPECT_EQ(playback->GetRecord(0x42).released, 1);
    EXPECT_FALSE(playback->IsPressed(kKeyA + 2));
    for (int code = 0; code < 256; ++code) {
        if (code != 0x41 && code != 0x42) {
            EXPECT_EQ(playback->GetRecord(code).down, 0) << code;
        }
    }
    // A new snapshot replaces the whole state; null or empty data clears it.
    playback->SetState(entries, 12);
    EXPECT_EQ(playback->GetRecord(0x42).down, 0);
    playback->SetState(nullptr, 12);
    EXPECT_FALSE(playback->IsPressed(kKeyA));

    // A live keyboard takes no snapshots.
    keyboard_->SetState(entries, 12);
    EXPECT_FALSE(keyboard_->IsPressed(kKeyA));
}

TEST_F(KeyboardTest, ChangeListsReplayIntoTheLiveKeyboard) {
    std::vector<unsigned char> codes;
    std::vector<KeyRecord> records;
    EXPECT_FALSE(keyboard_->GetEvents(codes, records));
    keys_->held = {kCodeA, Input::VirtualKey::Space};
    keyboard_->Update();
    ASSERT_TRUE(keyboard_->GetEvents(codes, records));
    // Space (0x20) is listed before A (0x41).
    EXPECT_EQ(codes, (std::vector<unsigned char>{0x20, 0x41}));

    keys_->held.clear();
    keyboard_->Update();
    // Replaying the lists captured while both keys were held restores them after a release update.
    // Index 27 is Space's key index (code 32 in the key table).
    keyboard_->SetEvents(codes, records);
    EXPECT_TRUE(keyboard_->IsTriggered(kKeyA));
    EXPECT_TRUE(keyboard_->IsPressed(27));
    // A key without a record is dropped; the lists replace every record.
    codes.push_back(0x42);
    records.resize(1);
    // codes[0] is Space and keeps the only record, so the codes for A and 0x42 have none and are
    // dropped. Every record not named is cleared.
    keyboard_->SetEvents(codes, records);
    EXPECT_TRUE(keyboard_->IsPressed(27));
    EXPECT_FALSE(keyboard_->IsPressed(kKeyA));
    EXPECT_FALSE(keyboard_->IsPressed(kKeyA + 1));
}

TEST(KeyboardInstance, LiveKeyboardIsTheInstanceUntilItGoes) {
    {
        const Core::Pointer<KeyboardImp> live = KeyboardImp::CreateWithSource(std::make_unique<FakeKeys>());
        const Core::Pointer<KeyboardImp> playback = KeyboardImp::CreatePlaybackWithSource(std::make_unique<FakeKeys>());
        // Only the live keyboard registers as the instance, and a playback keyboard made
        // afterwards does not replace it.
        EXPECT_EQ(Input::Keyboard::GetInstance(), live.Get());
        EXPECT_EQ(live->GetMode(), KeyboardImp::ModeLive);
        EXPECT_EQ(playback->GetMode(), KeyboardImp::ModePlayback);
        EXPECT_EQ(live->GetReplayStopKey(), 22);
    }
    EXPECT_EQ(Input::Keyboard::GetInstance(), nullptr);
}

TEST(KeyTable, IndicesMapToVirtualKeyCodes) {
    // Several indices can share one code, as 15 to 17 all give 21, and index 196 and negative
    // indices give -1.
    const std::pair<int, int> cases[] = {
        {0, 1},     {5, 6},     {6, 8},     {7, 9},     {9, 13},    {10, 16},   {15, 21},  {16, 21},
        {17, 21},   {18, 23},   {20, 25},   {21, 25},   {22, 27},   {27, 32},   {32, 37},  {35, 40},
        {43, 48},   {52, 57},   {53, 65},   {78, 90},   {81, 93},   {82, 95},   {83, 96},  {92, 105},
        {99, 112},  {122, 135}, {123, 144}, {125, 146}, {126, 146}, {130, 150}, {131, 160}, {132, 161},
        {154, 183}, {155, 186}, {161, 192}, {162, 219}, {166, 223}, {167, 225}, {173, 231}, {174, 233},
        {195, 254}, {196, -1},  {-1, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Input::KeyIndexToVirtualKey(c.first), c.second) << c.first;
}

// Back from codes to indices: a code named by several indices takes the first of them, a code
// no index names has none.
TEST(KeyTable, VirtualKeyCodesMapBackToTheirFirstIndex) {
    const std::pair<int, int> cases[] = {
        {1, 0},    {8, 6},    {21, 15},  {25, 20},  {27, 22},  {65, 53},  {146, 125}, {147, 127},
        {254, 195}, {0, -1},  {7, -1},   {26, -1},  {58, -1},  {94, -1},  {136, -1},  {224, -1},
        {255, -1}, {256, -1}, {-1, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Input::VirtualKeyToKeyIndex(c.first), c.second) << c.first;
    // Every index, including later ones that share a code, maps back through the first index of
    // its code to the same code again.
    for (int index = 0; index < Input::kKeyIndexCount; ++index) {
        const int code = Input::KeyIndexToVirtualKey(index);
        EXPECT_EQ(Input::KeyIndexToVirtualKey(Input::VirtualKeyToKeyIndex(code)), code) << index;
    }
}

} // namespace
