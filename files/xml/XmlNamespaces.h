#pragma once
// While a tree is parsed with customary prefixes (XmlOptions.h): the namespace
// declarations in scope, and the renaming of names whose prefix binds a known namespace
// to another prefix. Without customary prefixes it does nothing.
#include "files/xml/XmlOptions.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class TXML;

class XmlNamespaceScopes
{
public:
    explicit XmlNamespaceScopes(std::span<const TXmlNamespace> customary) : customary_(customary) {}

    // The element at depth (1 for the root) has its attributes: reads its declarations
    // and renames its name and its prefixed attribute names.
    void Name(int32_t depth, TXML &node);
    // The element at depth ends: its declarations go out of scope.
    void Leave(int32_t depth);

private:
    struct Binding
    {
        int32_t Depth;
        AnsiString Prefix;    // empty: the default namespace
        AnsiString Customary; // the prefix names are read with

        bool Renames() const { return Customary != Prefix; }
    };

    void Declare(int32_t depth, std::string_view prefix, std::u16string_view uri);
    // The name with the customary prefix, or false when it keeps its own.
    bool CustomaryName(std::string_view name, bool element, AnsiString &renamed) const;

    std::span<const TXmlNamespace> customary_;
    std::vector<Binding> bindings_;
    int32_t renamingBindings_ = 0; // the bindings in scope whose names change
};
