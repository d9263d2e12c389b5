/*
 * Shows a document's styles as a tree or a flat list and lets the user change them in a
 * StyleListModel. After a successful change Rebuild refills the tree and refreshes the buttons and
 * description. The new styles leave the dialog as the info that ShowStyleListDialog returns for
 * the caller to perform. List definitions are changed in the document while the dialog is open, so
 * a snapshot taken beforehand is restored on Cancel or travels with the info.
 */
#include "dialogs/styles/TEditStyleListForm.h"

#include "dialogs/format/FormatDialogHost.h"
#include "dialogs/styles/StyleDeleteQuestionBoxes.h"
#include "dialogs/styles/StyleDropTree.h"
#include "dialogs/styles/TEditStyleForm.h"
#include "dialogs/styles/TImportStylesForm.h"
#include "editing/lists/ListSnapshots.h"
#include "files/DialogMemory.h"
#include "foundation/ModalResult.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <vector>

namespace {

constexpr uint32_t kStyleListHelpContext = 12000;
constexpr int kClientWidth = 460, kClientHeight = 360;

QPushButton *MakeButton(const char *text, QWidget *parent, int y)
{
    auto *button = new QPushButton(QString::fromUtf8(text), parent);
    button->setGeometry(340, y, 110, 24);
    return button;
}

} // namespace

