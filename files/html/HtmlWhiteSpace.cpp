/*
 * Decodes character references and reduces white space in a parsed tree, changing the texts in
 * place without adding or removing nodes. A first pass rewrites each text on its own, a second
 * marks which nodes are or contain blocks, and a third uses those marks to cut the children into
 * runs of inline content. Within a run the texts are treated as one line, so a space at the end of
 * one element can cancel a space at the start of the next. Content under pre keeps its spaces and
 * line ends, though its references are decoded.
 */
#include "files/html/HtmlTree.h"

#include "files/html/HtmlVocabulary.h"

#include <algorithm>
#include <optional>

namespace {

bool IsRefChar(char16_t c)
{
    return c == u'#' || c == u';' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
           (c >= u'A' && c <= u'Z');
}

// The value of digits in the base; none when empty, not all digits or beyond U+10FFFF.
std::optional<char32_t> NumberValue(std::u16string_view digits, int base)
{
    if (digits.empty())
        return std::nullopt;
    char32_t value = 0;
    for (char16_t c : digits) {
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * base + d;
        // Checking after each digit also prevents overflow: the value is at most 0x10FFFF before
        // the next step, and 16 times that plus 15 still fits in 32 bits.
        if (value > 0x10FFFF)
            return std::nullopt;
    }
    return value;
}

// The character of a reference without its "&" and ";".
std::optional<char32_t> ReferenceValue(std::u16string_view ref)
{
    if (ref.size() >= 2 && ref[0] == u'#' && (ref[1] == u'x' || ref[1] == u'X'))
        return NumberValue(ref.substr(2), 16);
    if (!ref.empty() && ref[0] == u'#')
        return NumberValue(ref.substr(1), 10);
    // Narrowing loses nothing, because the caller collects only characters accepted by IsRefChar,
    // which are ASCII.
    std::string name;
    for (char16_t c : ref)
        name += static_cast<char>(c);
    if (const std::optional<char16_t> code = HtmlEntityCode(name))
        return *code;
    return std::nullopt;
}

// Since values below 32 are refused, "&#13;" stays as text and cannot turn into a line end for
// LineEndsToSpaces.
bool Replaceable(char32_t c)
{
    return c >= 32 && !(c >= 0xD800 && c <= 0xDFFF);
}

// Removes spaces next to line ends and turns each line end into one space.
void LineEndsToSpaces(WideString &text)
{
    if (text.find(u'\r') == WideString::npos)
        return;
    WideString out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') {
            out += text[i];
            continue;
        }
        // This also removes the space written for a preceding line end, so "a\r\rb" becomes "a b"
        // with one space.
        while (!out.empty() && out.back() == u' ')
            out.pop_back();
        while (i + 1 < text.size() && text[i + 1] == u' ')
            ++i;
        out += u' ';
    }
    text = std::move(out);
}

// The depth is passed by value, so a pre affects its own subtree and not its siblings.
void DecodeTexts(TXML *node, int32_t preDepth)
{
    if (node->Tag == HtmlTag("pre"))
        ++preDepth;
    for (size_t i = node->Children.size(); i-- > 0;)
        DecodeTexts(node->Children[i], preDepth);
    if (node->Text.empty())
        return;
    HtmlDecodeCharRefs(node->Text);
    if (preDepth == 0)
        LineEndsToSpaces(node->Text);
}

bool IsBlock(const TXML *node)
{
    return IsBlockElement(node->Tag);
}

// Whether a node is a block or holds one; kept in user word 2 for the collapse.
bool MarkBlocks(TXML *node)
{
    bool holds = IsBlock(node);
    // The recursive call stands left of || on purpose: the other way round, children after the
    // first block would be skipped and keep an unset mark.
    for (TXML *child : node->Children)
        holds = MarkBlocks(child) || holds;
    node->UserWord2 = holds ? 1 : 0;
    return holds;
}

bool HoldsBlock(const TXML *node)
{
    return node->UserWord2 != 0;
}

void CollectLeaves(TXML *node, std::vector<TXML *> &leaves)
{
    if (node->Tag == kHtmlTextNode || node->Tag == HtmlTag("br")) {
        leaves.push_back(node);
        return;
    }
    if (!node->Text.empty())
        return;
    for (TXML *child : node->Children)
        CollectLeaves(child, leaves);
}

bool IsBreak(const TXML *leaf)
{
    return leaf->Tag != kHtmlTextNode;
}

