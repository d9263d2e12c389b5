/*
 * Splits addresses into components, resolves relative references, and judges by spelling alone
 * whether a text is an address or a file name. ParseUrl cuts pieces off a working copy until just
 * the path is left. ResolveRelativeUrl parses both texts, fills gaps in the reference from the
 * base and joins the parts with ComposeUrl. LooksLikeUrl combines the smaller tests. The list of
 * top-level domains is the one piece of changeable state, and SetKnownTopLevelDomains replaces it
 * as a whole.
 */
#include "foundation/Urls.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::u16string_view, 5> kKnownSchemes = {u"ftp", u"http", u"https", u"mailto",
                                                              u"file"};

std::vector<WideString> &KnownTopLevelDomains()
{
    static std::vector<WideString> domains = {u"au",  u"com", u"de",  u"edu", u"fr", u"gov",
                                              u"net", u"nz",  u"org", u"tv",  u"uk"};
    return domains;
}

WideChar LowerAscii(WideChar c)
{
    return c >= u'A' && c <= u'Z' ? c + 32 : c;
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](WideChar a, WideChar b) { return LowerAscii(a) == LowerAscii(b); });
}

// One of the known schemes followed by the separator, either case.
bool StartsWithKnownScheme(std::u16string_view text, char16_t separator)
{
    for (std::u16string_view scheme : kKnownSchemes)
        if (StartsWithIgnoringCase(text, WideString(scheme) + separator))
            return true;
    return false;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

bool IsLetter(WideChar c)
{
    return QChar(c).isLetter();
}
bool IsDigit(WideChar c)
{
    return c >= u'0' && c <= u'9';
}

WideString Trim(const WideString &text)
{
    size_t first = text.find_first_not_of(u' ');
    if (first == WideString::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

void ReplaceAll(WideString &text, std::u16string_view from, std::u16string_view to)
{
    for (size_t pos = text.find(from); pos != WideString::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

// Cuts the text from the first marker on; the part after the marker goes to part.
void CutFrom(WideString &text, WideChar marker, WideString &part)
{
    size_t pos = text.find(marker);
    if (pos == WideString::npos)
        return;
    part = text.substr(pos + 1);
    text.resize(pos);
}

// The start of the segment that ends just before pos.
size_t SegmentStart(const WideString &path, size_t pos)
{
    // Without the test for 0, pos - 1 would wrap around and rfind would search the whole path.
    size_t slash = pos == 0 ? WideString::npos : path.rfind(u'/', pos - 1);
    return slash == WideString::npos ? 0 : slash + 1;
}

// Works in place, in passes: first "./" and a final ".", then each "/../" together with the
// segment before it, then a final "/..", and last any "../" left in front, which has nothing to
// climb out of. "a/b/../c" becomes "a/c".
void RemoveDotSegments(WideString &path)
{
    for (size_t pos = path.find(u"./"); pos != WideString::npos; pos = path.find(u"./", pos)) {
        // Only a dot that begins a segment counts, so the "./" inside "../" or "name./" stays.
        if (pos == 0 || path[pos - 1] == u'/')
            path.erase(pos, 2);
        else
            ++pos;
    }
    if (path == u"." || path.ends_with(u"/."))
        path.pop_back();
    // The search restarts at the front because an erasure can form a new match further left:
    // "a/b/../../c" becomes "a/../c", then "c".
    for (size_t pos = path.find(u"/../"); pos != WideString::npos; pos = path.find(u"/../")) {
        size_t start = SegmentStart(path, pos);
        path.erase(start, pos + 4 - start);
    }
    if (path.ends_with(u"/..")) {
        size_t pos = path.size() - 3;
        path.erase(SegmentStart(path, pos));
    }
    while (path.starts_with(u"../"))
        path.erase(0, 3);
}

WideString ComposeUrl(const TURLComponents &url)
{
    WideString text;
    if (!url.Scheme.empty())
        text += url.Scheme + u":";
    if (!url.Host.empty())
        text += u"//" + url.Host;
    if (url.Path == u"/")
        text += u"/";
    else if (!url.Path.empty())
        text += u"/" + url.Path;
    if (!url.Params.empty())
        text += u";" + url.Params;
    if (!url.Query.empty())
        text += u"?" + url.Query;
    if (!url.Fragment.empty())
        text += u"#" + url.Fragment;
    return text;
}

} // namespace

void ParseUrl(const WideString &text, TURLComponents &url)
{
    url = TURLComponents();
    WideString rest = text;
    ReplaceAll(rest, u"///", u"//");
    rest = Trim(rest);
    // A single character before the colon is taken as a drive, so "C:\a" gives the scheme "C" and
    // the path "\a".
    if (rest.size() >= 2 && rest[1] == u':') {
        url.Scheme = rest.substr(0, 1);
        rest.erase(0, 2);
    } else {
        if (rest.starts_with(u"//"))
            rest.insert(0, u"http:");
        for (std::u16string_view scheme : kKnownSchemes) {
            // The colon in the comparison keeps "http" from matching "https:".
            if (!StartsWithIgnoringCase(rest, WideString(scheme) + u":"))
                continue;
            url.Scheme = scheme;
            rest.erase(0, scheme.size() + 1);
            url.IsFile = scheme == u"file";
            if (url.IsFile)
                std::replace(rest.begin(), rest.end(), u'\\', u'/');
            break;
        }
    }
    // The order matters: a fragment may contain "?" and ";", and a query may contain ";", so the
    // last part is cut first. "a;p?q#f" leaves "a" as the path.
    CutFrom(rest, u'#', url.Fragment);
    CutFrom(rest, u'?', url.Query);
    CutFrom(rest, u';', url.Params);
    if (rest.starts_with(u"//")) {
        size_t end = rest.find(u'/', 2);
        url.Host = rest.substr(2, end == WideString::npos ? WideString::npos : end - 2);
        rest.erase(0, end == WideString::npos ? rest.size() : end);
    }
    url.AbsolutePath = rest.starts_with(u"/");
    url.Path = url.AbsolutePath ? rest.substr(1) : rest;
}

WideString ResolveRelativeUrl(const WideString &base, const WideString &reference,
                              TURLComponents &url)
{
    WideString baseText = Trim(base);
    WideString referenceText = Trim(reference);
    ParseUrl(referenceText, url);
    if (baseText.empty())
        return referenceText;
    if (referenceText.empty())
        return baseText;
    if (!url.Scheme.empty())
        return referenceText;
    TURLComponents baseUrl;
    ParseUrl(baseText, baseUrl);
    url.Scheme = baseUrl.Scheme;
    if (url.Host.empty())
        url.Host = baseUrl.Host;
    if (!url.AbsolutePath && !url.Path.empty()) {
        size_t slash = baseUrl.Path.rfind(u'/');
        url.Path.insert(0, slash == WideString::npos ? WideString()
                                                     : baseUrl.Path.substr(0, slash + 1));
        RemoveDotSegments(url.Path);
        if (url.Path.empty() && !url.Host.empty())
            url.Path = u"/";
    } else if (!url.AbsolutePath) {
        url.Path = baseUrl.Path;
        if (url.Params.empty())
            url.Params = baseUrl.Params;
        if (url.Query.empty())
            url.Query = baseUrl.Query;
    }
    return ComposeUrl(url);
}

bool HasUrlScheme(const WideString &text)
{
    return StartsWithKnownScheme(text, u':') || StartsWithIgnoringCase(text, u"www");
}

bool StartsWithSchemeName(const WideString &text)
{
    return StartsWithKnownScheme(text, u'.');
}

bool HasDomainLikePart(const WideString &text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'.')
            continue;
        // One letter after the dot is not enough, which keeps out abbreviations such as "e.g.".
        if (IsDigit(text[i + 1]) ||
            (i + 2 < text.size() && IsLetter(text[i + 1]) && IsLetter(text[i + 2])))
            return true;
    }
    return false;
}

bool HasKnownTopLevelDomain(const WideString &text)
{
    size_t dot = text.rfind(u'.');
    if (dot == WideString::npos || dot + 1 == text.size())
        return false;
    std::u16string_view last = std::u16string_view(text).substr(dot + 1);
    if (std::all_of(last.begin(), last.end(), IsDigit))
        return false;
    const std::vector<WideString> &domains = KnownTopLevelDomains();
    return std::any_of(domains.begin(), domains.end(), [last](const WideString &domain) {
        return EqualIgnoringCase(domain, last);
    });
}

// The dot test must pass in any case; then a scheme or "www", an "@" or a known ending decides.
// "readme.txt" passes the dot test but, with the default domains, none of the others.
bool LooksLikeUrl(const WideString &text)
{
    return !text.empty() && HasDomainLikePart(text) &&
           (HasUrlScheme(text) || text.find(u'@') != WideString::npos ||
            HasKnownTopLevelDomain(text));
}

WideString EnsureUrlScheme(const WideString &text)
{
    return HasUrlScheme(text) ? text : u"http://" + text;
}

void SetKnownTopLevelDomains(std::vector<WideString> domains)
{
    KnownTopLevelDomains() = std::move(domains);
}

bool LooksLikeFileName(const WideString &text, const std::vector<WideString> &extensions)
{
    const bool drive = text.size() >= 2 && text[1] == u':' && QChar(text[0]).isLetter();
    // A drive is enough by itself; a share needs something after the backslash that ends the
    // server name, so "\\server\" fails.
    if (drive || text.starts_with(u"\\\\")) {
        const size_t share = text.find(u'\\', 2);
        return drive || (share != WideString::npos && share + 1 < text.size());
    }
    const size_t dot = text.rfind(u'.');
    if (dot == WideString::npos || dot == 0 || dot + 1 == text.size())
        return false;
    const QString extension = QString::fromStdU16String(text.substr(dot + 1));
    return std::any_of(extensions.begin(), extensions.end(), [&](const WideString &known) {
        return extension.compare(QString::fromStdU16String(known), Qt::CaseInsensitive) == 0;
    });
}
