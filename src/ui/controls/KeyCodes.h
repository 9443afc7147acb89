#pragma once
// Qt key events seen the way the grid's key handlers expect them: a Windows
// virtual-key code for the key, and the characters the key types (with the
// control characters a Windows edit receives: 8 backspace, 9 tab, 13 Enter,
// 27 Esc, 1..26 for Ctrl+letter).
#include <QKeyEvent>
#include <string>

namespace ui {

namespace vk {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27, Space = 32,
                     Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45,
                     Delete = 46, F1 = 112, F2 = 113, F4 = 115, NoName = 252;
}

// The virtual-key code of the key (0 when it has none).
int virtualKey(const QKeyEvent &event);

// The characters the key types, as Windows would deliver them to an edit
// control; empty for keys that type nothing (arrows, Delete, Alt+letter...).
std::u32string typedCharacters(const QKeyEvent &event);

} // namespace ui
