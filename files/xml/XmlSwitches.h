#pragma once
// The program-wide switches of the XML module: 0 (or empty) unless a user sets them just
// before it parses or writes and resets them right after.
#include <cstdint>
#include <span>
#include <string_view>

// Element text is trimmed of leading and trailing spaces unless space is preserved.
inline uint8_t XmlTrimText = 0;
// CR LF before every "<" and before the end tag of every element with children.
inline uint8_t XmlWriteLineBreaks = 0;
// Each piece of element text becomes a child "content:qmr", keeping its order with the
// child elements.
inline uint8_t XmlTextNodes = 0;
// The OpenDocument trimming rule, and "xml:space" is not interpreted.
inline uint8_t XmlOdfSpaces = 0;

// A namespace and the prefix its names are read with.
struct TXmlNamespace
{
    std::string_view Uri;
    std::string_view Prefix; // empty: names without a prefix
};
// When not empty, names bound to one of these namespaces under another prefix (or as the
// default namespace of elements) are read with the customary prefix.
inline std::span<const TXmlNamespace> XmlCustomaryPrefixes;
