/*
 * Pins down lookup tables and derived constants of the document code: date formats by language,
 * shape properties by name and number, byte classes for RTF, the width for showing paths, and
 * built-in style names. Most checks are plain lookups compared with literal values. Two depend on
 * a call made first: the path width on ConstantUnitStartup, and the style lookups on
 * BuildStyleNameLookups.
 */
#include "document/DocConstants.h"
#include "document/shapes/ShapePropertyNames.h"
#include "document/styles/StyleNameLookup.h"
#include "foundation/text/DateFormatLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(DocConstants, DateFormatGroups)
{
    struct Case
    {
        int32_t language;
        int group;
    };
    // The group follows the whole identifier for English, where 1033 and 2057 part ways, while the
    // French ones 1036, 3084 and 4108 share group 2. German and the unknown 0 fall back to group
    // 0.
    for (Case c : {Case{1033, 1}, Case{2057, 0}, Case{1036, 2}, Case{3084, 2}, Case{4108, 2},
                   Case{1031, 0}, Case{0, 0}})
        EXPECT_EQ(DateFormatIndexForLanguage(c.language), c.group) << c.language;

    struct Count
    {
        int group;
        int formats;
        std::string_view first, last;
    };
    for (Count c : {Count{0, 22, "ddddd", "h:mm:ss tt"}, Count{1, 22, "ddddd", "h:mm:ss tt"},
                    Count{2, 31, "ddddd", "hh 'h' mm"}}) {
        const DateFormatList &list = DateFormats(c.group);
        // The lists have a fixed size and unused slots are empty strings, so only the filled ones
        // are counted.
        const auto filled =
            std::count_if(list.begin(), list.end(), [](std::string_view f) { return !f.empty(); });
        EXPECT_EQ(filled, c.formats);
        EXPECT_EQ(list[0], c.first);
        EXPECT_EQ(list[c.formats - 1], c.last);
    }
    EXPECT_EQ(DateFormats(1)[2], "MMMM dd, yyyy");
    EXPECT_EQ(DateFormats(0)[2], "dd MMMM yyyy");
}

TEST(DocConstants, ShapePropertyNamesAndDefaults)
{
    const auto names = ShapePropertyNames();
    ASSERT_EQ(names.size(), size_t(kShapePropertyCount));
    EXPECT_EQ(names.front().name, "alignHR");
    EXPECT_EQ(names.back().name, "shapeType");
    struct Case
    {
        std::u16string name;
        int32_t number;
        // The value to assume when a shape does not set the property; INT32_MIN says that there is
        // none.
        int32_t absent;
    };
    // Names are matched without regard to case, as "FILLCOLOR" and "shapetype" show.
    const Case cases[] = {
        {u"shapetype", 1, INT32_MIN},  {u"fLockAspectRatio", 120, 0},
        {u"FILLCOLOR", 385, 0xFFFFFF}, {u"dxWrapDistLeft", 900, 114305},
        {u"dyWrapDistTop", 901, 0},    {u"posrelh", 912, 2},
        {u"posrelv", 914, 2},          {u"fLayoutInCell", 944, 1},
        {u"fBehindDocument", 954, 0},  {u"dxWidthHR", 918, INT32_MIN},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShapePropertyFromName(c.name), c.number);
        EXPECT_EQ(ShapePropertyDefault(c.number), c.absent) << c.number;
    }
    EXPECT_EQ(ShapePropertyFromName(u"posx"), -1);
    EXPECT_EQ(ShapePropertyDefault(2), INT32_MIN);
}

TEST(DocConstants, ByteTables)
{
    for (int b = 0; b < 256; ++b) {
        // Bytes above 127 count as plain too, with 0xA0 as the single exception.
        const bool escaped = b < 32 || b == '\\' || b == '{' || b == '}' || b == 0xA0;
        EXPECT_EQ(IsRtfPlainByte(static_cast<uint8_t>(b)), !escaped) << b;
        // Anything but an ASCII letter gives 0, so the result also tells whether the byte is a
        // letter.
        uint8_t lower = 0;
        if (b >= 'a' && b <= 'z')
            lower = static_cast<uint8_t>(b);
        else if (b >= 'A' && b <= 'Z')
            lower = static_cast<uint8_t>(b + 32);
        EXPECT_EQ(AsciiLetterLower(static_cast<uint8_t>(b)), lower) << b;
    }
}

TEST(DocConstants, PathDisplayWidthFollowsTheScreen)
{
    struct Case
    {
        int32_t width, dpi, expected;
    };
    for (Case c : {Case{1920, 96, 800}, Case{1280, 96, 640}, Case{400, 96, 300},
                   Case{1000, 192, 600}, Case{4000, 192, 1600}}) {
        // Startup stores the width that the next line reads, so it runs again for each case. The
        // width grows with the dpi: 4000 pixels at 192 dpi give 1600, twice the 800 that 1920
        // pixels give at 96.
        ConstantUnitStartup(c.width, c.dpi);
        EXPECT_EQ(PathDisplayWidth(), c.expected) << c.width;
    }
}

TEST(DocConstants, BuiltInStyleLookups)
{
    // The name lookups must be built before the first search by name.
    BuildStyleNameLookups();
    EXPECT_EQ(StyleIdFromCanonicalName(u"heading 3"), 3);
    EXPECT_EQ(StyleIdFromCanonicalName(u"TOC Title"), 91);
    EXPECT_EQ(StyleIdFromCanonicalName(u"Normal"), 0);
    EXPECT_EQ(StyleIdFromCanonicalName(u"Heading 10"), -1);
    EXPECT_EQ(StyleIdFromDisplayName(u"FOOTER"), 32);
    EXPECT_STREQ(BuiltInStyleName(65), "Default Paragraph Font");
    // A number past the built-in styles gives an empty string, not a null pointer.
    EXPECT_STREQ(BuiltInStyleName(92), "");
}

} // namespace
