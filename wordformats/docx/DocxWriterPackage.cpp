/*
 * Creates the XML roots of the package's parts under state.Parts and keeps the content types,
 * relationships and media that tie them together. A picture goes from DocxAddPicture through
 * PictureSource, which picks or renders a file, to StoreAndRelate, which names it, lets
 * DocxStoreMedia look for a duplicate and returns a relationship id for the caller's XML.
 * Counters, media lists and relationship roots live in the writer state, so numbering runs on
 * across parts. state.CurrentPart must be set before a picture is added, and DocxReleaseMedia
 * comes last, since it deletes rendered files that the media list refers to.
 */
#include "wordformats/docx/DocxWriterPackage.h"

#include "document/shapes/PictureMemory.h"
#include "document/shapes/TShape.h"
#include "foundation/FileFacts.h"
#include "foundation/FolderPaths.h"
#include "foundation/TempFiles.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxPackage.h"

#include <cstdio>

namespace {

constexpr int32_t kTempFileKindPlain = 0;
constexpr std::string_view kPngSignature = "\x89PNG";

struct TDefaultType
{
    const char *Extension;
    const char *ContentType;
};

// Indexed directly by TDocxDefaultType, so the rows must stay in the order of its enumerators. The
// extension also ends the name of files stored by DocxAddMediaFile.
constexpr TDefaultType kDefaultTypes[DocxDefaultTypeCount] = {
    {"emf", "image/x-emf"},
    {"jpeg", "image/jpeg"},
    {"png", "image/png"},
    {"rels", "application/vnd.openxmlformats-package.relationships+xml"},
    {"svg", "image/svg+xml"},
    {"wmf", "image/x-wmf"},
    {"xml", "application/xml"},
};

// Names and Values run in parallel, Values[i] being the value of the attribute Names[i], so both
// lists of a set need the same length.
struct TNamespaceSet
{
    std::initializer_list<const char *> Names;
    std::initializer_list<const char *> Values;
};

const TNamespaceSet &NamespaceSet(TDocxNamespaceSet set)
{
    // The rows follow the order of TDocxNamespaceSet, as the set is the index. Being static, the
    // array also keeps the storage behind its initializer lists alive after the call.
    static const TNamespaceSet sets[] = {
        {{"xmlns:mc", "xmlns:o", "xmlns:r", "xmlns:m", "xmlns:v", "xmlns:wp14", "xmlns:wp",
          "xmlns:w10", "xmlns:w", "xmlns:wne", "xmlns:w15", "mc:Ignorable"},
         {"/markup-compatibility/2006", "urn:schemas-microsoft-com:office:office",
          "/officeDocument/2006/relationships", "/officeDocument/2006/math",
          "urn:schemas-microsoft-com:vml",
          "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing",
          "/drawingml/2006/wordprocessingDrawing", "urn:schemas-microsoft-com:office:word",
          "/wordprocessingml/2006/main", "http://schemas.microsoft.com/office/word/2006/wordml",
          "http://schemas.microsoft.com/office/word/2012/wordml", "w15"}},
        {{"xmlns:cp", "xmlns:dc", "xmlns:dcterms", "xmlns:dcmitype", "xmlns:xsi"},
         {"/package/2006/metadata/core-properties", "http://purl.org/dc/elements/1.1/",
          "http://purl.org/dc/terms/", "http://purl.org/dc/dcmitype/",
          "http://www.w3.org/2001/XMLSchema-instance"}},
        {{"xmlns", "xmlns:vt"},
         {"/officeDocument/2006/extended-properties", "/officeDocument/2006/docPropsVTypes"}},
        {{"xmlns:o", "xmlns:r", "xmlns:m", "xmlns:v", "xmlns:w10", "xmlns:w", "xmlns:sl"},
         {"urn:schemas-microsoft-com:office:office", "/officeDocument/2006/relationships",
          "/officeDocument/2006/math", "urn:schemas-microsoft-com:vml",
          "urn:schemas-microsoft-com:office:word", "/wordprocessingml/2006/main",
          "/schemaLibrary/2006/main"}},
        {{"xmlns:ve", "xmlns:o", "xmlns:r", "xmlns:m", "xmlns:v", "xmlns:wp", "xmlns:w10",
          "xmlns:w", "xmlns:wne"},
         {"/markup-compatibility/2006", "urn:schemas-microsoft-com:office:office",
          "/officeDocument/2006/relationships", "/officeDocument/2006/math",
          "urn:schemas-microsoft-com:vml", "/drawingml/2006/wordprocessingDrawing",
          "urn:schemas-microsoft-com:office:word", "/wordprocessingml/2006/main",
          "http://schemas.microsoft.com/office/word/2006/wordml"}},
        {{"xmlns:r", "xmlns:w"},
         {"/officeDocument/2006/relationships", "/wordprocessingml/2006/main"}},
    };
    return sets[set];
}

// "folder/_rels/name.rels" for the part "folder/name".
WideString RelationshipsFileOf(const WideString &part)
{
    const size_t slash = part.rfind(u'/');
    // Without a slash the folder is empty: "a.xml" gives "_rels/a.xml.rels".
    const size_t nameStart = slash == WideString::npos ? 0 : slash + 1;
    return part.substr(0, nameStart) + u"_rels/" + part.substr(nameStart) + u".rels";
}

TXML *RelationshipsOf(TDocxWriterState &state, TXML *owner)
{
    // operator[] adds a null entry for a new owner, and the reference lets the new root be stored
    // straight into the map. The .rels part thus comes into being with the owner's first
    // relationship, and owner->FileName must be set by then.
    TXML *&root = state.Relationships[owner];
    if (root == nullptr) {
        root = DocxNewPart(state, "Relationships", RelationshipsFileOf(owner->FileName));
        TXML::AddSchemaAttribute(root, "xmlns", "/package/2006/relationships");
    }
    return root;
}

AnsiString NewRelationshipId(TDocxWriterState &state)
{
    // One counter serves the whole package, so ids differ between parts too.
    return "rId" + std::to_string(state.RelationshipCounter++);
}

bool IsPngFile(const WideString &path)
{
    std::FILE *file = std::fopen(platform::WideToUtf8(path).c_str(), "rb");
    if (file == nullptr)
        return false;
    char head[4] = {};
    const size_t n = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    // A file shorter than four bytes gives a shorter view, which cannot equal the signature.
    return std::string_view(head, n) == kPngSignature;
}

// The file whose bytes go into the package: a PNG's or JPEG's own file, else a PNG
// rendering in a temporary file; empty when there is nothing to store.
WideString PictureSource(TDocxWriterState &state, TDocGraphic &picture)
{
    const WideString &own = picture.ImageFile();
    // A JPEG is accepted by its kind alone, while a PNG must also show the signature. If it
    // doesn't, or its file cannot be opened, the picture is rendered like the other kinds.
    if (picture.ImageKind == gkJpeg || (picture.ImageKind == gkPng && IsPngFile(own)))
        return own;
    // The bytes are held in a local string, so the picture can be marked unloaded below before
    // they are saved.
    const AnsiString png = picture.EnsurePngData();
    if (IsPictureMemoryOverLimit())
        picture.SetUnloaded(true);
    if (png.empty())
        return {};
    const WideString file = MakeTempFileNameOfKind(kTempFileKindPlain);
    if (!SaveTextToFile(file, png))
        return {};
    // Recorded so that DocxReleaseMedia can delete it; a picture's own file doesn't go on this
    // list.
    state.TemporaryPictures.push_back(file);
    return file;
}

WideString MediaFolder(TDocxWriterState &state)
{
    const WideString folder = state.Folder + u"word/media/";
    ForceFolders(folder);
    return folder;
}

AnsiString StoreAndRelate(TDocxWriterState &state, const WideString &source, const char *extension)
{
    // The counter moves on even if the bytes turn out to be stored already: starting from 0, three
    // pictures of which the second repeats the first end up as image1 and image3. name is both
    // proposal and result, since DocxStoreMedia replaces it with the name of the stored file, and
    // the relationship has to point to that one.
    WideString name =
        platform::Utf8ToWide("image" + std::to_string(++state.ImageCounter) + "." + extension);
    DocxStoreMedia(state, source, MediaFolder(state) + name, name);
    // The target is relative to the owning part's folder, so "media/" fits parts that lie in
    // word/.
    return DocxAddRelationship(state, state.CurrentPart, "/image", u"media/" + name, false);
}

} // namespace

