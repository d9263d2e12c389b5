// Replacing one occurrence inside an open operation. Text the replacement names by a back
// reference keeps its formatting: the next piece in order stays where it is, another is
// moved to the caret, and a piece already placed is copied.
#include "sideboard/find/ReplaceFoundRange.h"

#include "document/DocSearchStates.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/TOperation.h"
#include "document/undo/TOperationHistory.h"
#include "document/undo/TextUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/paste/Paste.h"
#include "editing/paste/PasteFragment.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextInsertion.h"
#include "editing/text/TextReplacement.h"
#include "sideboard/find/PatternMatcher.h"
#include "sideboard/find/SearchCodes.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TToken.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kAnyColor = 0xFE000000;

// Where pos stands once removed was replaced by text that ends at insertedEnd.
TTextPos Shift(TTextPos pos, const TTextRange &removed, const TTextPos &insertedEnd)
{
    if (ComparePos(pos, removed.Start) < 0)
        return pos;
    if (ComparePos(pos, removed.End) < 0)
        return insertedEnd;
    if (pos.Par == removed.End.Par)
        return {insertedEnd.Par, insertedEnd.Offset + pos.Offset - removed.End.Offset};
    return {pos.Par + insertedEnd.Par - removed.End.Par, pos.Offset};
}

char16_t InsertedChar(uint16_t code)
{
    switch (code) {
    case skParagraphMark:
        return 0x0D;
    case skColumnBreak:
        return 0x0F;
    case skLineBreak:
        return 0x0B;
    case skPageBreak:
        return 0x0C;
    case skTab:
        return 0x09;
    case skNoBreakSpace:
        return 0xA0;
    case skNoBreakHyphen:
        return 0x10;
    case skOptionalHyphen:
        return 0x1F;
    default:
        return static_cast<char16_t>(code);
    }
}

struct Piece
{
    TToken *token;
    TTextRange range;
    bool consumed = false;
    bool placed = false;
    TTextRange placedAt{};
};

class Replacement
{
public:
    Replacement(TDoc &doc, const TTextRange &found) : doc_(doc), found_(found) {}
    TTextRange Run();

private:
    void ListPieces();
    Piece *PieceOf(const TToken &reference);
    TTextPos StretchEnd(const Piece *stopAt);
    void Edited(const TTextRange &removed, const TTextPos &insertedEnd);
    void PlaceText(const WideString &text);
    void PlaceReference(const TToken &reference);
    void PlaceClipboard();

    TDoc &doc_;
    TTextRange found_;
    TCharAttrs format_{};
    std::vector<Piece> pieces_;
    size_t next_ = 0; // the first piece not passed over
    TTextPos caret_{};
};

void Replacement::ListPieces()
{
    TToken &root = FindTokens().Find;
    if (root.Referenced) {
        pieces_.push_back({&root, found_});
        return;
    }
    for (int32_t i = root.FoundPartFirst(); i < root.FoundPartEnd(); ++i) {
        TToken &t = *root.Tokens[i];
        const TTextRange range{{t.BeginPar, t.BeginOffset}, {t.EndPar, t.EndOffset}};
        if (!IsRangeEmpty(range))
            pieces_.push_back({&t, range});
    }
}

Piece *Replacement::PieceOf(const TToken &reference)
{
    TToken &root = FindTokens().Find;
    const TToken *target = reference.GroupNumber < 0 ? &root : root.Groups[reference.GroupNumber];
    for (Piece &piece : pieces_)
        if (piece.token == target)
            return &piece;
    return nullptr;
}

void Replacement::Edited(const TTextRange &removed, const TTextPos &insertedEnd)
{
    for (Piece &piece : pieces_) {
        piece.range.Start = Shift(piece.range.Start, removed, insertedEnd);
        piece.range.End = Shift(piece.range.End, removed, insertedEnd);
        piece.placedAt.Start = Shift(piece.placedAt.Start, removed, insertedEnd);
        piece.placedAt.End = Shift(piece.placedAt.End, removed, insertedEnd);
    }
    found_.End = Shift(found_.End, removed, insertedEnd);
    ClearCachedParagraph();
}

