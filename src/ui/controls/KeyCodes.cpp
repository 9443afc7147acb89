/*
 * Turns a Qt key event into a numeric key code and into the characters the key press types.
 * virtualKey tries ranges of key values, then a table, then the Cyrillic letters, and gives 0 when
 * nothing matches. typedCharacters uses that code only for Ctrl without Alt, so that control
 * characters follow the key and not the layout; otherwise it goes by the key value and the event's
 * text. Neither keeps any state between calls.
 */
#include "ui/controls/KeyCodes.h"

#include <QChar>

namespace ui {

namespace {

// Cyrillic letters on the Ukrainian (and Russian) layout stand on the keys
// of these Latin letters and punctuation marks.
int cyrillicKey(char32_t upper)
{
    // Expects an upper-case letter. Letters of the two layouts that stand on one key share a
    // result: Ї and Ъ both give 221, the code virtualKey gives for the right bracket. An unlisted
    // letter gives 0.
    switch (upper) {
    case U'Й': return 'Q';
    case U'Ц': return 'W';
    case U'У': return 'E';
    case U'К': return 'R';
    case U'Е': return 'T';
    case U'Н': return 'Y';
    case U'Г': return 'U';
    case U'Ш': return 'I';
    case U'Щ': return 'O';
    case U'З': return 'P';
    case U'Х': return 219;
    case U'Ї':
    case U'Ъ': return 221;
    case U'Ф': return 'A';
    case U'І':
    case U'Ы': return 'S';
    case U'В': return 'D';
    case U'А': return 'F';
    case U'П': return 'G';
    case U'Р': return 'H';
    case U'О': return 'J';
    case U'Л': return 'K';
    case U'Д': return 'L';
    case U'Ж': return 186;
    case U'Є':
    case U'Э': return 222;
    case U'Я': return 'Z';
    case U'Ч': return 'X';
    case U'С': return 'C';
    case U'М': return 'V';
    case U'И': return 'B';
    case U'Т': return 'N';
    case U'Ь': return 'M';
    case U'Б': return 188;
    case U'Ю': return 190;
    case U'Ґ': return 220;
    case U'Ё': return 192;
    default: return 0;
    }
}

} // namespace

int virtualKey(const QKeyEvent &event)
{
#ifdef Q_OS_WIN
    // On Windows the system's own code wins; the mapping below then serves only events that carry
    // none, such as ones built in code.
    if (event.nativeVirtualKey() != 0) return int(event.nativeVirtualKey());
#endif
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    // The keypad flag tells the two sets of digits apart: 7 gives 55 from the main row but 96 + 7
    // = 103 from the keypad.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 96 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return vk::Menu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Select: return 41;
    case Qt::Key_Printer: return 42;
    case Qt::Key_Execute: return 43;
    case Qt::Key_Print:
    case Qt::Key_SysReq: return 44;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    case Qt::Key_Help: return 47;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_Sleep: return 95;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Punctuation and the shifted symbols of the US layout's keys.
    case Qt::Key_Asterisk: return keypad ? 106 : '8';
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    // On the keypad, comma and period are the same decimal separator key, so both give 110.
    case Qt::Key_Comma: return keypad ? 110 : 188;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Less: return 188;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: break;
    }
    // Qt reports a Cyrillic letter as its Unicode value, while its named special keys lie above
    // 0xffff, so the bounds keep those out. The letter М (0x41c) passes the test and comes back as
    // 'V'.
    if (key > 0xff && key <= 0xffff && QChar(char16_t(key)).isLetter())
        return cyrillicKey(char32_t(QChar(char16_t(key)).toUpper().unicode()));
    return 0;
}

std::u32string typedCharacters(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const int key = event.key();

    if (ctrl && !alt) {
        // Ctrl+letter types the control character of the letter's key, on
        // any layout: Ctrl+V (and Ctrl+М on the Ukrainian layout) is 22.
        const int code = virtualKey(event);
        // Codes 65 to 90 become 1 to 26: for 'V', 86 - 65 + 1 = 22.
        if (code >= 'A' && code <= 'Z') return std::u32string(1, char32_t(code - 'A' + 1));
        switch (key) {
        case Qt::Key_Backspace: return U"\x7f";
        case Qt::Key_Return:
        case Qt::Key_Enter: return U"\n";
        case Qt::Key_BracketLeft: return U"\x1b";
        case Qt::Key_Backslash: return U"\x1c";
        case Qt::Key_BracketRight: return U"\x1d";
        default: return {};
        }
    }
    if (alt && !ctrl) return {}; // Alt+key is a system key: it types nothing
    // Plain keys come here, and so do Ctrl and Alt held together, which is how Windows reports
    // AltGr: characters typed with AltGr must still get through.
    switch (key) {
    case Qt::Key_Backspace: return U"\b";
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return U"\t";
    case Qt::Key_Return:
    case Qt::Key_Enter: return U"\r";
    case Qt::Key_Escape: return U"\x1b";
    case Qt::Key_Delete: return {};
    default: break;
    }
    std::u32string out;
    // Read as UTF-32, so that a character held as two units in a QString comes out as one element.
    // Control characters are dropped, and an event without text gives an empty string.
    for (char32_t ch : event.text().toStdU32String()) {
        if (ch >= 32 && ch != 127) out.push_back(ch);
    }
    return out;
}

} // namespace ui
