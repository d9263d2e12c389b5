/*
 * Turns the text of a catalogue file into one buffer of NUL-terminated strings and a list of ids
 * with their offsets. The parser copies the input and walks it once with a single position: it
 * skips to an entry, reads the id, finds where the text starts, reads the text and stores it. Each
 * step leaves the position where the next one expects it, so their order in the main loop matters.
 * Bracketed names met in a text are resolved through a sorted table, by the same lookup that
 * callers can use.
 */
#include "foundation/text/GeneralTextParser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <unordered_map>

namespace {

// Appended to the file; it cannot occur in UTF-8, so it marks the end unambiguously.
constexpr char kEnd = '\xFF';
// Length of the longest name in the table, collapseexpandstub; a longer name added there needs a
// larger value here, or it is never matched.
constexpr size_t kMaxEscapeName = 18;
constexpr size_t kInitialCapacity = 128 * 1024;

struct Escape
{
    std::string_view name;
    char byte;
};

// Sorted by name (lower case) for the binary search.
constexpr std::array<Escape, 26> kEscapes{{
    {";", ';'},        {"[", '['},        {"a", 1},          {"acmdend", 3},
    {"acmdprm", ':'},  {"acmdstart", 2},  {"adblclk", 5},    {"afnprt", 4},
    {"b", 12},         {"backcolor", 16}, {"bigindent", 21}, {"br", 13},
    {"center", 22},    {"checked", 9},    {"collapse", 6},   {"collapseexpandstub", 11},
    {"colorbox", 19},  {"expand", 7},     {"graytext", 15},  {"hr", 17},
    {"img", 18},       {"indent", 20},    {"ralign", 23},    {"tab", 9},
    {"textcolor", 14}, {"unchecked", 8},
}};
static_assert(std::is_sorted(kEscapes.begin(), kEscapes.end(),
                             [](const Escape &a, const Escape &b) { return a.name < b.name; }));

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

bool IsEscapeNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ';' || c == '[';
}

class Parser
{
public:
    Parser(std::string_view file, const std::function<bool(int32_t)> &isKnownId)
        : isKnownId_(isKnownId)
    {
        if (file.starts_with("\xEF\xBB\xBF"))
            file.remove_prefix(3);
        text_.reserve(file.size() + 1);
        text_.append(file);
        text_.push_back(kEnd);
        result_.buffer.reserve(kInitialCapacity);
        result_.buffer.assign(2, '\0');
    }

    TGeneralTexts Run()
    {
        while (SkipBetweenEntries()) {
            int32_t id = 0;
            if (!ReadId(id))
                break;
            SkipToText();
            // The text is read even for an unknown id, because that is what moves the position on
            // to the next entry.
            std::string entry = ReadText();
            // An empty text (an id at the very end) would blank out the built-in one.
            if (isKnownId_(id) && !entry.empty())
                Store(static_cast<TUITextId>(id), entry);
        }
        return std::move(result_);
    }

private:
    // Reads past the end give the end marker, so look-ahead needs no bounds checks of its own.
    char At(size_t i) const { return text_[std::min(i, text_.size() - 1)]; }
    char Cur() const { return At(pos_); }

    void SkipLineRest()
    {
        while (Cur() != kEnd && !IsLineBreak(Cur()))
            ++pos_;
    }

    // Moves past blanks, control bytes and comment lines; false at the end marker.
    bool SkipBetweenEntries()
    {
        for (;;) {
            while (Cur() != kEnd && static_cast<unsigned char>(Cur()) <= 0x20)
                ++pos_;
            if (Cur() != ';')
                return Cur() != kEnd;
            SkipLineRest();
        }
    }

    bool ReadId(int32_t &id)
    {
        int64_t value = 0;
        size_t digits = 0;
        while (std::isdigit(static_cast<unsigned char>(Cur()))) {
            value = value * 10 + (Cur() - '0');
            // Checked after every digit, so the 64-bit value cannot overflow; 2147483648 is
            // refused and ends the parsing.
            if (value > std::numeric_limits<int32_t>::max())
                return false;
            ++pos_;
            ++digits;
        }
        id = static_cast<int32_t>(value);
        return digits > 0;
    }

