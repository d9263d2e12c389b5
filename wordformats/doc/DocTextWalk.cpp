/*
 * Walks a story piece by piece: ReadStory hands each piece to ReadPiece, which reads its bytes,
 * decodes one character at a time and refreshes the formatting where a new run starts. Put offers
 * each character to the fields, then to the special-character handling, then to the character map.
 * Plain text waits in pending_ and has to be flushed before a code or mark goes into the
 * paragraph, or the two would change places. A step that finishes a paragraph sets
 * paragraphEnded_, and ReadPiece then loads the next paragraph's properties before it decodes
 * further.
 */
#include "wordformats/doc/DocTextWalk.h"

#include "document/TInlineCode.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/tables/TTableRow.h"
#include "files/LoadStateFlags.h"
#include "files/LoadedFields.h"
#include "files/ReaderToolkit.h"
#include "foundation/fonts/TFontManager.h"
#include "wordformats/doc/DocCharDecoding.h"
#include "wordformats/doc/DocCharacterMap.h"
#include "wordformats/doc/DocDrawings.h"
#include "wordformats/doc/DocFileDamaged.h"
#include "wordformats/doc/DocPictures.h"
#include "wordformats/doc/DocSections.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/DocStories.h"
#include "wordformats/doc/DocStreams.h"

#include <algorithm>

namespace {

constexpr int32_t kRowEndFlag = 1;
constexpr char16_t kPageBreak = 12;
constexpr char16_t kFirstSymbol = 32;
constexpr int kSymbolCharShift = 16;
constexpr uint32_t kSymbolFontMask = 0xFFFF;

// The special characters that stand for a symbol, as the special flag marks them.
bool IsSymbolChar(char16_t c)
{
    // Every code above 41 counts, below that just the listed ones: a flagged 40 can become a
    // symbol, while a flagged 41 is dropped by SpecialChar.
    constexpr char16_t kSymbols[] = {9, 13, 17, 18, 31, 32, 40};
    return c > 41 || std::find(std::begin(kSymbols), std::end(kSymbols), c) != std::end(kSymbols);
}

TStoryPart PartOf(TDocStory story)
{
    // Text box stories fall to spMain like the main text, so part_ cannot tell them apart; code
    // that has to know tests story_ instead.
    switch (story) {
    case dsFootnotes:
        return spFootnotes;
    case dsEndnotes:
        return spEndnotes;
    case dsHeaders:
        return spHeadersFooters;
    default:
        return spMain;
    }
}

// The break kind of the model for Word's bkc; -1 leaves the kind as it is.
int BreakKindOfBkc(int32_t bkc)
{
    // Code 1 has no case, so SectionBreak leaves BreakFlag as it was for it, as for any unknown
    // value.
    switch (bkc) {
    case 0:
        return sbContinuous;
    case 2:
        return sbNewPage;
    case 3:
        return sbEvenPage;
    case 4:
        return sbOddPage;
    default:
        return -1;
    }
}

} // namespace

// breaksAsLines_ is computed through context_, which works because members are initialised in the
// order the class declares them; context_ must stay declared above it.
DocTextWalk::DocTextWalk(DocReadState &state, const platform::CompoundStream &document,
                         DocPropertyRuns &chars, DocPropertyRuns &pars)
    : state_(state), context_(state.context), document_(document), chars_(chars), pars_(pars),
      formatting_(state), fields_(state),
      breaksAsLines_(context_.Doc.StateFlag(sfInsertingIntoStory) ||
                     context_.Doc.StateFlag(sfInsertingIntoCell)),
      budget_(document.Size())
{
}

void DocTextWalk::Attach(const DocSections *sections, DocStories *stories)
{
    sections_ = sections;
    stories_ = stories;
}

