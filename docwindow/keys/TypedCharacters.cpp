// Characters typed into a document window: from the keyboard, from an input method, and
// as codes (Alt+numpad digits, Alt+X). Each becomes the typing operation (ocTypeText); with
// several ranges selected, the character is typed at every range.
#include "document/DocumentLayout.h"
#include "document/OperationDispatcher.h"
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableSelection.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/TOperationHistory.h"
#include "document/view/CaretAndView.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/TDocForm.h"
#include "docwindow/TypingSounds.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/keys/CharacterCodes.h"
#include "editing/FontFallback.h"
#include "editing/fields/FieldOperations.h"
#include "editing/text/RangeMarkers.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/Typing.h"
#include "editing/text/TypingFlash.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramFlags.h"
#include "foundation/TMemory.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/CharClasses.h"
#include "foundation/text/TextConversions.h"
#include "platform/Unicode.h"
#include "proofing/autocorrect/AutocorrectEngine.h"
#include "proofing/autocorrect/AutocorrectOperations.h"

#include <QChar>
#include <QInputMethodEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int32_t kTypedConversion = 2; // insertion flag: a selection was converted
const AnsiString kNoFontText = "No font on your system has a character with code %s.";

bool TypeText(TDoc &doc, std::u16string_view text, int32_t flags)
{
    TMemory memory;
    memory.Append(text.data(), static_cast<int32_t>(text.size() * sizeof(char16_t)));
    return Perform(doc, TTypeTextRequest{&memory, flags});
}

// Marks the newest undo entry as one typed character or space.
void MarkTyped(TDoc &doc, bool space)
{
    if (TOperation *operation = doc.History().UndoEntry())
        operation->Flags |= space ? ofTypedSpace : ofTypedChar;
}

// The operations of one keystroke: each that changed the document after the first one is
// chained to the entry before it, so that one undo step takes back the whole keystroke.
class KeystrokeOperations
{
public:
    explicit KeystrokeOperations(TDoc &doc) : doc_(doc) {}

    // Runs the request, under the undo name "text input" when asked; true when it changed
    // the document.
    template <OperationRequest Request> bool Perform(Request request, bool textInputName = false)
    {
        return Run([&] { ::Perform(doc_, request); }, textInputName);
    }

private:
    template <class Operation> bool Run(Operation perform, bool textInputName)
    {
        TOperationHistory &history = doc_.History();
        if (textInputName)
            history.PendingName = onTextInput;
        const TOperation *before = history.UndoEntry();
        perform();
        TOperation *after = history.UndoEntry();
        const bool changed = after && after != before;
        if (textInputName && !changed)
            history.PendingName = kNoOperationName;
        if (changed && !first_)
            after->Flags |= ofChained;
        first_ = first_ && !changed;
        return changed;
    }

    TDoc &doc_;
    bool first_ = true;
};

// Whether typing over the selection fills several ranges: a selection in one table
// counts the cells it takes, ranges in one cell as one.
bool SelectsSeveralRanges(const TDoc &doc)
{
    if (!HasSelection(doc))
        return false;
    if (!IsSelectionInOneTable(doc))
        return doc.Selection().Count() > 1;
    std::unique_ptr<TCompoundFragment> cells = SelectTableCells(doc, doc.Selection());
    JoinRangesInSameCell(doc, *cells);
    const bool several = cells->Count() > 1;
    ReleaseFragment(std::move(cells));
    return several;
}

bool TypesIntoSeveralRanges(const TDoc &doc)
{
    return doc.StateFlag(sfOvertypeMultiSelection) || SelectsSeveralRanges(doc);
}

// A selection of several ranges is cleared, a marker left where each range was, and
// typing goes to all of them from now on.
void StartTypingIntoAllRanges(TDoc &doc, KeystrokeOperations &operations)
{
    if (!SelectsSeveralRanges(doc))
        return;
    operations.Perform(TClearSelectionBeforeTypingRequest{}, true);
    doc.SetStateFlag(sfOvertypeMultiSelection, true);
}

// The markers to type at while typing goes to all ranges; without markers that ends.
std::vector<ObjectHandle> TypingMarkers(TDoc &doc)
{
    if (!doc.StateFlag(sfOvertypeMultiSelection))
        return {};
    std::vector<ObjectHandle> markers = CollectRangeMarkers(doc);
    if (markers.empty())
        doc.SetStateFlag(sfOvertypeMultiSelection, false);
    return markers;
}

