/*
 * Builds the sorted list of assigned hot keys from four sources in a fixed order: commands,
 * complex lists, symbols and the palette. Each source appends to one LineList, which drops
 * repeated texts, so the earlier source decides the User mark of a shared line. Sorting comes
 * last, and the clipboard text is joined from finished lines.
 */
#include "docwindow/hotkeys/AssignedHotKeys.h"

#include "docwindow/hotkeys/CommandCategories.h"
#include "docwindow/hotkeys/ComplexHotKeyNames.h"
#include "docwindow/hotkeys/HotKeyHost.h"
#include "docwindow/hotkeys/HotKeyLines.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

class LineList
{
public:
    void Add(THotKeyValue key, const AnsiString &name, bool user)
    {
        AnsiString text = HotKeyToText(key) + "\t" + name;
        // The comparison is exact, case included. A repeated text is dropped together with its
        // user value, so the first one added keeps its mark.
        const bool held = std::any_of(lines.begin(), lines.end(),
                                      [&](const TAssignedHotKeyLine &l) { return l.Text == text; });
        if (!held)
            lines.push_back({std::move(text), user});
    }
    std::vector<TAssignedHotKeyLine> lines;
};

void AddCommandLines(const THotKeyManager &m, LineList &list)
{
    for (int32_t category = 0; category < kCommandCategoryCount; ++category) {
        for (int32_t id : CategoryCommands(category)) {
            const THotKeyList keys = m.GetKeysOfCommand(id);
            const THotKeyList defaults = m.GetDefaultKeys(id);
            for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
                // A key counts as the user's when it is missing from the command's defaults,
                // whatever its place in either list.
                const bool user =
                    std::find(defaults.begin(), defaults.end(), *key) == defaults.end();
                list.Add(*key, m.CommandName(id), user);
            }
        }
    }
}

void AddComplexLines(const THotKeyManager &m, LineList &list)
{
    for (int32_t kind = 0; kind < static_cast<int32_t>(m.ComplexHotKeys.size()); ++kind) {
        const TTextLines &lines = m.ComplexHotKeys[kind];
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            const auto fields = SplitTabs(*line);
            int32_t key = 0;
            // A line that does not split into exactly a parameter and a numeric key is passed
            // over. No defaults are compared here, so the rest all count as user keys.
            if (fields.size() == 2 && ParseInt32(fields[1], key))
                list.Add(static_cast<THotKeyValue>(key),
                         DescribeComplexHotKey(kind, AnsiString(fields[0])), true);
        }
    }
}

void AddSymbolLines(const THotKeyManager &m, LineList &list)
{
    for (auto line = m.SymbolHotKeys.rbegin(); line != m.SymbolHotKeys.rend(); ++line) {
        const auto fields = SplitTabs(*line);
        int32_t code = 0;
        int32_t key = 0;
        // The fields are font name, character code and key, in that order; another count of fields
        // or a code or key that is no number leaves the line out.
        if (fields.size() == 3 && ParseInt32(fields[1], code) && ParseInt32(fields[2], key))
            list.Add(static_cast<THotKeyValue>(key),
                     DescribeSymbolHotKey(AnsiString(fields[0]), code), true);
    }
}

// From the last item down to the second: the first item is the palette's plain format.
void AddPaletteLines(const THotKeyManager &m, LineList &list)
{
    // Without connected targets the palette adds nothing and the other sources still make up the
    // list.
    THotKeyTargets *palette = m.Targets();
    if (!palette)
        return;
    // With 4 items this visits 3, 2 and 1; a count of 0 or 1 gives no pass. A key of 0 means that
    // the item has none.
    for (int32_t item = palette->FormatPaletteItemCount() - 1; item >= 1; --item)
        if (const THotKeyValue key = palette->FormatPaletteItemKey(item); key != 0)
            list.Add(key, DescribeFormatPaletteItem(palette->FormatPaletteItemName(item)), true);
}

} // namespace

bool TextLessIgnoringCase(const AnsiString &a, const AnsiString &b)
{
    // Both texts are converted first because the comparison works on wide characters, not on UTF-8
    // bytes.
    return platform::CompareIgnoreCase(platform::Utf8ToWide(a), platform::Utf8ToWide(b)) < 0;
}

std::vector<TAssignedHotKeyLine> ListAssignedHotKeys(const THotKeyManager &manager)
{
    LineList list;
    AddCommandLines(manager, list);
    AddComplexLines(manager, list);
    AddSymbolLines(manager, list);
    AddPaletteLines(manager, list);
    // The sort is stable, so lines that differ only in case keep the order in which they were
    // added.
    std::stable_sort(list.lines.begin(), list.lines.end(),
                     [](const TAssignedHotKeyLine &a, const TAssignedHotKeyLine &b) {
                         return TextLessIgnoringCase(a.Text, b.Text);
                     });
    return list.lines;
}

AnsiString AssignedHotKeysText(const std::vector<TAssignedHotKeyLine> &lines)
{
    AnsiString text;
    // Lines from ListAssignedHotKeys hold at least a TAB, so text is empty only before the first
    // of them and no CR LF leads or trails the result.
    for (const TAssignedHotKeyLine &line : lines)
        text += (text.empty() ? "" : "\r\n") + line.Text;
    return text;
}
