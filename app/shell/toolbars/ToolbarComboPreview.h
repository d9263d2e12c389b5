#pragma once
// The preview beside the open list of the toolbar's style, font and size boxes: the
// highlighted style's name in its character format, a font's name or the selected text in
// that font, a size in the current font at that size.
#include "app/core/CommandIds.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QComboBox;
class TDoc;

struct TComboPreview
{
    bool Shown = false; // nothing for another box, or an item that is not there
    QString Text;
    QFont Font;
    QColor Color;
    bool Unavailable = false; // a font that is not installed: a note in the alert colour
};

// The preview of the box's item (its text and value) for the document (none: no
// document open).
TComboPreview ToolbarComboPreview(TCommandId command, const QString &itemText, int32_t itemValue,
                                  TDoc *doc);
// Whether the box shows previews.
bool HasComboPreview(TCommandId command);

// The preview window of a box: shown beside its open list, following the highlighted item.
class TToolbarComboPreview : public QWidget
{
public:
    explicit TToolbarComboPreview(QComboBox &combo, TCommandId command);

    void ShowFor(int index);
    const TComboPreview &Shown() const { return preview_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QComboBox &combo_;
    TCommandId command_;
    TComboPreview preview_;
};