// The end of the stretch that text at the caret replaces: pieces are passed over until
// one the replacement still refers to.
TTextPos Replacement::StretchEnd(const Piece *stopAt)
{
    TTextPos end = caret_;
    while (next_ < pieces_.size()) {
        Piece &piece = pieces_[next_];
        if (&piece == stopAt || (piece.token->Referenced && !piece.consumed))
            break;
        if (ComparePos(end, piece.range.End) < 0)
            end = piece.range.End;
        ++next_;
    }
    return end;
}

// Where a copy of source inserted at at ends.
TTextPos EndOfCopy(const TTextPos &at, const TTextRange &source)
{
    const int32_t breaks = source.End.Par - source.Start.Par;
    if (breaks == 0)
        return {at.Par, at.Offset + source.End.Offset - source.Start.Offset};
    return {at.Par + breaks, source.End.Offset};
}

// Where text inserted at at ends; CR starts a new paragraph.
TTextPos EndOfText(const TTextPos &at, const WideString &text)
{
    const size_t mark = text.rfind(u'\r');
    if (mark == WideString::npos)
        return {at.Par, at.Offset + static_cast<int32_t>(text.size())};
    const auto breaks = std::count(text.begin(), text.end(), u'\r');
    return {at.Par + static_cast<int32_t>(breaks), static_cast<int32_t>(text.size() - mark - 1)};
}

void Replacement::PlaceText(const WideString &text)
{
    const TTextRange stretch{caret_, StretchEnd(nullptr)};
    TMemory buffer;
    for (char16_t c : text)
        buffer.AppendWord(c);
    if (IsRangeEmpty(stretch)) {
        DocSelection(doc_).UpdateTypingFormat(caret_, 0);
        InsertFormattedFragment(doc_, buffer, caret_, 0);
    } else {
        ReplaceRangeWithText(doc_, stretch.Start, stretch.End, buffer, 0);
    }
    const TTextPos insertedEnd = EndOfText(caret_, text);
    Edited(stretch, insertedEnd);
    const TTextRange inserted{caret_, insertedEnd};
    if (!IsRangeEmpty(inserted))
        FormatFont(doc_, nullptr, &inserted, format_, 0);
    caret_ = insertedEnd;
}

// "^c": the stretch at the caret gives way to a paste of the clipboard, which lands at the
// caret whatever the selection.
void Replacement::PlaceClipboard()
{
    const TTextRange stretch{caret_, StretchEnd(nullptr)};
    if (!IsRangeEmpty(stretch)) {
        DeleteText(doc_, nullptr, stretch.Start, stretch.End, 0);
        Edited(stretch, stretch.Start);
    }
    const int32_t pars = doc_.ParagraphCount();
    const int32_t tail = doc_.ParagraphAt(caret_.Par)->Length() - caret_.Offset;
    doc_.Caret = caret_;
    ResetFragment(doc_.Selection());
    TPasteData data;
    data.Options = kPasteIgnoreSelection;
    Paste(doc_, data); // inside the open operation, as a moved fragment is pasted
    const int32_t endPar = caret_.Par + doc_.ParagraphCount() - pars;
    const TTextPos pastedEnd{endPar, doc_.ParagraphAt(endPar)->Length() - tail};
    Edited({caret_, caret_}, pastedEnd);
    caret_ = pastedEnd;
}

void Replacement::PlaceReference(const TToken &reference)
{
    Piece *piece = PieceOf(reference);
    if (!piece || IsRangeEmpty(piece->range))
        return;
    if (piece->placed) {
        const TTextRange source = piece->placedAt;
        PasteFragment(doc_, nullptr, source.Start, source.End, caret_, 0);
        const TTextPos end = EndOfCopy(caret_, source);
        Edited({caret_, caret_}, end);
        caret_ = end;
        return;
    }
    if (next_ < pieces_.size() && &pieces_[next_] == piece) {
        // Text before it that nothing refers to goes first.
        if (ComparePos(caret_, piece->range.Start) < 0) {
            const TTextRange gap{caret_, piece->range.Start};
            DeleteText(doc_, nullptr, gap.Start, gap.End, 0);
            Edited(gap, gap.Start);
        }
        ++next_;
    } else {
        // Moved: a copy lands at the caret, then the text leaves where it stood behind it.
        const TTextRange source = piece->range;
        PasteFragment(doc_, nullptr, source.Start, source.End, caret_, kFragmentMove);
        const TTextPos copyEnd = EndOfCopy(caret_, source);
        Edited({caret_, caret_}, copyEnd);
        const TTextRange left = piece->range; // shifted by the copy
        Edited(left, left.Start);
        piece->range = {caret_, copyEnd};
    }
    piece->consumed = true;
    piece->placed = true;
    piece->placedAt = piece->range;
    caret_ = piece->range.End;
}