// A word ended: AutoCorrect as an operation of its own, so that one undo takes back the
// correction alone.
void AutoCorrectTyped(TDoc &doc, char16_t ch)
{
    if ((GetOptionsHolder().Autocorrect.Flags & acfAsYouType) == 0 ||
        !(IsWordSeparator(ch) || ch == u'\''))
        return;
    TTextPos at = doc.Caret;
    Perform(doc, TAutoCorrectAfterTypingRequest{ch, at});
}

// ocTypeText with one character; a character other than a letter takes the language at the
// caret, not the keyboard's.
void TypeCharacter(TDoc &doc, char16_t ch, bool space, KeystrokeOperations &operations)
{
    TMemory memory;
    memory.Append(&ch, sizeof ch);
    const bool keepLanguage = !QChar(ch).isLetter();
    if (keepLanguage)
        doc.PushStateFlagOn(sfKeepCallerLanguage);
    const bool typed = operations.Perform(TTypeTextRequest{&memory});
    if (keepLanguage)
        doc.PopStateFlag();
    if (typed) {
        MarkTyped(doc, space);
        AutoCorrectTyped(doc, ch);
    }
}

// The character typed where the marker stands; a new marker follows it.
void TypeAtMarker(TDoc &doc, ObjectHandle marker, char16_t ch, bool space,
                  KeystrokeOperations &operations)
{
    TTextRange place;
    if (!GetFieldRange(doc, marker, place))
        return;
    ObjectHandle next = CopyRangeMarker(doc, marker);
    ResetFragment(doc.Selection());
    doc.Caret = place.Start;
    operations.Perform(TRemoveFieldsRequest{{marker}}, true);
    TypeCharacter(doc, ch, space, operations);
    operations.Perform(TInsertFieldRequest{next}, true);
}

// The edits at the markers neither scrolled nor painted; now the caret's place is shown.
void ShowTypedRanges(TDoc &doc)
{
    if (HasPostEditLayout())
        GetPostEditLayout().ScrollCaretIntoView(doc, 0);
    if (HasDocumentLayout())
        GetCaretAndView().Repaint(doc);
}

bool FontHasCharacter(TDoc &doc, char16_t ch)
{
    if (!FontCoverageKnown())
        return true;
    uint32_t probe = ch;
    return !FindFontForCharacter(doc, probe, doc.TypingFormat.Typing[caFont]).empty();
}

// The one range of the selection when it lies in one paragraph.
const TTextRange *SingleParagraphRange(const TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    const TTextRange *range = selection.Active();
    return selection.Count() == 1 && range->Start.Par == range->End.Par ? range : nullptr;
}

WideString ParagraphText(const TPar &par, int32_t from, int32_t to)
{
    WideString text;
    for (int32_t at = from; at < to; ++at)
        text += par.CharAt(at);
    return text;
}

} // namespace

void TDocForm::CNChar(char16_t ch, int32_t *result)
{
    if (IsProgramBusy())
        return;
    PendingDeadChar = 0;
    THotKeyManager &hotKeys = GetHotKeyManager();
    if (!GetDocFormHost().IsCustomizingToolbars() && IsLive() && ch >= 32 &&
        !hotKeys.NumpadAltKey) {
        TypeChar(ch, result);
        LastKey = 0;
    }
    hotKeys.NumpadAltKey = false;
}

void TDocForm::WMDeadChar(char16_t ch)
{
    PendingDeadChar = ch;
}

void TDocForm::ImeCommit(const WideString &text)
{
    if (IsProgramBusy() || GetDocFormHost().IsCustomizingToolbars() || !IsLive() || text.empty())
        return;
    PendingDeadChar = 0;
    if (TypesIntoSeveralRanges(*doc_)) {
        // Each unit is repeated at every range, as typed characters are.
        for (char16_t unit : text)
            TypeChar(unit);
        return;
    }
    StateFlags &= ~(dfsCapsLockPressed | dfsNumLockPressed);
    if (TypeText(*doc_, text, 0))
        MarkTyped(*doc_, false);
    LastKey = 0;
}

void TDocForm::inputMethodEvent(QInputMethodEvent *event)
{
    ImeCommit(event->commitString().toStdU16String());
    event->accept();
}

