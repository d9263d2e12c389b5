/*
 * Builds the element tree from HTML bytes in a single pass, one character at a time. Run feeds
 * each character to the handler of the current state, and the handlers look ahead in the reader to
 * tell tags, comments and plain text apart. An element joins the tree at its first letter but
 * becomes the current node only when its start tag is complete, after elements that it ends
 * implicitly have been closed. Text is buffered and reaches its node when text for another node
 * starts or the input ends.
 */
#include "files/html/HtmlTree.h"

#include "files/html/HtmlByteReader.h"
#include "files/html/HtmlVocabulary.h"

namespace {

enum class TokState
{
    Text,
    TagName,
    EndTagName,
    AttrName,
    AttrValue,
    Comment,
    Declaration,
};

bool IsAsciiLetter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNameChar(char32_t c)
{
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

void AppendChar(WideString &text, char32_t c)
{
    if (c > 0xFFFF) {
        // Characters above 0xFFFF become a surrogate pair: 0x1F600 leaves 0xF600, which gives
        // 0xD83D and 0xDE00.
        c -= 0x10000;
        text += static_cast<char16_t>(0xD800 + (c >> 10));
        text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else
        text += static_cast<char16_t>(c);
}

bool ElementIs(const TXML *node, int32_t tag)
{
    return node->Tag == tag;
}

bool IsOneOf(const TXML *node, std::initializer_list<int32_t> tags)
{
    for (int32_t tag : tags)
        if (node->Tag == tag)
            return true;
    return false;
}

// Whether starting n ends the open element p.
bool EndsImplicitly(const TXML *p, const TXML *n)
{
    if (IsOneOf(p, {HtmlTag("dd"), HtmlTag("dt")}))
        return IsOneOf(n, {HtmlTag("dd"), HtmlTag("dt")});
    if (ElementIs(p, HtmlTag("li")) || ElementIs(p, HtmlTag("tr")))
        return n->Tag == p->Tag;
    if (ElementIs(p, HtmlTag("option")))
        return IsOneOf(n, {HtmlTag("optgroup"), HtmlTag("option")});
    if (ElementIs(p, HtmlTag("p")))
        return ClosesOpenParagraph(n->Tag);
    if (IsOneOf(p, {HtmlTag("tbody"), HtmlTag("thead")}))
        return IsOneOf(n, {HtmlTag("tbody"), HtmlTag("tfoot")});
    if (IsOneOf(p, {HtmlTag("td"), HtmlTag("th")}))
        return IsOneOf(n, {HtmlTag("td"), HtmlTag("th"), HtmlTag("tr")});
    return false;
}

class HtmlTokenizer
{
public:
    HtmlTokenizer(std::string_view bytes, HtmlTagList &tags) : reader_(bytes), tags_(tags)
    {
        root_ = TXML::NewNode();
        root_->Tag = kHtmlRootTag;
        // UserWord1 holds the depth of a node: 0 for the root, one more than the parent for the
        // others.
        root_->UserWord1 = 0;
        current_ = root_;
    }

    TXML *Run()
    {
        for (char32_t c = reader_.Next(); c != 0; c = reader_.Next())
            Step(c);
        // The text after the last tag is still in the buffer at this point and would otherwise be
        // missing from the tree.
        FlushText();
        return root_;
    }

private:
    char Peek(size_t ahead = 0) const { return reader_.PeekByte(ahead); }
    void Skip(size_t bytes) { reader_.SkipBytes(bytes); }

    void Step(char32_t c)
    {
        switch (state_) {
        case TokState::Text:
            return OnText(c);
        case TokState::TagName:
            return OnTagName(c);
        case TokState::EndTagName:
            return OnEndTagName(c);
        case TokState::AttrName:
            return OnAttrName(c);
        case TokState::AttrValue:
            return OnAttrValue(c);
        case TokState::Comment:
            // The dash is already consumed, so only the remaining two characters are skipped. A
            // single ">" does not end a comment.
            if (c == '-' && Peek() == '-' && Peek(1) == '>') {
                Skip(2);
                state_ = TokState::Text;
            }
            return;
        case TokState::Declaration:
            if (c == '>')
                state_ = TokState::Text;
            return;
        }
    }

    void OnText(char32_t c)
    {
        if (c == '<')
            return OnLessThan();
        // Line ends become one '\r' each: in a CR LF pair the CR is dropped and the LF converted.
        // Other control characters, tabs included, become spaces.
        if (c == '\n')
            c = '\r';
        else if (c == '\r') {
            if (Peek() == '\n')
                return;
        } else if (c < 0x20)
            c = ' ';
        AppendText(c);
    }

    void OnLessThan()
    {
        const char next = Peek();
        if (next == '!' && current_->Tag == HtmlTag("style") && Peek(1) == '-' && Peek(2) == '-') {
            // Style sheets are commonly hidden in a comment; their rules are still read.
            Skip(3);
            return;
        }
        if (next == '!') {
            Skip(1);
            if (Peek() == '-' && Peek(1) == '-') {
                Skip(2);
                state_ = TokState::Comment;
            } else
                state_ = TokState::Declaration;
        } else if (IsAsciiLetter(static_cast<unsigned char>(next))) {
            // The first letter is consumed here and handed on, so the name starts with it. For an
            // end tag only the slash is skipped and the letter is read in the next state.
            Skip(1);
            StartElement(next);
        } else if (next == '/' && IsAsciiLetter(static_cast<unsigned char>(Peek(1)))) {
            Skip(1);
            endTagName_.clear();
            state_ = TokState::EndTagName;
        } else
            AppendText('<');
    }

    void StartElement(char letter)
    {
        TXML *node = TXML::NewNode();
        node->Name.assign(1, letter);
        node->AttachedTree = current_;
        node->UserWord1 = current_->UserWord1 + 1;
        current_->Children.push_back(node);
        // Below the depth limit the element may take children. Beyond it the element stays a leaf
        // and what follows goes to the current node, which bounds the depth of the tree.
        entered_ = current_->UserWord1 < kMaxHtmlDepth;
        tagNode_ = node;
        state_ = TokState::TagName;
    }

    void OnTagName(char32_t c)
    {
        if (c >= 1 && c <= 0x20) {
            attrName_.clear();
            value_.clear();
            state_ = TokState::AttrName;
        } else if (c == '/') {
            if (Peek() == '>') {
                Skip(1);
                FinishStartTag(true);
            }
        } else if (c == '>')
            FinishStartTag(false);
        else if (IsNameChar(c))
            tagNode_->Name += static_cast<char>(c);
    }

    void OnEndTagName(char32_t c)
    {
        if (c == '>') {
            ApplyEndTag();
            state_ = TokState::Text;
        } else if (IsNameChar(c))
            endTagName_ += static_cast<char>(c);
    }

    void OnAttrName(char32_t c)
    {
        // An attribute without a value is stored with an empty one. OnTagName then decides whether
        // the slash ends the tag.
        if (c == '/') {
            if (!attrName_.empty())
                StoreAttribute();
            OnTagName(c);
        } else if (c == '=')
            state_ = TokState::AttrValue;
        else if (c == '>') {
            if (!attrName_.empty())
                StoreAttribute();
            FinishStartTag(false);
        } else if (IsNameChar(c) || c == '-')
            attrName_ += static_cast<char>(c);
    }

    // The opening quote stays in front of the value as the mark of a quoted one, until
    // StoreAttribute removes it.
    bool Quoted() const { return !value_.empty() && value_[0] == u'"'; }

    void OnAttrValue(char32_t c)
    {
        // Spaces before a value are skipped, inside quotes they are kept, and after an unquoted
        // value they end it.
        if (c >= 1 && c <= 0x20) {
            if (Quoted())
                value_ += u' ';
            else if (!value_.empty())
                StoreAttributeAndGoOn();
        } else if (c == '"') {
            if (value_.empty())
                value_ += u'"';
            else
                StoreAttributeAndGoOn();
        } else if (c == '/') {
            // Unquoted, "/>" ends the tag, but a slash inside a value such as a/b belongs to it.
            if (!Quoted() && Peek() == '>') {
                StoreAttribute();
                Skip(1);
                FinishStartTag(true);
            } else
                value_ += u'/';
        } else if (c == '<' || c == '=') {
            if (Quoted())
                value_ += static_cast<char16_t>(c);
        } else if (c == '>') {
            if (Quoted())
                value_ += u'>';
            else {
                StoreAttribute();
                FinishStartTag(false);
            }
        } else
            AppendChar(value_, c);
    }

    void StoreAttributeAndGoOn()
    {
        StoreAttribute();
        state_ = TokState::AttrName;
    }

    void StoreAttribute()
    {
        WideString value = std::move(value_);
        if (!value.empty() && value.front() == u'"')
            value.erase(0, 1);
        if (!value.empty() && value.back() == u'"')
            value.pop_back();
        // References are decoded after the quote is removed, so a value that starts with &quot;
        // keeps that character.
        HtmlDecodeCharRefs(value);
        TXML::AddAttributeWide(tagNode_, LowerAscii(attrName_), value);
        attrName_.clear();
        value_.clear();
    }

    void FinishStartTag(bool selfClosing)
    {
        state_ = TokState::Text;
        TXML *node = tagNode_;
        // The name is complete only now, so the number cannot be given earlier.
        node->Tag = tags_.ElementNumber(node->Name);
        const bool isImg = node->Tag == HtmlTag("img");
        if (isImg && !selfClosing)
            node->Text.assign(1, u'\0');
        if (!entered_)
            return;
        TXML *const opened = node->AttachedTree;
        // Climbs while the new element ends the one around it. With table, tr and td open, a new
        // tr passes td and tr and becomes a child of the table.
        for (TXML *p = opened; p->Tag != kHtmlRootTag && EndsImplicitly(p, node);
             p = node->AttachedTree)
            node->AttachedTree = p->AttachedTree;
        if (node->AttachedTree != opened)
            MoveAfterEndedElement(node, opened);
        // An element that takes no content leaves its parent current. That parent may lie further
        // out than before when elements were ended.
        current_ = selfClosing || IsVoidElement(node->Tag) ? node->AttachedTree : node;
    }

    // An element whose start ended open elements follows them as a child of the element
    // that receives it, so that it is converted after their end, not inside them.
    static void MoveAfterEndedElement(TXML *node, TXML *opened)
    {
        // The node is still the last child, because nothing is added to the tree while its start
        // tag is read. It has no children yet, so only its own depth needs correcting.
        opened->Children.pop_back();
        TXML *parent = node->AttachedTree;
        parent->Children.push_back(node);
        node->UserWord1 = parent->UserWord1 + 1;
    }

    // Closes the innermost open element of that name together with everything open inside it:
    // </div> also ends a p within the div. An end tag without an open partner changes nothing.
    void ApplyEndTag()
    {
        const int32_t number = tags_.ElementNumber(endTagName_);
        for (TXML *node = current_; node != root_; node = node->AttachedTree)
            if (node->Tag == number) {
                current_ = node->AttachedTree;
                return;
            }
    }

    void AppendText(char32_t c)
    {
        // Text continues the last child if that is a text node, so "a<!-- x -->b" gives a single
        // node with "ab".
        TXML *target = current_->Children.empty() ? nullptr : current_->Children.back();
        if (target == nullptr || target->Tag != kHtmlTextNode) {
            target = TXML::NewNode();
            target->Tag = kHtmlTextNode;
            target->AttachedTree = current_;
            target->UserWord1 = current_->UserWord1 + 1;
            current_->Children.push_back(target);
        }
        // The buffer belongs to textNode_, so it is written out before another node takes over.
        if (target != textNode_) {
            FlushText();
            textNode_ = target;
        }
        AppendChar(text_, c);
    }

    void FlushText()
    {
        if (textNode_)
            textNode_->Text += text_;
        text_.clear();
    }

    HtmlByteReader reader_;
    HtmlTagList &tags_;
    TXML *root_ = nullptr;
    TXML *current_ = nullptr;
    TXML *tagNode_ = nullptr; // the element whose start tag is being read
    bool entered_ = true;     // it becomes the current node when its start tag ends
    TokState state_ = TokState::Text;
    std::string attrName_;
    WideString value_;
    std::string endTagName_;
    TXML *textNode_ = nullptr;
    WideString text_;
};

} // namespace

// The caller receives the tree and must release it. The attribute lists must have been begun
// beforehand, as TreeScope in the reader does.
TXML *ParseHtmlTree(std::string_view bytes, HtmlTagList &tags)
{
    return HtmlTokenizer(bytes, tags).Run();
}
