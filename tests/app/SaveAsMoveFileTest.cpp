// Save As through the program's own save dialog: its "Move file" box comes ticked for a
// document whose file can move, and the user's choice decides whether the old file stays.
#include "SessionFixture.h"

#include "app/dialogs/DocumentFileDialogs.h"
#include "document/TDoc.h"
#include "services/dialogs/TExOpenDialog.h"
#include "tests/support/WhenModalShown.h"

#include <QCheckBox>

#include <filesystem>
#include <string>

namespace {

// The program's file dialogs; only the document to open is named by the test, and the
// document properties offered on the way are taken as they are.
class ProgramSaveDialogs : public QtDocumentFileDialogs
{
public:
    bool ChooseFilesToOpen(const WideString &, TOpenDialogChoice &choice) override
    {
        choice.Files = {open};
        return true;
    }
    bool EditDocumentProperties(TDocProps &) override { return true; }

    WideString open;
};

class SaveAsMoveFileTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    // The save dialog's "Move file" box; nullptr when it does not show one.
    static QCheckBox *MoveFileBox(TExOpenDialog &dialog)
    {
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
            if (box->text() == QStringLiteral("Move file") && !box->isHidden())
                return box;
        return nullptr;
    }

    ProgramSaveDialogs dialogs_;
};

TEST_F(SaveAsMoveFileTest, TheTickedBoxMovesTheFileAndTheClearedOneKeepsIt)
{
    for (const bool tick : {true, false}) {
        SCOPED_TRACE(tick ? "ticked" : "cleared");
        const std::string suffix = tick ? "-ticked.rtf" : "-cleared.rtf";
        const std::string original = root_ + "/original" + suffix;
        const std::string renamed = root_ + "/renamed" + suffix;
        WriteFile(original, "{\\rtf1\\ansi Kept\\par}");
        dialogs_.open = W(original);
        ExecuteCommand(kCmdOpenDocument);
        TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);

        bool shown = false, offeredTicked = false;
        WhenModalShown<TExOpenDialog>([&](TExOpenDialog &dialog) {
            if (QCheckBox *box = MoveFileBox(dialog)) {
                shown = true;
                offeredTicked = box->isChecked();
                box->setChecked(tick);
            }
            dialog.selectFile(QString::fromStdString(renamed));
            static_cast<QDialog &>(dialog).accept(); // OK, through the dialog's own checks
        });
        ExecuteCommand(kCmdSaveDocumentAs);

        EXPECT_TRUE(shown);
        EXPECT_TRUE(offeredTicked) << "an unchanged document with a file of its own";
        EXPECT_EQ(doc.Path(), W(renamed));
        EXPECT_EQ(std::filesystem::exists(original), !tick);
        EXPECT_NE(ReadFile(renamed).find("Kept"), std::string::npos);
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

// A file in another format can hold what the new format leaves out, so Save As into another
// format never deletes it: the box is greyed out for that format's filter, and a name typed
// with another format's extension keeps the original even with the box ticked.
TEST_F(SaveAsMoveFileTest, SavingInAnotherFormatKeepsTheOriginal)
{
    struct Case
    {
        const char *name;
        const char *filter; // the end of the filter to choose
        bool boxUsable;
    };
    for (const Case &c :
         {Case{"by-filter", "(*.rtf)", false}, Case{"by-extension", "(*.txt)", true}}) {
        SCOPED_TRACE(c.name);
        const std::string original = root_ + "/" + c.name + ".txt";
        const std::string copy = root_ + "/" + c.name + "-copy.rtf";
        WriteFile(original, "Kept text\n");
        dialogs_.open = W(original);
        ExecuteCommand(kCmdOpenDocument);
        TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);

        bool enabled = false, ticked = false;
        WhenModalShown<TExOpenDialog>([&](TExOpenDialog &dialog) {
            for (const QString &filter : dialog.nameFilters())
                if (filter.endsWith(QLatin1String(c.filter)))
                    dialog.selectNameFilter(filter), emit dialog.filterSelected(filter);
            if (QCheckBox *box = MoveFileBox(dialog)) {
                enabled = box->isEnabled();
                ticked = box->isChecked();
            }
            dialog.selectFile(QString::fromStdString(copy));
            static_cast<QDialog &>(dialog).accept();
        });
        ExecuteCommand(kCmdSaveDocumentAs);

        EXPECT_EQ(enabled, c.boxUsable);
        EXPECT_EQ(ticked, c.boxUsable) << "ticked only where a move could apply";
        EXPECT_EQ(doc.Path(), W(copy));
        EXPECT_NE(ReadFile(copy).find("Kept text"), std::string::npos);
        EXPECT_EQ(ReadFile(original), "Kept text\n") << "the original in its own format stays";
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

} // namespace
