#include "wordformats/doc/DocTextWalk.h"

#include "document/FieldNames.h"
#include "document/TInlineCode.h"
#include "document/TTableRow.h"
#include "editing/FieldEvaluation.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "wordformats/doc/DocCharDecoding.h"
#include "wordformats/doc/DocCharacterMap.h"
#include "wordformats/doc/DocFileDamaged.h"
#include "wordformats/doc/DocStreams.h"

#include <algorithm>

namespace {

constexpr size_t kMaxFieldCodeKept = 64; // enough for the field's name
constexpr int32_t kRowEndFlag = 1;

bool IsTocCode(const WideString &code)
{
    const size_t first = code.find_first_not_of(u' ');
    if (first == WideString::npos)
        return false;
    const size_t end = code.find(u' ', first);
    return FieldTypeFromName(std::u16string_view(code).substr(first, end - first)) == ftToc;
}

} // namespace

DocTextWalk::DocTextWalk(DocReadState &state, const platform::CompoundStream &document,
                         DocPropertyRuns &chars, DocPropertyRuns &pars)
    : state_(state), context_(state.context), document_(document), chars_(chars), pars_(pars),
      formatting_(state),
      breaksAsLines_(context_.Doc.StateFlag(sfInsertingIntoStory) ||
                     context_.Doc.StateFlag(sfInsertingIntoCell)),
      budget_(document.Size())
{
}

void DocTextWalk::ReadStory(const TDocPieceTable &pieces, int64_t storyStart, int64_t storyEnd)
{
    for (const TDocPiece &piece : pieces.pieces)
        ReadPiece(pieces, piece, storyStart, storyEnd);
}

void DocTextWalk::ReadPiece(const TDocPieceTable &pieces, const TDocPiece &piece,
                            int64_t storyStart, int64_t storyEnd)
{
    const int64_t first = std::max<int64_t>(piece.cp, storyStart);
    const int64_t limit = std::min<int64_t>(piece.cpLim, storyEnd);
    if (first >= limit)
        return;
    const uint64_t fc = piece.fc + (static_cast<uint64_t>(first - piece.cp) << piece.unicode);
    const uint64_t size = static_cast<uint64_t>(limit - first) << piece.unicode;
    if (size > budget_)
        throw DocFileDamaged("pieces yield more text than the document stream holds");
    budget_ -= size;
    std::string bytes(size, '\0');
    DocStreamRead(document_, fc, bytes.data(), bytes.size());

    const std::string modifier = DocPieceModifier(pieces, piece.prm, state_.word97);
    if (pars_.PropsAtFc(static_cast<uint32_t>(fc)))
        formatting_.SetParRun(pars_.Properties());
    if (chars_.PropsAtFc(static_cast<uint32_t>(fc)))
        formatting_.SetCharRun(chars_.Properties());
    formatting_.Reset(true, true, modifier);
    if (state_.styleChanged && Par().Length() > 0)
        formatting_.RewriteStyleCodes(Par());
    state_.styleChanged = false;
    formatting_.StoreParAttrs(Par());
    formatting_.EmitChanges(Par());
    for (size_t i = 0; i < bytes.size();) {
        const auto at = static_cast<uint32_t>(fc + i);
        if (chars_.PropsAtFc(at)) {
            Flush();
            formatting_.SetCharRun(chars_.Properties());
            formatting_.Reset(false, true, modifier);
            formatting_.EmitChanges(Par());
        }
        size_t length = 0;
        const char16_t c =
            DocDecodeChar(decoder_, formatting_.CodePage(), bytes, i, piece.unicode, length);
        i += length;
        if (!formatting_.Deleted())
            Put(c);
        if (paragraphEnded_)
            AfterParagraphEnd(static_cast<uint32_t>(fc + i), i < bytes.size(), modifier);
    }
    Flush();
}

