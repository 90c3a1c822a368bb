#pragma once
// Virtual-key codes (0 to 255), the keyboard's internal key numbering, and the fixed table
// from the engine's key indices (0 to 195) to them.

namespace Input {

namespace VirtualKey {
constexpr int LeftButton = 0x01;
constexpr int RightButton = 0x02;
constexpr int MiddleButton = 0x04;
constexpr int ExtraButton1 = 0x05;
constexpr int ExtraButton2 = 0x06;
constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Clear = 0x0C;
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;
constexpr int Control = 0x11;
constexpr int Menu = 0x12;
constexpr int Pause = 0x13;
constexpr int CapsLock = 0x14;
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int PageUp = 0x21;
constexpr int PageDown = 0x22;
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Select = 0x29;
constexpr int Execute = 0x2B;
constexpr int PrintScreen = 0x2C;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int Help = 0x2F;
constexpr int Digit0 = 0x30; // to 0x39
constexpr int LetterA = 0x41; // to 0x5A
constexpr int LeftWindows = 0x5B;
constexpr int RightWindows = 0x5C;
constexpr int Applications = 0x5D;
constexpr int Sleep = 0x5F;
constexpr int Numpad0 = 0x60; // to 0x69
constexpr int Multiply = 0x6A;
constexpr int Add = 0x6B;
constexpr int Separator = 0x6C;
constexpr int Subtract = 0x6D;
constexpr int Decimal = 0x6E;
constexpr int Divide = 0x6F;
constexpr int F1 = 0x70; // to F24, 0x87
constexpr int NumLock = 0x90;
constexpr int ScrollLock = 0x91;
constexpr int LeftShift = 0xA0;
constexpr int RightShift = 0xA1;
constexpr int LeftControl = 0xA2;
constexpr int RightControl = 0xA3;
constexpr int LeftMenu = 0xA4;
constexpr int RightMenu = 0xA5;
constexpr int BrowserBack = 0xA6;
constexpr int BrowserForward = 0xA7;
constexpr int BrowserRefresh = 0xA8;
constexpr int BrowserStop = 0xA9;
constexpr int BrowserSearch = 0xAA;
constexpr int BrowserFavorites = 0xAB;
constexpr int BrowserHome = 0xAC;
constexpr int VolumeMute = 0xAD;
constexpr int VolumeDown = 0xAE;
constexpr int VolumeUp = 0xAF;
constexpr int MediaNext = 0xB0;
constexpr int MediaPrevious = 0xB1;
constexpr int MediaStop = 0xB2;
constexpr int MediaPlayPause = 0xB3;
constexpr int LaunchMail = 0xB4;
constexpr int LaunchMediaSelect = 0xB5;
constexpr int LaunchApp1 = 0xB6;
constexpr int LaunchApp2 = 0xB7;
constexpr int Semicolon = 0xBA;    // ; :
constexpr int Equals = 0xBB;       // = +
constexpr int Comma = 0xBC;        // , <
constexpr int Minus = 0xBD;        // - _
constexpr int Period = 0xBE;       // . >
constexpr int Slash = 0xBF;        // / ?
constexpr int Grave = 0xC0;        // ` ~
constexpr int LeftBracket = 0xDB;  // [ {
constexpr int Backslash = 0xDC;    // \ |
constexpr int RightBracket = 0xDD; // ] }
constexpr int Apostrophe = 0xDE;   // ' "
constexpr int NonUsBackslash = 0xE2;
} // namespace VirtualKey

constexpr int kVirtualKeyCount = 256;
constexpr int kKeyIndexCount = 196;

// The virtual-key code of an engine key index, or -1 for an index outside 0 to 195.
int KeyIndexToVirtualKey(int keyIndex);

// The engine key index of a virtual-key code: the lowest index naming it (a code listed under
// several indices takes the first), or -1 for a code no index names.
int VirtualKeyToKeyIndex(int code);

} // namespace Input
