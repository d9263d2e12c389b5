/*
 * Edits a set of character attributes on two tabbed pages above a live preview. Most handlers
 * write the user's input to model_ and then call Changed, while Fill and its helpers copy the
 * model back into the controls. The signals used are mainly those that only a user can raise, and
 * the edits check Filling, so filling the controls does not feed back into the model. In unset
 * mode an attribute can also be cleared, by a menu or by emptying its edit. Copying the format and
 * making it the default both go through ValidateAll first, which settles the font number for the
 * typed name.
 */
#include "dialogs/format/TFontFormatForm.h"

#include "dialogs/format/FontPreview.h"
#include "dialogs/format/FormatDialogControls.h"
#include "dialogs/format/FormatDialogHost.h"
#include "dialogs/format/FormatDialogs.h"
#include "dialogs/format/UnderlineStyleBox.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionServices.h"
#include "editing/CharFormatOperations.h"
#include "editing/FormatBrush.h"
#include "editing/fields/FieldEvaluation.h"
#include "embedded/UITextIds.h"
#include "files/DialogMemory.h"
#include "forms/TColorPal.h"
#include "forms/TColorPalComboBox.h"
#include "forms/TDlgButtons.h"
#include "forms/TUpDownEdit.h"
#include "foundation/ModalResult.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/LengthUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

constexpr int kPreviewHeight = 64;
constexpr int kListHeight = 120;
constexpr int kColorBoxWidth = 90; // room for "(None)" and "(Any)"
constexpr char kDefaultQuestion[] =
    "Do you want the current font settings to become the default font settings?";
constexpr char16_t kAnyCaption[] = u"(Any)";
constexpr char16_t kNoneCaption[] = u"(None)";

struct CheckCaption
{
    const char *Name;
    const char *Text;
};

// The row number is cast to TFontCheck in CheckClicked and FillChecks, so the rows must keep the
// order of that enumeration.
constexpr CheckCaption kCheckCaptions[kFontCheckCount] = {
    {"BChkBx", "&Bold"},
    {"IChkBx", "&Italic"},
    {"StrikeChkBx", "St&rikeout"},
    {"DblStrikeChkBx", "Db&l. strikeout"},
    {"SupChkBx", "Su&perscript"},
    {"SubChkBx", "Subscrip&t"},
    {"SmallCapsChkBx", "&Small caps"},
    {"AllCapsChkBx", "&All caps"},
    {"ShadChkBx", "Shado&w"},
    {"OutlChkBx", "&Outline"},
    {"EmbossChkBx", "&Emboss"},
    {"EngraveChkBx", "En&grave"},
};

// The preview text of the next showing.
WideString pendingPreviewText;

// Sizes in the list as points: "10", "10.5".
QString SizeText(int32_t halfPoints)
{
    // FillFont finds the row of the current size by this text, so the list and the lookup must
    // both use this function. A size of 21 half points gives 10 with 1 left over, hence "10.5".
    QString text = QString::number(halfPoints / kHalfPointsPerPoint);
    if (halfPoints % kHalfPointsPerPoint != 0)
        text += QStringLiteral(".5");
    return text;
}

WideString FontNameOf(int32_t font)
{
    // An unset font, an unknown number and a missing font manager all give an empty name, so
    // callers need no checks of their own.
    if (font == kUnsetCharAttr || !FontManagerExists())
        return {};
    const TRegFont *entry = FontManager().Font(font);
    return entry ? entry->name : WideString();
}

// The first range of the active document's selection, when there is one.
WideString SelectedText()
{
    TDoc *doc = FormatDialogHostSlot().Get().ActiveDocument();
    if (!doc || doc->Selection().Count() == 0)
        return {};
    return TextOfRange(*doc, *doc->Selection().GetRange(0));
}

// Shows the form's sample picture, painted anew whenever its size changes.
class PreviewBox : public QWidget
{
public:
    PreviewBox(const QImage &image, std::function<void()> onResize)
        : image_(image), onResize_(std::move(onResize))
    {
        setFixedHeight(kPreviewHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, image_); }
    void resizeEvent(QResizeEvent *) override { onResize_(); }

private:
    // A reference, not a copy: PaintPreview assigns a new picture to the form's preview_, and the
    // next paint event draws it. The image must therefore outlive the box.
    const QImage &image_;
    std::function<void()> onResize_;
};

} // namespace

