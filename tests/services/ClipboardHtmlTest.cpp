// A copy offers its selection as HTML, and that HTML pastes back through our reader
// with the table, the link and the picture the selection held.
#include "ServicesTestFixture.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "document/tables/TableQueries.h"
#include "editing/fields/FieldEvaluation.h"
#include "editing/paste/Paste.h"
#include "editing/text/TextOperationHandlers.h"
#include "files/DocumentLoader.h"
#include "files/FileFailures.h"
#include "files/FilePasteLoaders.h"
#include "files/WriterRegistry.h"
#include "files/html/HtmlWriter.h"
#include "files/text/PlainTextWriter.h"
#include "foundation/pictures/TPNGImage.h"
#include "platform/ClipboardFormats.h"
#include "services/clipboard/TClipboardManager.h"
#include "tests/support/GuiApp.h"
#include "tests/support/HexText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

using namespace platform;

// The HTML writer is registered for the lifetime of each test and removed in the destructor, while
// the operations and the plain text writer are registered once for the suite.
class ClipboardHtmlTest : public ServicesTest
{
protected:
    static void SetUpTestSuite()
    {
        EnsureGuiApp();
        RegisterTextOperations();
        RegisterPasteOperation();
        RegisterPlainTextWriter();
    }
    ClipboardHtmlTest() { RegisterHtmlWriter(); }
    // Putting nullptr in the weHtml slot keeps the writer from outliving the test, since the
    // registration is not tied to the fixture's own members.
    ~ClipboardHtmlTest() override { RegisterWriter(weHtml, nullptr); }

    std::unique_ptr<TDoc> Load(const std::string &bytes, int32_t format)
    {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(bytes.data()),
                     static_cast<int32_t>(bytes.size()));
        // Only the HTML mode is passed on. With another value, such as the dfRtf used below,
        // options keep the format that Init left, and the loader works from the bytes.
        if (format == kHtmlLoadMode)
            options.Format = format;
        const FileResult result = LoadDocument(*doc, options);
        EXPECT_TRUE(result.Succeeded)
            << (result.Failure ? FailureText(*result.Failure) : "") << bytes;
        return doc;
    }

    // Declaration order matters: installedLoaders refers to loaders and manager refers to system,
    // so each must be built after, and destroyed before, what it refers to.
    FilePasteLoaders loaders;
    ScopedService<PasteLoaders> installedLoaders{PasteLoadersSlot(), loaders};
    SystemClipboard system{QGuiApplication::clipboard()};
    TClipboardManager manager{system};
};

bool HasTable(const TDoc &doc)
{
    for (int32_t i = 0; i < doc.MainCount(); ++i)
        if (IsParInTable(doc, i))
            return true;
    return false;
}

bool HasLink(const TDoc &doc, std::u16string_view code)
{
    // Handles count from 1 up to and including the handle count, and a handle may have no field
    // behind it, hence the null check.
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h)
        if (const TField *field = doc.Field(h);
            field && field->Type == ftHyperlink && field->CodeText.find(code) != WideString::npos)
            return true;
    return false;
}

// A shape flagged kShapeRemoved can still be reached through its handle, so it must not count as a
// picture that survived the paste.
bool HasPicture(const TDoc &doc)
{
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h)
        if (const TShape *shape = doc.Shape(h);
            shape && shape->Picture().ImageKind != gkNone && !(shape->Flags & kShapeRemoved))
            return true;
    return false;
}

TEST_F(ClipboardHtmlTest, CopiedSelectionPastesBackFromItsHtml)
{
    // RTF carries picture data as hex digits. The 4 by 2 pixel image has the same 2:1 shape as its
    // goal size of 1440 by 720 twips, one inch by half an inch.
    const std::string png = HexText(TPNGImage(TBitmap(4, 2, TPixelFormat::Bits24)).SaveToBytes());
    const auto doc =
        Load("{\\rtf1\\ansi Before "
             "{\\field{\\*\\fldinst HYPERLINK \"http://example.com/\"}{\\fldrslt link}}"
             " and {\\pict\\pngblip\\picwgoal1440\\pichgoal720 " +
                 png +
                 "}\\par"
                 "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\pard after\\par}",
             dfRtf);
    const int32_t last = doc->MainCount() - 1;
    // The range runs from the start of the first paragraph to the end of the last, so link,
    // picture and table are all inside it.
    doc->Selection().SetRange(0, 0, last, doc->ParagraphAt(last)->Length());
    ASSERT_TRUE(manager.CopySelection(*doc, 0, nullptr));
    const QMimeData *offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(offered->hasFormat("text/html"));
    manager.Close();
    manager.Open(0);
    const std::optional<std::string> html = manager.GetData(cfHtml);
    // An assertion, not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(html);
    const auto pasted = Load(*html, kHtmlLoadMode);
    EXPECT_TRUE(HasTable(*pasted));
    EXPECT_TRUE(HasLink(*pasted, u"http://example.com/"));
    EXPECT_TRUE(HasPicture(*pasted));
}

} // namespace
