#include "wordformats/doc/DocTextWalk.h"

#include "document/TInlineCode.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "wordformats/doc/DocCharDecoding.h"
#include "wordformats/doc/DocCharacterMap.h"
#include "wordformats/doc/DocFileDamaged.h"
#include "wordformats/doc/DocPropertyLists.h"
#include "wordformats/doc/DocStreams.h"

#include <algorithm>

namespace {

// Until the font table gives each run its character set, 8-bit text is read in the
// ANSI code page, as the RTF reader reads the symbol and unknown sets.
constexpr int32_t kAnsiCharSet = 0;

} // namespace

DocTextWalk::DocTextWalk(TLoadContext &context, const platform::CompoundStream &document,
                         bool word97, DocPropertyRuns &chars, DocPropertyRuns &pars)
    : context_(context), document_(document), word97_(word97), chars_(chars), pars_(pars),
      codePage_(CodePageOfRtfCharset(kAnsiCharSet)),
      breaksAsLines_(context.Doc.StateFlag(sfInsertingIntoStory) ||
                     context.Doc.StateFlag(sfInsertingIntoCell)),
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

    if (pars_.PropsAtFc(static_cast<uint32_t>(fc)))
        DocApplyPapx(pars_.Properties(), word97_);
    DocApplyChpx(DocPieceModifier(pieces, piece.prm, word97_), word97_);
    for (size_t i = 0; i < bytes.size();) {
        const auto at = static_cast<uint32_t>(fc + i);
        if (chars_.PropsAtFc(at)) {
            Flush();
            DocApplyChpx(chars_.Properties(), word97_);
        }
        size_t length = 0;
        const char16_t c = DocDecodeChar(decoder_, codePage_, bytes, i, piece.unicode, length);
        i += length;
        Put(c);
        if (i < bytes.size() && pars_.PropsAtFc(static_cast<uint32_t>(fc + i)))
            DocApplyPapx(pars_.Properties(), word97_);
    }
    Flush();
}

void DocTextWalk::Flush()
{
    if (pending_.empty())
        return;
    LoaderAppendText(pending_, context_);
    pending_.clear();
}

bool DocTextWalk::HidingFieldCode() const
{
    return fieldsInCode_ > 0;
}

void DocTextWalk::Put(char16_t c)
{
    const TDocMappedChar mapped = DocMapChar(c, breaksAsLines_);
    switch (mapped.action) {
    case TDocCharAction::FieldBegin:
        fields_.push_back(true);
        ++fieldsInCode_;
        return;
    case TDocCharAction::FieldSeparator:
        if (!fields_.empty() && fields_.back()) {
            fields_.back() = false;
            --fieldsInCode_;
        }
        return;
    case TDocCharAction::FieldEnd:
        if (!fields_.empty()) {
            fieldsInCode_ -= fields_.back() ? 1 : 0;
            fields_.pop_back();
        }
        return;
    default:
        break;
    }
    if (HidingFieldCode())
        return;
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
    case TDocCharAction::CellOrRowEnd:
        // Tables come with the row and cell handling; until then a cell ends a paragraph.
        EndParagraph();
        break;
    default:
        break;
    }
}

void DocTextWalk::EndParagraph()
{
    LoaderAppendSpecialChar(scParMark, context_);
    context_.Par = &context_.Doc.AppendParagraph(spMain, NewPar(context_.Doc));
}