void SetFontPreviewText(const WideString &text)
{
    // Waits here until the next form is built; its constructor offers the text to
    // ChooseFontPreviewText and clears it at the end, so it serves a single showing.
    pendingPreviewText = text;
}

TFontFormatForm::TFontFormatForm(const TCharAttrs &attrs, int32_t flags, int32_t helpContext,
                                 QWidget *owner)
    : TFormatDialogForm("Font Format", helpContext, RememberedDialogs().FontFormatPage, owner),
      model_(attrs, flags, FontNameOf(attrs[caFont]))
{
    setObjectName(QStringLiteral("TFontFormatForm"));
    previewText_ = ChooseFontPreviewText(pendingPreviewText, SelectedText(), model_.FontName());
    PageControl->addTab(MakeFontPage(), UiText("Font"));
    PageControl->addTab(MakeSpacingPage(), UiText("Spacing"));
    PreviewPnl = new PreviewBox(preview_, [this] { PaintPreview(); });
    PreviewPnl->setObjectName(QStringLiteral("PreviewPnl"));
    auto *previewBox = new QGroupBox(UiText("Preview"));
    (new QVBoxLayout(previewBox))->addWidget(PreviewPnl);
    LayOut(previewBox);
    // The rows have to exist before the controls are filled, because FillFont looks up the current
    // font and size among them.
    FillFontList();
    FillSizeList();
    Refill();
    pendingPreviewText.clear();
}

QWidget *TFontFormatForm::MakeFontPage()
{
    auto *page = new QWidget;
    FontEdt = new QLineEdit;
    FontEdt->setObjectName(QStringLiteral("FontEdt"));
    FontLstBx = new QListWidget;
    FontLstBx->setObjectName(QStringLiteral("FontLstBx"));
    FontSizeEdt = MakeAttrEdit(new TValEdit, caSize);
    FontSizeEdt->setObjectName(QStringLiteral("FontSizeEdt"));
    FontSizeLstBx = new QListWidget;
    FontSizeLstBx->setObjectName(QStringLiteral("FontSizeLstBx"));
    for (QListWidget *list : {FontLstBx, FontSizeLstBx})
        list->setFixedHeight(kListHeight);
    ColorCmbBx = MakeColorBox(caColor, "ColorCmbBx");
    HiliteCmbBx = MakeColorBox(caHighlight, "HiliteCmbBx");
    UStyleCmbBx = new UnderlineStyleBox;
    UStyleCmbBx->setObjectName(QStringLiteral("UStyleCmbBx"));
    UColorCmbBx = MakeColorBox(caUnderlineColor, "UColorCmbBx");
    // textEdited and itemClicked come from the user alone. The setText and setCurrentItem calls in
    // FillFont therefore do not return here as a new choice.
    connect(FontEdt, &QLineEdit::textEdited, this, [this] { FontTyped(); });
    connect(FontLstBx, &QListWidget::itemClicked, this, [this] { FontClicked(); });
    connect(FontSizeLstBx, &QListWidget::itemClicked, this, [this] { SizeClicked(); });
    // The first click of a double click has already raised itemClicked, so the model holds the
    // chosen row by the time the OK button is triggered.
    for (QListWidget *list : {FontLstBx, FontSizeLstBx})
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list] { ClickButton(list, dbOK); });
    // activated is raised by a user's choice and not by setting the row from code, which keeps
    // FillColors from writing back to the model. The two type boxes on the spacing page rely on
    // the same thing.
    connect(UStyleCmbBx, &QComboBox::activated, this, [this] {
        model_.SetValue(caUnderline, UStyleCmbBx->Kind());
        Changed();
    });
    // MakeAttrEdit and MakeColorBox offer the clear menu themselves; these two controls are made
    // without them and need it added.
    OfferClear(FontEdt, caFont);
    OfferClear(UStyleCmbBx, caUnderline);
    auto *grid = new QGridLayout(page);
    grid->addWidget(BuddyCaption("&Font:", FontEdt), 0, 0);
    grid->addWidget(FontEdt, 1, 0);
    grid->addWidget(FontLstBx, 2, 0, 4, 1);
    grid->addWidget(BuddyCaption("Si&ze:", FontSizeEdt), 0, 1);
    grid->addWidget(FontSizeEdt, 1, 1);
    grid->addWidget(FontSizeLstBx, 2, 1, 4, 1);
    grid->addWidget(BuddyCaption("Fo&nt color:", ColorCmbBx), 0, 2);
    grid->addWidget(ColorCmbBx, 1, 2);
    grid->addWidget(BuddyCaption("&Highlight:", HiliteCmbBx), 2, 2);
    grid->addWidget(HiliteCmbBx, 3, 2);
    grid->addWidget(BuddyCaption("&Underline style:", UStyleCmbBx), 0, 3);
    grid->addWidget(UStyleCmbBx, 1, 3);
    grid->addWidget(BuddyCaption("Underline &color:", UColorCmbBx), 2, 3);
    grid->addWidget(UColorCmbBx, 3, 3);
    grid->addWidget(MakeEffects(), 6, 0, 1, 4);
    return page;
}

