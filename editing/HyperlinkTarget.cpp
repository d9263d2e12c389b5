/*
 * Converts between the text of a HYPERLINK field code and its address, bookmark and screen tip.
 * Reading splits the code into words and assigns them by the switch before them; writing quotes
 * each part that is present. The escapes AppendQuoted adds are the ones SplitCode removes, so the
 * two must change together.
 */
#include "editing/HyperlinkTarget.h"

#include <vector>

namespace {

struct CodeWord
{
    WideString Text;
    bool Switch = false;
};

// The words after the keyword: quoted arguments with their escapes undone, bare words,
// and switches (a backslash and a letter).
std::vector<CodeWord> SplitCode(const WideString &code)
{
    std::vector<CodeWord> words;
    size_t i = 0;
    const size_t n = code.size();
    while (i < n) {
        while (i < n && code[i] == u' ')
            ++i;
        if (i >= n)
            break;
        CodeWord word;
        if (code[i] == u'"') {
            for (++i; i < n && code[i] != u'"'; ++i) {
                // A backslash makes the next character literal, so an escaped quote does not end
                // the argument. A missing closing quote lets it run to the end of the code.
                if (code[i] == u'\\' && i + 1 < n)
                    ++i;
                word.Text += code[i];
            }
            ++i;
        } else {
            // Two leading backslashes mean a network path, not a switch. Quoted words never count
            // as switches.
            word.Switch = code[i] == u'\\' && i + 1 < n && code[i + 1] != u'\\';
            for (; i < n && code[i] != u' '; ++i)
                word.Text += code[i];
        }
        words.push_back(std::move(word));
    }
    return words;
}

void AppendQuoted(WideString &out, const WideString &text)
{
    out += u'"';
    for (char16_t c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        out += c;
    }
    out += u'"';
}

} // namespace

HyperlinkTarget ReadHyperlinkTarget(const WideString &code)
{
    HyperlinkTarget target;
    std::vector<CodeWord> words = SplitCode(code);
    bool addressSeen = false;
    // Word 0 is the field keyword.
    for (size_t i = 1; i < words.size(); ++i) {
        const CodeWord &word = words[i];
        if (word.Switch) {
            WideString *value = word.Text == u"\\l"   ? &target.Bookmark
                                : word.Text == u"\\o" ? &target.ScreenTip
                                                      : nullptr;
            // \t takes a frame name; the other switches stand alone.
            if ((value || word.Text == u"\\t") && i + 1 < words.size() && !words[i + 1].Switch) {
                if (value)
                    *value = words[i + 1].Text;
                ++i;
            }
        } else if (!addressSeen) {
            target.Address = word.Text;
            addressSeen = true;
        }
    }
    return target;
}

WideString MakeHyperlinkCode(const HyperlinkTarget &target)
{
    WideString code = u"HYPERLINK";
    if (!target.Address.empty()) {
        code += u' ';
        AppendQuoted(code, target.Address);
    }
    if (!target.Bookmark.empty()) {
        code += u" \\l ";
        AppendQuoted(code, target.Bookmark);
    }
    if (!target.ScreenTip.empty()) {
        code += u" \\o ";
        AppendQuoted(code, target.ScreenTip);
    }
    return code;
}

WideString HyperlinkTargetText(const HyperlinkTarget &target)
{
    // A target within the document has no address and gives just "#" and the bookmark.
    return target.Bookmark.empty() ? target.Address : target.Address + u"#" + target.Bookmark;
}
