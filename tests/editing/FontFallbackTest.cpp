#include "TextOpsFixture.h"

#include "editing/FontFallback.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/DeviceContext.h"
#include "tests/support/GuiApp.h"

#include <QImage>

namespace {

// The real font manager over the installed fonts, for this suite only: the other
// suites type without font checks.
class FontFallbackTest : public TextOpsTest
{
protected:
    void SetUp() override
    {
        EnsureGuiApp();
        image = std::make_unique<QImage>(64, 64, QImage::Format_RGB32);
        measuring = std::make_unique<platform::DeviceContext>(*image);
        CreateFontManager(*measuring);
        serif = static_cast<int32_t>(FontManager().GetFont(u"Liberation Serif", 1));
    }
    void TearDown() override
    {
        doc.reset();
        DestroyFontManager();
    }

    int32_t FontAt(int32_t offset)
    {
        TCharAttrs attrs;
        doc->ParagraphAt(0)->GetCharFormatAt(offset + 1, attrs);
        return attrs[caFont];
    }

    std::unique_ptr<QImage> image;
    std::unique_ptr<platform::DeviceContext> measuring;
    int32_t serif = 0;
};

TEST_F(FontFallbackTest, ACharacterTheFontLacksGetsAFontThatHasItAndTheTextAfterReturns)
{
    ASSERT_TRUE(FontCovers(serif, u'a'));
    ASSERT_FALSE(FontCovers(serif, 0x2801));
    Par("{0=" + std::to_string(serif) + "}xy{23=2}");
    Caret(0, 1);
    Type(u"a\u2801b");
    EXPECT_EQ(FontAt(1), serif);
    int32_t fallback = FontAt(2);
    EXPECT_NE(fallback, serif);
    EXPECT_TRUE(FontCovers(fallback, 0x2801));
    EXPECT_EQ(FontAt(3), serif);
    EXPECT_EQ(FontAt(4), serif);

    uint32_t ch = 0x2801;
    EXPECT_FALSE(FindFontForCharacter(*doc, ch, serif).empty());
    ch = 0x10FFFD; // private use: no font has it
    EXPECT_TRUE(FindFontForCharacter(*doc, ch, serif).empty());
}

// Documents from other machines name faces this one lacks; the system draws them with a
// substitute, so letters the substitute has keep the named face.
TEST_F(FontFallbackTest, AFaceThatIsNotInstalledKeepsTheLettersItsSubstituteHas)
{
    const int32_t missing = static_cast<int32_t>(FontManager().GetFont(u"Quillmar Absent Face", 1));
    ASSERT_FALSE(FontManager().Font(static_cast<ObjectHandle>(missing))->installed);
    Par("{0=" + std::to_string(missing) + "}xy{23=2}");
    Caret(0, 1);
    Type(u"ab");
    EXPECT_EQ(FontAt(1), missing);
    EXPECT_EQ(FontAt(2), missing);
}

} // namespace
