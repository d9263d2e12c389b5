/*
 * Keeps the user's favorite documents as shortcut files in a folder tree below the user data
 * folder. The tree on disk is the only record: folder lists, menu entries and obsolete links are
 * read from it anew on each call. Sub-folders are passed around relative to the root with a
 * trailing "/", and the empty name stands for the root itself. The two dialogs work on these
 * functions, and the host supplies the chosen documents, adds them and is told when links were
 * removed.
 */
#include "services/Favorites.h"

#include "forms/StdDialogLayout.h"
#include "forms/TDlgButtons.h"
#include "forms/TStdDlgForm.h"
#include "foundation/FolderPaths.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFolders.h"
#include "foundation/Shell.h"
#include "foundation/Shortcuts.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr char16_t kFavoritesName[] = u"Favorites";
constexpr char16_t kShortcutExtension[] = u".lnk";
constexpr int32_t kIndentPerLevel = 5;
constexpr uint32_t kOrganizeFavoritesHelp = 2700;
constexpr char kAddDocumentsTitle[] = "Add Documents To Favorites";

QString ToQ(const WideString &text)
{
    return QString::fromStdU16String(text);
}

WideString FromQ(const QString &text)
{
    return text.toStdU16String();
}

// Folders below folder, relative to the root, depth first; links to folders are not followed.
void CollectFolders(const QString &root, const QString &folder, std::vector<WideString> &list)
{
    // Leaving out symbolic links also keeps the recursion finite, since a link to a parent folder
    // would lead round in a circle.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &info : entries) {
        const QString path = info.absoluteFilePath();
        // For the root "/f", the folder "/f/Work/2024" is listed as "Work/2024/".
        list.push_back(FromQ(QDir(root).relativeFilePath(path) + u'/'));
        CollectFolders(root, path, list);
    }
}

// Every link in the tree, and the folders holding nothing (with a trailing separator).
void CollectLinks(const QString &folder, std::vector<WideString> &list)
{
    // QDir lists symbolic links with a missing target only when System is given. Without it
    // ObsoleteFavorites would not see such links.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo &info : entries) {
        const QString path = info.absoluteFilePath();
        // isDir follows links, so a link to a folder must be told apart here. It is then tested as
        // a shortcut and not entered.
        if (info.isDir() && !info.isSymLink()) {
            const size_t before = list.size();
            CollectLinks(path, list);
            // A folder is listed when its walk added nothing, even if it holds files that are no
            // shortcuts. A folder around an empty one is not listed, because the inner entry
            // already counts.
            if (list.size() == before)
                list.push_back(FromQ(path + u'/'));
        } else if (IsShortcutFile(FromQ(path))) {
            list.push_back(FromQ(path));
        }
    }
}

void OpenInFileManager(const WideString &folder)
{
    // The folder may not exist before the first favorite is added, so it is created before it is
    // opened.
    ForceFolders(folder);
    ShellOpen(folder);
}

// Lets the user pick one of the given folders. Row i of the list shows folders_[i], and Chosen
// relies on that, so the rows must not be sorted or filtered on their own.
class TAddToFavForm : public TStdDlgForm
{
public:
    explicit TAddToFavForm(const std::vector<WideString> &folders)
        : LstBx(new QListWidget), folders_(folders)
    {
        setWindowTitle(QStringLiteral("Add to Favorites"));
        auto *label = new QLabel(QStringLiteral("Choose a &folder:"));
        label->setBuddy(LstBx);
        for (const WideString &row : FavoritesFolderRows(folders))
            LstBx->addItem(ToQ(row));
        const WideString &last = GetOptionsHolder().General.FavSubfolder;
        // Row 0, the Favorites folder itself, is selected when the folder used last no longer
        // exists.
        int32_t selected = 0;
        for (size_t i = 0; i < folders.size(); ++i)
            if (platform::EqualIgnoreCase(ExcludeTrailingBackslash(folders[i]),
                                          ExcludeTrailingBackslash(last)))
                selected = int32_t(i);
        LstBx->setCurrentRow(selected);
        QObject::connect(LstBx, &QListWidget::itemDoubleClicked, this,
                         [this] { ClickButton(LstBx, dbOK); });
        auto *layout = new QVBoxLayout;
        layout->addWidget(label);
        layout->addWidget(LstBx);
        SetStdDialogLayout(*this, layout);
    }