QWidget *TFontFormatForm::MakeEffects()
{
    auto *group = new QGroupBox(UiText("Effects:"));
    auto *grid = new QGridLayout(group);
    constexpr int kColumns = 4;
    for (int box = 0; box < kFontCheckCount; ++box) {
        Checks[box] = new QCheckBox(UiText(kCheckCaptions[box].Text));
        Checks[box]->setObjectName(UiText(kCheckCaptions[box].Name));
        // In unset mode a click can also step to the partly checked state, which CheckClicked
        // hands to the model through ModelCheckState.
        Checks[box]->setTristate(model_.UnsetMode());
        connect(Checks[box], &QCheckBox::clicked, this, [this, box] { CheckClicked(box); });
        // Four boxes to a row: box 5, "Subscrip&t", goes to row 5 / 4 = 1 and column 5 % 4 = 1.
        grid->addWidget(Checks[box], box / kColumns, box % kColumns);
    }
    return group;
}

QWidget *TFontFormatForm::MakeSpacingPage()
{
    auto *page = new QWidget;
    // MakeAttrEdit returns the very pointer it was given, typed as the base class, so the cast
    // only restores the type it was created with.
    CharScaleUpDnEdt = static_cast<TUpDownEdit *>(MakeAttrEdit(new TUpDownEdit, caScale));
    CharScaleUpDnEdt->setObjectName(QStringLiteral("CharScaleUpDnEdt"));
    // The row is cast to TOffsetKind in the handler and back again in FillSpacing, so the captions
    // here and in LocatTypeCmbBx must follow the order of that enumeration, starting with "Normal"
    // at 0.
    IntervalTypeCmbBx = ChoiceBox("IntervalTypeCmbBx", {"Normal", "Expanded", "Compressed"});
    IntervalValUpDnEdt = static_cast<TUpDownEdit *>(MakeAttrEdit(new TUpDownEdit, caSpacing));
    IntervalValUpDnEdt->setObjectName(QStringLiteral("IntervalValUpDnEdt"));
    LocatTypeCmbBx = ChoiceBox("LocatTypeCmbBx", {"Normal", "Upper", "Lower"});
    LocatValUpDnEdt = static_cast<TUpDownEdit *>(MakeAttrEdit(new TUpDownEdit, caRaise));
    LocatValUpDnEdt->setObjectName(QStringLiteral("LocatValUpDnEdt"));
    LocatValUpDnEdt->SetIncrement(1);
    KernChkBx = new QCheckBox(UiText("&Kerning:"));
    KernChkBx->setObjectName(QStringLiteral("KernChkBx"));
    KernChkBx->setTristate(model_.UnsetMode());
    KernEdt = MakeAttrEdit(new TValEdit, caKerning);
    KernEdt->setObjectName(QStringLiteral("KernEdt"));
    connect(IntervalTypeCmbBx, &QComboBox::activated, this, [this](int row) {
        model_.SetSpacingKind(TOffsetKind(row));
        Changed();
    });
    connect(LocatTypeCmbBx, &QComboBox::activated, this, [this](int row) {
        model_.SetLocationKind(TOffsetKind(row));
        Changed();
    });
    connect(KernChkBx, &QCheckBox::clicked, this, [this] { KerningClicked(); });
    auto *grid = new QGridLayout(page);
    grid->addWidget(BuddyCaption("S&cale:", CharScaleUpDnEdt), 0, 0);
    grid->addWidget(CharScaleUpDnEdt, 0, 1);
    grid->addWidget(BuddyCaption("&Spacing:", IntervalTypeCmbBx), 1, 0);
    grid->addWidget(IntervalTypeCmbBx, 1, 1);
    grid->addWidget(BuddyCaption("&by", IntervalValUpDnEdt), 1, 2);
    grid->addWidget(IntervalValUpDnEdt, 1, 3);
    grid->addWidget(BuddyCaption("&Location:", LocatTypeCmbBx), 2, 0);
    grid->addWidget(LocatTypeCmbBx, 2, 1);
    grid->addWidget(BuddyCaption("b&y", LocatValUpDnEdt), 2, 2);
    grid->addWidget(LocatValUpDnEdt, 2, 3);
    grid->addWidget(KernChkBx, 3, 0);
    grid->addWidget(KernEdt, 3, 1);
    grid->addWidget(BuddyCaption("&points and greater", KernEdt), 3, 2);
    grid->setRowStretch(4, 1);
    return page;
}

