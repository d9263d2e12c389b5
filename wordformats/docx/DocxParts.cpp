#include "wordformats/docx/DocxParts.h"

#include "files/LoaderPackage.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxAlternateContent.h"
#include "wordformats/docx/DocxPackage.h"

namespace {

// The root is at depth 1, "w:body" below it.
constexpr int32_t kBodyDepth = 2;

// The parsed file with the package's namespaces read under their customary prefixes.
TXML *ParsePart(const WideString &path, bool trim, TDocxReadState &state,
                XmlStreaming streaming = {})
{
    if (!LoaderExtractPart(state.Context, path))
        return TXML::EmptyNode();
    const XmlOptions options{.TrimText = trim,
                             .CustomaryPrefixes = DocxCustomaryPrefixes(),
                             .Streaming = std::move(streaming)};
    return TXML::LoadFromFile(path, state.Pass.ReleaseList(), options);
}

// "_rels/" + the file name + ".rels" in the part's folder.
WideString RelationshipsPath(const WideString &partPath)
{
    const size_t slash = partPath.rfind(u'/');
    const size_t nameStart = slash == WideString::npos ? 0 : slash + 1;
    return partPath.substr(0, nameStart) + u"_rels/" + partPath.substr(nameStart) + u".rels";
}

TXML *ParsePartWithRelationships(const WideString &path, bool trim, TDocxReadState &state)
{
    TXML *root = ParsePart(path, trim, state);
    if (root == TXML::EmptyNode())
        return root;
    DocxResolveAlternateContent(root);
    root->AttachedTree = ParsePart(RelationshipsPath(path), false, state);
    return root;
}

// The same with the body streamed to readBody: the relationships come first, for the
// pictures and links of the body, and the root has them and its file name before the
// body's first element is read.
TXML *ParseMainPart(const WideString &path, const DocxBodyHandler &readBody, TDocxReadState &state)
{
    if (path.empty() || !LoaderExtractPart(state.Context, path))
        return TXML::EmptyNode();
    TXML *relationships = ParsePart(RelationshipsPath(path), false, state);
    XmlStreaming body{.ParentDepth = kBodyDepth, .ParentName = "w:body"};
    body.Handle = [&](TXML &child, std::span<TXML *const> ancestors, double done) {
        TXML *root = ancestors.front();
        if (root->AttachedTree != relationships) {
            root->AttachedTree = relationships;
            root->FileName = path;
        }
        readBody(child, ancestors, done);
    };
    TXML *root = ParsePart(path, true, state, std::move(body));
    if (root == TXML::EmptyNode())
        return root;
    DocxResolveAlternateContent(root);
    root->AttachedTree = relationships;
    return root;
}

// The file of the part declared with prefix + suffix as content type; empty when none is.
WideString DeclaredPartPath(std::string_view prefix, std::string_view suffix,
                            const TDocxReadState &state)
{
    const AnsiString type =
        AnsiString(prefix.empty() ? kOfficeDocumentTypePrefix : prefix) + AnsiString(suffix);
    TXML *declared =
        TXML::FindChildWithAttributeA(state.ContentTypes, "Override", "ContentType", type);
    WideString partName;
    if (!TXML::GetAttributeWide(declared, "PartName", partName))
        return {};
    return PackagePartPath(state.Context, partName);
}

// The folder part of a path in the package folder, relative to that folder.
std::u16string_view FolderInPackage(const TDocxReadState &state, const WideString &path)
{
    std::u16string_view inside(path);
    inside.remove_prefix(std::min(inside.size(), state.Context.PackageFolder.size()));
    const size_t slash = inside.rfind(u'/');
    return slash == std::u16string_view::npos ? std::u16string_view() : inside.substr(0, slash + 1);
}

} // namespace

bool DocxLoadContentTypes(TDocxReadState &state)
{
    state.ContentTypes = ParsePart(LoaderContentTypesPath(state.Context), false, state);
    return !state.ContentTypes->Children.empty();
}

TXML *DocxLoadPartByType(std::string_view prefix, std::string_view suffix, bool trim,
                         TDocxReadState &state)
{
    const WideString path = DeclaredPartPath(prefix, suffix, state);
    return path.empty() ? TXML::EmptyNode() : ParsePartWithRelationships(path, trim, state);
}

TXML *DocxRelationship(std::u16string_view id, TDocxReadState &state)
{
    const TXML *relationships = state.CurrentPart->AttachedTree;
    auto [indexed, made] = state.RelationshipsById.try_emplace(relationships);
    std::unordered_map<WideString, TXML *> &byId = indexed->second;
    if (made)
        for (TXML *child : relationships->Children) {
            WideString childId;
            if (child->Name == "Relationship" && TXML::GetAttributeWide(child, "Id", childId))
                byId.try_emplace(std::move(childId), child);
        }
    const auto found = byId.find(WideString(id));
    return found == byId.end() ? TXML::EmptyNode() : found->second;
}

TXML *DocxLoadPartById(std::u16string_view id, bool trim, TDocxReadState &state)
{
    TXML *relationship = DocxRelationship(id, state);
    WideString target;
    if (!TXML::GetAttributeWide(relationship, "Target", target))
        return TXML::EmptyNode();
    const WideString path = DocxTargetPath(target, state);
    return path.empty() ? TXML::EmptyNode() : ParsePartWithRelationships(path, trim, state);
}

WideString DocxTargetPath(std::u16string_view target, const TDocxReadState &state)
{
    // A target is relative to its part's folder; one starting with "/" to the package.
    const WideString name =
        target.starts_with(u'/')
            ? WideString(target)
            : WideString(FolderInPackage(state, state.CurrentPart->FileName)) + WideString(target);
    return PackagePartPath(state.Context, name);
}

TXML *DocxLoadMainPart(const DocxBodyHandler &readBody, TDocxReadState &state)
{
    for (std::string_view name : {"document.main", "template.main"}) {
        TXML *main = ParseMainPart(
            DeclaredPartPath({}, "wordprocessingml." + AnsiString(name) + "+xml", state), readBody,
            state);
        if (main != TXML::EmptyNode())
            return main;
    }
    return ParseMainPart(PackagePartPath(state.Context, u"word/document.xml"), readBody, state);
}
