#pragma once
// How one call of the XML parser or writer treats text, spaces and names. The defaults keep
// text and names as written and write no line breaks.
#include "files/xml/XmlSizeError.h"

#include <functional>
#include <span>
#include <string_view>

class TXML;

// A namespace and the prefix its names are read with.
struct TXmlNamespace
{
    std::string_view Uri;
    std::string_view Prefix; // empty: names without a prefix
};

struct XmlOptions
{
    // Element text is trimmed of leading and trailing spaces unless space is preserved.
    bool TrimText = false;
    // Each piece of element text becomes a child "content:qmr", keeping its order with the
    // child elements.
    bool TextNodes = false;
    // The OpenDocument trimming rule, and "xml:space" is not interpreted.
    bool OdfSpaces = false;
    // Writing: CR LF before every "<" and before the end tag of every element with children.
    bool WriteLineBreaks = false;
    // When not empty, names bound to one of these namespaces under another prefix (or as the
    // default namespace of elements) are read with the customary prefix.
    std::span<const TXmlNamespace> CustomaryPrefixes;
    // Reading: past this many nodes the parse throws XmlSizeError.
    int64_t MaxNodes = kMaxXmlNodes;
    // Reading: called with each element once its start tag is read, so that a reader can
    // hold a budget of its own while the tree is still being built (it throws to stop).
    std::function<void(const TXML &element)> OnElement;
};