TValEdit *TFontFormatForm::MakeAttrEdit(TValEdit *edit, TCharAttr attr)
{
    edit->Rules() = FontEditRules(attr);
    edit->Loaded();
    // Valid text goes to the model. Text that is not valid, such as a number still being typed,
    // returns before Changed, so the model keeps its last value and the edit keeps what was typed.
    edit->OnValChange = [this, edit, attr] {
        // Values that a fill puts into the edit are not the user's and must not travel back into
        // the model.
        if (Filling())
            return;
        if (edit->text().isEmpty()) {
            // Only unset mode lets a value go; elsewhere OK reports the empty edit.
            if (!model_.UnsetMode())
                return;
            edit->SetBlank(true);
            model_.SetEdited(attr, std::nullopt);
        } else if (edit->IsValid())
            model_.SetEdited(attr, edit->Value());
        else
            return;
        Changed();
    };
    OfferClear(edit, attr);
    return edit;
}

TColorPalComboBox *TFontFormatForm::MakeColorBox(TCharAttr attr, const char *name)
{
    auto *box = new TColorPalComboBox;
    box->setObjectName(UiText(name));
    box->setMinimumWidth(kColorBoxWidth);
    TColorPal &palette = *box->Palette();
    palette.SpecialColor[0] = kAutomaticColor;
    // The automatic colour takes the first special slot in all the boxes; for the highlight it
    // means no highlight and is captioned so.
    palette.SpecialCaption[0] = attr == caHighlight ? QString::fromStdU16String(kNoneCaption)
                                                    : QString::fromUtf8(GetUIText(kTextAuto));
    // The second special slot is shown only in the highlight box, and only when the form was
    // opened with ffAnyHighlight.
    if (attr == caHighlight && (model_.Flags() & ffAnyHighlight)) {
        palette.SpecialColor[1] = uint32_t(kAnyHighlight);
        palette.SpecialCaption[1] = QString::fromStdU16String(kAnyCaption);
        palette.ShowSpecial[1] = true;
    }
    box->OnChange = [this, box, attr] {
        // The palette holds colours unsigned and the attributes hold them signed. This cast and
        // the one in FillColors undo each other, so special values survive the round trip bit for
        // bit.
        model_.SetValue(attr, int32_t(box->Palette()->CurrentColor));
        Changed();
    };
    OfferClear(box, attr);
    return box;
}

// In unset mode a value control's pop-up menu unsets its attribute.
void TFontFormatForm::OfferClear(QWidget *control, TCharAttr attr)
{
    if (!model_.UnsetMode())
        return;
    OfferClearMenu(control, [this, attr] {
        model_.SetValue(attr, kUnsetCharAttr);
        // The model keeps the name beside the font number. If it were left behind, FillFont would
        // go on showing it and ValidateAll would check it.
        if (attr == caFont)
            model_.SetFontName({});
        Changed();
    });
}

void TFontFormatForm::FillFontList()
{
    // Without a font manager the list stays empty, but a name can still be typed.
    if (!FontManagerExists())
        return;
    for (const TFontListEntry &entry : FontManager().FillFontList()) {
        auto *item = new QListWidgetItem(QString::fromStdU16String(entry.name), FontLstBx);
        // The font number travels with the row, so FontClicked can set it without looking up the
        // name.
        item->setData(Qt::UserRole, int(entry.font));
    }
}

