#include "wordformats/docx/DocxParts.h"

#include "files/LoaderPackage.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxAlternateContent.h"
#include "wordformats/docx/DocxPackage.h"

namespace {

// The parsed file with the package's namespaces read under their customary prefixes.
TXML *ParsePart(const WideString &path, bool trim, TDocxReadState &state)
{
    if (!LoaderExtractPart(state.Context, path))
        return TXML::EmptyNode();
    const XmlOptions options{.TrimText = trim, .CustomaryPrefixes = DocxCustomaryPrefixes()};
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
    const AnsiString type =
        AnsiString(prefix.empty() ? kOfficeDocumentTypePrefix : prefix) + AnsiString(suffix);
    TXML *declared =
        TXML::FindChildWithAttributeA(state.ContentTypes, "Override", "ContentType", type);
    WideString partName;
    if (!TXML::GetAttributeWide(declared, "PartName", partName))
        return TXML::EmptyNode();
    const WideString path = PackagePartPath(state.Context, partName);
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

TXML *DocxLoadMainPart(TDocxReadState &state)
{
    for (std::string_view name : {"document.main", "template.main"}) {
        TXML *main =
            DocxLoadPartByType({}, "wordprocessingml." + AnsiString(name) + "+xml", true, state);
        if (main != TXML::EmptyNode())
            return main;
    }
    return ParsePartWithRelationships(PackagePartPath(state.Context, u"word/document.xml"), true,
                                      state);
}