void DocTextWalk::ReadStory(const TDocPieceTable &pieces, TDocStory story, int64_t storyStart,
                            int64_t storyEnd, std::string fieldPlc)
{
    story_ = story;
    storyStart_ = storyStart;
    storyEnd_ = storyEnd;
    part_ = PartOf(story);
    // Set anew for each story, while breaksAsLines_ holds for the whole walk. The main text gets
    // no new paragraph below: it goes on in the one the context already has.
    storyBreaksAsLines_ = story != dsMain;
    if (story != dsMain)
        context_.Par =
            &context_.Doc.AppendParagraph(static_cast<TStoryPart>(part_), NewPar(context_.Doc));
    fields_.StartStory(std::move(fieldPlc), story == dsHeaders);
    for (const TDocPiece &piece : pieces.pieces)
        ReadPiece(pieces, piece, storyStart, storyEnd);
    Flush();
    fields_.EndStory(*this);
}

void DocTextWalk::ReadPiece(const TDocPieceTable &pieces, const TDocPiece &piece,
                            int64_t storyStart, int64_t storyEnd)
{
    // The piece is clipped to the story: a piece over CPs 10 to 30 in a story that ends at 20
    // yields CPs 10 to 19.
    const int64_t first = std::max<int64_t>(piece.cp, storyStart);
    const int64_t limit = std::min<int64_t>(piece.cpLim, storyEnd);
    if (first >= limit)
        return;
    // The unicode flag serves as a shift count, doubling distances for two-byte text. With the
    // piece at CP 100 and file position 2048, a start at CP 110 gives 2068 for Unicode and 2058
    // for 8-bit text.
    const uint64_t fc = piece.fc + (static_cast<uint64_t>(first - piece.cp) << piece.unicode);
    const uint64_t size = static_cast<uint64_t>(limit - first) << piece.unicode;
    // The budget is shared by all pieces of all stories. In a stream of 1000 bytes, two pieces
    // naming the same 600 bytes leave 400 after the first, and the second throws before its buffer
    // is allocated.
    if (size > budget_)
        throw DocFileDamaged("pieces yield more text than the document stream holds");
    budget_ -= size;
    std::string bytes(size, '\0');
    DocStreamRead(document_, fc, bytes.data(), bytes.size());

    // The view below points into modifier_, so the member must not be assigned again until this
    // piece is finished.
    modifier_ = DocPieceModifier(pieces, piece.prm, state_.word97);
    const std::string_view modifier = modifier_;
    if (pars_.PropsAtFc(static_cast<uint32_t>(fc)))
        formatting_.SetParRun(pars_.Properties());
    if (chars_.PropsAtFc(static_cast<uint32_t>(fc)))
        formatting_.SetCharRun(chars_.Properties());
    formatting_.Reset(true, true, modifier);
    formatting_.ResetPictureScale(modifier);
    // A piece may begin in the middle of a paragraph; only a paragraph that already holds text can
    // have style codes to rewrite. The flag is cleared in either case, so the change is not acted
    // on again at a later piece.
    if (state_.styleChanged && Par().Length() > 0)
        formatting_.RewriteStyleCodes(Par());
    state_.styleChanged = false;
    StoreParAttrs();
    // A story's first paragraph holds nothing the story before it emitted.
    formatting_.EmitInto(Par());
    for (size_t i = 0; i < bytes.size();) {
        const auto at = static_cast<uint32_t>(fc + i);
        if (chars_.PropsAtFc(at)) {
            // The gathered characters belong to the run before, so they must enter the paragraph
            // ahead of the new run's format codes.
            Flush();
            formatting_.SetCharRun(chars_.Properties());
            formatting_.Reset(false, true, modifier);
            formatting_.EmitChanges(Par());
        }
        // Byte offset back to CP: in a Unicode piece offset 6 is three characters past first, in
        // an 8-bit piece six.
        const int64_t cp = first + static_cast<int64_t>(i >> piece.unicode);
        size_t length = 0;
        const char16_t c =
            DocDecodeChar(decoder_, formatting_.CodePage(), bytes, i, piece.unicode, length);
        i += length;
        if (drawings_ && (story_ == dsTextBoxes || story_ == dsHeaderTextBoxes))
            drawings_->BeforeTextBoxChar(cp, *this);
        if (stories_)
            stories_->Before(cp, formatting_.Deleted(), *this);
        // Deleted characters never reach Put, so neither the text nor the fields see them, but
        // their CPs still pass through Before and After for the story events.
        if (!formatting_.Deleted())
            Put(c, cp);
        if (stories_)
            stories_->After(cp, *this);
        // i is already past the character that ended the paragraph, so fc + i is where the next
        // paragraph starts.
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
    // When the mark was the piece's last character, the following file position need not belong to
    // the next text; the run is then left for the next ReadPiece to look up.
    if (inPiece && pars_.PropsAtFc(fc)) {
        formatting_.SetParRun(pars_.Properties());
        state_.styleChanged = false;
        formatting_.Reset(true, true, modifier);
    }
    StoreParAttrs();
    // A paragraph kept open after its drop cap goes on from the letters' format.
    formatting_.EmitInto(Par());
}

// Text boxes hold no tables: their rows are read as paragraphs.
void DocTextWalk::StoreParAttrs()
{
    formatting_.StoreParAttrs(Par());
    // Only the document paragraph's flag is cleared. formatting_ keeps its own value, which is why
    // CellOrRowEnd asks InTextBox as well.
    if (InTextBox())
        Par().Attrs().InTable = 0;
}

bool DocTextWalk::InTextBox() const
{
    return story_ == dsTextBoxes || story_ == dsHeaderTextBoxes;
}

void DocTextWalk::Flush()
{
    if (pending_.empty())
        return;
    LoaderAppendText(pending_, context_);
    pending_.clear();
}

TPar *DocTextWalk::ParBefore()
{
    const auto part = static_cast<TStoryPart>(part_);
    // Paragraph indices run through the whole document, so without this test a story's first
    // paragraph would yield the last one of another story.
    if (context_.Doc.StoryCount(part) < 2)
        return nullptr;
    return context_.Doc.ParagraphAt(context_.Doc.StoryLastPar(part) - 1);
}

int32_t DocTextWalk::ParIndex() const
{
    return context_.Doc.StoryLastPar(static_cast<TStoryPart>(part_));
}

int32_t DocTextWalk::ParCount() const
{
    return context_.Doc.StoryCount(static_cast<TStoryPart>(part_));
}

void DocTextWalk::RemoveParBefore()
{
    if (ParBefore())
        context_.Doc.RemoveParagraph(ParIndex() - 1);
}

ObjectHandle DocTextWalk::CurrentFont() const
{
    return static_cast<ObjectHandle>(formatting_.Chars()[caFont]);
}

void DocTextWalk::Put(char16_t c, int64_t cp)
{
    // Field marks and field code text are taken first, so they reach neither the special-character
    // handling nor the visible text.
    if (fields_.Mark(c, cp, *this) || fields_.TakeCodeChar(c))
        return;
    if (formatting_.Extra(dxSpecial) == 1 && SpecialChar(c, cp))
        return;
    const bool inTable = formatting_.Par().attrs.InTable == 1;
    const TDocMappedChar mapped = DocMapChar(c, breaksAsLines_ || storyBreaksAsLines_ || inTable);
    // This path returns before the Flush below, which is what lets ordinary text gather across
    // many characters.
    if (mapped.action == TDocCharAction::Append) {
        pending_ += mapped.value;
        return;
    }
    Flush();
    // Character 12 is both page break and section mark. It ends a section only if one begins at
    // the next CP: a section starting at CP 500 is closed by the 12 at CP 499. Otherwise the
    // mapped action applies.
    if (c == kPageBreak && story_ == dsMain && sections_ && sections_->BeginsAt(cp + 1)) {
        SectionBreak(cp);
        return;
    }
    switch (mapped.action) {
    case TDocCharAction::Special:
        LoaderAppendSpecialChar(static_cast<uint8_t>(mapped.value), context_);
        break;
    // KeepsDropCap is more than a test: when it returns true it has already made the drop cap, and
    // the paragraph stays open.
    case TDocCharAction::EndParagraph:
        if (!KeepsDropCap(cp))
            EndParagraph(true);
        break;
    case TDocCharAction::CellOrRowEnd:
        CellOrRowEnd();
        break;
    default:
        break;
    }
}

// A character with the special flag; false when it is read as an ordinary one.
bool DocTextWalk::SpecialChar(char16_t c, int64_t cp)
{
    constexpr char16_t kPicture = 1;
    constexpr char16_t kNoteNumber = 2;
    constexpr char16_t kDrawnObject = 8;
    // Embedded objects are not read.
    const bool ole = formatting_.Extra(dxOle2) == 1;
    switch (c) {
    case kPicture:
        if (!ole)
            DocInsertInlinePicture(state_, formatting_.Extra(dxPictureLocation), *this);
        return true;
    case kDrawnObject:
        if (!ole && drawings_)
            drawings_->InsertDrawnObject(cp, *this);
        return true;
    case kNoteNumber:
        Flush();
        LoaderAppendSpecialChar(scNoteNumber, context_);
        return true;
    default:
        break;
    }
    if (!IsSymbolChar(c))
        return true;
    // The value packs the character in its upper 16 bits and the font number in the lower 16:
    // 0xF0410003 is character 0xF041 in font 3. The unsigned cast keeps the sign bit from
    // spreading in the shift.
    const int32_t value = formatting_.Extra(dxSymbol);
    const bool given = value != 0 && value != kWordUnset;
    // Without a given symbol the character stands for itself. A flagged 13 then returns false and
    // Put ends the paragraph with it, while a given symbol below 32 returns true and is dropped.
    const auto symbol =
        given ? static_cast<char16_t>(static_cast<uint32_t>(value) >> kSymbolCharShift) : c;
    // A paragraph, cell or tab character without a symbol of its own stays what it is.
    if (symbol < kFirstSymbol)
        return given;
    Symbol(symbol);
    return true;
}

void DocTextWalk::Symbol(char16_t c)
{
    Flush();
    const int32_t value = formatting_.Extra(dxSymbol);
    // An unset value becomes 0xFFFF; when that lies past the font table, the bounds test below
    // falls back to the font of the current characters.
    const uint32_t fontNumber =
        value == kWordUnset ? kSymbolFontMask : static_cast<uint32_t>(value) & kSymbolFontMask;
    const ObjectHandle font =
        fontNumber < state_.fonts.size() ? state_.fonts[fontNumber].font : CurrentFont();
    WideString name;
    if (FontManagerExists())
        if (const TRegFont *entry = FontManager().Font(font))
            name = entry->name;
    // Both field codes carry the same handle, which ties them to this field; the symbol character
    // between them is the field's visible result.
    auto field = NewTypedMarker(ftSymbol);
    field->CodeText = BuildSymbolCode(c, name);
    const auto handle = static_cast<uint32_t>(context_.Doc.AddField(std::move(field)));
    Par().AppendCode(icFieldBegin, handle);
    LoaderAppendChar(c, context_);
    Par().AppendCode(icFieldEnd, handle);
}

// Outside tables and stories the break ends its section: the section gets its
// properties and the break kind of the section after it.
void DocTextWalk::SectionBreak(int64_t cp)
{
    TDoc &doc = context_.Doc;
    if (breaksAsLines_ || formatting_.Par().attrs.InTable == 1) {
        EndParagraph(true);
        return;
    }
    // The reference is to the section object, not to its place in the list, so it can still be
    // used after the next section is inserted.
    TSection &ending = *doc.Sections().back();
    Par().AppendCode(icSectionBreak, static_cast<uint32_t>(ending.Handle));
    auto next = std::make_unique<TSection>(&doc);
    next->SetDefaults();
    doc.InsertSection(static_cast<int32_t>(doc.Sections().size()), std::move(next));
    // The file keeps the break kind with the section that follows, the model with the one that
    // ends; hence cp + 1 here and cp in the Apply call.
    const int kind = BreakKindOfBkc(sections_->SepAt(cp + 1, modifier_).values[wsBreakCode]);
    if (kind >= 0)
        ending.Format.BreakFlag = static_cast<uint8_t>(kind);
    sections_->Apply(ending, cp, *doc.Sections().front(), modifier_);
    // The section break code already closes the paragraph, so the new one is made here without the
    // paragraph mark that EndParagraph(true) would add.
    context_.Par = &doc.AppendParagraph(spMain, NewPar(doc));
    paragraphEnded_ = true;
}

// A cell mark ends a cell, a row mark ends the row with its row record. Past the 63rd
// cell a cell mark ends a paragraph inside the last cell, so the row record stays whole.
void DocTextWalk::CellOrRowEnd()
{
    const TDocParProps &props = formatting_.Par();
    const bool rowEnd = props.row.rowEnd == kRowEndFlag;
    // With tables off, a cell mark becomes a paragraph end and a row mark vanishes, so the cells
    // read as plain paragraphs.
    if (context_.Doc.StateFlag(sfNoTables) || InTextBox()) {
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
    // A row mark without a cell count cannot build a row record; its paragraph leaves the table
    // and ends with an ordinary mark.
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

// A dropped letter's paragraph mark ends no paragraph: the letters become the drop cap
// of the paragraph whose text follows.
bool DocTextWalk::KeepsDropCap(int64_t cp)
{
    // The story's last mark ends its paragraph whatever it carries: nothing follows it.
    if (cp + 1 >= storyEnd_)
        return false;
    // props is a reference to the formatting in force at the mark, which is the dropped letters'
    // own. Only a non-empty main-text paragraph outside tables qualifies.
    const TDocParProps &props = formatting_.Par();
    const uint32_t dcs = props.dropCap == kWordUnset ? 0 : static_cast<uint32_t>(props.dropCap);
    const uint32_t kind = dcs & kDcsKindMask;
    if ((kind != kDropCapDropped && kind != kDropCapInMargin) || story_ != dsMain ||
        Par().Length() == 0 || props.attrs.InTable == 1 || breaksAsLines_)
        return false;
    DropCapRecord record;
    record.Position = static_cast<uint8_t>(kind);
    record.Lines = static_cast<uint8_t>(dcs >> kDcsLinesShift & kDcsLinesMask);
    record.Distance =
        props.dropCapDistance == kWordUnset ? 0 : static_cast<int16_t>(props.dropCapDistance);
    // Put has flushed by now, so the paragraph holds all the letters. paragraphEnded_ is then set
    // although no paragraph ended: it makes ReadPiece load the following text's properties into
    // this same paragraph.
    LoaderMakeDropCap(record, context_);
    paragraphEnded_ = true;
    return true;
}

// withMark is false where a cell or row code has already closed the paragraph. Afterwards Par() is
// the new paragraph, and a reference taken earlier still means the old one.
void DocTextWalk::EndParagraph(bool withMark)
{
    if (withMark)
        LoaderAppendSpecialChar(scParMark, context_);
    context_.Par =
        &context_.Doc.AppendParagraph(static_cast<TStoryPart>(part_), NewPar(context_.Doc));
    paragraphEnded_ = true;
}

void DocTextWalk::PlaceParagraphs(std::vector<std::unique_ptr<TPar>> pars)
{
    if (pars.empty())
        return;
    Flush();
    TPar &par = Par();
    // Copying the first paragraph's attributes would overwrite the table flag of the place where
    // the text lands, so it is saved here and put back on each placed paragraph.
    const auto inTable = par.Attrs().InTable;
    // The default format is written first, so the placed text does not start out in the character
    // format in force at this point.
    AppendCharFormatCodes(par.MutableText(), DefaultCharAttrs(), nullptr);
    const TPar &first = *pars.front();
    par.MutableText().AppendMemory(first.Text());
    // Length is kept apart from the text memory and has to be added by hand: 5 characters joined
    // by 7 make 12.
    par.SetLength(par.Length() + first.Length());
    par.Attrs() = first.Attrs();
    par.Attrs().InTable = inTable;
    for (size_t i = 1; i < pars.size(); ++i) {
        pars[i]->Attrs().InTable = inTable;
        context_.Doc.AppendParagraph(static_cast<TStoryPart>(part_), std::move(pars[i]));
    }
    EndParagraph(false);
}
