// The keyboard's back end over SDL: SDL's scancode state turned into virtual-key state.

#include "Input_KeyStateSource.h"
#include "Input_VirtualKey.h"

#include <SDL.h>

#include <vector>

namespace Input {

namespace {

// One entry of the table below: an SDL scancode and the virtual-key code it yields.
struct ScancodeKey {
    SDL_Scancode scancode;
    int virtualKey;
};

// Keypad keys always give the keypad codes: the state of Num Lock does not change them.
const ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_BACKSPACE, VirtualKey::Back},
    {SDL_SCANCODE_TAB, VirtualKey::Tab},
    {SDL_SCANCODE_CLEAR, VirtualKey::Clear},
    {SDL_SCANCODE_RETURN, VirtualKey::Return},
    {SDL_SCANCODE_RETURN2, VirtualKey::Return},
    {SDL_SCANCODE_KP_ENTER, VirtualKey::Return},
    {SDL_SCANCODE_PAUSE, VirtualKey::Pause},
    {SDL_SCANCODE_CAPSLOCK, VirtualKey::CapsLock},
    {SDL_SCANCODE_ESCAPE, VirtualKey::Escape},
    {SDL_SCANCODE_SPACE, VirtualKey::Space},
    {SDL_SCANCODE_PAGEUP, VirtualKey::PageUp},
    {SDL_SCANCODE_PAGEDOWN, VirtualKey::PageDown},
    {SDL_SCANCODE_END, VirtualKey::End},
    {SDL_SCANCODE_HOME, VirtualKey::Home},
    {SDL_SCANCODE_LEFT, VirtualKey::Left},
    {SDL_SCANCODE_UP, VirtualKey::Up},
    {SDL_SCANCODE_RIGHT, VirtualKey::Right},
    {SDL_SCANCODE_DOWN, VirtualKey::Down},
    {SDL_SCANCODE_SELECT, VirtualKey::Select},
    {SDL_SCANCODE_EXECUTE, VirtualKey::Execute},
    {SDL_SCANCODE_PRINTSCREEN, VirtualKey::PrintScreen},
    {SDL_SCANCODE_INSERT, VirtualKey::Insert},
    {SDL_SCANCODE_DELETE, VirtualKey::Delete},
    {SDL_SCANCODE_HELP, VirtualKey::Help},
    {SDL_SCANCODE_0, VirtualKey::Digit0},
    {SDL_SCANCODE_LGUI, VirtualKey::LeftWindows},
    {SDL_SCANCODE_RGUI, VirtualKey::RightWindows},
    {SDL_SCANCODE_APPLICATION, VirtualKey::Applications},
    {SDL_SCANCODE_SLEEP, VirtualKey::Sleep},
    {SDL_SCANCODE_KP_0, VirtualKey::Numpad0},
    {SDL_SCANCODE_KP_MULTIPLY, VirtualKey::Multiply},
    {SDL_SCANCODE_KP_PLUS, VirtualKey::Add},
    {SDL_SCANCODE_KP_COMMA, VirtualKey::Separator},
    {SDL_SCANCODE_KP_MINUS, VirtualKey::Subtract},
    {SDL_SCANCODE_KP_PERIOD, VirtualKey::Decimal},
    {SDL_SCANCODE_KP_DIVIDE, VirtualKey::Divide},
    {SDL_SCANCODE_NUMLOCKCLEAR, VirtualKey::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, VirtualKey::ScrollLock},
    {SDL_SCANCODE_LSHIFT, VirtualKey::LeftShift},
    {SDL_SCANCODE_RSHIFT, VirtualKey::RightShift},
    {SDL_SCANCODE_LCTRL, VirtualKey::LeftControl},
    {SDL_SCANCODE_RCTRL, VirtualKey::RightControl},
    {SDL_SCANCODE_LALT, VirtualKey::LeftMenu},
    {SDL_SCANCODE_RALT, VirtualKey::RightMenu},
    {SDL_SCANCODE_AC_BACK, VirtualKey::BrowserBack},
    {SDL_SCANCODE_AC_FORWARD, VirtualKey::BrowserForward},
    {SDL_SCANCODE_AC_REFRESH, VirtualKey::BrowserRefresh},
    {SDL_SCANCODE_AC_STOP, VirtualKey::BrowserStop},
    {SDL_SCANCODE_AC_SEARCH, VirtualKey::BrowserSearch},
    {SDL_SCANCODE_AC_BOOKMARKS, VirtualKey::BrowserFavorites},
    {SDL_SCANCODE_AC_HOME, VirtualKey::BrowserHome},
    {SDL_SCANCODE_MUTE, VirtualKey::VolumeMute},
    {SDL_SCANCODE_AUDIOMUTE, VirtualKey::VolumeMute},
    {SDL_SCANCODE_VOLUMEDOWN, VirtualKey::VolumeDown},
    {SDL_SCANCODE_VOLUMEUP, VirtualKey::VolumeUp},
    {SDL_SCANCODE_AUDIONEXT, VirtualKey::MediaNext},
    {SDL_SCANCODE_AUDIOPREV, VirtualKey::MediaPrevious},
    {SDL_SCANCODE_AUDIOSTOP, VirtualKey::MediaStop},
    {SDL_SCANCODE_AUDIOPLAY, VirtualKey::MediaPlayPause},
    {SDL_SCANCODE_MAIL, VirtualKey::LaunchMail},
    {SDL_SCANCODE_MEDIASELECT, VirtualKey::LaunchMediaSelect},
    {SDL_SCANCODE_COMPUTER, VirtualKey::LaunchApp1},
    {SDL_SCANCODE_CALCULATOR, VirtualKey::LaunchApp2},
    {SDL_SCANCODE_SEMICOLON, VirtualKey::Semicolon},
    {SDL_SCANCODE_EQUALS, VirtualKey::Equals},
    {SDL_SCANCODE_COMMA, VirtualKey::Comma},
    {SDL_SCANCODE_MINUS, VirtualKey::Minus},
    {SDL_SCANCODE_PERIOD, VirtualKey::Period},
    {SDL_SCANCODE_SLASH, VirtualKey::Slash},
    {SDL_SCANCODE_GRAVE, VirtualKey::Grave},
    {SDL_SCANCODE_LEFTBRACKET, VirtualKey::LeftBracket},
    {SDL_SCANCODE_BACKSLASH, VirtualKey::Backslash},
    {SDL_SCANCODE_RIGHTBRACKET, VirtualKey::RightBracket},
    {SDL_SCANCODE_APOSTROPHE, VirtualKey::Apostrophe},
    {SDL_SCANCODE_NONUSBACKSLASH, VirtualKey::NonUsBackslash},
};

