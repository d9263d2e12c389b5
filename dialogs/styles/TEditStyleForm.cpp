/*
 * Edits a caller's copy of one style through StyleEditModel, while the list it belongs to is only
 * read. The boxes and format dialogs change the model's style as the user goes, and a new name,
 * base or format refreshes the description; the hot key is read when OK is pressed. OK closes the
 * dialog once the model's check finds no fault. The List button works on the document as well,
 * which is why ShowEditStyleDialog surrounds the form with a snapshot of the automatic lists.
 */
#include "dialogs/styles/TEditStyleForm.h"

#include "dialogs/format/BordersDialogs.h"
#include "dialogs/format/FormatDialogs.h"
#include "dialogs/format/TabsDialogs.h"
#include "dialogs/styles/StyleDescription.h"
#include "document/TDoc.h"
#include "docwindow/hotkeys/THotKeyEdit.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "editing/lists/ListOperations.h"
#include "editing/lists/ListSnapshots.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "platform/Unicode.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr uint32_t kEditStyleHelpContext = 13000;
constexpr int32_t kStyleFontHelpContext = 14000;
constexpr int32_t kStyleParagraphHelpContext = 15000;
constexpr int32_t kStyleFontFlags = 1;
constexpr int32_t kHeadingParagraphMode = 3;
constexpr int32_t kStyleParagraphMode = 1;
constexpr int kClientWidth = 440, kClientHeight = 300;
constexpr int kButtonWidth = 100;
// The five format buttons share one row.
constexpr int kFormatButtonWidth = 84, kFormatButtonStep = 85;
constexpr char16_t kListCaption[] = u"List";

QLabel *MakeLabel(const char *text, QWidget *parent, int x, int y)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->move(x, y + 3);
    return label;
}

QPushButton *MakeButton(const char *text, QWidget *parent, int x, int y, int width = kButtonWidth)
{
    auto *button = new QPushButton(QString::fromUtf8(text), parent);
    button->setGeometry(x, y, width, 24);
    return button;
}

} // namespace

