#include "app/commands/tools/AutoCorrectCommand.h"

#include "app/dialogs/AutocorrectOptionsDialog.h"
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "editing/ViewMarksHost.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/text/TextArgs.h"
#include "proofing/autocorrect/AutocorrectDocumentRun.h"
#include "sideboard/TAutocorrectForm.h"

#include <string>

namespace {

} // namespace

void AutoCorrectDocumentCommand(TDoc &doc)
{
    // Formatting marks show the spaces the run works on.
    ViewMarksHost &marks = GetViewMarksHost();
    const bool showMarks = !marks.SpecialSymbolsShown(doc);
    if (showMarks)
        marks.ToggleSpecialSymbols(doc);
    std::optional<int32_t> changes;
    {
        // The pop-up, which stays up between questions, goes when the run ends.
        AutocorrectPopupQuestions questions(
            [](int32_t language) { ShowAutocorrectOptionsDialog(language, WideString()); });
        changes = AutoCorrectDocument(doc, questions);
    }
    if (showMarks)
        marks.ToggleSpecialSymbols(doc);
    if (HasPostEditLayout())
        GetPostEditLayout().ScrollCaretIntoView(doc, 0);
    if (changes)
        ShowInfoMessage(
            FormatUIText(kTextAutoCorrectCompleteChangesMade, {std::to_string(*changes)}));
}