// Scancode to virtual-key code, 0 where a scancode has none.
std::vector<unsigned char> BuildScancodeTable() {
    // One entry per SDL scancode, so any scancode below SDL_NUM_SCANCODES can index it. Several
    // scancodes may map to one code, as the three that give Return.
    std::vector<unsigned char> table(SDL_NUM_SCANCODES, 0);
    for (const ScancodeKey& key : kScancodeKeys) table[key.scancode] = static_cast<unsigned char>(key.virtualKey);
    // Letters, digits 1 to 9, keypad 1 to 9 and F1 to F24 run in order in both numberings.
    for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = static_cast<unsigned char>(VirtualKey::LetterA + i);
    for (int i = 0; i < 9; ++i) {
        // Example: i = 0 maps SDL_SCANCODE_1 to Digit0 + 1. Zero and keypad zero come from the
        // list above, since SDL numbers them after 9.
        table[SDL_SCANCODE_1 + i] = static_cast<unsigned char>(VirtualKey::Digit0 + 1 + i);
        table[SDL_SCANCODE_KP_1 + i] = static_cast<unsigned char>(VirtualKey::Numpad0 + 1 + i);
    }
    for (int i = 0; i < 12; ++i) {
        table[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(VirtualKey::F1 + i);
        // SDL numbers F13 to F24 apart from F1 to F12; i = 0 maps SDL_SCANCODE_F13 to F1 + 12, the
        // code of F13.
        table[SDL_SCANCODE_F13 + i] = static_cast<unsigned char>(VirtualKey::F1 + 12 + i);
    }
    return table;
}

class SystemKeyStateSource : public KeyStateSource {
public:
    // All codes start at 0 and each held, mapped scancode sets its code to kHeld, so a code
    // reached from several scancodes is held when any one of them is.
    void ReadKeyStates(unsigned char (&states)[256]) override {
        for (unsigned char& state : states) state = 0;
        int count = 0;
        const Uint8* const keys = SDL_GetKeyboardState(&count);
        // Bounded by both SDL's count and the table's size, so neither array is read past its end.
        for (int scancode = 0; scancode < count && scancode < static_cast<int>(scancodeTable_.size()); ++scancode) {
            const unsigned char code = scancodeTable_[static_cast<std::size_t>(scancode)];
            if (keys[scancode] != 0 && code != 0) states[code] = kHeld;
        }
        // The generic modifiers are held when either side is.
        const auto either = [&states](int generic, int left, int right) {
            if ((states[left] | states[right]) != 0) states[generic] = kHeld;
        };
        // Example: with only right shift held, Shift is set as well.
        either(VirtualKey::Shift, VirtualKey::LeftShift, VirtualKey::RightShift);
        either(VirtualKey::Control, VirtualKey::LeftControl, VirtualKey::RightControl);
        either(VirtualKey::Menu, VirtualKey::LeftMenu, VirtualKey::RightMenu);

        // Mouse buttons go into the same array as keys, read from SDL's mouse state; the position
        // arguments are null since only buttons are needed.
        const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
        const struct {
            int sdlButton;
            int virtualKey;
        } mouseButtons[] = {{SDL_BUTTON_LEFT, VirtualKey::LeftButton},
                            {SDL_BUTTON_RIGHT, VirtualKey::RightButton},
                            {SDL_BUTTON_MIDDLE, VirtualKey::MiddleButton},
                            {SDL_BUTTON_X1, VirtualKey::ExtraButton1},
                            {SDL_BUTTON_X2, VirtualKey::ExtraButton2}};
        for (const auto& button : mouseButtons) {
            if ((buttons & SDL_BUTTON(button.sdlButton)) != 0) states[button.virtualKey] = kHeld;
        }
    }

    // Only Caps Lock and Num Lock report a toggle, from SDL's modifier state; every other key,
    // Scroll Lock included, gives false.
    bool IsToggled(int virtualKey) override {
        const SDL_Keymod modifiers = SDL_GetModState();
        if (virtualKey == VirtualKey::CapsLock) return (modifiers & KMOD_CAPS) != 0;
        if (virtualKey == VirtualKey::NumLock) return (modifiers & KMOD_NUM) != 0;
        return false;
    }

private:
    // Every held key gets this one value; keys that are up stay 0.
    static constexpr unsigned char kHeld = 0x80;
    // Each source builds its own copy of the table when it is constructed.
    const std::vector<unsigned char> scancodeTable_ = BuildScancodeTable();
};

} // namespace

std::unique_ptr<KeyStateSource> CreateSystemKeyStateSource() { return std::make_unique<SystemKeyStateSource>(); }

int VirtualKeyOfScancode(int scancode) {
    // Built once, on the first call, as a function-local static.
    static const std::vector<unsigned char> table = BuildScancodeTable();
    // Negative and out-of-range scancodes give 0, the same as scancodes without a mapping.
    return scancode >= 0 && scancode < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(scancode)] : 0;
}

} // namespace Input
