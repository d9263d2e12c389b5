#include "wordformats/doc/DocReader.h"

#include "document/TDocFormat.h"
#include "files/FormatDetection.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderRegistry.h"
#include "wordformats/doc/DocFib.h"
#include "files/ReaderToolkit.h"
#include "wordformats/doc/DocFileDamaged.h"
#include "wordformats/doc/DocFonts.h"
#include "wordformats/doc/DocLists.h"
#include "wordformats/doc/DocReadState.h"
#include "wordformats/doc/DocStyleSheet.h"
#include "wordformats/doc/DocPieceTable.h"
#include "wordformats/doc/DocPropertyRuns.h"
#include "wordformats/doc/DocStreams.h"
#include "wordformats/doc/DocTextWalk.h"

#include <optional>

namespace {

platform::CompoundStream OpenDocStream(const platform::CompoundFile &storage,
                                       std::u16string_view name)
{
    auto stream = storage.OpenStream(name);
    if (!stream)
        throw DocFileDamaged("a stream of the DOC file cannot be opened");
    return std::move(*stream);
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
    const int64_t length = fib.StoryLength(dsMain) + fib.StoryLength(dsFootnotes) +
                           fib.StoryLength(dsHeaders) + fib.StoryLength(dsEndnotes);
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

// Fonts, lists and styles first, so that the text's properties find them; only the main
// text is read: notes, headers and footers and text boxes come with the stories' own
// reading.
void ReadText(TLoadContext &context, const DocFib &fib)
{
    const platform::CompoundFile &storage = *context.WordStorage;
    const platform::CompoundStream document = OpenDocStream(storage, u"WordDocument");
    const platform::CompoundStream table =
        fib.Word97() ? OpenDocStream(storage, fib.WhichTableStream() ? u"1Table" : u"0Table")
                     : document;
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
        DocReadLists(state, DocReadTableBlock(table, lists.fc, lists.lcb), Block(fib, table, fbPlfLfo));
    }
    DocReadStyleSheet(state, Block(fib, table, fbStshf));

    const TDocPieceTable pieces = ReadPieces(fib, document, table);
    DocPropertyRuns chars(document, Block(fib, table, fbPlcfBteChpx), TDocRunKind::Character,
                          fib.Word97(), fib.Complex());
    DocPropertyRuns pars(document, Block(fib, table, fbPlcfBtePapx), TDocRunKind::Paragraph,
                         fib.Word97(), fib.Complex());
    DocTextWalk(state, document, chars, pars)
        .ReadStory(pieces, fib.StoryStart(dsMain), fib.StoryStart(dsMain) + fib.StoryLength(dsMain));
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
        context.ReaderMessage = UserMessage{kTextEncryptedWordFile, {context.Options.FileName}};
        return false;
    }
    if (context.Doc.StateFlag(sfPropertiesOnly))
        return true;
    try {
        ReadText(context, fib);
    } catch (const DocFileDamaged &) {
        return false;
    }
    return true;
}
