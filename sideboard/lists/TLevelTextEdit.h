#pragma once
// The one-line editor of a numbered level's text in the Bullets and Numbering dialog: the
// view of TLevelTextModel. It paints its own frame, characters and 1-pixel caret, and
// pastes plain text from the clipboard.
#include "sideboard/lists/LevelTextModel.h"

#include <QWidget>

class TLevelTextEdit : public QWidget
{
public:
    explicit TLevelTextEdit(QWidget *parent = nullptr);

    TLevelTextModel &Model() { return model_; }
    // After the owner changed the text or the caret.
    void SetLevelTextView(int32_t wantedFirst);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void PasteClipboard();
    int32_t TextTop() const;

    TLevelTextModel model_;
};