TXML *DocxNewPart(TDocxWriterState &state, const AnsiString &rootName, const WideString &fileName)
{
    TXML *root = TXML::AddElement(state.Parts, rootName);
    root->FileName = fileName;
    return root;
}

void DocxAddNamespaces(TXML *root, TDocxNamespaceSet set)
{
    const TNamespaceSet &names = NamespaceSet(set);
    // The number passed is the index of the last name, not the count: the two names of nsExtended
    // give 1.
    TXML::AddAttributes(root, names.Names.begin(), static_cast<int32_t>(names.Names.size()) - 1,
                        names.Values.begin());
}

void DocxAddDefaultType(TDocxWriterState &state, TDocxDefaultType index)
{
    // A package may declare an extension once, so later calls for the same index return here.
    if (state.DefaultWritten[index])
        return;
    state.DefaultWritten[index] = true;
    TXML *node = TXML::AddElement(state.ContentTypes, "Default");
    TXML::AddAttribute(node, "Extension", kDefaultTypes[index].Extension);
    TXML::AddAttribute(node, "ContentType", kDefaultTypes[index].ContentType);
}

void DocxAddOverride(TDocxWriterState &state, const AnsiString &partName,
                     const AnsiString &contentType)
{
    TXML *node = TXML::AddElement(state.ContentTypes, "Override");
    TXML::AddAttribute(node, "PartName", partName);
    TXML::AddAttribute(node, "ContentType", contentType);
}

