/*
 * Saves a document as a zip package. WriteParts builds every part as an XML tree, SaveParts puts
 * the trees in a temporary folder, and Pack zips that folder to the target file. The main part
 * takes a shorter way: its text is handed to the packing in memory. Two scope objects remove the
 * folder, the media and the hand-offs on every way out, so they must be alive until the packing is
 * done.
 */
#include "wordformats/docx/DocxWriter.h"

#include "document/TDoc.h"
#include "embedded/UITextIds.h"
#include "files/WriterRegistry.h"
#include "files/WriterToolkit.h"
#include "files/xml/TXmlPass.h"
#include "foundation/FileFacts.h"
#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/TempFiles.h"
#include "foundation/archives/ZipFolder.h"
#include "foundation/archives/ZipHandOffs.h"
#include "platform/AtomicFile.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxPackage.h"
#include "wordformats/docx/DocxWriterBody.h"
#include "wordformats/docx/DocxWriterPackage.h"
#include "wordformats/docx/DocxWriterProperties.h"
#include "wordformats/docx/DocxWriterStyles.h"

#include <cerrno>

namespace {

constexpr std::string_view kPartHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r";
// The main part's size, guessed: a byte or more for each character and the mark-up of each
// paragraph. Guessing low costs copies of the whole text as the buffer grows.
constexpr size_t kBytesPerParagraph = 512;

// The parts' folder and the media go however the writer ends.
class PackageFolderScope
{
public:
    // Keeps a reference to the state, which therefore has to outlive this object.
    explicit PackageFolderScope(TDocxWriterState &state) : state_(state)
    {
        state.Folder = CreateUniqueTempFolder();
    }
    ~PackageFolderScope()
    {
        DeleteFolderTree(state_.Folder, false);
        DocxReleaseMedia(state_);
    }
    // A copy would delete the folder and release the media a second time.
    PackageFolderScope(const PackageFolderScope &) = delete;
    PackageFolderScope &operator=(const PackageFolderScope &) = delete;

private:
    TDocxWriterState &state_;
};

// The packing's hand-offs for one call, cleared however it ends.
class ZipHandOffScope
{
public:
    // The hand-offs are reached by reference and last beyond this call, so anything left in them
    // would affect the next packing.
    ZipHandOffScope() : handOffs_(GetZipHandOffs()) { handOffs_.StorePictures = true; }
    ~ZipHandOffScope()
    {
        handOffs_.StorePictures = false;
        handOffs_.SourceSubstitutes.clear();
        handOffs_.InMemoryFile.reset();
        handOffs_.InMemoryFilePath.clear();
    }
    ZipHandOffScope(const ZipHandOffScope &) = delete;
    ZipHandOffScope &operator=(const ZipHandOffScope &) = delete;

