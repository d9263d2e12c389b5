#include "wordformats/doc/DocReader.h"

#include "document/TDocFormat.h"
#include "embedded/UITextIds.h"
#include "files/FormatDetection.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderRegistry.h"
#include "files/ReaderToolkit.h"
#include "wordformats/doc/DocDocumentInfo.h"
#include "wordformats/doc/DocDop.h"
#include "wordformats/doc/DocDrawings.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocFieldStories.h"
#include "wordformats/doc/DocFileDamaged.h"
#include "wordformats/doc/DocFonts.h"
#include "wordformats/doc/DocLists.h"
#include "wordformats/doc/DocPieceTable.h"
#include "wordformats/doc/DocPropertyRuns.h"
#include "wordformats/doc/DocReadState.h"
#include "wordformats/doc/DocSections.h"
#include "wordformats/doc/DocStories.h"
#include "wordformats/doc/DocStreams.h"
#include "wordformats/doc/DocStyleSheet.h"
#include "wordformats/doc/DocTextWalk.h"

#include <algorithm>

#include <optional>
#include <span>

namespace {

platform::CompoundStream OpenDocStream(const platform::CompoundFile &storage,
                                       std::u16string_view name)
{
    auto stream = storage.OpenStream(name);
    if (!stream)
        throw DocFileDamaged("a stream of the DOC file cannot be opened");
    return std::move(*stream);
}

// The table stream of a Word 97-2003 file; a Word 6/95 file keeps its blocks in the
// document stream.
platform::CompoundStream OpenTableStream(const platform::CompoundFile &storage, const DocFib &fib,
                                         const platform::CompoundStream &document)
{
    return fib.Word97() ? OpenDocStream(storage, fib.WhichTableStream() ? u"1Table" : u"0Table")
                        : document;
}

// The pieces of the text: the piece table, or for a Word 6/95 file without one, the
// text of the stories that follow one another from fcMin on.
TDocPieceTable ReadPieces(const DocFib &fib, const platform::CompoundStream &document,
                          const platform::CompoundStream &table)
{
    if (fib.Word97() || fib.Complex()) {
        const TDocBlock clx = fib.Block(fbClx);
        return DocReadPieceTable(DocReadTableBlock(table, clx.fc, clx.lcb), fib.Word97(),
                                 document.Size());
    }
    const int64_t length = fib.TextLength();
    if (uint64_t{fib.FcMin()} + static_cast<uint64_t>(length) > document.Size())
        throw DocFileDamaged("text outside the document stream");
    return DocSinglePiece(fib.FcMin(), static_cast<uint32_t>(length));
}

std::optional<platform::CompoundStream> OpenDataStream(const platform::CompoundFile &storage)
{
    auto stream = storage.OpenStream(u"Data");
    if (!stream)
        return std::nullopt;
    return std::move(*stream);
}

std::string Block(const DocFib &fib, const platform::CompoundStream &table, TDocFibBlock block)
{
    const TDocBlock at = fib.Block(block);
    return DocReadTableBlock(table, at.fc, at.lcb);
}

TDocStoryBlocks StoryBlocks(const DocFib &fib, const platform::CompoundStream &table)
{
    TDocStoryBlocks blocks;
    blocks.footnoteRefs = Block(fib, table, fbPlcffndRef);
    blocks.footnoteTexts = Block(fib, table, fbPlcffndTxt);
    blocks.endnoteRefs = Block(fib, table, fbPlcfendRef);
    blocks.endnoteTexts = Block(fib, table, fbPlcfendTxt);
    blocks.headers = Block(fib, table, fbPlcfHdd);
    blocks.bookmarkNames = Block(fib, table, fbSttbfBkmk);
    blocks.bookmarkStarts = Block(fib, table, fbPlcfBkf);
    blocks.bookmarkEnds = Block(fib, table, fbPlcfBkl);
    return blocks;
}

// Only the paragraphs of notes or headers stay: the closing marks after the last, the
// separator stories before the first, and a story without any go.
void KeepStoryRange(TDoc &doc, TStoryPart part, int32_t keepFrom, int32_t keepThrough)
{
    const int32_t first = std::max(doc.StoryFirstPar(part), keepThrough + 1);
    for (int32_t i = doc.StoryLastPar(part); i >= first; --i)
        doc.RemoveParagraph(i);
    for (int32_t i = std::min(keepFrom, doc.StoryLastPar(part) + 1); i-- > doc.StoryFirstPar(part);)
        doc.RemoveParagraph(i);
}

void ReadOtherStories(DocTextWalk &walk, DocStories &stories, const TDocPieceTable &pieces,
                      const DocFib &fib, const platform::CompoundStream &table,
                      TLoadContext &context)
{
    TDoc &doc = context.Doc;
    // The main text's fields are read with it.
    for (const TDocFieldStory &other : std::span(kDocFieldStories).subspan(1)) {
        if (fib.StoryLength(other.story) == 0)
            continue;
        stories.StartStory(other.story);
        const int64_t start = fib.StoryStart(other.story);
        walk.ReadStory(pieces, other.story, start, start + fib.StoryLength(other.story),
                       Block(fib, table, other.fields));
        const int32_t keepThrough = stories.EndStory(walk);
        KeepStoryRange(doc, other.part, stories.KeepFrom(), keepThrough);
        doc.SetStateFlag(sfFieldPositionsStale, true);
    }
    context.Par = doc.ParagraphAt(doc.MainCount() - 1);
}

TDocDrawingBlocks DrawingBlocks(const DocFib &fib, const platform::CompoundStream &table)
{
    TDocDrawingBlocks blocks;
    blocks.mainAnchors = Block(fib, table, fbPlcSpaMom);
    blocks.headerAnchors = Block(fib, table, fbPlcSpaHdr);
    blocks.drawingGroup = Block(fib, table, fbDggInfo);
    blocks.textBoxes = Block(fib, table, fbPlcftxbxTxt);
    blocks.headerTextBoxes = Block(fib, table, fbPlcfHdrtxbxTxt);
    return blocks;
}

// The text box stories come first, so that the main text finds their paragraphs at the
// anchors; what the boxes do not take goes again.
void ReadTextBoxStories(DocReadState &state, const platform::CompoundStream &document,
                        DocPropertyRuns &chars, DocPropertyRuns &pars, DocDrawings &drawings,
                        const TDocPieceTable &pieces, const DocFib &fib,
                        const platform::CompoundStream &table)
{
    constexpr std::pair<TDocStory, TDocFibBlock> kBoxStories[] = {
        {dsTextBoxes, fbPlcfFldTxbx}, {dsHeaderTextBoxes, fbPlcfFldHdrTxbx}};
    TDoc &doc = state.doc;
    TPar *const reading = state.context.Par;
    const int32_t first = doc.MainCount();
    for (const auto &[story, fields] : kBoxStories) {
        if (fib.StoryLength(story) == 0)
            continue;
        DocTextWalk walk(state, document, chars, pars);
        walk.AttachDrawings(&drawings);
        const int64_t start = fib.StoryStart(story);
        drawings.StartTextBoxStory(story, start, first);
        walk.ReadStory(pieces, story, start, start + fib.StoryLength(story),
                       Block(fib, table, fields));
        while (doc.MainCount() > first)
            doc.RemoveParagraph(first);
        state.context.Par = reading;
    }
}

std::vector<int32_t> SectionHeaderBits(const DocSections &sections)
{
    std::vector<int32_t> bits;
    for (size_t i = 0; i < sections.Count(); ++i)
        bits.push_back(sections.HeaderBits(i));
    return bits;
}

// Fonts, lists and styles first, so that the text's properties find them; then the main
// text with its sections, and the note and header stories.
void ReadText(TLoadContext &context, const DocFib &fib)
{
    const platform::CompoundFile &storage = *context.WordStorage;
    const platform::CompoundStream document = OpenDocStream(storage, u"WordDocument");
    const platform::CompoundStream table = OpenTableStream(storage, fib, document);
    if (!fib.BlocksFit(table.Size()))
        throw DocFileDamaged("a block outside the table stream");
    const std::optional<platform::CompoundStream> data =
        fib.Word97() ? OpenDataStream(storage) : std::optional<platform::CompoundStream>(document);
    DocReadState state(context, fib.Word97());
    state.data = data ? &*data : nullptr;
    state.language = NormalizeLanguageId(fib.Lid());
    DocReadFonts(state, Block(fib, table, fbSttbfFfn));
    if (fib.Word97()) {
        const TDocBlock lists = fib.ListBlock();
        DocReadLists(state, DocReadTableBlock(table, lists.fc, lists.lcb),
                     Block(fib, table, fbPlfLfo));
    }
    DocReadStyleSheet(state, Block(fib, table, fbStshf));
    const std::string dop = Block(fib, table, fbDop);
    DocReadDop(state, dop);

    const TDocPieceTable pieces = ReadPieces(fib, document, table);
    DocPropertyRuns chars(document, Block(fib, table, fbPlcfBteChpx), TDocRunKind::Character,
                          fib.Word97(), fib.Complex());
    DocPropertyRuns pars(document, Block(fib, table, fbPlcfBtePapx), TDocRunKind::Paragraph,
                         fib.Word97(), fib.Complex());
    const DocSections sections(Block(fib, table, fbPlcfSed), document, fib.Word97());
    DocStories stories(state, fib, StoryBlocks(fib, table));
    stories.ReadBookmarks();
    DocDrawings drawings(state, DrawingBlocks(fib, table));
    if (fib.Word97())
        ReadTextBoxStories(state, document, chars, pars, drawings, pieces, fib, table);
    DocTextWalk walk(state, document, chars, pars);
    walk.Attach(&sections, &stories);
    walk.AttachDrawings(&drawings);
    stories.StartStory(dsMain);
    walk.ReadStory(pieces, dsMain, fib.StoryStart(dsMain),
                   fib.StoryStart(dsMain) + fib.StoryLength(dsMain),
                   Block(fib, table, fbPlcfFldMom));
    stories.EndStory(walk);
    TDoc &doc = context.Doc;
    sections.Apply(*doc.Sections().back(), -1, *doc.Sections().front(), walk.Modifier());
    if (context.Doc.StateFlag(sfInsertingIntoStory))
        return;
    stories.NormalizeHeaders(DocDopHeaderBits(dop), SectionHeaderBits(sections));
    ReadOtherStories(walk, stories, pieces, fib, table, context);
}

// The association strings, then the property sets that replace them.
void ReadDocumentInfo(TLoadContext &context, const DocFib &fib)
{
    const platform::CompoundFile &storage = *context.WordStorage;
    const platform::CompoundStream table =
        OpenTableStream(storage, fib, OpenDocStream(storage, u"WordDocument"));
    const TDocBlock assoc = fib.Block(fbSttbfAssoc);
    if (uint64_t{assoc.fc} + assoc.lcb <= table.Size())
        DocReadAssociations(context.Doc, DocReadTableBlock(table, assoc.fc, assoc.lcb),
                            fib.Word97());
    if (fib.Word97())
        DocReadPropertySets(context.Doc, storage);
}

// The storage is let go however the read ends.
class StorageRelease
{
public:
    explicit StorageRelease(TLoadContext &context) : context_(context) {}
    ~StorageRelease() { context_.WordStorage.reset(); }
    StorageRelease(const StorageRelease &) = delete;
    StorageRelease &operator=(const StorageRelease &) = delete;

private:
    TLoadContext &context_;
};

} // namespace

bool ReadDocFile(TLoadContext &context)
{
    // A memory block given as DOC was not detected: its storage is opened here.
    if (!DetectWordStorage(context))
        return false;
    const StorageRelease release(context);
    const DocFib fib(context.WordFileHeader);
    if (fib.Encrypted()) {
        context.ReaderMessage =
            UserMessage{kTextDocumentCannotBeOpenedBecauseQuillmar, {context.Options.FileName}};
        return false;
    }
    try {
        ReadDocumentInfo(context, fib);
        if (context.Doc.StateFlag(sfPropertiesOnly))
            return true;
        ReadText(context, fib);
    } catch (const DocFileDamaged &) {
        return false;
    }
    return true;
}
