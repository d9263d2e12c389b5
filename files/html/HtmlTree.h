#pragma once
// Stage one of the HTML reader: the bytes parsed into a tree of TXML nodes by a tokenizer
// that tolerates unclosed and misnested elements, and the white-space passes over that
// tree. A node's tag holds its element number, kHtmlTextNode for character data and
// kHtmlRootTag for the root; its attached tree is the link to the node that receives
// what follows its end (its parent, or an ancestor after an implied end tag). Text lives
// only in text nodes, except that an img gets the text U+0000 so that the white-space
// rules see inline content there.
#include "files/html/HtmlTagList.h"
#include "files/xml/TXML.h"
#include "platform/StringTypes.h"

#include <string_view>

constexpr int32_t kHtmlTextNode = -1;
constexpr int32_t kHtmlRootTag = INT32_MIN;
// Elements nest at most this deep; a start tag below it becomes an empty element of the
// element at the limit, which then receives the content.
constexpr int32_t kMaxHtmlDepth = 256;

// The tree of the UTF-8 bytes, ending at the first U+0000; attributes go to the open
// shared attribute lists (TXML::BeginAttributes).
TXML *ParseHtmlTree(std::string_view bytes, HtmlTagList &tags);

// Character references replaced in place: named ones of the vocabulary, "#" decimal and
// "#x" hexadecimal, each ending in ";". A value below 32, a surrogate or one beyond
// U+10FFFF stays as written.
void HtmlDecodeCharRefs(WideString &text);

// Character references decoded in every text, line ends outside pre turned into spaces,
// and runs of spaces collapsed across element boundaries.
void NormalizeHtmlWhiteSpace(TXML *root);
