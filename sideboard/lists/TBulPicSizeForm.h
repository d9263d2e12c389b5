#pragma once
// "Bullet Picture Size": a picture bullet is either as high as the label's font (the size
// attribute unset, so it follows the paragraph) or of a fixed size in points.
#include "forms/TStdDlgForm.h"

#include <cstdint>
#include <functional>

class QRadioButton;
class QWidget;
class TAutoList;
class TDoc;
class TValEdit;

constexpr int32_t kMinBulletPictureSize = 2;
constexpr int32_t kMaxBulletPictureSize = 2000;

// The fixed size, in points, that a variable-size picture of the height (twips) is offered:
// the smallest size from 2 to 2000 points at which a font of 85 % of it is at least as
// many pixels high as the picture; the picture's height in points when none is.
int32_t
ProposedBulletPictureSize(int32_t pictureHeightTwips,
                          const std::function<int32_t(int32_t halfPoints)> &fontPixelHeight);
// The label size attribute for the choice: unset (variable) or the points as half-points.
int32_t BulletPictureSizeAttr(bool fixed, int32_t points);

class TBulPicSizeForm : public TStdDlgForm
{
public:
    // The form edits the size of the list's level; flags are those the preview is drawn
    // with.
    TBulPicSizeForm(TAutoList &list, int32_t level, TDoc &doc, uint32_t flags,
                    QWidget *owner = nullptr);

    void ButtonClick(QObject *sender, int32_t index) override;
    // The size attribute the controls give.
    int32_t ChosenAttr() const;

    QRadioButton *VarBtn;
    QRadioButton *FixedBtn;
    TValEdit *SizeEdt;
    QWidget *PaintBox;

private:
    void ControlChange();

    TAutoList &list_;
    int32_t level_;
    TDoc &doc_;
    uint32_t flags_;
};

// Runs the form; on OK the level's label size takes the choice.
bool ShowBulletPictureSizeDialog(TAutoList &list, int32_t level, TDoc &doc, uint32_t flags);
