// The DOCX font table: the family and pitch it gives a face go with the face when the
// file's formatting names it, and choose the stand-in of a face that is not installed.
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/wordformats/DocxTestSupport.h"

#include "foundation/fonts/TFontManager.h"
#include "platform/fonts/FontFaces.h"
#include "wordformats/docx/DocxProperties.h"

namespace {

class DocxFontTableTest : public DocxReadTest
{
protected:
    void SetUp() override { FontRegistryEnvironment::Ensure(); }
};

TEST_F(DocxFontTableTest, FacesTakeTheFamilyAndPitchOfTheTable)
{
    const std::string fonts = std::string("<w:fonts ") + kWordNamespace +
                              "><w:font w:name=\"QM Docx Typewriter\"><w:family w:val=\"modern\"/>"
                              "<w:pitch w:val=\"fixed\"/></w:font>"
                              "<w:font w:name=\"QM Docx Book\"><w:family w:val=\"roman\"/>"
                              "<w:pitch w:val=\"variable\"/></w:font>"
                              "<w:font w:name=\"QM Docx Plain\"/></w:fonts>";
    ASSERT_TRUE(Read(DocxPackage({{"fontTable.xml", fonts}})));
    struct Case
    {
        const char16_t *face;
        int32_t pitchAndFamily;
    };
    const Case cases[] = {
        {u"QM Docx Typewriter", platform::kFixedPitch | platform::kFamilyModern},
        {u"QM Docx Book", platform::kVariablePitch | platform::kFamilyRoman},
        {u"QM Docx Plain", 0},
        {u"QM Docx Unlisted", 0},
    };
    for (const Case &c : cases) {
        const ObjectHandle font = ObjectHandle(DocxFaceFont(c.face, *state));
        ASSERT_NE(font, kNoHandle);
        EXPECT_EQ(FontManager().Font(font)->pitchAndFamily, c.pitchAndFamily);
    }
}

} // namespace
