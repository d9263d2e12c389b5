/*
 * Fits a path to a display width in two stages that work on one ShortenedParts. Everything up to
 * the end of the first run of delimiters is a fixed lead, and the rest is split into parts. Whole
 * folders are dropped first, then characters of the file name, and the joined text is measured
 * again after each step against the room the lead leaves.
 */
#include "foundation/text/ShortenPath.h"

#include "foundation/FolderPaths.h"

#include <vector>

namespace {

constexpr std::u16string_view kEllipsis = u"...";
constexpr size_t kShortestCutName = 10;

struct ShortenedParts
{
    std::vector<WideString> parts;
    bool middleGone = false; // "..." after the first part
    bool firstGone = false;  // "..." in front

    // Parts a, c, f.txt with middleGone join as a, ..., c, f.txt. Once firstGone is set the dots
    // stand in front instead and middleGone has no effect.
    WideString Join(const WideString &lastPart) const
    {
        WideString text;
        if (firstGone)
            text = WideString(kEllipsis) + kPathDelimiter;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i > 0)
                text += kPathDelimiter;
            text += i + 1 == parts.size() ? lastPart : parts[i];
            if (i == 0 && middleGone && !firstGone)
                text += kPathDelimiter + WideString(kEllipsis);
        }
        return text;
    }
    WideString Join() const { return Join(parts.back()); }
};

// An empty text still gives one empty part, so parts.back() is valid for the callers.
std::vector<WideString> SplitAtDelimiters(const WideString &text)
{
    std::vector<WideString> parts;
    size_t start = 0;
    for (size_t end = text.find(kPathDelimiter); end != WideString::npos;
         start = end + 1, end = text.find(kPathDelimiter, start))
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

WideString WithEllipsisInMiddle(const WideString &name)
{
    WideString text = name;
    text.insert(text.size() / 2, kEllipsis);
    return text;
}

} // namespace

WideString ShortenPathToWidth(const WideString &path, const TextWidthMeasure &measure,
                              int32_t width, bool keepAsGiven)
{
    WideString full = keepAsGiven ? path : ExpandToLongPath(path);
    if (measure(full) <= width)
        return full;
    size_t run = full.find(kPathDelimiter);
    size_t leadEnd = run == WideString::npos ? 0 : full.find_first_not_of(kPathDelimiter, run);
    if (leadEnd == WideString::npos)
        leadEnd = full.size();
    WideString leading = full.substr(0, leadEnd);
    int32_t room = width - measure(leading);
    ShortenedParts shortened{SplitAtDelimiters(full.substr(leadEnd))};
    while (shortened.parts.size() > 1 && measure(shortened.Join()) > room) {
        bool middle = shortened.parts.size() > 2;
        shortened.parts.erase(shortened.parts.begin() + (middle ? 1 : 0));
        (middle ? shortened.middleGone : shortened.firstGone) = true;
    }
    WideString name = shortened.parts.back();
    bool cut = false;
    // Measured with the dots already inserted, since they take room too. A name of ten characters
    // or fewer is not cut, so the result can stay wider than asked.
    while (name.size() > kShortestCutName &&
           measure(shortened.Join(WithEllipsisInMiddle(name))) > room) {
        name.erase(name.size() / 2, 1);
        cut = true;
    }
    return leading + shortened.Join(cut ? WithEllipsisInMiddle(name) : name);
}
