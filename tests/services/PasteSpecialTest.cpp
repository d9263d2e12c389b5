// The "Paste Special" dialog: the entries a clipboard offer gives, in their fixed order,
// the list following the clipboard while the dialog is open, and the format chosen.
#include "tests/support/GuiApp.h"

#include "files/DialogMemory.h"
#include "forms/TDlgButtons.h"
#include "platform/ClipboardFormats.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/dialogs/TPasteSpecialForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace platform;
using Types = std::vector<std::pair<std::string, std::string>>;

// The clipboard belongs to the application and outlives each fixture, so an offer made by one test
// is still there for the next. That is why the tests call Offer before they build a form. The
// remembered format, in contrast, starts afresh with each fixture.
class PasteSpecialTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }
    // The format chosen last is the session's to remember.
    SessionDialogMemory memory;
    // The form is built without arguments and finds its memory through this slot, so the memory
    // has to be installed before a form exists. Declared after `memory`, the installation is also
    // undone before the object it points to goes.
    ScopedService<DialogMemoryKeeper> installedMemory{DialogMemorySlot(), memory};

    static void Offer(const Types &types)
    {
        // No delete is needed: setMimeData hands the object over to the clipboard.
        auto *data = new QMimeData;
        for (const auto &[mime, bytes] : types)
            data->setData(QString::fromStdString(mime), QByteArray::fromStdString(bytes));
        QGuiApplication::clipboard()->setMimeData(data);
    }
    static QStringList Rows(const TPasteSpecialForm &form)
    {
        QStringList rows;
        for (int row = 0; row < form.LstBx->count(); ++row)
            rows << form.LstBx->item(row)->text();
        return rows;
    }

    // Order matters for these three: the manager works on `system`, and the slot refers to the
    // manager. Destruction runs backwards, so the slot is released first.
    SystemClipboard system{QGuiApplication::clipboard()};
    TClipboardManager manager{system};
    ScopedService<TClipboardManager> installed{ClipboardManagerSlot(), manager};
};

TEST_F(PasteSpecialTest, EntriesFollowTheOfferInTheirOrder)
{
    // The RTF case offers its type ahead of plain text, yet expects "Plain Text" first: row order
    // comes from the dialog and not from the offer. A type without an entry gives no row.
    const struct
    {
        const char *name;
        Types types;
        QStringList rows;
    } cases[] = {
        {"text and RTF",
         {{"text/rtf", "{\\rtf1 x}"}, {"text/plain", "x"}},
         {"Plain Text", "Rich Text Format"}},
        {"HTML and text", {{"text/html", "<b>x</b>"}, {"text/plain", "x"}}, {"Plain Text", "HTML"}},
        {"a picture", {{"image/jpeg", "\xFF\xD8\xFF"}}, {"Bitmap"}},
        {"a metafile", {{"image/x-wmf", "\xD7\xCD\xC6\x9A"}}, {"Metafile"}},
        {"files", {{"text/uri-list", "file:///tmp/a.txt\r\n"}}, {"Files"}},
        {"nothing to paste", {{"application/x-other", "x"}}, {}},
    };
    for (const auto &c : cases) {
        Offer(c.types);
        TPasteSpecialForm form;
        EXPECT_EQ(Rows(form), c.rows) << c.name;
        // With no rows there is no current one, which Qt reports as -1, and OK is disabled.
        EXPECT_EQ(form.LstBx->currentRow(), c.rows.isEmpty() ? -1 : 0) << c.name;
        EXPECT_EQ(form.DlgButtons()->Button(dbOK)->isEnabled(), !c.rows.isEmpty()) << c.name;
    }
}

TEST_F(PasteSpecialTest, AClipboardChangeWhileOpenRefreshesTheList)
{
    Offer({{"text/plain", "x"}});
    TPasteSpecialForm form;
    form.show();
    EXPECT_EQ(Rows(form), QStringList{"Plain Text"});
    // The form stays the same and the test runs no event loop, so the rows must be up to date once
    // Offer returns.
    Offer({{"text/html", "<i>y</i>"}, {"text/plain", "y"}});
    EXPECT_EQ(Rows(form), (QStringList{"Plain Text", "HTML"}));
    Offer({{"application/x-other", "x"}});
    EXPECT_TRUE(Rows(form).isEmpty());
    EXPECT_FALSE(form.DlgButtons()->Button(dbOK)->isEnabled());
}

TEST_F(PasteSpecialTest, TheFormatChosenLastIsSelectedNextTime)
{
    Offer({{"text/rtf", "{\\rtf1 x}"}, {"text/html", "<b>x</b>"}, {"text/plain", "x"}});
    {
        TPasteSpecialForm form;
        // With all three types on offer the rows are Plain Text 0, Rich Text Format 1 and HTML 2.
        form.LstBx->setCurrentRow(2);
        form.DlgButtons()->Button(dbOK)->click();
        EXPECT_EQ(form.ChosenFormat(), cfHtml);
    }
    EXPECT_EQ(memory.Memory().PasteSpecialFormat, cfHtml);
    TPasteSpecialForm again;
    EXPECT_EQ(again.LstBx->currentItem()->text(), "HTML");
    again.DlgButtons()->Button(dbCancel)->click();
    EXPECT_EQ(memory.Memory().PasteSpecialFormat, cfHtml) << "Cancel keeps the last choice";

    // The remembered HTML has no row in this offer, so the selection falls back to row 0.
    Offer({{"text/plain", "x"}});
    TPasteSpecialForm without;
    EXPECT_EQ(without.LstBx->currentRow(), 0) << "the first entry when the last is not offered";
}

} // namespace
