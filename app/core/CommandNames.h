#pragma once
// Names, hot-key texts, hints and disabled reasons of commands.
#include "app/core/CommandIds.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>

// What the texts need of other modules; an empty member answers "none".
struct TCommandTextHooks
{
    // The text of the first hot key of an id (the hot key manager), empty when none.
    std::function<AnsiString(TCommandId)> hotKeyText;
    // The browse object 0-12 of kCmdBrowsePrevious and kCmdBrowseNext.
    std::function<int()> browseObject;
    // The heading levels the document map shows, counted from 1, and the style
    // highlighted on the style page, for the reasons that name them.
    std::function<int()> documentMapLevels;
    std::function<AnsiString()> highlightedStyleName;
};
void SetCommandTextHooks(TCommandTextHooks hooks);
// Takes the hot-key texts from the program's hot key manager, which must exist.
void UseHotKeyManagerTexts();

// Flags of GetCommandName.
constexpr uint32_t kNameWithHotKey = 1;  // append " (hot key)"
constexpr uint32_t kNameEmptyIfNone = 2; // "" rather than "Unknown command"

AnsiString GetCommandName(TCommandId id, uint32_t flags);
AnsiString GetCommandHotKeyText(TCommandId id);

struct TCommandHint
{
    AnsiString text; // in the hint viewer's mark-up
    int32_t helpContext = 0;
};
TCommandHint BuildCommandHint(TCommandId id);

// The text of the reason stored by the outermost enabled test.
AnsiString GetDisabledReasonText();
