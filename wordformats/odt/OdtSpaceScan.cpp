/*
 * Totals the spaces that text:s tags ask for by walking the raw markup. A plain substring search
 * finds each candidate tag, a cursor walks its attributes up to the first text:c, and the decoded
 * value goes through the same clamp that is offered for values of a parsed tree. The scan may stop
 * early, so the result is the full sum only while it stays within the limit.
 */
#include "wordformats/odt/OdtSpaceScan.h"

#include "files/xml/XmlText.h"
#include "platform/Unicode.h"
#include "wordformats/odt/OdtValues.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view kSpacesTag = "<text:s";
constexpr std::string_view kCountName = "text:c";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool EndsTagName(char c)
{
    return IsSpace(c) || c == '/' || c == '>';
}

bool EndsAttributeName(char c)
{
    return EndsTagName(c) || c == '=';
}

// The attributes of a start tag, from just after its name, one at a time; a name with no
// quoted value after it is passed over, as the parser passes it over.
class AttributeCursor
{
public:
    explicit AttributeCursor(std::string_view rest) : rest_(rest) {}

    // False at the end of the tag.
    bool Next(std::string_view &name, std::string_view &value)
    {
        // Each pass moves at_ on, so the loop ends on malformed tags too: a stray '=' is taken by
        // the second skip, any other character by the first.
        while (true) {
            Skip(IsSpace);
            if (at_ == rest_.size() || rest_[at_] == '/' || rest_[at_] == '>')
                return false;
            const size_t nameStart = at_;
            Skip([](char c) { return !EndsAttributeName(c); });
            name = rest_.substr(nameStart, at_ - nameStart);
            Skip([](char c) { return IsSpace(c) || c == '='; });
            if (at_ == rest_.size() || rest_[at_] != '"')
                continue;
            const size_t valueStart = ++at_;
            // With no closing quote, find gives npos, which is cut to the end of rest_: the value
            // is all that is left and the next call returns false.
            at_ = std::min(rest_.find('"', at_), rest_.size());
            value = rest_.substr(valueStart, at_ - valueStart);
            if (at_ < rest_.size())
                ++at_;
            return true;
        }
    }

private:
    template <typename Keeps> void Skip(Keeps keeps)
    {
        while (at_ < rest_.size() && keeps(rest_[at_]))
            ++at_;
    }

    std::string_view rest_;
    size_t at_ = 0;
};

std::optional<std::string_view> CountValue(std::string_view rest)
{
    AttributeCursor cursor(rest);
    std::string_view name;
    std::string_view value;
    while (cursor.Next(name, value))
        if (name == kCountName)
            return value;
    return std::nullopt;
}

// The spaces of the text:s tag whose attributes begin rest.
int32_t TagSpaces(std::string_view rest)
{
    const std::optional<std::string_view> raw = CountValue(rest);
    if (!raw)
        return 1;
    WideString decoded;
    XmlDecodeText(*raw, decoded);
    return OdtSpaceCountValue(platform::WideToUtf8(decoded));
}

} // namespace

int32_t OdtSpaceCountValue(std::string_view count)
{
    // "0" gives 1 and "70000" gives 65535.
    return OdtClampedInt(count, 1, 1, kMaxOdtSpaceCount);
}

int64_t OdtAskedSpaces(std::string_view markup, int64_t limit)
{
    int64_t sum = 0;
    // With limit 100 and tags asking for 60, 60 and 5, the loop ends after the second tag and
    // returns 120.
    for (size_t at = markup.find(kSpacesTag); at != std::string_view::npos && sum <= limit;
         at = markup.find(kSpacesTag, at + kSpacesTag.size())) {
        const std::string_view rest = markup.substr(at + kSpacesTag.size());
        // The search also hits longer names such as text:span, which the next character rules out.
        // A tag cut off right after its name counts as one space.
        if (rest.empty() || EndsTagName(rest.front()))
            sum += TagSpaces(rest);
    }
    return sum;
}