// The next paragraph takes the paragraph run that starts at fc, and the character
// attributes in force.
void DocTextWalk::AfterParagraphEnd(uint32_t fc, bool inPiece, std::string_view modifier)
{
    paragraphEnded_ = false;
    if (inPiece && pars_.PropsAtFc(fc)) {
        formatting_.SetParRun(pars_.Properties());
        state_.styleChanged = false;
        formatting_.Reset(true, true, modifier);
    }
    formatting_.StoreParAttrs(Par());
    formatting_.EmitIntoEmptyParagraph(Par());
}

void DocTextWalk::Flush()
{
    if (pending_.empty())
        return;
    LoaderAppendText(pending_, context_);
    pending_.clear();
}

// Field begin, separator and end: the code part is hidden, its name kept to know a table
// of contents. True when c was one of them.
bool DocTextWalk::FieldMark(char16_t c)
{
    const TDocMappedChar mapped = DocMapChar(c, false);
    switch (mapped.action) {
    case TDocCharAction::FieldBegin:
        fields_.push_back({});
        ++fieldsInCode_;
        return true;
    case TDocCharAction::FieldSeparator:
        if (!fields_.empty() && fields_.back().inCode) {
            fields_.back().inCode = false;
            fields_.back().toc = IsTocCode(fields_.back().code);
            tocFields_ += fields_.back().toc ? 1 : 0;
            --fieldsInCode_;
        }
        break;
    case TDocCharAction::FieldEnd:
        if (!fields_.empty()) {
            fieldsInCode_ -= fields_.back().inCode ? 1 : 0;
            tocFields_ -= fields_.back().toc ? 1 : 0;
            fields_.pop_back();
        }
        break;
    default:
        return false;
    }
    state_.inTocField = tocFields_ > 0;
    return true;
}

void DocTextWalk::Put(char16_t c)
{
    if (FieldMark(c))
        return;
    if (fieldsInCode_ > 0) {
        if (fields_.back().inCode && fields_.back().code.size() < kMaxFieldCodeKept)
            fields_.back().code += c;
        return;
    }
    const bool inTable = formatting_.Par().attrs.InTable == 1;
    const TDocMappedChar mapped = DocMapChar(c, breaksAsLines_ || inTable);
    if (mapped.action == TDocCharAction::Append) {
        pending_ += mapped.value;
        return;
    }
    Flush();
    switch (mapped.action) {
    case TDocCharAction::Special:
        LoaderAppendSpecialChar(static_cast<uint8_t>(mapped.value), context_);
        break;
    case TDocCharAction::EndParagraph:
        EndParagraph(true);
        break;
    case TDocCharAction::CellOrRowEnd:
        CellOrRowEnd();
        break;
    default:
        break;
    }
}

// A cell mark ends a cell, a row mark ends the row with its row record. Past the 63rd
// cell a cell mark ends a paragraph inside the last cell, so the row record stays whole.
void DocTextWalk::CellOrRowEnd()
{
    const TDocParProps &props = formatting_.Par();
    const bool rowEnd = props.row.rowEnd == kRowEndFlag;
    if (context_.Doc.StateFlag(sfNoTables)) {
        if (!rowEnd)
            EndParagraph(true);
        return;
    }
    if (Par().Attrs().InTable != 1)
        return;
    if (!rowEnd) {
        if (cellsInRow_ >= kMaxTableCells) {
            EndParagraph(true);
            return;
        }
        ++cellsInRow_;
        Par().AppendCode(icCellEnd, 0);
        EndParagraph(false);
        return;
    }
    cellsInRow_ = 0;
    if (props.row.cellCount == kWordUnset) {
        Par().Attrs().InTable = 0;
        EndParagraph(true);
        return;
    }
    auto row = std::make_unique<TTableRow>();
    DocMakeTableRow(props.row, *row);
    const ObjectHandle handle = context_.Doc.AddTableRow(std::move(row));
    Par().AppendCode(icRowEnd, static_cast<uint32_t>(handle));
    EndParagraph(false);
}

void DocTextWalk::EndParagraph(bool withMark)
{
    if (withMark)
        LoaderAppendSpecialChar(scParMark, context_);
    context_.Par = &context_.Doc.AppendParagraph(spMain, NewPar(context_.Doc));
    paragraphEnded_ = true;
}