AnsiString DocxAddRelationship(TDocxWriterState &state, TXML *owner, std::string_view type,
                               const WideString &target, bool external)
{
    TXML *root = RelationshipsOf(state, owner);
    // Internal targets are looked up from the newest relationship back, so a part that shows the
    // same image twice gets the same id twice. External targets skip the search and get a new
    // entry per call.
    if (!external)
        for (auto it = root->Children.rbegin(); it != root->Children.rend(); ++it) {
            WideString existing;
            AnsiString id;
            if (TXML::GetAttributeWide(*it, "Target", existing) && existing == target &&
                TXML::GetAttribute(*it, "Id", id))
                return id;
        }
    const AnsiString id = NewRelationshipId(state);
    const AnsiString fullType =
        !type.empty() && type.front() == '/' ? MakeRelationshipType(type) : AnsiString(type);
    TXML *node = TXML::AddElement(root, "Relationship");
    TXML::AddAttribute(node, "Id", id);
    TXML::AddAttribute(node, "Type", fullType);
    TXML::AddAttributeWide(node, "Target", target);
    if (external)
        TXML::AddAttribute(node, "TargetMode", "External");
    return id;
}

void DocxStoreMedia(TDocxWriterState &state, const WideString &source, const WideString &target,
                    WideString &name)
{
    // Size and CRC narrow the search cheaply. Different files can still share both, hence the loop
    // over the range and the byte comparison.
    const std::pair<int64_t, uint32_t> digest{GetFileSizeByName(source), FileCrc32(source)};
    const auto [first, last] = state.MediaByDigest.equal_range(digest);
    for (auto it = first; it != last; ++it) {
        const TDocxMedia &media = state.Media[it->second];
        if (FileContentsEqual(media.Source, source)) {
            name = media.Target.substr(media.Target.rfind(u'/') + 1);
            return;
        }
    }
    (void)SaveTextToFile(target, {}); // a failed placeholder fails the packing
    // The index is taken before push_back, so it is the position the new entry is about to get;
    // after it, the index would be one too high.
    state.MediaByDigest.emplace(digest, state.Media.size());
    // The entry keeps the path of the source, not its bytes. The file must stay in place as long
    // as the entry exists, because later candidates are compared with it.
    state.Media.push_back({target, source, digest.first});
}

AnsiString DocxAddPicture(TDocxWriterState &state, TShape &shape)
{
    TDocGraphic &picture = shape.Picture();
    const WideString source = PictureSource(state, picture);
    // Leaving before the default type is registered keeps content types and relationships
    // untouched for a picture with no bytes.
    if (source.empty())
        return {};
    const bool jpeg = picture.ImageKind == gkJpeg;
    DocxAddDefaultType(state, jpeg ? dtJpeg : dtPng);
    return StoreAndRelate(state, source, jpeg ? "jpeg" : "png");
}

AnsiString DocxAddMediaFile(TDocxWriterState &state, const WideString &source,
                            TDocxDefaultType type)
{
    DocxAddDefaultType(state, type);
    return StoreAndRelate(state, source, kDefaultTypes[type].Extension);
}

void DocxReleaseMedia(TDocxWriterState &state)
{
    // The result of remove is not checked, so a file that is already gone doesn't stop the
    // cleanup.
    for (const WideString &file : state.TemporaryPictures)
        std::remove(platform::WideToUtf8(file).c_str());
    state.TemporaryPictures.clear();
    state.Media.clear();
    state.MediaByDigest.clear();
}
