/*
 * Rewrites a parsed tree so that each alternate-content element gives way to the children of one
 * branch, chosen by the namespaces the reader handles. The walk carries a stack of the elements
 * around the current one, because a prefix in a requirement list means what those elements
 * declare. The whole-tree entry releases the wrappers as it goes. The single-element entry starts
 * from the caller's ancestors and leaves its outermost wrapper alive, since the pointers it
 * returns still belong to the branch inside.
 */
#include "wordformats/docx/DocxAlternateContent.h"

#include "files/xml/TXML.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kAlternateContent = "mc:AlternateContent";

// The namespaces whose markup the reader reads; a choice requiring any other is skipped.
constexpr std::string_view kReadNamespaces[] = {
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
    "http://schemas.openxmlformats.org/drawingml/2006/main",
    "http://schemas.openxmlformats.org/drawingml/2006/picture",
    "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing",
    "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup",
    "urn:schemas-microsoft-com:vml",
    "urn:schemas-microsoft-com:office:office",
    "urn:schemas-microsoft-com:office:word",
};

// The elements from the root down to the one being resolved: where prefixes are declared.
using Scope = std::vector<TXML *>;

// Names keep their customary prefixes after parsing, but "Requires" lists the prefixes
// as written, so each is looked up in the declarations in scope, innermost first.
bool ReadsPrefix(std::string_view prefix, const Scope &scope)
{
    const std::string declaration = "xmlns:" + std::string(prefix);
    for (auto it = scope.rbegin(); it != scope.rend(); ++it) {
        AnsiString uri;
        // The innermost declaration decides, even when its namespace is not in the list; an outer
        // one for the same prefix is not consulted.
        if (TXML::GetAttribute(*it, declaration, uri))
            return std::ranges::find(kReadNamespaces, std::string_view(uri)) !=
                   std::end(kReadNamespaces);
    }
    return false;
}

bool ReadsChoice(TXML *choice, Scope &scope)
{
    AnsiString required;
    if (!TXML::GetAttribute(choice, "Requires", required))
        return false;
    // The choice may itself declare the prefixes it requires, so it is in scope during the lookup.
    scope.push_back(choice);
    // Stays false for a blank list, so such a choice is refused. For "wps wpg" the first pass
    // takes "wps" and leaves " wpg"; the first prefix not read ends the loop.
    bool reads = false;
    std::string_view rest = required;
    while (!rest.empty()) {
        const size_t start = rest.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        const std::string_view prefix = rest.substr(0, rest.find_first_of(" \t\r\n"));
        rest.remove_prefix(prefix.size());
        reads = ReadsPrefix(prefix, scope);
        if (!reads)
            break;
    }
    scope.pop_back();
    return reads;
}

// The text box reader takes a text box in its VML form, whatever the choices offer.
bool HoldsVmlTextBox(TXML *fallback)
{
    TXML *node = fallback;
    for (std::string_view name : {"w:pict", "v:shape", "v:textbox", "w:txbxContent"})
        node = TXML::FindChild(node, name);
    return node != TXML::EmptyNode();
}

TXML *TakenBranch(TXML *alternate, Scope &scope)
{
    TXML *fallback = TXML::FindChild(alternate, "mc:Fallback");
    if (HoldsVmlTextBox(fallback))
        return fallback;
    for (TXML *child : alternate->Children)
        if (child->Name == "mc:Choice" && ReadsChoice(child, scope))
            return child;
    return fallback;
}

void Resolve(TXML *node, Scope &scope)
{
    scope.push_back(node);
    std::vector<TXML *> &children = node->Children;
    for (size_t i = 0; i < children.size();) {
        TXML *child = children[i];
        if (child->Name != kAlternateContent) {
            Resolve(child, scope);
            ++i;
            continue;
        }
        scope.push_back(child);
        TXML *branch = TakenBranch(child, scope);
        std::vector<TXML *> taken;
        if (branch != TXML::EmptyNode()) {
            Resolve(branch, scope);
            // The swap empties the branch, so releasing the wrapper below does not take the lifted
            // nodes with it.
            taken.swap(branch->Children);
        }
        scope.pop_back();
        TXML::ReleaseNode(child);
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
        children.insert(children.begin() + static_cast<std::ptrdiff_t>(i), taken.begin(),
                        taken.end());
        // The lifted nodes are already resolved and are stepped over: with a, wrapper, b and two
        // nodes taken at i = 1, i becomes 3, the new place of b. With none taken, i stays, as the
        // next sibling has moved into it.
        i += taken.size();
    }
    scope.pop_back();
}

} // namespace

void DocxResolveAlternateContent(TXML *root)
{
    if (root == TXML::EmptyNode())
        return;
    Scope scope;
    Resolve(root, scope);
}

std::vector<TXML *> DocxResolvedElements(TXML &element, std::span<TXML *const> ancestors)
{
    Scope scope(ancestors.begin(), ancestors.end());
    if (element.Name != kAlternateContent) {
        Resolve(&element, scope);
        return {&element};
    }
    scope.push_back(&element);
    TXML *branch = TakenBranch(&element, scope);
    if (branch == TXML::EmptyNode())
        return {};
    Resolve(branch, scope);
    // This copies the pointers; the branch keeps the nodes, so they last as long as the element
    // does.
    return branch->Children;
}
