// Parsing: one pass over the bytes, with the open elements on a stack of their own, so
// that no input is too deep for the program's stack; kMaxXmlDepth bounds it still.
#include "files/xml/TXML.h"
#include "files/xml/XmlDepthError.h"
#include "files/xml/XmlNamespaces.h"
#include "files/xml/XmlText.h"
#include "platform/Unicode.h"
#include "platform/WholeFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view kTextNodeName = "content:qmr";
constexpr std::string_view kOwnPropertyMark = "qmr:";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool EndsMarkupName(char c)
{
    return IsSpace(c) || c == '/' || c == '>';
}

bool EndsAttributeName(char c)
{
    return EndsMarkupName(c) || c == '=';
}

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

// The OpenDocument elements whose text keeps its spaces.
bool KeepsOdfSpaces(std::string_view name)
{
    if (name == "text:p" || name == "text:h" || name == "text:a" || name == "text:span" ||
        name == "text:bookmark")
        return true;
    if (name.size() >= 15 &&
        (StartsWith(name, "text:bookmark-e") || StartsWith(name, "text:bookmark-s")))
        return true;
    if (name.size() >= 14 && StartsWith(name, "text:ref-poin"))
        return true;
    return name.size() == 11 && (StartsWith(name, "numb") || name.substr(4, 4) == "er:t");
}

bool TrimsText(const TXML &node, const XmlOptions &options)
{
    if (options.OdfSpaces)
        return !KeepsOdfSpaces(node.Name);
    return options.TrimText && !node.SpacePreserving;
}

void TrimSpaces(WideString &text)
{
    const size_t first = text.find_first_not_of(u' ');
    if (first == WideString::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(u' ') + 1);
    text.erase(0, first);
}

class Parser
{
public:
    Parser(std::string_view bytes, const XmlOptions &options)
        : begin_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()),
          options_(options), namespaces_(options.CustomaryPrefixes)
    {
    }
    ~Parser()
    {
        if (!open_.empty())
            TXML::ReleaseNode(open_.front());
    }

    // The first element of the input, or nullptr.
    TXML *Run()
    {
        while (SkipTo('<')) {
            ++p_;
            if (TXML *root = Markup(nullptr))
                return open_.empty() ? root : Content();
        }
        return nullptr;
    }

