#pragma once
// Names, hot-key texts, hints and disabled reasons of commands.
#include "app/core/CommandIds.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

// What the texts need of other modules. Optional: the null object knows no hot keys, takes
// the browse object the browse buttons use, one document-map level and no style.
class CommandTextSources
{
public:
    virtual ~CommandTextSources() = default;
    // The text of the first hot key of an id, empty when none.
    virtual AnsiString HotKeyText(TCommandId) { return {}; }
    // The browse object 0-12 of kCmdBrowsePrevious and kCmdBrowseNext.
    virtual int BrowseObject();
    // The heading levels the document map shows, counted from 1, and the style
    // highlighted on the style page, for the reasons that name them.
    virtual int DocumentMapLevels() { return 1; }
    virtual AnsiString HighlightedStyleName() { return {}; }
};
ServiceSlot<CommandTextSources> &CommandTextSourcesSlot();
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