    WideString Chosen() const
    {
        const int32_t row = LstBx->currentRow();
        // Without a selected row the empty name is returned, which means the Favorites folder
        // itself.
        return row < 0 ? WideString() : folders_[size_t(row)];
    }

    QListWidget *LstBx;

private:
    std::vector<WideString> folders_;
};

// Shows where the favorites are and offers to view, add and clean up. Each button acts at once, so
// there is nothing to confirm and the only dialog button is Cancel, captioned "Close". The host is
// held by reference and must outlive the form.
class TOrgFavForm : public TStdDlgForm
{
public:
    explicit TOrgFavForm(FavoritesHost &host)
        : FldrEdt(new QLineEdit(ToQ(ExcludeTrailingBackslash(FavoritesFolder())))),
          ViewFldrBtn(new QPushButton(QStringLiteral("&View..."))),
          AddBtn(new QPushButton(QStringLiteral("&Add Documents..."))),
          RmvBtn(new QPushButton(QStringLiteral("&Remove Obsolete"))), host_(host)
    {
        setWindowTitle(QStringLiteral("Organize Favorites"));
        SetHelpContext(kOrganizeFavoritesHelp);
        DlgButtons()->SetButtonSet(DlgButtonBit(dbCancel));
        DlgButtons()->Rebuild();
        DlgButtons()->Button(dbCancel)->setText(QStringLiteral("Close"));
        FldrEdt->setReadOnly(true);
        // Wide enough to show the whole path, with a few pixels to spare.
        FldrEdt->setMinimumWidth(FldrEdt->fontMetrics().horizontalAdvance(FldrEdt->text()) + 16);
        auto *note = new QLabel(QStringLiteral(
            "Note: the Quillmar Favorites folder does not contain actual documents but only links "
            "to your favorite documents."));
        note->setWordWrap(true);
        auto *folderRow = new QHBoxLayout;
        folderRow->addWidget(FldrEdt, 1);
        folderRow->addWidget(ViewFldrBtn);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(AddBtn);
        buttons->addWidget(RmvBtn);
        buttons->addStretch(1);
        auto *layout = new QVBoxLayout;
        layout->addLayout(folderRow);
        layout->addWidget(note);
        layout->addLayout(buttons);
        SetStdDialogLayout(*this, layout);
        QObject::connect(ViewFldrBtn, &QPushButton::clicked, this, [this] { ViewFldrBtnClick(); });
        QObject::connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
        QObject::connect(RmvBtn, &QPushButton::clicked, this, [this] { RmvBtnClick(); });
    }

    void ViewFldrBtnClick() { OpenInFileManager(FavoritesFolder()); }

    void AddBtnClick() { AddDocumentsToFavorites(host_); }

    void RmvBtnClick()
    {
        RemoveObsoleteFavorites();
        // The host is told after the links are gone, so that what it reads from the folder is
        // current.
        host_.FavoritesChanged();
        RmvBtn->setEnabled(false);
    }

    QLineEdit *FldrEdt;
    QPushButton *ViewFldrBtn;
    QPushButton *AddBtn;
    QPushButton *RmvBtn;

private:
    FavoritesHost &host_;
};

} // namespace

// The trailing separator lets callers append a sub-folder or file name directly.
WideString FavoritesFolder()
{
    return IncludeTrailingBackslash(GetUserDataPath(kFavoritesName));
}

std::vector<WideString> ListFavoritesFolders()
{
    std::vector<WideString> list{WideString()};
    const QString root = ToQ(ExcludeTrailingBackslash(FavoritesFolder()));
    CollectFolders(root, root, list);
    // The root's empty name stays first, as the sort begins after it. A parent's name is the
    // beginning of its sub-folders' names and so comes before them, which the indented rows need
    // to read as a tree.
    std::sort(list.begin() + 1, list.end(), [](const WideString &a, const WideString &b) {
        return platform::CompareIgnoreCase(a, b) < 0;
    });
    return list;
}

