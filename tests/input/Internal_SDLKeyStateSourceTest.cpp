// The table from SDL's scancodes to the virtual-key codes the keyboard keeps, entry by entry:
// replays and the network carry these codes, so two swapped entries must not pass.

#include "Input_KeyStateSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>

namespace {

// Only Input::VirtualKeyOfScancode is exercised. The test checks explicit pairs first, then whole
// runs of consecutive keys, then inputs that must give 0.
TEST(ScancodeTable, EveryMappedScancodeGivesItsVirtualKey) {
    // Each pair is (scancode, expected code). The mapping is many-to-one: RETURN, RETURN2 and
    // KP_ENTER all give 0x0D, and MUTE and AUDIOMUTE both give 0xAD. Digit, letter and
    // function-key rows are only sampled at their ends and middle; the loops below cover them in
    // full.
    const std::pair<int, int> cases[] = {
        {SDL_SCANCODE_BACKSPACE, 0x08},    {SDL_SCANCODE_TAB, 0x09},          {SDL_SCANCODE_CLEAR, 0x0C},
        {SDL_SCANCODE_RETURN, 0x0D},       {SDL_SCANCODE_RETURN2, 0x0D},      {SDL_SCANCODE_KP_ENTER, 0x0D},
        {SDL_SCANCODE_PAUSE, 0x13},        {SDL_SCANCODE_CAPSLOCK, 0x14},     {SDL_SCANCODE_ESCAPE, 0x1B},
        {SDL_SCANCODE_SPACE, 0x20},        {SDL_SCANCODE_PAGEUP, 0x21},       {SDL_SCANCODE_PAGEDOWN, 0x22},
        {SDL_SCANCODE_END, 0x23},          {SDL_SCANCODE_HOME, 0x24},         {SDL_SCANCODE_LEFT, 0x25},
        {SDL_SCANCODE_UP, 0x26},           {SDL_SCANCODE_RIGHT, 0x27},        {SDL_SCANCODE_DOWN, 0x28},
        {SDL_SCANCODE_SELECT, 0x29},       {SDL_SCANCODE_EXECUTE, 0x2B},      {SDL_SCANCODE_PRINTSCREEN, 0x2C},
        {SDL_SCANCODE_INSERT, 0x2D},       {SDL_SCANCODE_DELETE, 0x2E},       {SDL_SCANCODE_HELP, 0x2F},
        {SDL_SCANCODE_0, 0x30},            {SDL_SCANCODE_1, 0x31},            {SDL_SCANCODE_5, 0x35},
        {SDL_SCANCODE_9, 0x39},            {SDL_SCANCODE_A, 0x41},            {SDL_SCANCODE_M, 0x4D},
        {SDL_SCANCODE_Z, 0x5A},            {SDL_SCANCODE_LGUI, 0x5B},         {SDL_SCANCODE_RGUI, 0x5C},
        {SDL_SCANCODE_APPLICATION, 0x5D},  {SDL_SCANCODE_SLEEP, 0x5F},        {SDL_SCANCODE_KP_0, 0x60},
        {SDL_SCANCODE_KP_1, 0x61},         {SDL_SCANCODE_KP_9, 0x69},         {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
        {SDL_SCANCODE_KP_PLUS, 0x6B},      {SDL_SCANCODE_KP_COMMA, 0x6C},     {SDL_SCANCODE_KP_MINUS, 0x6D},
        {SDL_SCANCODE_KP_PERIOD, 0x6E},    {SDL_SCANCODE_KP_DIVIDE, 0x6F},    {SDL_SCANCODE_F1, 0x70},
        {SDL_SCANCODE_F12, 0x7B},          {SDL_SCANCODE_F13, 0x7C},          {SDL_SCANCODE_F24, 0x87},
        {SDL_SCANCODE_NUMLOCKCLEAR, 0x90}, {SDL_SCANCODE_SCROLLLOCK, 0x91},   {SDL_SCANCODE_LSHIFT, 0xA0},
        {SDL_SCANCODE_RSHIFT, 0xA1},       {SDL_SCANCODE_LCTRL, 0xA2},        {SDL_SCANCODE_RCTRL, 0xA3},
        {SDL_SCANCODE_LALT, 0xA4},         {SDL_SCANCODE_RALT, 0xA5},         {SDL_SCANCODE_AC_BACK, 0xA6},
        {SDL_SCANCODE_AC_FORWARD, 0xA7},   {SDL_SCANCODE_AC_REFRESH, 0xA8},   {SDL_SCANCODE_AC_STOP, 0xA9},
        {SDL_SCANCODE_AC_SEARCH, 0xAA},    {SDL_SCANCODE_AC_BOOKMARKS, 0xAB}, {SDL_SCANCODE_AC_HOME, 0xAC},
        {SDL_SCANCODE_MUTE, 0xAD},         {SDL_SCANCODE_AUDIOMUTE, 0xAD},    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
        {SDL_SCANCODE_VOLUMEUP, 0xAF},     {SDL_SCANCODE_AUDIONEXT, 0xB0},    {SDL_SCANCODE_AUDIOPREV, 0xB1},
        {SDL_SCANCODE_AUDIOSTOP, 0xB2},    {SDL_SCANCODE_AUDIOPLAY, 0xB3},    {SDL_SCANCODE_MAIL, 0xB4},
        {SDL_SCANCODE_MEDIASELECT, 0xB5},  {SDL_SCANCODE_COMPUTER, 0xB6},     {SDL_SCANCODE_CALCULATOR, 0xB7},
        {SDL_SCANCODE_SEMICOLON, 0xBA},    {SDL_SCANCODE_EQUALS, 0xBB},       {SDL_SCANCODE_COMMA, 0xBC},
        {SDL_SCANCODE_MINUS, 0xBD},        {SDL_SCANCODE_PERIOD, 0xBE},       {SDL_SCANCODE_SLASH, 0xBF},
        {SDL_SCANCODE_GRAVE, 0xC0},        {SDL_SCANCODE_LEFTBRACKET, 0xDB},  {SDL_SCANCODE_BACKSLASH, 0xDC},
        {SDL_SCANCODE_RIGHTBRACKET, 0xDD}, {SDL_SCANCODE_APOSTROPHE, 0xDE},   {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
    };
    // Each pair is checked on its own, so every wrong entry is reported, not just the first.
    for (const auto& c : cases) {
        // The pairs hold plain ints, so the cast back to SDL_Scancode is needed for
        // SDL_GetScancodeName. That name labels a failure, so a swapped entry shows which key went
        // wrong.
        EXPECT_EQ(Input::VirtualKeyOfScancode(c.first), c.second) << SDL_GetScancodeName(static_cast<SDL_Scancode>(c.first));
    }
    // Every run that counts in order, end to end.
    for (int i = 0; i < 26; ++i) EXPECT_EQ(Input::VirtualKeyOfScancode(SDL_SCANCODE_A + i), 0x41 + i);
    // The run covers 1 to 9 only, because SDL numbers 1 through 9 and then 0, and the keypad
    // likewise. Both zeros are therefore checked as single pairs above. For example, i = 4 gives
    // SDL_SCANCODE_5 and expects 0x31 + 4 = 0x35.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Input::VirtualKeyOfScancode(SDL_SCANCODE_1 + i), 0x31 + i);
        // The keypad run starts at 0x61 for KP_1, so KP_9 expects 0x69, matching its pair above.
        EXPECT_EQ(Input::VirtualKeyOfScancode(SDL_SCANCODE_KP_1 + i), 0x61 + i);
    }
    // There are two runs because SDL's numbers jump between F12 and F13. F1..F12 and F13..F24 are
    // each contiguous, but the two blocks are not contiguous with each other.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Input::VirtualKeyOfScancode(SDL_SCANCODE_F1 + i), 0x70 + i);
        // The values continue where F12 left off: i = 11 gives F24 and expects 0x7C + 11 = 0x87.
        EXPECT_EQ(Input::VirtualKeyOfScancode(SDL_SCANCODE_F13 + i), 0x7C + i);
    }
    // Scancodes without a key, and numbers outside SDL's range, give nothing.
    for (const int none : {static_cast<int>(SDL_SCANCODE_UNKNOWN), static_cast<int>(SDL_SCANCODE_KP_EQUALS),
                           static_cast<int>(SDL_SCANCODE_POWER), -1, static_cast<int>(SDL_NUM_SCANCODES), 100000}) {
        // Both kinds of input must give 0: real scancodes with no entry (UNKNOWN, KP_EQUALS,
        // POWER) and numbers outside SDL's range (-1, SDL_NUM_SCANCODES, 100000). The function
        // therefore has to reject out-of-range input rather than read past its table.
        EXPECT_EQ(Input::VirtualKeyOfScancode(none), 0) << none;
    }
}

} // namespace
