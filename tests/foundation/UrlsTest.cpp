/*
 * Checks how URLs are split, resolved against a base and recognised in plain text. ParseUrl fills
 * a TURLComponents, which the first test compares part by part; ResolveRelativeUrl is judged by
 * its resulting text alone. LooksLikeUrl depends on a list of top-level domains shared by the
 * process, so the test that replaces the list has to set it again at its end.
 */
#include "foundation/Urls.h"

#include <gtest/gtest.h>

namespace {

TEST(Urls, ParseUrl)
{
    struct Case
    {
        const char16_t *text;
        TURLComponents parts;
    };
    const Case cases[] = {
        {u"  http://host.org/a/b.htm;p?q=1#top ",
         {u"http", u"host.org", u"a/b.htm", u"p", u"q=1", u"top", true, false}},
        {u"C:\\Docs\\a.png", {u"C", u"", u"\\Docs\\a.png", u"", u"", u"", false, false}},
        {u"//cdn.net/x.png", {u"http", u"cdn.net", u"x.png", u"", u"", u"", true, false}},
        {u"FILE:///c:\\dir\\a.rtf", {u"file", u"c:", u"dir/a.rtf", u"", u"", u"", true, true}},
        {u"mailto:ann@x.org", {u"mailto", u"", u"ann@x.org", u"", u"", u"", false, false}},
        {u"img/a.png#f", {u"", u"", u"img/a.png", u"", u"", u"f", false, false}},
        {u"https://host", {u"https", u"host", u"", u"", u"", u"", false, false}},
    };
    for (const Case &c : cases) {
        TURLComponents url;
        ParseUrl(c.text, url);
        const TURLComponents &e = c.parts;
        std::u16string text = c.text;
        // Names the case in the message of whichever of the eight comparisons below fails.
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        EXPECT_EQ(url.Scheme, e.Scheme);
        EXPECT_EQ(url.Host, e.Host);
        EXPECT_EQ(url.Path, e.Path);
        EXPECT_EQ(url.Params, e.Params);
        EXPECT_EQ(url.Query, e.Query);
        EXPECT_EQ(url.Fragment, e.Fragment);
        EXPECT_EQ(url.AbsolutePath, e.AbsolutePath);
        EXPECT_EQ(url.IsFile, e.IsFile);
    }
}

TEST(Urls, ResolveRelativeUrl)
{
    const std::u16string base = u"http://some.host/a/b/c.htm;p?q";
    struct Case
    {
        std::u16string base;
        const char16_t *reference;
        std::u16string resolved;
    };
    // The base loses its last name before a relative path is added: "../d.png" starts from a/b/,
    // goes up to a/ and gives a/d.png. Surplus ".." steps stop at the root. "#frag" keeps the
    // parameters and query of the base, "?other" replaces only the query, and a blank reference
    // gives the base itself.
    const Case cases[] = {
        {base, u"../d.png", u"http://some.host/a/d.png"},
        {base, u"/x.png", u"http://some.host/x.png"},
        {base, u"#frag", u"http://some.host/a/b/c.htm;p?q#frag"},
        {base, u"?other", u"http://some.host/a/b/c.htm;p?other"},
        {base, u"d.png", u"http://some.host/a/b/d.png"},
        {base, u"./e/./f.png", u"http://some.host/a/b/e/f.png"},
        {base, u"../../../../g.png", u"http://some.host/g.png"},
        {base, u"..", u"http://some.host/a/"},
        {base, u"../..", u"http://some.host/"},
        {base, u".", u"http://some.host/a/b/"},
        {base, u"//other.host/y.png", u"//other.host/y.png"}, // has a scheme: as it is
        {base, u"https://abs.org/z", u"https://abs.org/z"},
        {u"", u"rel.png", u"rel.png"},
        {base, u"  ", base},
    };
    for (const Case &c : cases) {
        TURLComponents url;
        EXPECT_EQ(ResolveRelativeUrl(c.base, c.reference, url), c.resolved) << std::string(
            c.reference, c.reference + std::char_traits<char16_t>::length(c.reference));
    }
}

TEST(Urls, LooksLikeUrl)
{
    struct Case
    {
        const char16_t *text;
        bool url;
    };
    const Case cases[] = {
        {u"", false},
        {u"word", false},
        {u"http://example.org", true},
        {u"www.example.xyz", true},
        {u"ann@example.xyz", true},
        {u"report.final", false}, // two words joined by a point
        {u"report.com", true},    // unless the second is a known top-level domain
        {u"REPORT.COM", true},
        {u"version 1.5", false}, // domain-like, but nothing else
        {u"ftp://10.0.0.1", true},
        {u"file.", false},
        {u"a.b", false},
        {u"x.2000", false},
    };
    for (const Case &c : cases) {
        std::u16string text = c.text;
        EXPECT_EQ(LooksLikeUrl(c.text), c.url) << std::string(text.begin(), text.end());
    }
    EXPECT_EQ(EnsureUrlScheme(u"example.com"), u"http://example.com");
    EXPECT_EQ(EnsureUrlScheme(u"www.example.com"), u"www.example.com");
    EXPECT_EQ(EnsureUrlScheme(u"Mailto:a@b.org"), u"Mailto:a@b.org");
}

TEST(Urls, KnownTopLevelDomainsComeFromTheOptions)
{
    // The new list replaces the old one instead of adding to it: "final" becomes known and "com"
    // stops being known.
    SetKnownTopLevelDomains({u"final"});
    EXPECT_TRUE(LooksLikeUrl(u"report.final"));
    EXPECT_FALSE(LooksLikeUrl(u"report.com"));
    // The list outlives this test, and the LooksLikeUrl cases need "com" in it whatever the order
    // of the tests.
    SetKnownTopLevelDomains(
        {u"au", u"com", u"de", u"edu", u"fr", u"gov", u"net", u"nz", u"org", u"tv", u"uk"});
}

} // namespace

TEST(Urls, LooksLikeFileName)
{
    const std::vector<WideString> extensions{u"doc", u"txt"};
    struct Case
    {
        const char16_t *text;
        bool fileName;
    };
    // A drive letter with a colon, or a server together with a share, is enough without a listed
    // extension, hence a.bin passes under C:\work but notes.bin does not. Otherwise a name must
    // stand before the point and a listed extension after it, in any case.
    const Case cases[] = {
        {u"notes.doc", true},
        {u"NOTES.Txt", true},
        {u"notes.bin", false},
        {u"notes", false},
        {u".doc", false},
        {u"notes.", false},
        {u"c:", true},
        {u"C:\\work\\a.bin", true},
        {u"\\\\server\\share", true},
        {u"\\\\server", false},
        {u"1:x", false},
    };
    for (const Case &c : cases) {
        std::u16string text = c.text;
        EXPECT_EQ(LooksLikeFileName(c.text, extensions), c.fileName)
            << std::string(text.begin(), text.end());
    }
}
