#pragma once
// A structure check of written HTML: every element that is not void is closed in order,
// no block element opens inside a p or span (a table cell starts afresh), and every
// attribute value is quoted. Returns what is wrong, or an empty text.
#include <set>
#include <string>
#include <vector>

inline std::string CheckHtmlStructure(const std::string &html)
{
    static const std::set<std::string> voids = {"area",  "base",   "br",    "col",  "embed",
                                                "hr",    "img",    "input", "link", "meta",
                                                "param", "source", "track", "wbr"};
    static const std::set<std::string> blocks = {
        "address", "blockquote", "div", "dl", "h1",  "h2",    "h3", "h4", "h5",
        "h6",      "hr",         "ol",  "p",  "pre", "table", "tr", "td", "ul"};
    std::vector<std::string> open;
    for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        if (html.compare(at, 4, "<!--") == 0) {
            at = html.find("-->", at);
            if (at == std::string::npos)
                return "comment not closed";
            continue;
        }
        if (html.compare(at, 2, "<!") == 0)
            continue;
        const size_t end = html.find('>', at);
        if (end == std::string::npos)
            return "tag not closed at " + std::to_string(at);
        const std::string tag = html.substr(at + 1, end - at - 1);
        const bool closing = !tag.empty() && tag[0] == '/';
        const size_t nameStart = closing ? 1 : 0;
        size_t nameEnd = nameStart;
        while (nameEnd < tag.size() && tag[nameEnd] != ' ')
            ++nameEnd;
        const std::string name = tag.substr(nameStart, nameEnd - nameStart);
        // Attribute values: after every "=" outside a quoted value comes a quote.
        bool quoted = false;
        for (size_t i = nameEnd; i < tag.size(); ++i) {
            if (tag[i] == '"')
                quoted = !quoted;
            else if (tag[i] == '=' && !quoted && (i + 1 >= tag.size() || tag[i + 1] != '"'))
                return "unquoted attribute in <" + tag + ">";
        }
        if (closing) {
            if (open.empty() || open.back() != name)
                return "</" + name + "> closes <" + (open.empty() ? "" : open.back()) + ">";
            open.pop_back();
            continue;
        }
        if (blocks.count(name)) {
            for (auto it = open.rbegin(); it != open.rend() && *it != "td"; ++it)
                if (*it == "p" || *it == "span")
                    return "<" + name + "> inside <" + *it + ">";
        }
        if (!voids.count(name))
            open.push_back(name);
    }
    return open.empty() ? std::string() : "<" + open.back() + "> not closed";
}
