/*
 * Runs go to, rename and delete on the sideboard's bookmark page. The highlighted field's handle
 * is turned into a line index, and that index picks the name in Names(), so lines and names have
 * to run in parallel. Renaming repeats a dialog until the check accepts the text or the user
 * cancels; deletion works on the names gathered from the selected rows.
 */
#include "app/BookmarkPageCommands.h"

#include "app/EnabledRuleContext.h"
#include "app/ProgramControlBoards.h"
#include "document/BookmarkNames.h"
#include "document/TDoc.h"
#include "docwindow/DocumentWindowFocus.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "platform/Unicode.h"
#include "sideboard/BookmarkPanelActions.h"
#include "sideboard/BookmarkPanelRules.h"
#include "sideboard/TBookmarkPanel.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {

constexpr char kRenameCaption[] = "Rename bookmark";

// The index of the first line that holds the field, or -1 when none does. Callers test for the
// negative value before they index Names() with it.
int32_t LineOf(const TBookmarkPanel &page, ObjectHandle field)
{
    for (size_t i = 0; i < page.Lines().size(); ++i)
        if (page.Lines()[i].object == field)
            return static_cast<int32_t>(i);
    return -1;
}

// The new name, asked until the check accepts it; empty on Cancel.
WideString AskNewName(const TBookmarkPanel &page, int32_t line)
{
    const std::vector<WideString> names = page.Names();
    QString text = QString::fromStdU16String(names[size_t(line)]);
    // The text lives outside the loop, so a refused name comes back in the next dialog to be
    // corrected.
    for (;;) {
        QInputDialog dialog;
        dialog.setWindowTitle(QString::fromUtf8(kRenameCaption));
        dialog.setLabelText(QStringLiteral("&Name:"));
        dialog.setTextValue(text);
        if (auto *edit = dialog.findChild<QLineEdit *>())
            edit->setMaxLength(static_cast<int>(kMaxBookmarkNameLength));
        if (dialog.exec() != QDialog::Accepted)
            return {};
        text = dialog.textValue();
        const TRenameCheck check = CheckBookmarkRename(text.toStdU16String(), names, line);
        const AnsiString message = platform::WideToUtf8(check.Message);
        if (check.Verdict == TRenameVerdict::Accept)
            return text.toStdU16String();
        // Here the user decides: Yes takes the name as typed, any other answer goes round again.
        if (check.Verdict == TRenameVerdict::Ask) {
            if (ShowMessageBox(message, mtConfirmation, mbSetYesNo) == mrYes)
                return text.toStdU16String();
        } else {
            ShowInfoMessage(message);
        }
    }
}

void RenameSelectedBookmark(TDoc &doc, TBookmarkPanel &page)
{
    const ObjectHandle field = page.HighlightedField();
    const int32_t line = LineOf(page, field);
    if (line < 0)
        return;
    const WideString name = AskNewName(page, line);
    // Cancel and an unchanged name both end here, before the document is touched.
    if (name.empty() || name == page.Names()[size_t(line)])
        return;
    RenameBookmarkField(doc, field, name);
}

void DeleteSelectedBookmarks(TDoc &doc, TBookmarkPanel &page)
{
    std::vector<bool> selected;
    std::vector<WideString> names;
    for (int32_t i = 0; i < page.count(); ++i) {
        selected.push_back(page.item(i)->isSelected());
        if (selected.back())
            names.push_back(page.Names()[size_t(i)]);
    }
    // Worked out before the deletion, while the flags and the current row still describe the same
    // list.
    const int32_t kept = ItemKeptAfterDeletion(selected, page.currentRow());
    DeleteBookmarksNamed(doc, names);
    if (kept >= 0)
        page.SetSelected(kept);
    page.DeleteByKey = false;
}

} // namespace

bool BookmarkPageCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdGoToBookmark, kCmdRenameBookmark, kCmdDeleteBookmark});
}

bool ExecuteBookmarkPageCommand(TDoc &doc, TCommandId id)
{
    TBookmarkPanel *page = BookmarksPage();
    if (!BookmarkPageCommandCarried(id))
        return false;
    // A carried id counts as run even without a page or bookmarks: the caller gets true and
    // nothing happens.
    if (!page || !page->HasBookmarks())
        return true;
    if (id == kCmdGoToBookmark) {
        const int32_t line = LineOf(*page, page->HighlightedField());
        if (line >= 0)
            GoToBookmarkNamed(doc, page->Names()[size_t(line)]);
        // The focus moves to the document even when no line was found to go to.
        FocusDocumentWindow(doc);
    } else if (id == kCmdRenameBookmark) {
        RenameSelectedBookmark(doc, *page);
    } else {
        DeleteSelectedBookmarks(doc, *page);
    }
    return true;
}

bool IsBookmarkPageCommandEnabled(TCommandId, const EnabledRuleContext &c)
{
    // The id is ignored because the three commands share one condition. Disable is called only
    // when no field is highlighted, and its result is then the answer.
    const TBookmarkPanel *page = BookmarksPage();
    return (page && page->HighlightedField() != kNoHandle) || c.Disable(drNoBookmarks);
}
