/*
 * Renames names read from XML to the customary prefixes of their namespaces. For each element,
 * Name first pushes its declarations on a stack and then looks up its names from the top, so the
 * innermost binding of a prefix wins. Leave must follow when the element closes, or its bindings
 * would reach its later siblings. A running count of renaming bindings lets Name skip the lookups
 * while it is zero.
 */
#include "files/xml/XmlNamespaces.h"

#include "files/xml/TXML.h"
#include "platform/Unicode.h"

namespace {

constexpr std::string_view kDeclaration = "xmlns";

} // namespace

void XmlNamespaceScopes::Name(int32_t depth, TXML &node)
{
    if (customary_.empty())
        return;
    // The declarations are read in a pass of their own, because the element's name and its earlier
    // attributes may use a prefix declared later in the same tag.
    for (int32_t i = node.FirstAttribute; i >= 0 && i <= node.LastAttribute; ++i) {
        const std::string_view name = TXML::AttributeName(i);
        if (name == kDeclaration)
            Declare(depth, {}, TXML::AttributeValue(i));
        else if (name.size() > kDeclaration.size() + 1 && name.starts_with(kDeclaration) &&
                 name[kDeclaration.size()] == ':')
            Declare(depth, name.substr(kDeclaration.size() + 1), TXML::AttributeValue(i));
    }
    // Most parts bind each namespace to its customary prefix: then no name changes.
    if (renamingBindings_ == 0)
        return;
    AnsiString renamed;
    if (CustomaryName(node.Name, true, renamed))
        node.Name = renamed;
    for (int32_t i = node.FirstAttribute; i >= 0 && i <= node.LastAttribute; ++i)
        if (CustomaryName(TXML::AttributeName(i), false, renamed))
            TXML::RenameAttribute(i, renamed);
}

void XmlNamespaceScopes::Leave(int32_t depth)
{
    while (!bindings_.empty() && bindings_.back().Depth >= depth) {
        // The count is lowered before the pop, while the binding can still be read; it must match
        // what Declare added.
        renamingBindings_ -= bindings_.back().Renames() ? 1 : 0;
        bindings_.pop_back();
    }
}

void XmlNamespaceScopes::Declare(int32_t depth, std::string_view prefix, std::u16string_view uri)
{
    const AnsiString uri8 = platform::WideToUtf8(uri);
    AnsiString customary(prefix); // an unknown namespace keeps its prefix
    for (const TXmlNamespace &known : customary_)
        if (known.Uri == uri8) {
            customary = known.Prefix;
            break;
        }
    // A declaration that changes nothing still hides an outer binding of its prefix.
    bindings_.push_back({depth, AnsiString(prefix), std::move(customary)});
    renamingBindings_ += bindings_.back().Renames() ? 1 : 0;
}

bool XmlNamespaceScopes::CustomaryName(std::string_view name, bool element,
                                       AnsiString &renamed) const
{
    const size_t colon = name.find(':');
    // Attributes without a prefix are in no namespace; declarations keep their names.
    if ((colon == std::string_view::npos && !element) || name.starts_with(kDeclaration) ||
        name.starts_with("xml:"))
        return false;
    // An element without a colon gets the empty prefix, which is how Declare stores a default
    // namespace.
    const std::string_view prefix =
        colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        if (it->Prefix != prefix)
            continue;
        // The search ends here even if an outer binding of the same prefix would rename.
        if (it->Customary == prefix)
            return false;
        const std::string_view local =
            colon == std::string_view::npos ? name : name.substr(colon + 1);
        // With "a" bound to customary "b", "a:x" becomes "b:x"; with an empty customary prefix it
        // becomes "x".
        renamed =
            it->Customary.empty() ? AnsiString(local) : it->Customary + ':' + AnsiString(local);
        return true;
    }
    return false;
}
