// The complex-command and symbol hot key lists of THotKeyManager, and the free keys.
#include "docwindow/hotkeys/HotKeyHost.h"
#include "docwindow/hotkeys/HotKeyLines.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "platform/keyboard/VirtualKeys.h"

using namespace platform;

namespace {

// The key of a "parameter TAB key" line; 0 when it has none.
THotKeyValue KeyOfLine(std::string_view line)
{
    // Searching from the end makes this work for symbol lines too: in "Arial, TAB, 183, TAB, 1234"
    // it reads 1234.
    const size_t tab = line.rfind('\t');
    int32_t key = 0;
    if (tab == std::string_view::npos || !ParseInt32(line.substr(tab + 1), key))
        return 0;
    // Keys are stored as signed decimals; the cast restores the original bits.
    return static_cast<THotKeyValue>(key);
}

std::string_view ParamOfLine(std::string_view line)
{
    return line.substr(0, line.find('\t'));
}

// Font names must match exactly, case included. The other lists compare as numbers, and a
// parameter that does not parse equals nothing.
bool ParamsEqual(int32_t list, std::string_view a, std::string_view b)
{
    if (list == kComplexFontName)
        return a == b;
    int32_t x = 0;
    int32_t y = 0;
    return ParseInt32(a, x) && ParseInt32(b, y) && x == y;
}

} // namespace

// New lines are appended, so searching backwards finds the latest one for a parameter. If none
// matches, line ends at -1; a result of 0 with line at 0 or more means the line was found but
// holds no key.
THotKeyValue THotKeyManager::FindComplexHotKey(int32_t list, const AnsiString &param,
                                               int32_t &line) const
{
    const TTextLines &lines = ComplexHotKeys[list];
    for (line = static_cast<int32_t>(lines.size()) - 1; line >= 0; --line)
        if (ParamsEqual(list, ParamOfLine(lines[line]), param))
            return KeyOfLine(lines[line]);
    return 0;
}

// Lists are tried in index order, so a font name wins over a size with the same key. On failure
// list is left at 4 and param untouched. Do not pass 0, since a line without a readable key also
// yields 0.
int32_t THotKeyManager::FindComplexCommandByKey(THotKeyValue value, int32_t &list,
                                                AnsiString &param) const
{
    for (list = 0; list < static_cast<int32_t>(ComplexHotKeys.size()); ++list) {
        const TTextLines &lines = ComplexHotKeys[list];
        for (int32_t line = static_cast<int32_t>(lines.size()) - 1; line >= 0; --line) {
            if (KeyOfLine(lines[line]) == value) {
                param = ParamOfLine(lines[line]);
                return line;
            }
        }
    }
    return -1;
}

void THotKeyManager::SetComplexHotKey(int32_t list, const AnsiString &param, THotKeyValue value)
{
    AnsiString text = param;
    int32_t number = 0;
    // Numbers are rewritten in plain decimal form, and a parameter that does not parse is stored
    // as 0.
    if (list != kComplexFontName)
        text = std::to_string(ParseInt32(param, number) ? number : 0);
    ComplexHotKeys[list].push_back(text + "\t" + std::to_string(static_cast<int32_t>(value)));
}

THotKeyValue THotKeyManager::GetSymbolHotKey(const AnsiString &fontName, int32_t code,
                                             int32_t &line) const
{
    for (line = static_cast<int32_t>(SymbolHotKeys.size()) - 1; line >= 0; --line) {
        const auto fields = SplitTabs(SymbolHotKeys[line]);
        int32_t lineCode = 0;
        // Lines without exactly three fields are skipped here and stay in the list, unlike in
        // DispatchSymbol, which erases damaged ones.
        if (fields.size() == 3 && fields[0] == fontName && ParseInt32(fields[1], lineCode) &&
            lineCode == code)
            return KeyOfLine(SymbolHotKeys[line]);
    }
    return 0;
}

int32_t THotKeyManager::FindSymbolByKey(THotKeyValue value, int32_t &code,
                                        AnsiString &fontName) const
{
    for (int32_t line = static_cast<int32_t>(SymbolHotKeys.size()) - 1; line >= 0; --line) {
        const auto fields = SplitTabs(SymbolHotKeys[line]);
        if (fields.size() == 3 && KeyOfLine(SymbolHotKeys[line]) == value &&
            ParseInt32(fields[1], code)) {
            fontName = fields[0];
            return line;
        }
    }
    return -1;
}

// The locals only receive results that are not needed. The Format Palette is consulted only when
// targets are connected.
bool THotKeyManager::IsUsedKey(THotKeyValue value) const
{
    int32_t list = 0;
    int32_t code = 0;
    AnsiString text;
    return IsReservedHotKey(value) || CommandOfKey(value) >= 0 ||
           FindComplexCommandByKey(value, list, text) >= 0 ||
           FindSymbolByKey(value, code, text) >= 0 ||
           (targets_ && targets_->FindFormatPaletteItem(value) >= 0);
}

void THotKeyManager::ListFreeKeys(THotKeyList &list, bool withChords) const
{
    constexpr uint8_t S = kShiftStateShift, A = kShiftStateAlt, C = kShiftStateCtrl;
    constexpr uint8_t kShiftStates[] = {0, C, S, C | S, C | A, A | S, C | A | S};
    // Letters, digits and F-keys a shift state offers; a chord's second stroke offers all.
    auto addCandidates = [&](THotKeyValue prefix, uint8_t shift, bool chord) {
        // Builds the chord value just as HandleKey does, prefix below and key from bit 16, so an
        // offered chord is the value a later stroke will produce.
        auto offer = [&](uint8_t key) {
            const THotKeyValue value =
                chord ? prefix | static_cast<THotKeyValue>(key) << 16 : MakeHotKey(shift, key);
            if (!IsUsedKey(value))
                list.push_back(value);
        };
        // Plain and Shift letters are ordinary typing, and Ctrl+Alt is how Windows reports AltGr,
        // so none of these three states offers letters.
        if (chord || (shift != 0 && shift != S && shift != (C | A)))
            for (uint8_t key = 'A'; key <= 'Z'; ++key)
                offer(key);
        // Among single strokes, digits are offered with Ctrl alone.
        if (chord || shift == C)
            for (uint8_t key = '0'; key <= '9'; ++key)
                offer(key);
        for (uint8_t key = VK_F1; key <= VK_F12; ++key)
            offer(key);
    };
    // At most 198 single strokes come out: 4 states with 26 letters, 10 Ctrl digits and 7 states
    // with 12 F-keys.
    for (uint8_t shift : kShiftStates)
        addCandidates(0, shift, false);
    if (withChords)
        for (size_t i = 0; i < 3 && i < DefaultKeys.size(); ++i)
            addCandidates(DefaultKeys[i], 0, true);
}