    // Skips one CR, LF, CR LF or LF CR.
    void SkipLineBreak()
    {
        char first = Cur();
        ++pos_;
        // A different second character belongs to the same break; the same one again, as in LF LF,
        // is a break of its own and so makes an empty line.
        if (IsLineBreak(Cur()) && Cur() != first)
            ++pos_;
    }

    // Looks ahead on its own copy of the position, so the leading blanks of a text that starts on
    // a later line than its id are kept.
    bool LineIsEmptyOrComment(size_t at) const
    {
        while (At(at) == ' ' || At(at) == '\t')
            ++at;
        return IsLineBreak(At(at)) || At(at) == ';';
    }

    // After the id: the text starts on the same line, or when that holds nothing but an
    // optional comment, at the start of the next line that is neither empty nor a comment.
    void SkipToText()
    {
        while (Cur() == ' ' || Cur() == '\t')
            ++pos_;
        if (Cur() == ';')
            SkipLineRest();
        if (!IsLineBreak(Cur()))
            return;
        while (IsLineBreak(Cur())) {
            SkipLineBreak();
            if (!LineIsEmptyOrComment(pos_))
                return;
            SkipLineRest();
        }
    }

    // At "[": the escape's byte, advancing past the bracket; otherwise the "[" itself.
    char ReadBracket()
    {
        size_t n = 0;
        // Counts at most one past the limit, which is enough to tell that a name is too long.
        while (n <= kMaxEscapeName && IsEscapeNameChar(At(pos_ + 1 + n)))
            ++n;
        if (n >= 1 && n <= kMaxEscapeName && At(pos_ + 1 + n) == ']') {
            int byte = EscapeByte(std::string_view(text_).substr(pos_ + 1, n));
            if (byte >= 0) {
                pos_ += n + 2;
                return static_cast<char>(byte);
            }
        }
        // Only the bracket is consumed; an unknown name such as [foo] then follows as plain text.
        ++pos_;
        return '[';
    }

    std::string ReadText()
    {
        std::string out;
        for (;;) {
            char c = Cur();
            if (c == kEnd)
                return out;
            if (IsLineBreak(c)) {
                SkipLineBreak();
                // Lines of one text are joined with nothing between them: "ab" followed by a line
                // "cd" gives "abcd". A semicolon ends the text only as the very first character of
                // a line.
                if (IsLineBreak(Cur()) || Cur() == ';' || Cur() == kEnd)
                    return out;
                continue;
            }
            if (c == '[') {
                out.push_back(ReadBracket());
                continue;
            }
            out.push_back(c);
            ++pos_;
        }
    }

    void Store(TUITextId id, const std::string &entry)
    {
        std::string &buffer = result_.buffer;
        // Pads to an even offset: "No" at 2 has its NUL at 4, so the next text starts at 6 instead
        // of 5.
        if (buffer.size() % 2 != 0)
            buffer.push_back('\0');
        auto offset = static_cast<uint32_t>(buffer.size());
        buffer.append(entry);
        buffer.push_back('\0');
        // For a new id the slot is the index its pair is about to get in offsets. For a repeated
        // id only the offset changes, and the earlier text stays in the buffer unreferenced.
        auto [slot, added] = slotOfId_.try_emplace(id, result_.offsets.size());
        if (added)
            result_.offsets.emplace_back(id, offset);
        else
            result_.offsets[slot->second].second = offset;
    }

    const std::function<bool(int32_t)> &isKnownId_;
    std::string text_;
    size_t pos_ = 0;
    TGeneralTexts result_;
    std::unordered_map<TUITextId, size_t> slotOfId_;
};

} // namespace

int EscapeByte(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto it = std::lower_bound(kEscapes.begin(), kEscapes.end(), lower,
                               [](const Escape &e, const std::string &n) { return e.name < n; });
    if (it == kEscapes.end() || it->name != lower)
        return -1;
    // Going through unsigned char keeps the result from being negative, so it cannot be mistaken
    // for -1.
    return static_cast<unsigned char>(it->byte);
}

TGeneralTexts ParseGeneralText(std::string_view file, const std::function<bool(int32_t)> &isKnownId)
{
    return Parser(file, isKnownId).Run();
}