TTextRange Replacement::Run()
{
    TToken &root = FindTokens().Find;
    root.BeginPar = found_.Start.Par;
    root.BeginOffset = found_.Start.Offset;
    root.EndPar = found_.End.Par;
    root.EndOffset = found_.End.Offset;
    const TTextRange whole = SearchStateOf(doc_).LastWholeMatch;
    GetCommonCharFormat(doc_, nullptr, whole, format_);
    ListPieces();
    caret_ = found_.Start;
    const TTextPos start = found_.Start;
    const auto &tokens = FindTokens().Replace.Tokens;
    for (size_t i = 0; i < tokens.size();) {
        const TToken &t = *tokens[i];
        if (t.Kind == tkBackReference) {
            PlaceReference(t);
            ++i;
            continue;
        }
        WideString text;
        for (; i < tokens.size() && tokens[i]->Kind == tkChar && tokens[i]->Code != skClipboard;
             ++i)
            text += InsertedChar(tokens[i]->Code);
        if (!text.empty()) {
            PlaceText(text);
        } else {
            PlaceClipboard();
            ++i;
        }
    }
    TTextPos end = caret_;
    for (size_t p = next_; p < pieces_.size(); ++p)
        if (ComparePos(end, pieces_[p].range.End) < 0)
            end = pieces_[p].range.End;
    if (ComparePos(caret_, end) < 0) {
        DeleteText(doc_, nullptr, caret_, end, 0);
        ClearCachedParagraph();
    }
    return {start, caret_};
}

void ApplyReplaceFormat(TDoc &doc, const TTextRange &range)
{
    const TFindFormat &format = SearchSettings().ReplaceFormat;
    if (!format.StyleName.empty()) {
        const int32_t style = doc.Styles().FindByName(format.StyleName);
        if (style >= 0)
            ApplyStyle(doc, nullptr, &range, style, 0, nullptr, nullptr);
    }
    if (!IsParAttrsEmpty(format.Pars))
        FormatParagraphs(doc, nullptr, &range, format.Pars);
    if (!IsCharAttrsEmpty(format.Chars)) {
        TCharAttrs chars = format.Chars;
        for (int n : {caColor, caUnderlineColor})
            if (static_cast<uint32_t>(chars[n]) == kAnyColor)
                chars[n] = kAutoColor;
        FormatFont(doc, nullptr, &range, chars, 0);
    }
}

} // namespace

TTextRange ReplaceFoundRange(TDoc &doc, const TTextRange &found)
{
    doc.BeginGuardedEdit();
    TOperation *operation = doc.History().OpenOperation();
    const int32_t before = operation ? operation->Count() : 0;
    const TSearchSettings &settings = SearchSettings();
    const bool formatOn = settings.ReplaceFormatOn && !settings.ReplaceFormat.IsEmpty();
    TTextRange replaced = found;
    TDocSearchState &state = SearchStateOf(doc);
    if (!FindTokens().Replace.Tokens.empty() || !formatOn) {
        state.Replacing = true;
        DocSelection(doc).SetSelection(found.Start.Par, found.Start.Offset, found.Start.Par,
                                       found.Start.Offset, 0);
        replaced = Replacement(doc, found).Run();
        const int32_t oldLength =
            found.End.Par == found.Start.Par ? found.End.Offset - found.Start.Offset : 0;
        const int32_t newLength = replaced.End.Par == replaced.Start.Par
                                      ? replaced.End.Offset - replaced.Start.Offset
                                      : 0;
        if (found.End.Par == found.Start.Par && replaced.End.Par == replaced.Start.Par)
            state.ScopeFragment->AdjustForEdit(found.Start, oldLength, newLength);
        else
            state.ScopeFragment->AdjustForReplace(found, replaced);
        state.Replacing = false;
    }
    if (formatOn && !IsRangeEmpty(replaced)) {
        ApplyReplaceFormat(doc, replaced);
        doc.Caret = replaced.End;
    }
    if (operation && operation->Count() == before)
        AddSubOperation(doc, std::make_unique<TNullOperation>(&doc));
    doc.EndGuardedEdit();
    return replaced;
}
