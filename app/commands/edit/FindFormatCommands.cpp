/*
 * Turns a command id into a dialog and one of the two search formats, then lets that dialog edit
 * the format inside the shared search settings. Each dialog step reports whether it changed the
 * format, and a change on the find side clears the find highlights in all documents.
 */
#include "app/commands/edit/FindFormatCommands.h"

#include "app/core/CommandIds.h"
#include "dialogs/format/FontFormatModel.h"
#include "dialogs/format/FormatDialogs.h"
#include "dialogs/format/ParFormatModel.h"
#include "dialogs/styles/TStyleNameForm.h"
#include "sideboard/find/FindPanelScope.h"
#include "sideboard/find/SearchSettings.h"

namespace {

constexpr int32_t kFindBoxOffset = 1;
constexpr int32_t kReplaceBoxOffset = 2;
constexpr int32_t kDocumentFontHelp = 9000;
constexpr int32_t kDocumentParagraphHelp = 10000;

// The language of a search format is not the Font dialog's to change.
bool EditFindFont(TFindFormat &format, bool findBox)
{
    // The dialog works on a copy, so when it returns false the format keeps its old attributes.
    TCharAttrs chars = format.Chars;
    const int32_t flags = ffUnsetMode | (findBox ? ffAnyHighlight : 0);
    if (!ShowFontFormatDialog(chars, flags, kDocumentFontHelp))
        return false;
    chars[caLanguage] = format.Chars[caLanguage];
    format.Chars = chars;
    return true;
}

bool EditFindParagraph(TFindFormat &format)
{
    return ShowParagraphFormatDialog(format.Pars, pfUnsetMode, kDocumentParagraphHelp);
}

} // namespace

bool RunFindFormatCommand(int32_t id)
{
    for (int32_t dialog : {kCmdFontFormat, kCmdParagraphFormat, kCmdStyle9300}) {
        // For example, kCmdFontFormat + 2 matches on the first pass with findBox false, so the
        // Font dialog edits ReplaceFormat and no highlights are cleared.
        if (id != dialog + kFindBoxOffset && id != dialog + kReplaceBoxOffset)
            continue;
        const bool findBox = id == dialog + kFindBoxOffset;
        TSearchSettings &settings = SearchSettings();
        TFindFormat &format = findBox ? settings.FindFormat : settings.ReplaceFormat;
        const bool changed = dialog == kCmdFontFormat        ? EditFindFont(format, findBox)
                             : dialog == kCmdParagraphFormat ? EditFindParagraph(format)
                                                             : AskStyleName(format.StyleName);
        // Highlights of the old format no longer match what the find box searches.
        if (changed && findBox)
            ClearFindHighlightsInAllDocuments();
        // True means the id was run, even when the dialog changed nothing.
        return true;
    }
    return false;
}
