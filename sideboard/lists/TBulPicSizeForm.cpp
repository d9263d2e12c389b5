/*
 * Lets the user choose between a picture bullet that follows the text size and one of fixed size,
 * with a live preview. The radio buttons and the size box are the only record of the choice;
 * ChosenAttr turns them into the size attribute for both the preview and the final result. The
 * caller's list is changed for good only by ShowBulletPictureSizeDialog, after the form has closed
 * with OK.
 */
#include "sideboard/lists/TBulPicSizeForm.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "forms/TDlgButtons.h"
#include "forms/TValEdit.h"
#include "foundation/ModalResult.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/LengthUnits.h"
#include "platform/fonts/FontHandle.h"
#include "sideboard/board/PreviewPaintBox.h"
#include "sideboard/lists/DrawListPreview.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

constexpr int32_t kFontPercent = 85;
constexpr int32_t kPercent = 100;
constexpr int32_t kPreviewWidth = 195;
constexpr int32_t kPreviewHeight = 105;
constexpr char16_t kInterfaceFace[] = u"Arial";

// The pixel height of the label's face at a size.
int32_t LabelFontPixelHeight(const WideString &face, int32_t halfPoints)
{
    platform::FontDescription d;
    d.face = face;
    // With 96 pixels and 144 half-points to the inch, 24 half-points make 16 pixels. The lower
    // bound of 1 keeps a tiny size from rounding to zero.
    d.height = -std::max(1, halfPoints * kStandardPixelsPerInch / kHalfPointsPerInch);
    return platform::FontHandle::Create(d)->Metrics().height;
}

} // namespace

int32_t ProposedBulletPictureSize(int32_t pictureHeightTwips,
                                  const std::function<int32_t(int32_t halfPoints)> &fontPixelHeight)
{
    const int32_t pictureHeight = pictureHeightTwips / kTwipsPerStandardPixel;
    // The factor 2 turns points into half-points, and multiplying before dividing keeps the
    // precision: 12 points become 24 * 85 / 100 = 20 half-points. The first size that reaches the
    // picture's height is returned, so the callback may be asked up to 1999 times.
    for (int32_t points = kMinBulletPictureSize; points <= kMaxBulletPictureSize; ++points)
        if (fontPixelHeight(2 * points * kFontPercent / kPercent) >= pictureHeight)
            return points;
    return std::clamp(pictureHeightTwips / kTwipsPerPoint, kMinBulletPictureSize,
                      kMaxBulletPictureSize);
}

int32_t BulletPictureSizeAttr(bool fixed, int32_t points)
{
    return fixed ? 2 * points : kUnsetCharAttr;
}

TBulPicSizeForm::TBulPicSizeForm(TAutoList &list, int32_t level, TDoc &doc, uint32_t flags,
                                 QWidget *owner)
    : TStdDlgForm(owner), list_(list), level_(level), doc_(doc), flags_(flags)
{
    setWindowTitle(QStringLiteral("Bullet Picture Size"));
    VarBtn = new QRadioButton(QStringLiteral(
        "&Variable size (relative to font size of\ncorresponding paragraph end mark)"));
    FixedBtn = new QRadioButton(QStringLiteral("&Fixed size:"));
    SizeEdt = new TValEdit;
    SizeEdt->Rules().Min = kMinBulletPictureSize;
    SizeEdt->Rules().Max = kMaxBulletPictureSize;
    SizeEdt->Rules().SepDigits = 0;
    SizeEdt->Rules().TailString = u" pt";
    PaintBox = new TPreviewPaintBox(
        kPreviewWidth, kPreviewHeight,
        [this](QImage &image) {
            // The preview drawing reads the size from the list itself, so the choice is written
            // into the caller's list for the length of the drawing and then put back. Without the
            // restore, Cancel would leave the previewed size behind.
            TListLevel &shown = list_.Levels[level_];
            const int32_t kept = shown.LabelFormat[caSize];
            shown.LabelFormat[caSize] = ChosenAttr();
            DrawListPreview({&list_}, level_, doc_, kWhite, nullptr, {}, flags_, 1,
                            {0, 0, image.width(), image.height()}, image);
            shown.LabelFormat[caSize] = kept;
        },
        true);

    const TListLevel &edited = list.Levels[level];
    const int32_t size = edited.LabelFormat[caSize];
    if (size == kUnsetCharAttr) {
        VarBtn->setChecked(true);
        // The picture handle is looked up in the document that owns the list, which can differ
        // from the one passed in.
        const TDoc *owner = list.Owner ? list.Owner : &doc;
        const TShape *shape = owner->Shape(edited.PictureBullet);
        const TRegFont *font = FontManager().Font(edited.LabelFormat[caFont]);
        const WideString face = font ? font->name : WideString(kInterfaceFace);
        // The size box gets a proposal even while it is disabled, so switching to a fixed size
        // starts from a fitting value. Without a shape the height is 0, which the first candidate
        // already meets, giving 2 points.
        SizeEdt->SetValue(ProposedBulletPictureSize(
            shape ? shape->Props.NaturalHeight : 0,
            [&face](int32_t halfPoints) { return LabelFontPixelHeight(face, halfPoints); }));
    } else {
        FixedBtn->setChecked(true);
        // The attribute is in half-points and the box shows whole points: 48 appears as 24.
        SizeEdt->SetValue(size / 2);
    }
    SizeEdt->setEnabled(FixedBtn->isChecked());

    auto *grid = new QGridLayout;
    grid->addWidget(VarBtn, 0, 0, 1, 2);
    grid->addWidget(FixedBtn, 1, 0);
    grid->addWidget(SizeEdt, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Preview:")), 2, 0, 1, 2);
    grid->addWidget(PaintBox, 3, 0, 1, 2);
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    // The bottom margin leaves room for the button row, which is not part of this grid.
    grid->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                             metrics.buttonHeight + 2 * metrics.bottomMargin);
    setLayout(grid);
    for (QRadioButton *button : {VarBtn, FixedBtn})
        connect(button, &QRadioButton::clicked, this, [this] { ControlChange(); });
    // Assigned after the box has its first value, so filling it does not count as a change.
    SizeEdt->OnValChange = [this] { ControlChange(); };
}

int32_t TBulPicSizeForm::ChosenAttr() const
{
    // While the typed size is not valid, the preview falls back to the variable size; ButtonClick
    // keeps such a value from being accepted.
    if (!FixedBtn->isChecked() || !SizeEdt->IsValid())
        return kUnsetCharAttr;
    return BulletPictureSizeAttr(true, SizeEdt->Value());
}

void TBulPicSizeForm::ControlChange()
{
    SizeEdt->setEnabled(FixedBtn->isChecked());
    PaintBox->update();
}

void TBulPicSizeForm::ButtonClick(QObject *sender, int32_t index)
{
    // The base class sets the modal result, so it has to run before the check. Resetting the
    // result to 0 withdraws an OK given with an invalid fixed size; a variable size needs no
    // check.
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() == mrOk && FixedBtn->isChecked() && !SizeEdt->Validate())
        SetModalResult(0);
}

bool ShowBulletPictureSizeDialog(TAutoList &list, int32_t level, TDoc &doc, uint32_t flags)
{
    TBulPicSizeForm form(list, level, doc, flags);
    if (form.exec() != mrOk)
        return false;
    list.Levels[level].LabelFormat[caSize] = form.ChosenAttr();
    return true;
}
