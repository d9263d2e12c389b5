#pragma once
// The preview panel of the extended open and save dialogs: the chosen file as a picture,
// as a readable column of its first page, as the whole first page or as its document
// properties, with a button that enlarges the preview into a window of its own.
#include "platform/StringTypes.h"
#include "services/dialogs/FilePreviewModel.h"
#include "services/files/TDocPreviewer.h"

#include <QImage>
#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

class TFilePreviewPanel : public QWidget
{
public:
    // pictures: the dialog works on pictures, shown whatever the mode.
    TFilePreviewPanel(QWidget *parent, bool pictures, uint8_t mode);

    void ShowFile(const WideString &name);
    void SetMode(uint8_t mode);
    uint8_t Mode() const { return mode_; }
    // The preview documents go (the dialog closed).
    void Clear();

    // What shows, for the dialog's own use and tests.
    bool Shown() const { return shown_; }
    const std::vector<TPreviewPropertyLine> &PropertyLines() const { return propertyLines_; }
    const QImage &Picture() const { return picture_; }
    QString InfoText() const;
    QComboBox *ModeBox() const { return modeBox_; }

private:
    void ShowNothing();
    bool ShowPicture(const WideString &name);
    bool ShowDocument(const WideString &name);
    void ShowFullPreview();
    QSize PaintBoxSize() const;

    bool pictures_;
    uint8_t mode_;
    bool busy_ = false;
    bool shown_ = false;
    WideString file_;
    QImage picture_;
    std::vector<TPreviewPropertyLine> propertyLines_;
    TDocPreviewer previewer_;
    QLabel *info_;
    QComboBox *modeBox_;
    QToolButton *fullButton_;
    QLabel *view_;
};

// A picture in a window of its own: sizeable, at most the screen less 50 pixels, its
// caption "Preview (zoom: %d%%)"; a click or Esc closes it.
void ShowImagePreviewWindow(const QImage &picture, const WideString &path, bool sizeable);
// The document's first page at 100 % in a full-screen window; Esc closes it.
void ShowDocPreviewWindow(TDocPreviewer &previewer);
