// Writing a tree: one growing buffer, no indentation.
#include "files/xml/TXML.h"
#include "files/xml/XmlText.h"
#include "foundation/FolderPaths.h"
#include "platform/Unicode.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr uint8_t kCommentTagMask = 0xFF;

// Only U+0020 counts, the one character the parser's TrimSpaces removes.
bool EdgeIsSpace(const WideString &text)
{
    return !text.empty() && (text.front() == u' ' || text.back() == u' ');
}

class Writer
{
public:
    Writer(AnsiString &out, bool markSpaces, bool lineBreaks)
        : out_(out), markSpaces_(markSpaces), lineBreaks_(lineBreaks)
    {
    }

    // Calls itself for each child, so stack use grows with the depth of the tree.
    void Node(const TXML &node)
    {
        if (lineBreaks_)
            out_ += kLineBreak;
        out_ += '<';
        // A nonzero low byte of Tag makes the node a comment, without attributes or children. Name
        // "qmr:a" with text "b" gives "<!-- qmr:a=b -->", the form the parser turns back into a
        // child node. The text is not escaped here.
        if ((node.Tag & kCommentTagMask) != 0) {
            out_ += "!-- " + node.Name + "=" + platform::WideToUtf8(node.Text) + " -->";
            return;
        }
        out_ += node.Name;
        for (int32_t i = node.FirstAttribute; i >= 0 && i <= node.LastAttribute; ++i) {
            out_ += ' ';
            out_ += TXML::AttributeName(i);
            out_ += "=\"";
            XmlAppendEscaped(out_, TXML::AttributeValue(i), true);
            out_ += '"';
        }
        // A leading NUL marks text that is written unescaped, and after the children instead of
        // before them. Parsed text cannot carry the mark: input ends at its first zero byte and
        // references below 0x20 give nothing.
        const bool raw = !node.Text.empty() && node.Text.front() == u'\0';
        if (markSpaces_ && !raw && EdgeIsSpace(node.Text))
            out_ += " xml:space=\"preserve\"";
        if (node.Text.empty() && node.Children.empty()) {
            out_ += "/>";
            return;
        }
        out_ += '>';
        if (!raw)
            XmlAppendEscaped(out_, node.Text, false);
        for (const TXML *child : node.Children)
            Node(*child);
        if (lineBreaks_ && !node.Children.empty())
            out_ += kLineBreak;
        if (raw)
            Raw(std::u16string_view(node.Text).substr(1));
        out_ += "</";
        out_ += node.Name;
        out_ += '>';
    }

private:
    void Raw(std::u16string_view text)
    {
        out_ += platform::WideToUtf8(text);
        // Puts the end tag on a new line, also when the raw text is empty.
        if (text.empty() || text.back() != u'\n')
            out_ += kLineBreak;
    }

    AnsiString &out_;
    bool markSpaces_;
    bool lineBreaks_;
};

} // namespace

AnsiString TXML::WriteToString(const TXML *root, std::string_view header, const XmlOptions &options,
                               size_t capacityHint)
{
    AnsiString out;
    out.reserve(std::max(header.size(), capacityHint));
    out += header;
    // The root's setting alone decides for the whole tree whether edge spaces are marked.
    Writer(out, root->SpacePreserving == 1, options.WriteLineBreaks).Node(*root);
    return out;
}

bool TXML::SaveToFile(const TXML *root, std::string_view header, const XmlOptions &options,
                      size_t capacityHint)
{
    // The output is complete before the file is opened, so an exception while building it leaves
    // an existing file as it was.
    const AnsiString bytes = WriteToString(root, header, options, capacityHint);
    const std::filesystem::path path = platform::WideToUtf8(root->FileName);
    // A bare file name has no parent folder to create.
    if (path.has_parent_path() &&
        !ForceFolders(platform::Utf8ToWide(path.parent_path().string() + "/")))
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error still shows in the state returned.
    file.close();
    return static_cast<bool>(file);
}