void TFontFormatForm::FillSizeList()
{
    for (int32_t size : FontSizeList()) {
        auto *item = new QListWidgetItem(SizeText(size), FontSizeLstBx);
        // Stored in half points, the unit of caSize, while the row shows points; SizeClicked reads
        // this number and does not parse the text.
        item->setData(Qt::UserRole, int(size));
    }
}

void TFontFormatForm::Fill()
{
    FillFont();
    FillColors();
    FillChecks();
    FillSpacing();
    // Whether there is something to paste depends on the format brush and not on the model, so it
    // is asked again at each fill.
    PasteBtn->setEnabled(GetSelectionServices().FormatBrushCharFormat() != nullptr);
    PaintPreview();
}

void TFontFormatForm::FillFont()
{
    const QString name = QString::fromStdU16String(model_.FontName());
    // Even for an equal text, setText would move the cursor to the end and drop the edit's undo
    // history.
    if (FontEdt->text() != name)
        FontEdt->setText(name);
    // MatchFixedString compares whole names without regard to case. When nothing matches, as for a
    // name that is not in the list, the null item clears the current row.
    const QList<QListWidgetItem *> rows = FontLstBx->findItems(name, Qt::MatchFixedString);
    FontLstBx->setCurrentItem(rows.isEmpty() ? nullptr : rows.front());
    FillEdit(*FontSizeEdt, caSize);
    const QList<QListWidgetItem *> sizes =
        FontSizeLstBx->findItems(SizeText(model_.Attr(caSize)), Qt::MatchExactly);
    // SizeText turns the unset marker into the text of some number, so the marker is tested for
    // itself and not left to the lookup.
    FontSizeLstBx->setCurrentItem(
        sizes.isEmpty() || model_.Attr(caSize) == kUnsetCharAttr ? nullptr : sizes.front());
}

void TFontFormatForm::FillColors()
{
    const std::pair<TColorPalComboBox *, TCharAttr> boxes[] = {
        {ColorCmbBx, caColor}, {HiliteCmbBx, caHighlight}, {UColorCmbBx, caUnderlineColor}};
    for (const auto &[box, attr] : boxes) {
        // CurrentColor is assigned directly in the palette, so the box has to be told to repaint.
        box->Palette()->CurrentColor = uint32_t(model_.Attr(attr));
        box->update();
    }
    HiliteCmbBx->setEnabled((model_.Flags() & ffNoHighlight) == 0);
    UStyleCmbBx->SetKind(model_.Attr(caUnderline));
    UColorCmbBx->setEnabled(model_.UnderlineColorEnabled());
}

void TFontFormatForm::FillChecks()
{
    // setCheckState does not emit clicked, so CheckClicked and KerningClicked stay out of this.
    for (int box = 0; box < kFontCheckCount; ++box)
        Checks[box]->setCheckState(QtCheckState(model_.CheckState(TFontCheck(box))));
    KernChkBx->setCheckState(QtCheckState(model_.KerningState()));
}

void TFontFormatForm::FillSpacing()
{
    FillEdit(*CharScaleUpDnEdt, caScale);
    IntervalTypeCmbBx->setCurrentIndex(int(model_.SpacingKind()));
    FillEdit(*IntervalValUpDnEdt, caSpacing);
    LocatTypeCmbBx->setCurrentIndex(int(model_.LocationKind()));
    FillEdit(*LocatValUpDnEdt, caRaise);
    FillEdit(*KernEdt, caKerning);
}

void TFontFormatForm::FillEdit(TValEdit &edit, TCharAttr attr)
{
    // When Shown gives nothing the edit goes blank, and SetBlank is skipped if the text is empty
    // already. A value of 0 is still a value and goes to SetValue.
    if (const std::optional<int32_t> shown = model_.Shown(attr))
        edit.SetValue(*shown);
    else if (!edit.text().isEmpty())
        edit.SetBlank(true);
}

