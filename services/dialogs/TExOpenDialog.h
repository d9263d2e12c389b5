#pragma once
// The program's open and save dialogs: Qt's own (never the desktop's native) file dialog
// with a folder history box ("&Folders:"), a check box ("Open as read-only" or "Move
// file") and a preview panel at the right. Documents use the history "DocPaths",
// pictures "PicPaths"; the preview mode of the ordinary dialogs is kept in "ODlgData".
#include "platform/StringTypes.h"

#include <QFileDialog>

class QCheckBox;
class QComboBox;
class TFileList;
class TFilePreviewPanel;

class TExOpenDialog : public QFileDialog
{
public:
    // save: the save dialog (TExSaveDialog); pictures: the dialog works on pictures;
    // modeByte: the byte of "ODlgData" holding the preview mode, 0 for the ordinary dialogs,
    // 1 for the template chooser.
    TExOpenDialog(QWidget *parent, bool save, bool pictures, int modeByte = 0);
    ~TExOpenDialog() override;

    // "Open as read-only" or "Move file"; no box without a text.
    void SetCheckBox(const QString &text, bool checked);
    bool CheckBoxChecked() const;
    // A box that does not apply to the current choice shows greyed out, and cleared.
    void SetCheckBoxEnabled(bool enabled, bool checked);
    // Runs the dialog; on OK the first chosen file's folder goes to the top of the history
    // (unless locked) and the preview mode is kept. The preview documents go either way.
    bool Execute();

    TFileList &History() const { return *history_; }
    TFilePreviewPanel &Preview() const { return *preview_; }
    QComboBox &FolderBox() const { return *folders_; }
    // Rebuilds the folder box from the history.
    void FillFolderBox();

private:
    void FolderChosen(int index);

    bool pictures_;
    int modeByte_;
    TFileList *history_;
    TFilePreviewPanel *preview_;
    QComboBox *folders_;
    QCheckBox *check_;
};

// The same dialog choosing a folder: the user picks an existing folder, starting at start.
WideString BrowseForFolderDialog(QWidget *owner, const QString &prompt, const WideString &start);

// "Edit Folder History List": edits the list and its locked flag; true on OK.
bool ShowEditFolderHistoryDialog(TFileList &history);