    ZipHandOffs &HandOffs() { return handOffs_; }

private:
    ZipHandOffs &handOffs_;
};

// Comes before the other parts, because registering a type or an override needs
// state.ContentTypes.
void WriteContentTypes(TDocxWriterState &state)
{
    state.ContentTypes = DocxNewPart(state, "Types", u"[Content_Types].xml");
    TXML::AddSchemaAttribute(state.ContentTypes, "xmlns", "/package/2006/content-types");
    DocxAddDefaultType(state, dtRels);
    DocxAddDefaultType(state, dtXml);
}

void WritePackageRelationships(TDocxWriterState &state)
{
    TXML *root = DocxNewPart(state, "Relationships", u"_rels/.rels");
    TXML::AddSchemaAttribute(root, "xmlns", "/package/2006/relationships");
    const std::pair<AnsiString, const char *> targets[] = {
        {MakeRelationshipType("/officeDocument"), "word/document.xml"},
        {MakeSchemaUri("/package/2006/relationships/metadata/core-properties"),
         "docProps/core.xml"},
        {MakeRelationshipType("/extended-properties"), "docProps/app.xml"}};
    // The ids run from rId1 to rId3 in the order of the table above.
    int32_t id = 1;
    for (const auto &[type, target] : targets) {
        TXML *node = TXML::AddElement(root, "Relationship");
        TXML::AddAttribute(node, "Id", "rId" + std::to_string(id++));
        TXML::AddAttribute(node, "Type", type);
        TXML::AddAttribute(node, "Target", target);
    }
}

void WriteParts(TDocxWriterState &state)
{
    TSaveContext &context = state.Context;
    WriteContentTypes(state);
    WritePackageRelationships(state);
    DocxAddOverride(state, "/word/document.xml", MakeWordprocessingContentType("document.main"));
    // Created before the settings, styles and numbering, though its body is filled only after
    // them.
    state.Document = DocxNewPart(state, "w:document", u"word/document.xml");
    state.Document->SpacePreserving = 1;
    DocxWriteSettings(state);
    DocxWriteProperties(state);
    DocxPrepareStyles(state);
    DocxWriteNumbering(state);
    DocxWriteStyles(state);
    DocxAddNamespaces(state.Document, nsDocument);
    TXML *body = TXML::AddWordElement(state.Document, "body");
    DocxWriteRange(state, context.Options.Range, state.Document, body);
    // Unless both low bits are set, both notes parts are made sure of, whichever bit is missing.
    if ((context.Doc.NoteSeparators & 3) != 3) {
        DocxEnsureNotesPart(state, false);
        DocxEnsureNotesPart(state, true);
    }
}

// The main part goes to the packing from memory; its file only names the entry.
bool SaveMainPart(TDocxWriterState &state, TXML *root, ZipHandOffs &handOffs)
{
    const TTextRange &range = state.Context.Options.Range;
    size_t hint = 0;
    // Three paragraphs of 100 characters give 3 * 612 = 1836 bytes. The range's last paragraph
    // isn't counted.
    for (int32_t par = range.Start.Par; par < range.End.Par; ++par)
        hint +=
            kBytesPerParagraph + static_cast<size_t>(state.Context.Doc.ParagraphAt(par)->Length());
    // A range that starts and ends in the same paragraph gives no hint, and the part is then
    // written to disk like the others.
    if (hint == 0)
        return TXML::SaveToFile(root, kPartHeader);
    handOffs.InMemoryFile =
        std::make_unique<AnsiString>(TXML::WriteToString(root, kPartHeader, {}, hint));
    // Names the file that the text in memory stands for, so it must be the full path already set
    // by SaveParts.
    handOffs.InMemoryFilePath = root->FileName;
    // The folder is created first, as no other part may have needed it yet; the file itself is
    // left empty.
    return ForceFolders(root->FileName.substr(0, root->FileName.rfind(u'/') + 1)) &&
           SaveTextToFile(root->FileName, {}).ok();
}

bool SaveParts(TDocxWriterState &state, ZipHandOffs &handOffs)
{
    for (TXML *root : state.Parts->Children) {
        // The relative part name becomes a path on disk, so this may run only once for each part.
        // No separator is added between the two.
        root->FileName = state.Folder + root->FileName;
        const bool saved = root == state.Document ? SaveMainPart(state, root, handOffs)
                                                  : TXML::SaveToFile(root, kPartHeader);
        if (!saved)
            return false;
    }
    return true;
}

uint8_t Pack(TDocxWriterState &state, ZipHandOffs &handOffs)
{
    TSaveContext &context = state.Context;
    if (!SaveParts(state, handOffs)) {
        // errno is read directly after the failed save, before another call can change it.
        ReportWriteFailure(context, kTextErrorWritingFile, errno);
        return kSaveFailed;
    }
    // Must be filled before ZipFolder runs, which takes the hand-offs from the shared object and
    // not as an argument.
    for (const TDocxMedia &media : state.Media)
        handOffs.SourceSubstitutes[media.Target] = media.Source;
    const Status packed = ZipFolder(state.Folder, context.FileName);
    if (packed)
        return kSaveSucceeded;
    ReportSaveFailure(context, packed.message());
    return kSaveFailed;
}

} // namespace

uint8_t WriteDocxFile(TSaveContext &context)
{
    // The order of these locals matters, since they are destroyed in reverse: first the hand-offs
    // are cleared, then the folder and media go, then the state and last the XML pass.
    const TXmlPass pass;
    TDocxWriterState state(context);
    state.Parts = pass.ReleaseList();
    const PackageFolderScope folder(state);
    ZipHandOffScope zip;
    WriteParts(state);
    // The result is computed before the scopes end, so the folder still exists while it is packed.
    return Pack(state, zip.HandOffs());
}