void TDocForm::TypeChar(char16_t ch, int32_t *result)
{
    if (result == nullptr)
        LastKey = ch > 127 ? 65 : ch;
    else if (LastKey < 32)
        LastKey = ch > 255 ? 65 : ch; // a key without a virtual key still types
    if (LastKey < 32 || LastKey > 255)
        return;
    TDoc &doc = *doc_;
    doc.AccumulateEditingTime();
    ++doc.TypedCharacters;
    PlayTypingWarning(*this, doc, ch);
    const KeystrokeSound keystroke(doc);
    StateFlags &= ~(dfsCapsLockPressed | dfsNumLockPressed);
    KeystrokeOperations operations(doc);
    StartTypingIntoAllRanges(doc, operations);
    const std::vector<ObjectHandle> markers = TypingMarkers(doc);
    const bool space = LastKey == 32;
    if (markers.empty()) {
        if (FlashTypingOn())
            ArmFlash(doc, ch);
        TypeCharacter(doc, ch, space, operations);
        NoteFlashPosition(doc, {doc.Caret.Par, std::max(0, doc.Caret.Offset - 1)});
    } else {
        {
            StateFlagScope quiet(doc, {sfNoPaintAfterEdit, sfNoCaretScrolling});
            for (auto marker = markers.rbegin(); marker != markers.rend(); ++marker)
                TypeAtMarker(doc, *marker, ch, space, operations);
        }
        ShowTypedRanges(doc);
    }
    keystroke.Play(*this, doc, LastKey);
    PlaceTypedFlash(doc);
    doc.CheckWordAtCaret(true);
    if (markers.empty()) {
        UpdateCompletionPopup();
        UpdateClipNameCompletion();
    }
    if (result != nullptr)
        *result = 1;
    LastKey = 0;
}

void TDocForm::InsertTextString(const AnsiString &code)
{
    if (!IsLive())
        return;
    const TCharCode parsed = ParseCharCode(code);
    if (parsed.Digits.empty()) {
        if (code == "X")
            ConvertCodeBeforeCaret();
        return;
    }
    const std::optional<char16_t> ch = CharacterOfCode(parsed);
    if (!ch)
        return;
    if (FontHasCharacter(*doc_, *ch))
        TypeChar(*ch);
    else
        ShowInfoMessageFmt(kNoFontText, parsed.Digits);
}

// Alt+X: hexadecimal digits before the caret (or selected) become their character; a
// single other character becomes its four-digit code.
void TDocForm::ConvertCodeBeforeCaret()
{
    const bool selected = HasSelection(*doc_);
    const TTextRange *range = SingleParagraphRange(*doc_);
    if (selected ? range == nullptr : doc_->Caret.Offset == 0)
        return;
    const int32_t parIndex = selected ? range->Start.Par : doc_->Caret.Par;
    const TPar &par = *doc_->ParagraphAt(parIndex);
    const int32_t end = selected ? range->End.Offset : doc_->Caret.Offset;
    WideString text = selected ? ParagraphText(par, range->Start.Offset, end)
                               : TrailingHexDigits(ParagraphText(par, std::max(0, end - 4), end));
    const int32_t start = end - static_cast<int32_t>(text.size());
    bool allHex = text.size() >= 2;
    for (char16_t unit : text)
        allHex = allHex && IsHexDigit(unit);
    const int32_t value = allHex ? HexToInt(platform::WideToUtf8(text)) : -1;
    if (allHex && value >= 32 && value <= 0xFFFF) {
        DocSelection(*doc_).SelectInPar(parIndex, start, end - start, 0);
        AnsiString digits = platform::WideToUtf8(text);
        while (digits.rfind("00", 0) != 0)
            digits.insert(0, "0");
        InsertTextString("X" + digits);
        return;
    }
    const int32_t single = selected ? start : end - 1;
    if ((selected && end - start != 1) || par.CharAt(single) < 32)
        return;
    char hex[8];
    std::snprintf(hex, sizeof hex, "%.4x", static_cast<unsigned>(par.CharAt(single)));
    DocSelection(*doc_).SelectInPar(parIndex, single, 1, 0);
    TypeText(*doc_, platform::Utf8ToWide(hex), selected ? kTypedConversion : 0);
}