// The first character of the nearest later text in the run; a br or the end of the run
// counts as a space. Texts not yet collapsed are never empty.
char16_t NextNeighbour(const std::vector<TXML *> &leaves, size_t i)
{
    for (size_t j = i + 1; j < leaves.size(); ++j) {
        if (IsBreak(leaves[j]))
            return u' ';
        if (!leaves[j]->Text.empty())
            return leaves[j]->Text.front();
    }
    return u' ';
}

void CollapseLeaf(WideString &text, char16_t before, char16_t after)
{
    WideString out;
    out.reserve(text.size());
    // Runs backwards, so out.back() is the nearest kept character to the right while text[i - 1]
    // is still the original one to the left. In "a  b" the second space has a space on its left
    // and goes; the first lies between a and b and stays.
    for (size_t i = text.size(); i-- > 0;) {
        const char16_t c = text[i];
        if (c == u' ') {
            const char16_t left = i > 0 ? text[i - 1] : before;
            const char16_t right = out.empty() ? after : out.back();
            if (left == u' ' || right == u' ')
                continue;
        }
        out += c;
    }
    std::reverse(out.begin(), out.end());
    text = std::move(out);
}

void CollapseRun(const std::vector<TXML *> &children, size_t first, size_t last)
{
    std::vector<TXML *> leaves;
    for (size_t i = first; i < last; ++i)
        CollectLeaves(children[i], leaves);
    // Starting as if after a space removes the leading spaces of the run.
    char16_t before = u' ';
    for (size_t i = 0; i < leaves.size(); ++i) {
        if (IsBreak(leaves[i])) {
            before = u' ';
            continue;
        }
        WideString &text = leaves[i]->Text;
        CollapseLeaf(text, before, NextNeighbour(leaves, i));
        // A text that collapsed to nothing leaves the earlier neighbour in force.
        if (!text.empty())
            before = text.back();
    }
}

void Collapse(TXML *node)
{
    // A block with purely inline content passes this test, because MarkBlocks counts the node
    // itself.
    if (!HoldsBlock(node) || node->Tag == HtmlTag("pre"))
        return;
    const std::vector<TXML *> &children = node->Children;
    size_t runStart = 0;
    // The extra step past the last child closes the final run. For text, b, p, text the runs are
    // [0, 2) and [3, 4), with p handled in between.
    for (size_t i = 0; i <= children.size(); ++i) {
        if (i < children.size() && !HoldsBlock(children[i]))
            continue;
        if (runStart < i)
            CollapseRun(children, runStart, i);
        if (i < children.size())
            Collapse(children[i]);
        runStart = i + 1;
    }
}

} // namespace

void HtmlDecodeCharRefs(WideString &text)
{
    size_t amp = text.find(u'&');
    if (amp == WideString::npos)
        return;
    WideString out(text, 0, amp);
    out.reserve(text.size());
    size_t i = amp;
    while (i < text.size()) {
        if (text[i] != u'&') {
            out += text[i++];
            continue;
        }
        size_t end = i + 1;
        // Stops just after the first ";", so for "&lt;b" the reference is "lt;".
        while (end < text.size() && IsRefChar(text[end]) && text[end - 1] != u';')
            ++end;
        const std::u16string_view ref(text.data() + i + 1, end - i - 1);
        if (ref.size() >= 2 && ref.back() == u';') {
            const std::optional<char32_t> value = ReferenceValue(ref.substr(0, ref.size() - 1));
            if (value && Replaceable(*value)) {
                if (*value > 0xFFFF) {
                    // U+1F600 leaves 0xF600 after the subtraction, giving the surrogates D83D and
                    // DE00.
                    out += static_cast<char16_t>(0xD800 + ((*value - 0x10000) >> 10));
                    out += static_cast<char16_t>(0xDC00 + ((*value - 0x10000) & 0x3FF));
                } else
                    out += static_cast<char16_t>(*value);
                // Continues behind the reference, so output is not decoded again: "&amp;lt;"
                // becomes "&lt;".
                i = end;
                continue;
            }
        }
        // Copies only the "&" of a rejected reference; the scan resumes right after it.
        out += text[i++];
    }
    text = std::move(out);
}

// Run this once per tree, since a second pass would decode the results of the first. Decoding
// precedes collapsing because "&#32;" yields an ordinary space that must collapse too, whereas
// "&nbsp;" yields U+00A0, which is kept.
void NormalizeHtmlWhiteSpace(TXML *root)
{
    DecodeTexts(root, 0);
    MarkBlocks(root);
    Collapse(root);
}
