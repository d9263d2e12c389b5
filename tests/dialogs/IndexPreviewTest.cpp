// The Index dialog's preview: the built-in sample's index built from the dialog's code with
// nothing before it, its columns as the code says (or, for "Auto", as the active document's
// section has), the sample's sub-entries, names and cross-reference in it, and a painted page.
#include "DocumentServicesFixture.h"

#include "dialogs/insert/IndexPreview.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "editing/fields/IndexBuild.h"
#include "editing/text/TextOperationHandlers.h"
#include "foundation/MessageBox.h"
#include "platform/Unicode.h"

#include <QImage>

#include <algorithm>

namespace {

// The document in active plays the one the dialog was opened for, and the preview is built as a
// separate document. Text and index operations are registered before any test body runs, and
// message boxes are kept quiet for the length of the test.
class IndexPreviewTest : public DocumentServicesFixture
{
protected:
    IndexPreviewTest() : active(NewDocumentWithoutWindow())
    {
        RegisterTextOperations();
        RegisterIndexOperations();
        // The call returns the former state, which the destructor puts back so that later tests
        // are not affected.
        wasQuiet = SetMessageBoxQuiet(true);
    }
    ~IndexPreviewTest() override { SetMessageBoxQuiet(wasQuiet); }

    static std::vector<WideString> Paragraphs(TDoc &doc)
    {
        std::vector<WideString> pars;
        // Length counts the closing paragraph mark, so one character is taken off. The max with 0
        // keeps a length of 0 from turning into a huge size_t.
        for (int32_t p = 0; p < doc.MainCount(); ++p)
            pars.emplace_back(doc.ParagraphAt(p)->GetPlainText(),
                              size_t(std::max(doc.ParagraphAt(p)->Length() - 1, 0)));
        return pars;
    }
    static bool Has(const std::vector<WideString> &pars, std::u16string_view start)
    {
        // Matching the start is enough for an entry, whose page numbers follow in the same
        // paragraph.
        for (const WideString &par : pars)
            if (par.starts_with(start))
                return true;
        return false;
    }

    std::unique_ptr<TDoc> active;
    bool wasQuiet = false;
};

TEST_F(IndexPreviewTest, OnlyTheSamplesIndexIsLeftInTheCodesColumns)
{
    IndexChoices choices;
    choices.Options.Columns = 2;
    choices.Options.HeadingLetters = 1;
    // An identifier and a bookmark are set on purpose, so their absence from the code shows that
    // they were dropped and not merely empty.
    choices.Options.EntryType = u"x";
    choices.Options.Bookmark = u"somewhere";
    const WideString code = IndexPreviewCode(*active, choices, true);
    EXPECT_EQ(code.find(u"\\f"), WideString::npos) << "no identifier in the preview";
    EXPECT_EQ(code.find(u"\\b"), WideString::npos) << "no bookmark in the preview";

    std::unique_ptr<TDoc> doc = BuildIndexPreviewDocument(*active, code, 9000);
    ASSERT_TRUE(doc);
    const std::vector<WideString> pars = Paragraphs(*doc);
    ASSERT_FALSE(pars.empty());
    EXPECT_FALSE(Has(pars, u"Page 1.")) << "the text before the index is gone";
    // Empty paragraphs may stand before the first heading letter, so the search passes over them.
    // The assertion below guards the dereference when all are empty.
    const auto firstText =
        std::find_if(pars.begin(), pars.end(), [](const WideString &p) { return !p.empty(); });
    ASSERT_NE(firstText, pars.end());
    EXPECT_EQ(*firstText, u"A") << "the index comes first, its first heading letter";
    EXPECT_TRUE(Has(pars, u"digestion, 3-4")) << "the page range over the bookmark";
    EXPECT_TRUE(Has(pars, u"cells, See cell"));
    // Sub-entries such as "polar bear" are found at the start of a paragraph too, so each has one
    // of its own.
    for (std::u16string_view entry : {u"amphibians", u"frogs", u"Darwin, Charles", u"bears",
                                      u"polar bear", u"digestion", u"cells"})
        EXPECT_TRUE(Has(pars, entry)) << platform::WideToUtf8(WideString(entry));
    // The comparison minds case, so this rules out a heading letter E and any paragraph starting
    // with a capital E.
    EXPECT_FALSE(Has(pars, u"E")) << "entries run from A to D";
    EXPECT_EQ(doc->Sections().front()->Format.ColumnCount, 2);
    EXPECT_EQ(doc->Sections().front()->Format.ColumnGap, kIndexPreviewGap);
}

TEST_F(IndexPreviewTest, AutoColumnsTakeTheActiveSectionsCount)
{
    // The count has to be set before IndexPreviewCode runs, since that call turns "Auto" into a
    // number: 3 here gives \c "3", and the preview's section then takes its columns from the code.
    active->Sections().front()->Format.ColumnCount = 3;
    IndexChoices choices; // Auto
    const WideString code = IndexPreviewCode(*active, choices, false);
    EXPECT_NE(code.find(u"\\c \"3\""), WideString::npos) << platform::WideToUtf8(code);
    std::unique_ptr<TDoc> doc = BuildIndexPreviewDocument(*active, code, 9000);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Sections().front()->Format.ColumnCount, 3);
}

TEST_F(IndexPreviewTest, ThePageIsPainted)
{
    IndexChoices choices;
    choices.Options.Columns = 1;
    QImage image;
    ASSERT_TRUE(RenderIndexPreview(*active, IndexPreviewCode(*active, choices, true), 300, image));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 280) << "the preview less 20 pixels";
    int dark = 0;
    // At most the top 200 rows are scanned, fewer if the image is shorter. A pixel counts as dark
    // when its grey value is below 128.
    for (int y = 0; y < std::min(image.height(), 200); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50) << "some text drawn";
}

} // namespace
