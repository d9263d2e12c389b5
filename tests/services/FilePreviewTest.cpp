// The extended open and save dialogs and their previews on real files: what the preview
// loads and shows in each mode, the folder history box, the previewer's first page and
// the picture window's zoom.
#include "tests/foundation/ScratchFolders.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "files/DocumentDump.h"
#include "foundation/MessageBox.h"
#include "foundation/settings/TFileList.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dialogs/FilePreviewModel.h"
#include "services/dialogs/TExOpenDialog.h"
#include "services/files/TDocPreviewer.h"
#include "services/files/TFilePreviewPanel.h"
#include "support/HeadlessDocumentHost.h"
#include "tests/support/GuiApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace {

std::vector<AnsiString> Labels(const std::vector<TPreviewPropertyLine> &lines)
{
    std::vector<AnsiString> labels;
    for (const TPreviewPropertyLine &line : lines)
        labels.push_back(line.Label);
    return labels;
}

class FilePreviewTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        EnsureGuiApp();
        wasQuiet_ = SetMessageBoxQuiet(true);
        GetOptionsHolder().DocPaths.SetItems({});
        GetOptionsHolder().DocPaths.Locked = false;
    }
    void TearDown() override
    {
        SetMessageBoxQuiet(wasQuiet_);
        ScratchFolders::TearDown();
    }
    WideString Write(const std::string &name, const std::string &bytes)
    {
        WriteFile(root_ + "/" + name, bytes);
        return W(root_ + "/" + name);
    }
    static std::string Rtf(const std::string &text)
    {
        return "{\\rtf1\\ansi{\\info{\\title Plans}{\\author Ann}}\\fs48 " + text + "\\par}";
    }

    HeadlessDocumentHost host_;
    bool wasQuiet_ = false;
};

TEST(FilePreviewModelTest, NamesPropertiesFoldersAndZoom)
{
    for (const auto &[name, previewable] : std::vector<std::pair<WideString, bool>>{
             {u"/a/b.rtf", true}, {u"*.rtf", false}, {u"/a/?.doc", false}, {u"", false}})
        EXPECT_EQ(IsPreviewableName(name), previewable) << platform::WideToUtf8(name);

    TDocProps props;
    props.Title = u"Plans";
    props.Revision = 0;
    TPreviewFileFacts facts{u"1/2/2026", u"1/2/2026", u"Ann"};
    EXPECT_EQ(Labels(PreviewPropertyLines(props, dfText, facts)),
              std::vector<AnsiString>{"Created on:"});
    const std::vector<TPreviewPropertyLine> rich = PreviewPropertyLines(props, dfRtf, facts);
    EXPECT_EQ(Labels(rich),
              (std::vector<AnsiString>{"Title:", "Subject:", "Author:", "Manager:", "Company:",
                                       "Category:", "Keywords:", "Comment:", "Created on:"}))
        << "an unchanged file and revision 0 add nothing";
    EXPECT_EQ(rich[0].Value, u"Plans");
    props.Revision = 3;
    facts.Modified = u"2/2/2026";
    const std::vector<TPreviewPropertyLine> changed = PreviewPropertyLines(props, dfDocx, facts);
    ASSERT_EQ(changed.size(), 12u);
    EXPECT_EQ(changed[9].Label, "Last modified on:");
    EXPECT_EQ(changed[10].Value, u"Ann");
    EXPECT_EQ(changed[11].Value, u"3");

    TFileList history(TFileListKind::Folders);
    ASSERT_EQ(FolderComboItems(history).size(), 1u);
    EXPECT_EQ(FolderComboItems(history)[0].Text, u"Edit History List...");
    history.SetItems({u"/a/", u"/b/"});
    const auto items = FolderComboItems(history);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[3].Text, u"Remove Obsolete");
    EXPECT_EQ(items[4].Text, u"Remove All");
    EXPECT_TRUE(ApplyFolderComboItem(TFolderItemKind::RemoveAll, history));
    EXPECT_TRUE(history.Items().empty());

    // {picture, room, zoom}
    struct ZoomCase
    {
        int w, h, roomW, roomH, zoom;
    };
    for (const ZoomCase &c :
         {ZoomCase{300, 200, 1500, 900, 100}, ZoomCase{3000, 900, 1500, 900, 50},
          ZoomCase{1000, 1800, 1500, 900, 50}, ZoomCase{100000, 10, 500, 900, 1}})
        EXPECT_EQ(ImagePreviewZoom(c.w, c.h, c.roomW, c.roomH), c.zoom) << c.w << "x" << c.h;
}

