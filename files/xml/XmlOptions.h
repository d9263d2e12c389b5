#pragma once
// How one call of the XML parser or writer treats text, spaces and names. The defaults keep
// text and names as written and write no line breaks.
#include "files/xml/XmlSizeError.h"

#include <cstdint>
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

// Reading a long list of sibling elements one at a time: the children of the first element
// named ParentName at ParentDepth (the root is at 1) go to Handle, each once its end tag is
// read, and are then taken out of the tree and released, so that the list never stands in
// memory whole. Handle gets the child, the elements open around it (the root first) and
// the share of the input read so far; it must not release the child itself.
struct XmlStreaming
{
    int32_t ParentDepth = 0; // 0: nothing is streamed
    std::string_view ParentName;
    std::function<void(TXML &child, std::span<TXML *const> ancestors, double done)> Handle;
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
    int64_t MaxNodes = XmlNodeBudget();
    XmlStreaming Streaming;
};