private:
    bool SkipTo(char c)
    {
        // An empty input may have no bytes at all to point at.
        if (p_ == end_)
            return false;
        const void *found = std::memchr(p_, c, static_cast<size_t>(end_ - p_));
        p_ = found ? static_cast<const char *>(found) : end_;
        return found != nullptr;
    }

    void SkipPast(char c)
    {
        if (SkipTo(c))
            ++p_;
    }

    template <typename Ends> std::string_view TakeWhile(Ends ends)
    {
        const char *start = p_;
        while (p_ < end_ && !ends(*p_))
            ++p_;
        return {start, static_cast<size_t>(p_ - start)};
    }

    // The content of the elements open, until the root ends or the input does.
    TXML *Content()
    {
        while (true) {
            TXML *top = open_.back();
            if (p_ == end_ || (p_[0] == '<' && p_ + 1 < end_ && p_[1] == '/')) {
                SkipPast('>');
                Close();
                if (open_.empty() || p_ == end_)
                    return CloseAll();
                continue;
            }
            if (*p_ == '<') {
                ++p_;
                Markup(top);
                continue;
            }
            Text(*top);
        }
    }

    void Close()
    {
        namespaces_.Leave(static_cast<int32_t>(open_.size()));
        TXML *closed = open_.back();
        open_.pop_back();
        if (closed == streamParent_)
            streamParent_ = nullptr;
        else if (!open_.empty() && open_.back() == streamParent_)
            Stream(*closed);
    }

    // The parent's streaming starts once its name is known, for its first holder only.
    void StartStreaming(TXML &node)
    {
        const XmlStreaming &streaming = options_.Streaming;
        if (streamed_ || !streaming.Handle ||
            static_cast<int32_t>(open_.size()) != streaming.ParentDepth ||
            node.Name != streaming.ParentName)
            return;
        streamParent_ = &node;
        streamed_ = true;
    }

    // The child is handed over while still in the tree, so that a failure in the handler
    // releases it with the rest. Its attributes go too unless the handler has added some
    // that may still be in use.
    void Stream(TXML &child)
    {
        const int32_t attributesAfter = TXML::AttributeCount();
        const double done = static_cast<double>(p_ - begin_) / static_cast<double>(end_ - begin_);
        options_.Streaming.Handle(child, open_, done);
        std::vector<TXML *> &siblings = streamParent_->Children;
        if (!siblings.empty() && siblings.back() == &child)
            siblings.pop_back();
        TXML::ReleaseNode(&child);
        if (TXML::AttributeCount() == attributesAfter)
            TXML::DropAttributesFrom(childAttributes_);
    }

    TXML *CloseAll()
    {
        while (!open_.empty())
            Close();
        return root_;
    }

    // After "<": an element (returned, and open unless it ended at once), a comment or
    // another item to skip (nullptr).
    TXML *Markup(TXML *parent)
    {
        const char *start = p_;
        const std::string_view name = TakeWhile(EndsMarkupName);
        if (name.empty() || name[0] == '!' || name[0] == '?') {
            if (name == "!--")
                Comment(parent);
            else {
                p_ = start; // the brackets of the name count too
                SkipItem();
            }
            return nullptr;
        }
        CountNode();
        if (parent && parent == streamParent_)
            childAttributes_ = TXML::AttributeCount();
        TXML *node = TXML::NewNode();
        node->Name = name;
        if (parent) {
            node->SpacePreserving = parent->SpacePreserving;
            parent->Children.push_back(node);
        } else
            root_ = node;
        if (open_.size() >= static_cast<size_t>(kMaxXmlDepth)) {
            if (!parent)
                TXML::ReleaseNode(node);
            throw XmlDepthError();
        }
        open_.push_back(node);
        const bool hasContent = Attributes(*node);
        namespaces_.Name(static_cast<int32_t>(open_.size()), *node);
        StartStreaming(*node);
        if (!hasContent)
            Close();
        return node;
    }

    // Before a node is made: past the budget the parse stops; the destructor releases the
    // tree so far.
    void CountNode()
    {
        if (++nodes_ > options_.MaxNodes)
            throw XmlSizeError();
    }

    // True when content follows the start tag.
    bool Attributes(TXML &node)
    {
        while (true) {
            while (p_ < end_ && IsSpace(*p_))
                ++p_;
            if (p_ == end_)
                return true;
            if (*p_ == '/') {
                SkipPast('>');
                return false;
            }
            if (*p_ == '>') {
                ++p_;
                return true;
            }
            const std::string_view name = TakeWhile(EndsAttributeName);
            while (p_ < end_ && (IsSpace(*p_) || *p_ == '='))
                ++p_;
            if (p_ == end_ || *p_ != '"')
                continue;
            const char *start = ++p_;
            SkipTo('"');
            WideString value;
            XmlDecodeText({start, static_cast<size_t>(p_ - start)}, value);
            if (p_ < end_)
                ++p_;
            if (!options_.OdfSpaces && name == "xml:space")
                node.SpacePreserving = value != u"default";
            TXML::AddAttributeWide(&node, AnsiString(name), std::move(value));
        }
    }

    // "<!--" and a space, "/" or ">" read: up to "-->"; a comment " qmr:name=value "
    // inside an element becomes the child node name with the value as text.
    void Comment(TXML *parent)
    {
        const char *start = p_;
        const std::string_view rest(start, static_cast<size_t>(end_ - start));
        const size_t close = rest.find("-->");
        const std::string_view content = rest.substr(0, close);
        p_ = close == std::string_view::npos ? end_ : start + close + 3;
        if (!parent || content.size() <= 4 || content.substr(1, 4) != kOwnPropertyMark)
            return;
        const std::string_view inner = content.substr(1, content.size() - 2);
        const size_t equals = inner.find('=');
        if (equals == std::string_view::npos)
            return;
        TXML *node = TXML::AddElement(parent, AnsiString(inner.substr(0, equals)));
        node->Text = platform::Utf8ToWide(inner.substr(equals + 1));
    }

    // A declaration, processing instruction or other comment: angle brackets counted.
    void SkipItem()
    {
        int32_t depth = 1;
        while (p_ < end_) {
            const char c = *p_++;
            if (c == '<')
                ++depth;
            else if (c == '>' && --depth == 0)
                return;
        }
    }

    void Text(TXML &node)
    {
        const char *start = p_;
        SkipTo('<');
        const std::string_view bytes(start, static_cast<size_t>(p_ - start));
        const bool trim = TrimsText(node, options_);
        if (options_.TextNodes) {
            CountNode();
            TXML *piece = TXML::AddElement(&node, AnsiString(kTextNodeName));
            Decode(bytes, piece->Text, trim);
        } else
            Decode(bytes, node.Text, trim);
    }

    static void Decode(std::string_view bytes, WideString &target, bool trim)
    {
        XmlDecodeText(bytes, target);
        if (trim)
            TrimSpaces(target);
    }

    const char *begin_;
    const char *p_;
    const char *end_;
    const XmlOptions &options_;
    std::vector<TXML *> open_;
    TXML *root_ = nullptr;
    int64_t nodes_ = 0;
    XmlNamespaceScopes namespaces_;
    TXML *streamParent_ = nullptr;
    bool streamed_ = false;       // a parent's children have been streamed, or are
    int32_t childAttributes_ = 0; // the list length before the streamed child's attributes
};

} // namespace

TXML *TXML::LoadFromBytes(std::string_view bytes, TXML *releaseList, const XmlOptions &options)
{
    // The first zero byte ends the input (UTF-16 files are not read).
    bytes = bytes.substr(0, bytes.find('\0'));
    Parser parser(bytes, options);
    TXML *root = parser.Run();
    if (root == nullptr)
        return EmptyNode();
    if (releaseList)
        releaseList->Children.push_back(root);
    return root;
}

TXML *TXML::LoadFromFile(const WideString &fileName, TXML *releaseList, const XmlOptions &options)
{
    const platform::WholeFile file(fileName);
    if (!file.Opened())
        return EmptyNode();
    TXML *root = LoadFromBytes(file.Bytes(), releaseList, options);
    if (root != EmptyNode())
        root->FileName = fileName;
    return root;
}
