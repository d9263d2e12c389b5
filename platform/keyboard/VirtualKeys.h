#pragma once
// Keys are stored and compared as the virtual-key codes of the documented keyboard
// model (letters and digits as their upper-case ASCII codes); Qt key events are mapped
// to them here. The mapping follows the US layout: a shifted symbol gives the code of
// the key that types it.
#include <cstdint>
#include <string>

class QKeyEvent;

namespace platform {

inline constexpr uint8_t VK_LBUTTON = 0x01;
inline constexpr uint8_t VK_RBUTTON = 0x02;
inline constexpr uint8_t VK_MBUTTON = 0x04;
inline constexpr uint8_t VK_BACK = 0x08;
inline constexpr uint8_t VK_TAB = 0x09;
inline constexpr uint8_t VK_CLEAR = 0x0C;
inline constexpr uint8_t VK_RETURN = 0x0D;
inline constexpr uint8_t VK_SHIFT = 0x10;
inline constexpr uint8_t VK_CONTROL = 0x11;
inline constexpr uint8_t VK_MENU = 0x12;
inline constexpr uint8_t VK_PAUSE = 0x13;
inline constexpr uint8_t VK_CAPITAL = 0x14;
inline constexpr uint8_t VK_ESCAPE = 0x1B;
inline constexpr uint8_t VK_SPACE = 0x20;
inline constexpr uint8_t VK_PRIOR = 0x21;
inline constexpr uint8_t VK_NEXT = 0x22;
inline constexpr uint8_t VK_END = 0x23;
inline constexpr uint8_t VK_HOME = 0x24;
inline constexpr uint8_t VK_LEFT = 0x25;
inline constexpr uint8_t VK_UP = 0x26;
inline constexpr uint8_t VK_RIGHT = 0x27;
inline constexpr uint8_t VK_DOWN = 0x28;
inline constexpr uint8_t VK_SNAPSHOT = 0x2C;
inline constexpr uint8_t VK_INSERT = 0x2D;
inline constexpr uint8_t VK_DELETE = 0x2E;
inline constexpr uint8_t VK_APPS = 0x5D;
inline constexpr uint8_t VK_NUMPAD0 = 0x60;
inline constexpr uint8_t VK_NUMPAD5 = 0x65;
inline constexpr uint8_t VK_NUMPAD9 = 0x69;
inline constexpr uint8_t VK_MULTIPLY = 0x6A;
inline constexpr uint8_t VK_ADD = 0x6B;
inline constexpr uint8_t VK_SEPARATOR = 0x6C;
inline constexpr uint8_t VK_SUBTRACT = 0x6D;
inline constexpr uint8_t VK_DECIMAL = 0x6E;
inline constexpr uint8_t VK_DIVIDE = 0x6F;
inline constexpr uint8_t VK_F1 = 0x70;
inline constexpr uint8_t VK_F4 = 0x73;
inline constexpr uint8_t VK_F6 = 0x75;
inline constexpr uint8_t VK_F10 = 0x79;
inline constexpr uint8_t VK_F12 = 0x7B;
inline constexpr uint8_t VK_F24 = 0x87;
inline constexpr uint8_t VK_NUMLOCK = 0x90;
inline constexpr uint8_t VK_SCROLL = 0x91;
inline constexpr uint8_t VK_RMENU = 0xA5;
inline constexpr uint8_t VK_OEM_1 = 0xBA;
inline constexpr uint8_t VK_OEM_PLUS = 0xBB;
inline constexpr uint8_t VK_OEM_COMMA = 0xBC;
inline constexpr uint8_t VK_OEM_MINUS = 0xBD;
inline constexpr uint8_t VK_OEM_PERIOD = 0xBE;
inline constexpr uint8_t VK_OEM_2 = 0xBF;
inline constexpr uint8_t VK_OEM_3 = 0xC0;
inline constexpr uint8_t VK_OEM_4 = 0xDB;
inline constexpr uint8_t VK_OEM_5 = 0xDC;
inline constexpr uint8_t VK_OEM_6 = 0xDD;
inline constexpr uint8_t VK_OEM_7 = 0xDE;

// Bits of a stroke's shift state, in the order hot key values store them.
inline constexpr uint8_t kShiftStateShift = 1;
inline constexpr uint8_t kShiftStateAlt = 2;
inline constexpr uint8_t kShiftStateCtrl = 4;

struct KeyStroke
{
    uint8_t shift = 0; // kShiftState* bits
    uint8_t key = 0;   // virtual-key code; 0 for a key without one
};

// The virtual key of a Qt key; keypad keys (keypad true) give the keypad codes where the
// keypad has its own (digits, signs), else the code of the key they double.
uint8_t VirtualKeyFromQtKey(int qtKey, bool keypad);
// The shift state of Qt keyboard modifiers.
uint8_t ShiftStateFromQtModifiers(int modifiers);
KeyStroke KeyStrokeFromEvent(const QKeyEvent &event);
// Whether the stroke arrives as a system key: Alt itself, or a key with Alt and without
// Ctrl (Ctrl+Alt is AltGr on many layouts and types characters).
bool IsSystemKeyStroke(const KeyStroke &stroke);

// The virtual key that types a character on the US layout; 0 when none does.
uint8_t VirtualKeyOfCharacter(char16_t ch);

// The layout's name of a virtual key (what the key types, or its label); empty when the
// key has none.
std::string VirtualKeyName(uint8_t key);

} // namespace platform
