// Word completion in the document window: after each typed character the candidates are
// found again and the pop-up shown beside the typed text or hidden; while it shows, the
// list keys move its choice and Enter takes the chosen candidate in place of the typed
// text as one undoable step, which completion then learns.
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/TPar.h"
#include "document/view/CaretAndView.h"
#include "docwindow/ClipNameCompletionHook.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/TDocForm.h"
#include "docwindow/TVovurAvuzForm.h"
#include "docwindow/keys/KeyClasses.h"
#include "foundation/ProgramEventIds.h"
#include "foundation/ProgramEvents.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/CharClasses.h"
#include "platform/LengthUnits.h"
#include "platform/keyboard/VirtualKeys.h"
#include "proofing/SpellWordReplacement.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/autocorrect/AutocorrectEngine.h"
#include "proofing/autocorrect/AutocorrectOperations.h"

#include <QFont>

#include <algorithm>

using namespace platform;

namespace {

// The list is never drawn smaller than this.
constexpr int32_t kMinListPoints = 8;

// The font of the text at the caret, at least kMinListPoints.
QFont FontAtCaret(const TDoc &doc)
{
    const TCharAttrs &format = doc.TypingFormat.Typing;
    QFont font;
    const TRegFont *face = FontManagerExists() ? FontManager().Font(format[caFont]) : nullptr;
    if (face != nullptr)
        font.setFamily(QString::fromStdU16String(face->name));
    font.setPointSize(std::max(kMinListPoints, format[caSize] / kHalfPointsPerPoint));
    font.setBold(format[caBold] == 1);
    font.setItalic(format[caItalic] == 1);
    return font;
}

// The quotation marks and apostrophes that end a word for AutoCorrect besides the separators.
constexpr std::u16string_view kQuoteMarks = u"\"'`\u00AB\u00BB\u2018\u2019\u201C\u201D\u201E";

// A taken candidate of several words: AutoCorrect sees the first word end in it as if it
// had been typed there; the caret stays at the candidate's end.
void AutoCorrectTakenCandidate(TDoc &doc, const TTextPos &start, int32_t end)
{
    if ((GetOptionsHolder().Autocorrect.Flags & acfAsYouType) == 0)
        return;
    const TPar &par = *doc.ParagraphAt(start.Par);
    for (int32_t at = start.Offset; at < end; ++at) {
        char16_t ch = par.CharAt(at);
        if (!IsWordSeparator(ch) && kQuoteMarks.find(ch) == std::u16string_view::npos)
            continue;
        const TTextPos caret = doc.Caret;
        const int32_t length = par.Length();
        TTextPos after{start.Par, at + 1};
        Perform(doc, TAutoCorrectAfterTypingRequest{ch, after});
        // A correction before the caret may have changed the paragraph's length.
        doc.Caret = caret;
        doc.Caret.Offset += doc.ParagraphAt(start.Par)->Length() - length;
        return;
    }
}

bool IsListKey(uint8_t key)
{
    return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME ||
           key == VK_END;
}

} // namespace

// The client point of a position's caret: the caret is put there for the measure only.
TPoint TDocForm::ClientPointOf(const TTextPos &position)
{
    const TTextPos saved = doc_->Caret;
    TTextPos at = position;
    GetCaretAndView().LocatePosition(*doc_, at);
    doc_->Caret = at;
    const TPoint point = DocToClient(GetDocFormPainting().ComputeCaretPoint(*doc_));
    doc_->Caret = saved;
    return point;
}

void TDocForm::UpdateCompletionPopup()
{
    TSpellcheckManager *manager = GetSpellcheckManager();
    if (manager == nullptr || !DocFormPaintingSlot().Installed() ||
        manager->UpdateCompletion(*doc_) == 0) {
        HideVovurAvuzPopup();
        return;
    }
    const TCompletionState &state = manager->CompletionState();
    std::vector<WideString> texts;
    for (const CompletionCandidate &c : state.Candidates)
        texts.push_back(c.Text);
    const TPoint caretAt = ClientPointOf(doc_->Caret);
    const TPoint startAt = ClientPointOf(state.Typed.Start);
    const int32_t lineHeight =
        caret_.Exists() ? caret_.Rect().Height() : QFontMetrics(FontAtCaret(*doc_)).height();
    const QPoint top = mapToGlobal(QPoint(startAt.x, caretAt.y));
    const bool wasShown = VovurAvuzPopupShown();
    VovurAvuzPopup().ShowFor(*this, texts, FontAtCaret(*doc_), top.x(), top.y(),
                             top.y() + lineHeight);
    if (!wasShown)
        FireProgramEvent(evWordCompletion);
}

void TDocForm::UpdateClipNameCompletion()
{
    if (!DocFormPaintingSlot().Installed())
        return;
    const TPoint caretAt = ClientPointOf(doc_->Caret);
    const int32_t lineHeight =
        caret_.Exists() ? caret_.Rect().Height() : QFontMetrics(FontAtCaret(*doc_)).height();
    const QPoint top = mapToGlobal(QPoint(caretAt.x, caretAt.y));
    GetClipNameCompletion().Typed(*doc_, *this, QRect(top, QSize(1, lineHeight)));
}

bool TDocForm::CompletionKeyDown(uint8_t shift, uint8_t key)
{
    if (!VovurAvuzPopupShown() || IsModifierKey(key))
        return false;
    if (key == VK_RETURN && shift == 0) {
        AcceptCompletion();
        return true;
    }
    if (shift == 0 && IsListKey(key)) {
        VovurAvuzPopup().MoveChoice(key);
        return true;
    }
    HideVovurAvuzPopup();
    return key == VK_ESCAPE;
}

void TDocForm::AcceptCompletion()
{
    TSpellcheckManager *manager = GetSpellcheckManager();
    const int chosen = VovurAvuzPopupShown() ? VovurAvuzPopup().ChosenCandidate() : -1;
    HideVovurAvuzPopup();
    if (manager == nullptr || chosen < 0)
        return;
    const TCompletionState state = manager->CompletionState();
    manager->ClearCompletion();
    if (state.Checker == nullptr || chosen >= static_cast<int>(state.Candidates.size()) ||
        doc_->Caret.Par != state.Typed.End.Par || doc_->Caret.Offset != state.Typed.End.Offset)
        return;
    const WideString &text = state.Candidates[static_cast<size_t>(chosen)].Text;
    manager->NoteAcceptedCompletion(*state.Checker, text);
    const TTextPos start = state.Typed.Start;
    ReplaceSpellWord(*doc_, start.Par, start.Offset, state.Typed.End.Offset - start.Offset, text);
    const int32_t end = start.Offset + static_cast<int32_t>(text.size());
    doc_->TypedCharacters += end - state.Typed.End.Offset;
    doc_->AccumulateEditingTime();
    doc_->CheckWordAtCaret(true);
    manager->LearnTypedWords(*doc_, {start, {start.Par, end}}, *state.Checker);
    AutoCorrectTakenCandidate(*doc_, start, end);
    FireProgramEvent(evAutoCorrect); // a candidate taken
}
