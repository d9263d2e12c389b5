#include "app/FindFormatCommands.h"

#include "app/CommandIds.h"
#include "dialogs/FontFormatModel.h"
#include "dialogs/FormatDialogs.h"
#include "sideboard/FindPanelScope.h"
#include "sideboard/SearchSettings.h"

namespace {

constexpr int32_t kFindBoxOffset = 1;
constexpr int32_t kReplaceBoxOffset = 2;
constexpr int32_t kDocumentFontHelp = 9000;

// The language of a search format is not the Font dialog's to change.
bool EditFindFont(TFindFormat &format, bool findBox)
{
    TCharAttrs chars = format.Chars;
    const int32_t flags = ffUnsetMode | (findBox ? ffAnyHighlight : 0);
    if (!ShowFontFormatDialog(chars, flags, kDocumentFontHelp))
        return false;
    chars[caLanguage] = format.Chars[caLanguage];
    format.Chars = chars;
    return true;
}

} // namespace

bool RunFindFormatCommand(int32_t id)
{
    TSearchSettings &settings = SearchSettings();
    if (id == kCmdFontFormat + kFindBoxOffset) {
        // Highlights of the old format no longer match what the box searches.
        if (EditFindFont(settings.FindFormat, true))
            ClearFindHighlightsInAllDocuments();
        return true;
    }
    if (id == kCmdFontFormat + kReplaceBoxOffset) {
        EditFindFont(settings.ReplaceFormat, false);
        return true;
    }
    return false;
}