TEditStyleForm::TEditStyleForm(TDoc &doc, const TStyleList &list, int32_t index, TStyle &style,
                               bool isNew, QWidget *owner)
    : TFormEx(owner), doc_(doc), list_(list), model_(list, index, style)
{
    setWindowTitle(isNew ? "New Style" : "Edit Style");
    SetHelpContext(kEditStyleHelpContext);
    setFixedSize(kClientWidth, kClientHeight);

    // The buddy lets the label's shortcut letter move the focus to the field; the assignment
    // inside the call sets the member at the same time.
    MakeLabel("&Name:", this, 10, 12)->setBuddy(NameEdt = new QLineEdit(this));
    NameEdt->setGeometry(160, 12, 270, 22);
    NameEdt->setText(QString::fromStdU16String(style.DisplayName));
    NameEdt->setEnabled(model_.NameEnabled());
    MakeLabel("&Based on style:", this, 10, 42)->setBuddy(BaseCmbBx = new QComboBox(this));
    BaseCmbBx->setGeometry(160, 42, 270, 22);
    FillStyleBox(BaseCmbBx, model_.BaseChoices(), style.Base);
    BaseCmbBx->setEnabled(model_.BaseEnabled());
    MakeLabel("Ne&xt paragraph style:", this, 10, 72)->setBuddy(NextCmbBx = new QComboBox(this));
    NextCmbBx->setGeometry(160, 72, 270, 22);
    FillStyleBox(NextCmbBx, model_.NextChoices(), style.Next);
    // Without a hot key manager the row is left out and HotKeyEdt stays null, which OKClick has to
    // allow for.
    if (HotKeyManagerExists()) {
        HotKeyEdt = new THotKeyEdit(GetHotKeyManager(), this);
        HotKeyEdt->setGeometry(160, 102, 270, 22);
        HotKeyEdt->SetValue(style.HotKey);
        MakeLabel("&Hot key:", this, 10, 102)->setBuddy(HotKeyEdt);
    }
    DescriptionLbl = new QLabel(this);
    DescriptionLbl->setGeometry(10, 135, 420, 80);
    DescriptionLbl->setWordWrap(true);
    DescriptionLbl->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    DescriptionLbl->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    // Columns are 85 apart and buttons 84 wide, so the fifth, column 4, runs from 350 to 434
    // within the client width of 440.
    const auto formatButton = [this](const char *text, int column) {
        return MakeButton(text, this, 10 + column * kFormatButtonStep, 228, kFormatButtonWidth);
    };
    QPushButton *font = formatButton("&Font...", 0);
    QPushButton *paragraph = formatButton("&Paragraph...", 1);
    QPushButton *tabs = formatButton("&Tabs...", 2);
    QPushButton *borders = formatButton("&Borders...", 3);
    QPushButton *lists = formatButton("&List...", 4);
    QPushButton *ok = MakeButton("OK", this, 225, 266);
    ok->setDefault(true);
    QPushButton *cancel = MakeButton("Cancel", this, 330, 266);

    // textEdited and activated report what the user does, not calls such as setText or
    // setCurrentIndex, so refilling a box from code does not write to the style.
    connect(NameEdt, &QLineEdit::textEdited, this, [this] {
        model_.NameTyped(NameEdt->text().toStdU16String());
        // The choices are asked for again after the name has changed. The selected style is passed
        // on by its index, as its text or row may no longer be the same.
        FillStyleBox(NextCmbBx, model_.NextChoices(), NextCmbBx->currentData().toInt());
        UpdateDescription();
    });
    connect(BaseCmbBx, &QComboBox::activated, this, [this] {
        model_.Style().Base = BaseCmbBx->currentData().toInt();
        UpdateDescription();
    });
    connect(NextCmbBx, &QComboBox::activated, this,
            [this] { model_.Style().Next = NextCmbBx->currentData().toInt(); });
    connect(font, &QPushButton::clicked, this, [this] { FontBtnClick(); });
    connect(paragraph, &QPushButton::clicked, this, [this] { ParagraphBtnClick(); });
    connect(tabs, &QPushButton::clicked, this, [this] { TabsBtnClick(); });
    connect(borders, &QPushButton::clicked, this, [this] { BordersBtnClick(); });
    connect(lists, &QPushButton::clicked, this, [this] { ListBtnClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    UpdateDescription();
}

// Each row carries its style's index as data, because a row number need not equal a style index.
// With choices for styles 0, 2 and 5, the value 5 selects row 2; the value 3 is not found, so
// findData gives -1 and the first row is selected.
void TEditStyleForm::FillStyleBox(QComboBox *box, const std::vector<TStyleChoice> &choices,
                                  int32_t value)
{
    box->clear();
    for (const TStyleChoice &choice : choices)
        box->addItem(QString::fromStdU16String(choice.Text), choice.Index);
    box->setCurrentIndex(std::max(box->findData(value), 0));
}

void TEditStyleForm::FontBtnClick()
{
    // The dialog gets a copy, so cancelling it leaves the style unchanged.
    TCharAttrs attrs = model_.Style().CharAttrs;
    if (!ShowFontFormatDialog(attrs, kStyleFontFlags, kStyleFontHelpContext))
        return;
    // Whatever language the dialog returns is dropped, so a style edited here does not set one.
    attrs[caLanguage] = kUnsetCharAttr;
    model_.Style().CharAttrs = attrs;
    UpdateDescription();
}

void TEditStyleForm::ParagraphBtnClick()
{
    TStyle &style = model_.Style();
    // The dialog must not show or change the style's own number.
    TParAttrs attrs = style.ParAttrs;
    ClearParAttr(attrs, pfStyle);
    const int32_t mode = style.IsHeading() ? kHeadingParagraphMode : kStyleParagraphMode;
    if (!ShowParagraphFormatDialog(attrs, mode, kStyleParagraphHelpContext))
        return;
    // The number cleared for the dialog goes back in before the attributes replace the style's
    // own; otherwise the style would lose it.
    attrs.Style = style.ParAttrs.Style;
    style.ParAttrs = attrs;
    UpdateDescription();
}

void TEditStyleForm::TabsBtnClick()
{
    TParAttrs &attrs = model_.Style().ParAttrs;
    const int32_t table = GetParAttr(attrs, pfTabTable);
    // The dialog's change record uses 0 for no tab table, where the style stores the unset value.
    // Unset therefore goes in as 0 and a returned 0 is stored as unset, while a table such as 7
    // passes both ways as it is.
    TFormatTabsChange change{doc_.DefaultTabWidth, int16_t(table == kUnsetParAttr ? 0 : table)};
    if (!ShowTabsDialog(change, kUnsetParAttr, true))
        return;
    SetParAttr(attrs, pfTabTable, change.TabTable == 0 ? kUnsetParAttr : change.TabTable);
    UpdateDescription();
}

void TEditStyleForm::BordersBtnClick()
{
    TParAttrs &attrs = model_.Style().ParAttrs;
    // The callback writes each chosen field straight into the model's style; the result only
    // decides whether the description has to be refreshed.
    if (ChooseParBorders(attrs, false,
                         [&attrs](int field, int32_t value) { SetParAttr(attrs, field, value); }))
        UpdateDescription();
}

void TEditStyleForm::ListBtnClick()
{
    if (ChooseStyleList(doc_, model_.Style(), model_.Index(), kListCaption))
        UpdateDescription();
}

void TEditStyleForm::UpdateDescription()
{
    // The description reads the edited copy in place of the list's own style.
    TStyleList described;
    // The whole list is copied because list_ is const and a style names its base and next style by
    // index, so the description needs the other styles around it.
    described.Assign(list_);
    if (model_.Index() < described.Count())
        described[model_.Index()].Assign(model_.Style());
    DescriptionLbl->setText(
        QString::fromStdString(StyleDescription(described, model_.Index(), true, &doc_)));
}

void TEditStyleForm::OKClick()
{
    // Not const: after a hot key fault the field is filled from this variable again, so it shows
    // the value as the check left it.
    THotKeyValue key = HotKeyEdt ? HotKeyEdt->Value() : 0;
    const StyleEditQuestions boxes{ShowWarningMessage, AskYesNo};
    // A fault keeps the dialog open with the focus on the field concerned; seNone is the one
    // result that closes it.
    switch (model_.CheckOk(key, HotKeyManagerExists() ? &GetHotKeyManager() : nullptr, boxes)) {
    case seName:
        NameEdt->setFocus();
        return;
    case seHotKey:
        HotKeyEdt->SetValue(key);
        HotKeyEdt->setFocus();
        return;
    case seNone:
        SetModalResult(mrOk);
    }
}

bool ShowEditStyleDialog(TDoc &doc, const TStyleList &list, int32_t index, TStyle &style,
                         bool isNew)
{
    // Taken for each edit, so Cancel here undoes the list changes of this edit alone. Those of
    // earlier edits in the same Style dialog stay, as that dialog holds a snapshot of its own.
    const std::vector<std::unique_ptr<TAutoList>> snapshot = SnapshotAutoLists(doc);
    TEditStyleForm form(doc, list, index, style, isNew);
    if (form.exec() == mrOk)
        return true;
    RestoreAutoLists(doc, snapshot);
    return false;
}
