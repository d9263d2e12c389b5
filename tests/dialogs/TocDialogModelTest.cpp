// The Table Of Contents dialog's options: the codes they give (the defaults, no page
// numbers, unaligned numbers, custom styles level by level, an escaped title), the
// settings they are kept in, and the leader a template's TOC styles give.
#include "dialogs/insert/TocDialogModel.h"
#include "document/styles/TStyleList.h"
#include "foundation/settings/TOptionsHolder.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"

namespace {

// The code expected from the loaded defaults and from the case that changes nothing; the other
// cases differ from it only in the switches their change touches.
const std::u16string kDefaultCode = u"TOC \\h \\o \"1-3\" \\u \\r2 \\e \"Table Of Contents\"";

// Copies the two settings these tests overwrite and puts them back on destruction. The options
// holder is shared, so without this a later test would load what an earlier one stored.
class TocSettings : public ::testing::Test
{
protected:
    TocSettings()
        : saved(GetOptionsHolder().General.TOC), savedTemplate(GetOptionsHolder().General.TocTempl)
    {
    }
    ~TocSettings() override
    {
        GetOptionsHolder().General.TOC = saved;
        GetOptionsHolder().General.TocTempl = savedTemplate;
    }
    AnsiString saved, savedTemplate;
};

TEST_F(TocSettings, CodesFromTheOptions)
{
    // The stored code ends in an empty \e title. Loading must fill that title in and leave the
    // other switches as they stand here.
    GetOptionsHolder().General.TOC = "TOC \\h \\o \"1-3\" \\u \\r2 \\e \"\"";
    const TTOC_Options defaults = TocDialogOptions(LoadTocOptions());
    EXPECT_EQ(BuildTocCode(defaults), kDefaultCode); // the empty title filled in
    struct Case
    {
        const char *name;
        void (*change)(TTOC_Options &);
        std::u16string code;
    } cases[] = {
        {"defaults", [](TTOC_Options &) {}, kDefaultCode},
        {"no page numbers: alignment and leader ignored",
         [](TTOC_Options &o) { o.PageNumbers = 0; },
         u"TOC \\h \\o \"1-3\" \\u \\n \\e \"Table Of Contents\""},
        {"page numbers not right-aligned", [](TTOC_Options &o) { o.DigitSwitchSet = 0; },
         u"TOC \\h \\o \"1-3\" \\u \\p \" \" \\e \"Table Of Contents\""},
        {"custom styles by level",
         [](TTOC_Options &o) {
             o.StyleList = BuildTocStyleList(
                 {{u"Heading 1", 1}, {u"Subtitle", 2}, {u"Title", 1}, {u"Normal", 0}});
         },
         u"TOC \\h \\t \"Heading 1,1,Title,1,Subtitle,2\" \\r2 \\e \"Table Of Contents\""},
        {"quote in the title", [](TTOC_Options &o) { o.Separator = u"The \"Parts\""; },
         u"TOC \\h \\o \"1-3\" \\u \\r2 \\e \"The \\\"Parts\\\"\""},
        {"no title shown, dashes, 5 levels",
         [](TTOC_Options &o) {
             o.SeparatorSet = 0;
             o.DigitSwitchValue = 2;
             o.HighestLevel = 5;
             o.UseOutlineLevels = 0;
         },
         u"TOC \\h \\o \"1-5\" \\r3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a fresh copy, so no change carries over into the next case.
        TTOC_Options options = defaults;
        c.change(options);
        EXPECT_EQ(BuildTocCode(options), c.code);
    }
}

TEST(TocStyleList, ReadBackInItsOrder)
{
    using Pairs = std::vector<std::pair<WideString, int32_t>>;
    // Names and levels alternate between commas, and the pairs come back in the order of the text.
    EXPECT_EQ(ParseTocStyleList(u"Heading 1,1,Title,1,Subtitle,2"),
              (Pairs{{u"Heading 1", 1}, {u"Title", 1}, {u"Subtitle", 2}}));
    EXPECT_EQ(ParseTocStyleList(u""), Pairs{});
    EXPECT_EQ(ParseTocStyleList(u"Lonely"), Pairs{}); // a name without a level
}

TEST_F(TocSettings, KeptWithoutTheBookmark)
{
    TTOC_Options options = TocDialogOptions(LoadTocOptions());
    // The bookmark is set only to show that storing leaves it out; the level and the template name
    // stored beside it do come back.
    options.Bookmark = u"part";
    options.HighestLevel = 4;
    options.TemplateName = u"Report.rtf";
    StoreTocOptions(options);
    EXPECT_EQ(GetOptionsHolder().General.TocTempl, "Report.rtf");
    const TTOC_Options read = LoadTocOptions();
    EXPECT_EQ(read.HighestLevel, 4);
    EXPECT_TRUE(read.Bookmark.empty());
    EXPECT_EQ(read.TemplateName, u"Report.rtf");
}

class TemplateTocStyles : public LoadTest
{
protected:
    TemplateTocStyles() { FontRegistryEnvironment::Ensure(); }

    // The fragment goes into the stylesheet after Normal, so a case lists just its own TOC styles,
    // from \s1 on.
    std::unique_ptr<TDoc> Template(const std::string &styles)
    {
        bool ok = false;
        std::unique_ptr<TDoc> doc =
            LoadMemory("{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}" + styles + "}Text\\par}", &ok);
        EXPECT_TRUE(ok);
        return doc;
    }
};

TEST_F(TemplateTocStyles, LeaderAndAlignmentFromTheTemplate)
{
    // Right alignment needs a right tab on each TOC level the template defines, so a toc 2 without
    // stops turns it off while the dots of toc 1 still count as the leader. Dots with underlines
    // leave the leader undefined. In the first case toc 3 has no stops of its own and takes those
    // of the style it is based on.
    struct Case
    {
        const char *name;
        std::string styles;
        bool rightAlign, leaderDefined;
        uint8_t leader;
    } cases[] = {
        {"dots on both levels",
         "{\\s1\\tqr\\tldot\\tx9000 toc 1;}{\\s2\\tqr\\tldot\\tx9000 toc 2;}{\\s3\\sbasedon2 toc "
         "3;}",
         true, true, 1},
        {"hyphens", "{\\s1\\tqr\\tlhyph\\tx9000 toc 1;}", true, true, 2},
        {"leaders disagree: the options' leader stays",
         "{\\s1\\tqr\\tldot\\tx9000 toc 1;}{\\s2\\tqr\\tlul\\tx9000 toc 2;}", true, false, 0},
        {"a level without stops", "{\\s1\\tqr\\tldot\\tx9000 toc 1;}{\\s2 toc 2;}", false, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TDoc> doc = Template(c.styles);
        TTOC_Options options;
        // Alignment starts as set, so a false result must come from the call. The leader starts at
        // 0, which shows when the call leaves it alone.
        options.DigitSwitchSet = 1;
        options.DigitSwitchValue = 0;
        bool defined = false;
        ApplyTemplateTocStyles(doc->Styles(), options, defined);
        EXPECT_EQ(options.DigitSwitchSet != 0, c.rightAlign);
        EXPECT_EQ(defined, c.leaderDefined);
        EXPECT_EQ(options.DigitSwitchValue, c.leader);
    }
}

} // namespace