TEditStyleListForm::TEditStyleListForm(TDoc &doc, QWidget *owner) : TFormEx(owner), model_(doc)
{
    setWindowTitle("Style");
    SetHelpContext(kStyleListHelpContext);
    setFixedSize(kClientWidth, kClientHeight);
    TreeVw = new StyleDropTree(this);
    // The tree asks the model whether a drop is allowed, so the rules for re-basing stay in one
    // place.
    TreeVw->CanDrop = [this](int32_t dragged, int32_t target) {
        return model_.CanDrop(dragged, target);
    };
    TreeVw->Drop = [this](int32_t dragged, int32_t target) { DropStyle(dragged, target); };
    TreeVw->setGeometry(10, 10, 320, 240);
    // Radio buttons with the same parent exclude each other, so checking one clears the other and
    // ListBtn alone tells which view is on.
    TreeBtn = new QRadioButton("&tree", this);
    TreeBtn->move(10, 255);
    ListBtn = new QRadioButton("&list", this);
    ListBtn->move(80, 255);
    (RememberedDialogs().Styles.EditListShownAsList ? ListBtn : TreeBtn)->setChecked(true);
    DescriptionLbl = new QLabel(this);
    DescriptionLbl->setGeometry(10, 280, 320, 70);
    DescriptionLbl->setWordWrap(true);
    DescriptionLbl->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    DescriptionLbl->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    QPushButton *ok = MakeButton("OK", this, 10);
    ok->setDefault(true);
    ApplyBtn = MakeButton("Apply", this, 40);
    QPushButton *cancel = MakeButton("Cancel", this, 70);
    QPushButton *add = MakeButton("&New...", this, 120);
    EditBtn = MakeButton("&Modify...", this, 150);
    DelStyleBtn = MakeButton("&Delete", this, 180);
    ImportBtn = MakeButton("&Import...", this, 210);
    // Without the program's sources there is nothing to import from.
    ImportBtn->setEnabled(FormatDialogHostSlot().Get().StyleSources() != nullptr);

    connect(ok, &QPushButton::clicked, this, [this] { Close(false); });
    connect(ApplyBtn, &QPushButton::clicked, this, [this] { Close(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(add, &QPushButton::clicked, this, [this] { NewBtnClick(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtnClick(); });
    connect(DelStyleBtn, &QPushButton::clicked, this, [this] { DelStyleBtnClick(); });
    connect(ImportBtn, &QPushButton::clicked, this, [this] { ImportBtnClick(); });
    connect(TreeBtn, &QRadioButton::clicked, this, [this] { ViewBtnClick(); });
    connect(ListBtn, &QRadioButton::clicked, this, [this] { ViewBtnClick(); });
    connect(TreeVw, &QTreeWidget::currentItemChanged, this, [this] { CurrentChanged(); });
    connect(TreeVw, &QTreeWidget::itemDoubleClicked, this, [this] { Close(true); });
    // Expanded rows are kept by their text rather than by item or index, so that Fill can open the
    // same rows again after a rebuild in which both may have changed.
    connect(TreeVw, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { expanded_.insert(item->text(0).toStdU16String()); });
    connect(TreeVw, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *item) { expanded_.erase(item->text(0).toStdU16String()); });
    // Comes last because it ends in CurrentChanged, which uses the buttons and the description
    // label.
    Rebuild();
}

TEditStyleListForm::~TEditStyleListForm() = default;

// Filling the tree can change its current item without the user having chosen anything. The flag
// keeps CurrentChanged from passing such items on to the model; the call after the flag is cleared
// then brings the model, buttons and description in line with the row that Fill left current.
void TEditStyleListForm::Rebuild()
{
    rebuilding_ = true;
    TreeVw->Fill(model_.Rows(ListBtn->isChecked()), model_.Current(), expanded_);
    rebuilding_ = false;
    CurrentChanged();
}

void TEditStyleListForm::CurrentChanged()
{
    if (!rebuilding_ && TreeVw->currentItem())
        model_.SetCurrent(StyleDropTree::IndexOf(TreeVw->currentItem()));
    // Modify, Delete and Apply act on the current style, so they need both a style selected in the
    // model and a current row in the tree.
    const bool selected = model_.StyleSelected() && TreeVw->currentItem();
    EditBtn->setEnabled(selected);
    DelStyleBtn->setEnabled(selected);
    ApplyBtn->setEnabled(selected);
    DescriptionLbl->setText(QString::fromStdString(model_.CurrentDescription()));
}

void TEditStyleListForm::ViewBtnClick()
{
    // Stored on the click itself, so the choice of view is remembered even if the dialog is
    // cancelled.
    RememberedDialogs().Styles.EditListShownAsList = ListBtn->isChecked();
    Rebuild();
}

void TEditStyleListForm::NewBtnClick()
{
    // The style joins the list before it is edited, because the editor finds it there by index. On
    // Cancel it is therefore already in the model, and NewCancelled has to be told.
    const int32_t index = model_.AddNewStyle();
    TStyleList &styles = model_.Info().Styles;
    TStyle copy(nullptr, styles[index]);
    if (ShowEditStyleDialog(model_.Document(), styles, index, copy, true)) {
        styles[index].Assign(copy);
        model_.StyleChanged(index);
    } else {
        model_.NewCancelled(index);
    }
    // Needed after both outcomes, since the model's list has been touched either way.
    Rebuild();
}

void TEditStyleListForm::ImportBtnClick()
{
    FormatDialogHost &host = FormatDialogHostSlot().Get();
    TemplateSources *sources = host.StyleSources();
    // The host is asked again here rather than relying on the button's state, which was set once
    // when the dialog was built.
    if (!sources)
        return;
    const int32_t first =
        ShowImportStylesDialog(model_.Info(), model_.Document(), *sources, host.StyleClashes());
    // A negative result means that nothing was imported, so the tree can stay as it is.
    if (first < 0)
        return;
    model_.StylesImported(first);
    Rebuild();
}

void TEditStyleListForm::EditBtnClick()
{
    const int32_t index = model_.Current();
    TStyleList &styles = model_.Info().Styles;
    // The editor works on a copy, so the list's own entry changes only when OK was chosen.
    TStyle copy(nullptr, styles[index]);
    if (!ShowEditStyleDialog(model_.Document(), styles, index, copy, false))
        return;
    styles[index].Assign(copy);
    model_.StyleChanged(index);
    Rebuild();
}

void TEditStyleListForm::DelStyleBtnClick()
{
    // The model puts the questions and may decline; the tree is rebuilt only when a style is
    // really gone.
    if (model_.DeleteCurrent(StyleDeleteQuestionBoxes()))
        Rebuild();
}

void TEditStyleListForm::DropStyle(int32_t dragged, int32_t target)
{
    if (model_.Drop(dragged, target))
        Rebuild();
}

// OK and Apply both end with mrOk, so applied_ is what tells them apart when ShowStyleListDialog
// calls Finish.
void TEditStyleListForm::Close(bool apply)
{
    applied_ = apply;
    SetModalResult(mrOk);
}

std::unique_ptr<TFormatStyleListInfo> ShowStyleListDialog(TDoc &doc)
{
    std::vector<std::unique_ptr<TAutoList>> snapshot = SnapshotAutoLists(doc);
    TEditStyleListForm form(doc);
    if (form.exec() != mrOk) {
        RestoreAutoLists(doc, snapshot);
        return nullptr;
    }
    // Finish has to run while the form exists, as the model is a member of it; the info it returns
    // is owned separately and outlives the form.
    std::unique_ptr<TFormatStyleListInfo> info = form.Model().Finish(form.Applied());
    info->ListSnapshot = std::move(snapshot);
    return info;
}