// Gives one row for each folder, in the same order. "Work/2024/" holds one separator once trimmed,
// so its depth is 2 and the row is "2024" after ten spaces; "Work/" gets five and the root none.
std::vector<WideString> FavoritesFolderRows(const std::vector<WideString> &folders)
{
    std::vector<WideString> rows;
    for (const WideString &folder : folders) {
        if (folder.empty()) {
            rows.push_back(ExtractFileName(ExcludeTrailingBackslash(FavoritesFolder())));
            continue;
        }
        const WideString trimmed = ExcludeTrailingBackslash(folder);
        const size_t depth = size_t(std::count(trimmed.begin(), trimmed.end(), u'/')) + 1;
        rows.push_back(WideString(depth * kIndentPerLevel, u' ') + ExtractFileName(trimmed));
    }
    return rows;
}

bool AddFavorite(const WideString &file, const WideString &subfolder)
{
    // The sub-folder is a name the dialogs offered; one that climbs out is refused.
    WideString folder = FavoritesFolder();
    // The test finds ".." anywhere, so a folder named "a..b" is refused as well.
    if (subfolder.find(u"..") != WideString::npos || (!subfolder.empty() && subfolder[0] == u'/'))
        return false;
    if (!subfolder.empty())
        folder = IncludeTrailingBackslash(folder + subfolder);
    if (!ForceFolders(folder))
        return false;
    // The shortcut keeps the document's full name: "letter.docx" becomes "letter.docx.lnk". A
    // failed creation is returned as false.
    return static_cast<bool>(
        CreateShortcut(folder + ExtractFileName(file) + kShortcutExtension, file));
}

std::vector<WideString> FavoritesMenuEntries()
{
    std::vector<WideString> list;
    CollectLinks(ToQ(ExcludeTrailingBackslash(FavoritesFolder())), list);
    return list;
}

std::vector<WideString> ObsoleteFavorites()
{
    std::vector<WideString> obsolete;
    for (const WideString &entry : FavoritesMenuEntries()) {
        // A trailing separator marks an empty folder, which has no target to check.
        if (entry.back() == u'/')
            continue;
        const WideString target = ResolveShortcut(entry);
        // A link that cannot be resolved counts as obsolete, and so does one whose target is out
        // of reach at the moment, such as on a drive that is not mounted.
        if (target.empty() || !QFileInfo::exists(ToQ(target)))
            obsolete.push_back(entry);
    }
    return obsolete;
}

// Returns how many links were really deleted; those that could not be removed are not counted.
// Empty folders stay.
int32_t RemoveObsoleteFavorites()
{
    int32_t removed = 0;
    // The link itself goes; QFile::remove on a link never follows it.
    for (const WideString &link : ObsoleteFavorites())
        if (QFile::remove(ToQ(link)))
            ++removed;
    return removed;
}

bool AddToFavoritesDialog()
{
    TAddToFavForm form(ListFavoritesFolders());
    if (form.exec() != mrOk)
        return false;
    // The choice is handed back through the options, which also makes it the preselected row next
    // time. Cancelling leaves the earlier choice in place.
    GetOptionsHolder().General.FavSubfolder = form.Chosen();
    return true;
}

void AddDocumentsToFavorites(FavoritesHost &host)
{
    std::vector<WideString> files;
    if (!host.ChooseDocuments(platform::Utf8ToWide(kAddDocumentsTitle), files) || files.empty())
        return;
    WideString folder;
    // The list always holds the root, so more than one entry means there are sub-folders to choose
    // from. Otherwise the question is skipped and the empty name puts the links into the Favorites
    // folder itself.
    if (ListFavoritesFolders().size() > 1) {
        if (!AddToFavoritesDialog())
            return;
        folder = GetOptionsHolder().General.FavSubfolder;
    }
    // One folder serves all the documents chosen together.
    for (const WideString &file : files)
        host.AddToFavorites(file, folder);
}

void ShowOrganizeFavoritesDialog(FavoritesHost &host)
{
    TOrgFavForm form(host);
    form.exec();
}
