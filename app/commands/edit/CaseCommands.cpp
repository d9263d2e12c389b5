/*
 * Maps each case or keyboard-layout command to one change-case operation on the document's
 * selection. All of them end in RunChangeCase; they differ only in the kind and layout mode passed
 * to it. Cycling alone reads the text first, because the next kind depends on how the text is
 * capitalised now.
 */
#include "app/commands/edit/CaseCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/words/WordUnits.h"
#include "editing/ChangeCase.h"

namespace {

// The text the cycle looks at: the selected ranges, else the word at the caret.
WideString CycleText(TDoc &doc)
{
    DocSelection selection(doc);
    WordUnits words(doc, &selection.Collapsed);
    if (IsFragmentEmpty(&doc.Selection()))
        return words.GetRangeText(words.GetWordAt(doc.Caret), rtPlain);
    WideString text;
    const TCompoundFragment &ranges = doc.Selection();
    // Range texts are joined without a separator and judged as one string, so a multiple selection
    // gets one common next kind, not one per range.
    for (int32_t i = 0; i < ranges.Count(); ++i)
        text += words.GetParsText(*ranges.GetRange(i), rtPlain);
    return text;
}

void RunChangeCase(TDoc &doc, TChangeCaseKind kind, TLayoutMode mode = lmToPreviousLayout)
{
    // The request holds only a pointer to this local, which therefore has to outlive the Perform
    // call.
    TLayoutChoice layouts{mode};
    Perform(doc, TChangeCaseRequest{.Fragment = &doc.Selection(),
                                    .Kind = kind,
                                    .Options = kChangeCaseKeepSelection,
                                    .Layouts = &layouts});
}

} // namespace

bool CaseCommandCarried(TCommandId id)
{
    // These are the same ids the switch in ExecuteCaseCommand handles; a new command has to be
    // added to both.
    return IdOneOf(id, {kCmdConvertTextFromCurrentKeyboardLayoutToNextKeyboardLayout,
                        kCmdConvertTextBetweenKeyboardLayouts, kCmdUppercase, kCmdLowercase,
                        kCmdInvertCapitals, kCmdChangeCaseSentences, kCmdChangeCaseHeadings,
                        kCmdCycleThroughCase});
}

bool ExecuteCaseCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdConvertTextFromCurrentKeyboardLayoutToNextKeyboardLayout:
        RunChangeCase(doc, ccKeyboardLayout, lmToPreviousLayout);
        return true;
    case kCmdConvertTextBetweenKeyboardLayouts:
        RunChangeCase(doc, ccKeyboardLayout, lmAskUser);
        return true;
    case kCmdUppercase:
        RunChangeCase(doc, ccUpper);
        return true;
    case kCmdLowercase:
        RunChangeCase(doc, ccLower);
        return true;
    case kCmdInvertCapitals:
        RunChangeCase(doc, ccInvert);
        return true;
    case kCmdChangeCaseSentences:
        RunChangeCase(doc, ccSentence);
        return true;
    case kCmdChangeCaseHeadings:
        RunChangeCase(doc, ccHeading);
        return true;
    case kCmdCycleThroughCase:
        // The text is read before the operation runs; two selected ranges "ab" and "CD" are judged
        // as "abCD".
        RunChangeCase(doc, NextCycleCaseKind(CycleText(doc)));
        return true;
    default:
        return false;
    }
}
