// Faces documents name that are not installed, read by the real loaders and drawn with
// the fonts the layout measures and paints with: bullets and check boxes in classic
// symbol faces draw the signs their codes stand for, and text a file sets in a fixed
// pitch is drawn by a monospaced face.
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"
#include "tests/support/Corpus.h"

#include "document/PlainTextStack.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/Pagination.h"
#include "platform/StringCompare.h"
#include "platform/fonts/FontHandle.h"
#include "support/HeadlessDocumentServices.h"
#include "tools/qmrtool/RenderCommand.h"
#include "wordformats/WordFormatReaders.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int32_t kPixelHeight = -16;

WideString PlainText(const TPar &par)
{
    const ScopedPlainText text(par);
    return WideString(text.Text(), size_t(par.Length()));
}

class FaceSubstitutionTest : public LoadTest
{
protected:
    FaceSubstitutionTest() { RegisterWordFormatReaders(); }
    ~FaceSubstitutionTest() override { UnregisterWordFormatReaders(); }

    void SetUp() override
    {
        FontRegistryEnvironment::Ensure();
        services_ = std::make_unique<HeadlessDocumentServices>();
    }

    // The corpus file, loaded as the program opens it and laid out whole; false when
    // the corpus lacks it.
    bool Open(const char *folder, const char *file)
    {
        const auto path = CorpusFolder(folder) / file;
        if (!CorpusPresent(path))
            return false;
        doc = NewDocumentWithoutWindow();
        if (!OpenForRendering(*doc, path.string()))
            return false;
        PaginateAll(*doc);
        return true;
    }

    // The first paragraph whose text holds the words; nullptr when none does.
    TPar *ParagraphWith(std::u16string_view words) const
    {
        for (int32_t i = 0; i < doc->ParagraphCount(); ++i) {
            TPar *par = doc->ParagraphAt(i);
            if (PlainText(*par).find(words) != WideString::npos)
                return par;
        }
        return nullptr;
    }

    std::unique_ptr<HeadlessDocumentServices> services_;
    std::unique_ptr<TDoc> doc; // freed before the services
};

// The font line layout and painting take for the character at offset: the shared font
// of its format.
const platform::FontHandle &LaidOutFont(TPar &par, int32_t offset)
{
    TCharAttrs format;
    par.GetCharFormatAt(offset + 1, format);
    const platform::FontHandle *font =
        FontManager()
            .SelectSharedFont(FontAttrs(format.Attr), kPixelHeight, false, nullptr)
            .Handle();
    EXPECT_NE(font, nullptr);
    return *font;
}

struct DrawnCharacter
{
    char16_t code;
    const platform::FontHandle *drawing; // the font whose glyph is drawn
    uint32_t glyph;
};

// How the characters in the face are drawn, in the document's paragraphs and their list
// labels.
std::vector<DrawnCharacter> DrawnInFace(const TDoc &doc, std::u16string_view face)
{
    std::vector<DrawnCharacter> drawn;
    const auto walk = [&](TPar &par) {
        const WideString text = PlainText(par);
        for (int32_t i = 0; i < par.Length(); ++i) {
            TCharAttrs format;
            par.GetCharFormatAt(i + 1, format);
            const TRegFont *entry = FontManager().Font(ObjectHandle(format[caFont]));
            if (!entry || !platform::EqualIgnoreCase(entry->name, face))
                continue;
            const char16_t code = text[size_t(i)];
            const platform::FontHandle &drawing = LaidOutFont(par, i).FontFor(code);
            drawn.push_back({code, &drawing, drawing.GlyphIndex(code)});
        }
    };
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        TPar &par = *doc.ParagraphAt(i);
        walk(par);
        if (par.HasListLabel())
            walk(*par.LabelPar());
    }
    return drawn;
}

bool IsMonospaced(const platform::FontHandle &font)
{
    return (font.Metrics().pitchAndFamily & platform::kPitchMask) == platform::kFixedPitch &&
           font.CharWidth('i') == font.CharWidth('W');
}

// The code blocks of this file are in "Courier", given as a modern face; its body text in
// "Helvetica", a Swiss one. Neither is installed.
TEST_F(FaceSubstitutionTest, CodeBlocksOfAModernFaceAreSetInAMonospacedFace)
{
    if (!Open("rtf", "pandoc-test-writer.rtf"))
        return;
    TPar *code = ParagraphWith(u"this code block is indented by two tabs");
    ASSERT_NE(code, nullptr);
    const platform::FontHandle &codeFont = LaidOutFont(*code, 0);
    EXPECT_TRUE(IsMonospaced(codeFont));
    TPar *body = ParagraphWith(u"This is a set of tests for pandoc");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(IsMonospaced(LaidOutFont(*body, 0)));
}

// The bullets of this report: check marks in "Monotype Sorts", which is not installed,
// and black squares and arrowheads in "Wingdings"; none drawn as the digit or letter of
// its code, nor as a missing glyph.
TEST_F(FaceSubstitutionTest, BulletsOfSymbolFacesDrawTheirSigns)
{
    if (!Open("poi", "ob_is.doc"))
        return;
    EXPECT_TRUE(FontManager().IsSymbolFont(FontManager().FindFont(u"Monotype Sorts")));
    constexpr char32_t kCheckMark = 0x2713;
    const std::vector<DrawnCharacter> checks = DrawnInFace(*doc, u"Monotype Sorts");
    ASSERT_FALSE(checks.empty());
    for (const DrawnCharacter &c : checks) {
        ASSERT_TRUE(c.drawing->Cmap());
        EXPECT_NE(c.glyph, 0u);
        EXPECT_EQ(c.glyph, c.drawing->Cmap()->GlyphForCharacter(kCheckMark))
            << std::hex << int(c.code);
    }
    constexpr char16_t kBlackSquare = 0x6E;
    constexpr char16_t kArrowhead = 0xD8;
    const std::vector<DrawnCharacter> bullets = DrawnInFace(*doc, u"Wingdings");
    for (char16_t code : {kBlackSquare, kArrowhead}) {
        EXPECT_TRUE(std::any_of(bullets.begin(), bullets.end(),
                                [code](const DrawnCharacter &c) { return c.code == code; }));
    }
    for (const DrawnCharacter &c : bullets)
        EXPECT_NE(c.glyph, 0u) << std::hex << int(c.code);
}

} // namespace