TEST_F(FilePreviewTest, TheOpenDialogShowsItsHistoryAndPreviewsByMode)
{
    GetOptionsHolder().General.ODlgData[0] = pmReadable;
    {
        TExOpenDialog dialog(nullptr, false, false);
        ASSERT_EQ(dialog.FolderBox().count(), 1);
        EXPECT_EQ(dialog.FolderBox().itemText(0), "Edit History List...");
    }
    GetOptionsHolder().DocPaths.SetItems({W(root_ + "/"), u"/gone/"});
    TExOpenDialog dialog(nullptr, false, false);
    EXPECT_EQ(dialog.FolderBox().count(), 6); // two folders, the separator and three commands
    dialog.resize(1000, 600);
    dialog.show();

    const WideString rtf = Write("plans.rtf", Rtf("Readable words"));
    const WideString text = Write("notes.txt", "plain words");
    TFilePreviewPanel &panel = dialog.Preview();
    panel.ShowFile(u"*.rtf");
    EXPECT_FALSE(panel.Shown());

    // Mode 3 loads the file and shows its properties alone (the pages are drawn in the
    // output tests, where the layout runs).
    panel.SetMode(pmProperties);
    panel.ShowFile(rtf);
    ASSERT_TRUE(panel.Shown());
    EXPECT_TRUE(panel.Picture().isNull());
    ASSERT_GE(panel.PropertyLines().size(), 9u);
    EXPECT_EQ(panel.PropertyLines()[0].Value, u"Plans");
    EXPECT_EQ(panel.PropertyLines()[2].Value, u"Ann");

    panel.ShowFile(text);
    EXPECT_EQ(Labels(panel.PropertyLines()), std::vector<AnsiString>{"Created on:"});

    panel.SetMode(pmNoPreview);
    EXPECT_FALSE(panel.Shown());
    dialog.hide();

    // Each kind of dialog starts in its own remembered mode: byte 0 the ordinary dialogs,
    // byte 1 the template chooser.
    GetOptionsHolder().General.ODlgData[0] = pmProperties;
    GetOptionsHolder().General.ODlgData[1] = pmPageLayout;
    EXPECT_EQ(TExOpenDialog(nullptr, false, false).Preview().Mode(), pmProperties);
    EXPECT_EQ(TExOpenDialog(nullptr, false, false, 1).Preview().Mode(), pmPageLayout);
}

TEST_F(FilePreviewTest, ASmallPictureOpensAtFullSizeInItsWindow)
{
    // Smaller than the offscreen screen, and wider than the window's least width at half.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QString title, halved;
    bool maximised = true;
    // Each drag of the frame (the size the user pulled it to) and the size the window then
    // takes, the picture keeping its proportions inside the 6-pixel border.
    struct Drag
    {
        const char *what;
        QSize pulled;
        QSize taken;
    } drags[] = {
        {"a corner: the smaller scale", {212, 700}, {212, 162}},
        {"the bottom edge drives the width", {212, 312}, {412, 312}},
        {"a side edge drives the height", {312, 312}, {312, 237}},
        {"never narrower than 120", {60, 237}, {120, 93}},
    };
    std::vector<QSize> taken;
    QTimer::singleShot(0, [&] {
        if (QWidget *window = QApplication::activeModalWidget()) {
            title = window->windowTitle();
            maximised = window->isMaximized();
            // Made smaller, the picture follows proportionally and the caption says so.
            window->resize(drags[0].pulled);
            halved = window->windowTitle();
            taken.push_back(window->size());
            for (size_t i = 1; i < std::size(drags); ++i) {
                window->resize(drags[i].pulled);
                taken.push_back(window->size());
            }
            window->close();
        }
    });
    ShowImagePreviewWindow(picture, W(root_ + "/red.png"), true);
    EXPECT_EQ(title, "Preview (zoom: 100%)");
    EXPECT_FALSE(maximised);
    EXPECT_EQ(halved, "Preview (zoom: 50%)");
    ASSERT_EQ(taken.size(), std::size(drags));
    for (size_t i = 0; i < std::size(drags); ++i)
        EXPECT_EQ(taken[i], drags[i].taken) << drags[i].what;
}

// The history editor: Remove drops the chosen folder and chooses the next, Locked and the
// list go back to the history on OK only.
TEST_F(FilePreviewTest, TheHistoryEditorRemovesFoldersAndLocksTheList)
{
    TFileList history(TFileListKind::Folders);
    history.SetItems({u"/a/", u"/b/", u"/c/"});
    auto edit = [&history](bool ok) {
        QTimer::singleShot(0, [ok] {
            QWidget *form = QApplication::activeModalWidget();
            ASSERT_NE(form, nullptr);
            auto *list = form->findChild<QListWidget *>("LstBx");
            auto *remove = form->findChild<QPushButton *>("DelBtn");
            auto *locked = form->findChild<QCheckBox *>("LockChkBx");
            ASSERT_TRUE(list && remove && locked);
            list->setCurrentRow(1);
            remove->click();
            EXPECT_EQ(list->currentItem()->text(), "/c/") << "the next folder is chosen";
            remove->click();
            EXPECT_EQ(list->currentItem()->text(), "/a/") << "then the last";
            locked->setChecked(true);
            if (ok)
                static_cast<QDialog *>(form)->accept();
            else
                static_cast<QDialog *>(form)->reject();
        });
        return ShowEditFolderHistoryDialog(history);
    };
    EXPECT_FALSE(edit(false));
    EXPECT_EQ(history.Items().size(), 3u);
    EXPECT_FALSE(history.Locked);
    EXPECT_TRUE(edit(true));
    EXPECT_EQ(history.Items(), std::vector<WideString>{u"/a/"});
    EXPECT_TRUE(history.Locked);
}

// A picture dialog previews pictures whatever the document mode, with their size and bytes;
// a file that is no picture shows nothing.
TEST_F(FilePreviewTest, PictureDialogsShowThePictureWithItsSize)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString(root_ + "/blue.png")));
    TFilePreviewPanel panel(nullptr, true, pmNoPreview);
    panel.ShowFile(W(root_ + "/blue.png"));
    ASSERT_TRUE(panel.Shown());
    EXPECT_EQ(panel.Picture().size(), QSize(64, 48));
    EXPECT_TRUE(panel.InfoText().startsWith(" (64x48), ")) << panel.InfoText().toStdString();
    panel.ShowFile(Write("notes.txt", "not a picture"));
    EXPECT_FALSE(panel.Shown());
    EXPECT_TRUE(panel.InfoText().isEmpty());
}

} // namespace
