/*
 * Builds the texts shown for a command: its name, its hot key, its hint and the reason why it is
 * unavailable. Aliases are first mapped to the id that owns the text. What other modules know
 * comes through the CommandTextSources slot, which holds a neutral default until
 * UseHotKeyManagerTexts installs the object that asks the hot key manager. BuildCommandHint brings
 * all of these together, and its enabled test has to run before GetDisabledReasonText, which reads
 * the reason code kept by the command manager.
 */
#include "app/core/CommandNames.h"

#include "app/core/CommandTexts.h"
#include "app/core/TCommandManager.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "embedded/UITextIds.h"
#include "foundation/BrowseKinds.h"
#include "foundation/ProgramFolders.h"
#include "foundation/text/PackedTextTable.h"
#include "foundation/text/TextConversions.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/ServiceSlotDefinition.h"

#include <array>
#include <string>
#include <utility>

namespace {

constexpr char kNewParagraph[] = "^p^p";

// The index is the number of the browse object, so the order matters: 4 is "page".
constexpr std::array<const char *, 13> kBrowseObjects = {
    "find",       "graphic",           "heading",  "section",  "page",
    "field",      "hyperlink",         "bookmark", "footnote", "endnote",
    "repetition", "overlong sentence", "table"};

// Reasons whose text names the document map's levels or the highlighted style.
constexpr uint8_t kReasonsWithLevels[] = {57, 59};
constexpr uint8_t kReasonsWithStyle[] = {65, 66};

CommandTextSources noTextSources;

// The hot-key texts of the program's hot key manager.
class HotKeyManagerTexts : public CommandTextSources
{
public:
    AnsiString HotKeyText(TCommandId id) override
    {
        THotKeyList keys = GetHotKeyManager().GetKeysOfCommand(id);
        return keys.empty() ? AnsiString() : HotKeyToText(keys.front());
    }
};

// The slot is given the address of this object, so it must outlive every use of the slot.
HotKeyManagerTexts hotKeyManagerTexts;

CommandTextSources &TextSources()
{
    return CommandTextSourcesSlot().Get();
}

// Aliases that share the name and hint of another id.
TCommandId NameId(TCommandId id)
{
    if (id == kCmdNewBookmarkAlias)
        return kCmdNewBookmark;
    if (id == kCmdNewIndexEntryAlias)
        return kCmdNewIndexEntry;
    return id;
}

// Aliases that carry no hot key of their own.
TCommandId HotKeyId(TCommandId id)
{
    static constexpr std::pair<TCommandId, TCommandId> kAliases[] = {
        {kCmdClosePrintPreview, kCmdPrintPreview}, {kCmdCloseHeaderFooter, kCmdHeaderFooter},
        {kCmdZoom, kCmdOpenZoomListBox},           {kCmdStyle209050, kCmdOpenStyleListBox},
        {kCmdFont, kCmdOpenFontListBox},           {kCmdFontSize, kCmdOpenFontSizeListBox}};
    for (auto [alias, target] : kAliases)
        if (id == alias)
            return target;
    return id;
}

AnsiString BrowseCommandName(TCommandId id)
{
    int object = TextSources().BrowseObject();
    // A number outside the table counts as 0, so the name falls back to "Previous find" or "Next
    // find" instead of reading past the array.
    if (object < 0 || object >= static_cast<int>(kBrowseObjects.size()))
        object = 0;
    return AnsiString(id == kCmdBrowsePrevious ? "Previous " : "Next ") + kBrowseObjects[object];
}

// The install command is named after the mode opposite to the present one, and the two browse
// commands after the current browse object; other names come from the resource table.
AnsiString BaseName(TCommandId id)
{
    if (id == kCmdInstallCopy)
        return GetProgramLocation().portableMode ? "Install as non-portable"
                                                 : "Install as portable";
    if (id == kCmdBrowsePrevious || id == kCmdBrowseNext)
        return BrowseCommandName(id);
    return GetResourceTextById(CommandNamesTable(), id, ptCommands);
}

// Takes the trailing help number ("#" and digits) off a hint.
int32_t TakeHelpContext(AnsiString &hint)
{
    // For "Opens a file.#1234" digits is 14, the result is 1234 and the text left is "Opens a
    // file.", without the "#". If the hint is all digits, npos + 1 wraps to 0 and the number
    // starts at the first character.
    size_t digits = hint.find_last_not_of("0123456789") + 1;
    // A hint without trailing digits stays whole and gives 0. So does one with more than nine
    // digits, which keeps std::stoi within the range of an int.
    if (digits == hint.size() || hint.size() - digits > 9)
        return 0;
    int32_t context = std::stoi(hint.substr(digits));
    hint.erase(digits == 0 ? 0 : digits - 1);
    return context;
}

void ReplaceAll(AnsiString &text, std::string_view what, std::string_view with)
{
    // The search goes on behind the inserted text, so a value that contains the placeholder is not
    // replaced again. The placeholder must not be empty, as it would then match at every step and
    // the loop would not end.
    for (size_t at = text.find(what); at != AnsiString::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

template <size_t N> bool IsOneOf(uint8_t code, const uint8_t (&codes)[N])
{
    for (uint8_t c : codes)
        if (c == code)
            return true;
    return false;
}

AnsiString FormatTemplate(const char *templ, std::string_view placeholder, std::string_view value)
{
    AnsiString text = templ;
    ReplaceAll(text, placeholder, value);
    return text;
}

} // namespace

int CommandTextSources::BrowseObject()
{
    return BrowseObjectKind();
}

QM_OPTIONAL_SLOT(CommandTextSources, CommandTextSourcesSlot, "command text sources", noTextSources)

void UseHotKeyManagerTexts()
{
    CommandTextSourcesSlot().Install(&hotKeyManagerTexts);
}

AnsiString GetCommandHotKeyText(TCommandId id)
{
    return TextSources().HotKeyText(HotKeyId(id));
}

AnsiString GetCommandName(TCommandId id, uint32_t flags)
{
    id = NameId(id);
    AnsiString name = BaseName(id);
    // Leaves before the hot key is looked up, so the text for an unknown command does not get one
    // appended.
    if (name.empty())
        return flags & kNameEmptyIfNone ? AnsiString() : AnsiString(GetUIText(kTextUnknownCommand));
    if (flags & kNameWithHotKey) {
        AnsiString hotKey = GetCommandHotKeyText(id);
        if (!hotKey.empty())
            name += " (" + hotKey + ")";
    }
    return name;
}

TCommandHint BuildCommandHint(TCommandId id)
{
    id = NameId(id);
    TCommandHint hint;
    // The name is asked for without its hot key, because the hint adds that below in its own
    // mark-up.
    hint.text = "^b" + GetCommandName(id, 0) + "^d";
    AnsiString hotKey = GetCommandHotKeyText(id);
    if (!hotKey.empty())
        hint.text += "     ^b^C" + hotKey + "^d";
    AnsiString body = GetResourceTextById(CommandHintsTable(), id, ptCommandHints);
    if (!body.empty()) {
        // Has to come before the body is appended, since it also cuts the help number off the text
        // the user reads.
        hint.helpContext = TakeHelpContext(body);
        // In this one hint "%" marks the place of the locale's decimal separator.
        if (id == kCmdFontSize)
            ReplaceAll(body, "%", UseLocaleDecimalSeparator("."));
        hint.text += kNewParagraph + body;
    }
    TCommandManager &manager = GetCommandManager();
    // The enabled test also settles which reason the next line reports, so the two must stay
    // together. While toolbars are being customized no reason is added.
    if (!manager.IsCommandEnabled(id) && !manager.CustomizingToolbars())
        hint.text += FormatTemplate("^p^p^DThis command is currently unavailable because %s.^A",
                                    "%s", GetDisabledReasonText());
    if (hint.helpContext != 0)
        hint.text += AnsiString(kNewParagraph) + "Press ^bF1^d for more details.";
    return hint;
}

AnsiString GetDisabledReasonText()
{
    // The code is an offset from the first reason: 0 is the missing active document, and 57 is the
    // text 57 ids further on, which also takes the number of document map levels.
    uint8_t code = GetCommandManager().LastDisabledReason();
    // The reasons follow one another in code order.
    const char *text = GetUIText(kTextThereIsNoActiveDocument + code);
    if (IsOneOf(code, kReasonsWithLevels)) {
        int levels = TextSources().DocumentMapLevels();
        return FormatTemplate(text, "%d", std::to_string(levels));
    }
    if (IsOneOf(code, kReasonsWithStyle))
        return FormatTemplate(text, "%s", TextSources().HighlightedStyleName());
    return text;
}