// Typing selects the first row the text begins; the name is checked at OK.
void TFontFormatForm::FontTyped()
{
    const QString typed = FontEdt->text();
    // The text goes into the model as typed, even when it names no font in the list. Emptying it
    // in unset mode also unsets the font number, so that no font is left behind an empty name.
    model_.SetFontName(typed.toStdU16String());
    if (typed.isEmpty() && model_.UnsetMode())
        model_.SetValue(caFont, kUnsetCharAttr);
    // Typing "ar" selects the first row that begins with it in either case, while the edit keeps
    // the typed text. An empty text would match all rows, so it selects none. The new row raises
    // no itemClicked, hence the model keeps the typed name and not the row's.
    const QList<QListWidgetItem *> rows = FontLstBx->findItems(typed, Qt::MatchStartsWith);
    if (!typed.isEmpty() && !rows.isEmpty())
        FontLstBx->setCurrentItem(rows.front());
    PaintPreview();
}

void TFontFormatForm::FontClicked()
{
    if (QListWidgetItem *row = FontLstBx->currentItem()) {
        // Number and name are set together so that they keep naming the same font.
        model_.SetFont(row->data(Qt::UserRole).toInt(), row->text().toStdU16String());
        Changed();
    }
}

void TFontFormatForm::SizeClicked()
{
    if (QListWidgetItem *row = FontSizeLstBx->currentItem()) {
        model_.SetValue(caSize, row->data(Qt::UserRole).toInt());
        Changed();
    }
}

void TFontFormatForm::CheckClicked(int box)
{
    model_.SetCheck(TFontCheck(box), ModelCheckState(Checks[box]->checkState()));
    Changed();
}

void TFontFormatForm::KerningClicked()
{
    model_.SetKerning(ModelCheckState(KernChkBx->checkState()));
    Changed();
}

void TFontFormatForm::PaintPreview()
{
    const QSize size = PreviewPnl->size();
    // The box may have no area before it is laid out. Nothing is painted then, and its resizeEvent
    // calls this again once it has a size.
    if (size.isEmpty())
        return;
    preview_ =
        PaintFontPreview(model_.Attrs(), previewText_, size, palette().color(QPalette::Window));
    PreviewPnl->update();
}

bool TFontFormatForm::ValidateAll()
{
    // font starts as the model's number and goes back into the model after ValidateFontName has
    // accepted the typed name, so the two agree. A refused name ends the check with the model
    // unchanged, and the callback can put the focus on the font edit. Without a font manager the
    // name goes unchecked and only the other edits count.
    int32_t font = model_.Attr(caFont);
    if (FontManagerExists() &&
        !FontManager().ValidateFontName(font, model_.FontName(), [this] { FontEdt->setFocus(); }))
        return false;
    model_.SetValue(caFont, font);
    return ValidateEdits();
}

void TFontFormatForm::DefaultClick()
{
    if (!ValidateAll())
        return;
    TCharAttrs format = model_.Result();
    // The callback formats the whole main text of the document it is given. It captures format by
    // reference, so it has to run before this method returns.
    FormatDialogHostSlot().Get().ApplyToDefaultTemplate(kDefaultQuestion, [&format](TDoc &doc) {
        TTextRange whole{};
        MakeMainTextRange(doc, whole);
        Perform(doc, TFormatFontRequest{.Range = &whole, .Attrs = format});
    });
}

void TFontFormatForm::CopyClick()
{
    // A failed check leaves the brush with the format it had before.
    if (ValidateAll())
        FormatBrush().CharAttrs = model_.Result();
}

void TFontFormatForm::PasteClick()
{
    if (const TCharAttrs *brush = GetSelectionServices().FormatBrushCharFormat()) {
        const TCharAttrs format = *brush;
        // Takes over all attributes, those the brush holds as unset included, so that the pasted
        // format replaces the old one and is not merged with it.
        for (int attr = 0; attr < kCharAttrCount; ++attr)
            model_.SetValue(TCharAttr(attr), format[attr]);
        // The loop sets just the font number; the name shown in the edit has to be derived from it
        // separately.
        model_.SetFontName(FontNameOf(format[caFont]));
        Changed();
    }
}

// attrs supplies the starting format and receives the result on OK alone; after any other ending
// it is unchanged and the answer is false.
bool ShowFontFormatDialog(TCharAttrs &attrs, int32_t flags, int32_t helpContext)
{
    TFontFormatForm form(attrs, flags, helpContext);
    if (form.exec() != mrOk)
        return false;
    attrs = form.Model().Result();
    return true;
}
