#pragma once
// A read-only, word-wrapping control for short texts in the hint mark-up (the long
// command hints): it looks like a tool tip, in the tool-tip font and colours. Any change
// of size wraps the text again; FitWidth lets an owner size a hint window to its text.
#include "forms/RichViewerLayout.h"

#include <QWidget>

class TRichViewer : public QWidget, public TRichViewerLayout
{
public:
    // Pixels around the text at 100 %.
    static constexpr int32_t kMargin = 4;

    explicit TRichViewer(QWidget *parent = nullptr);

    void SetText(const QString &text);
    // Narrows the viewer to the smallest width, not below minWidth, at which the text keeps
    // its number of lines.
    void FitWidth(int32_t minWidth);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
