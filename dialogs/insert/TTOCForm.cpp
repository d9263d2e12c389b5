/*
 * Runs two modal dialogs that edit the options of a table of contents. The main form works on its
 * own copy: control signals go through ReadControls into options_, and UpdateControls writes
 * options_ back to the controls and redraws the preview. The flag updating_ keeps these two from
 * calling each other in a circle. The entries form gathers styles, levels and a bookmark, and
 * writes them out only in OKClick, after its checks. The caller's options change only when the
 * main dialog ends with OK.
 */
#include "dialogs/insert/TTOCForm.h"

#include "dialogs/insert/TocPreview.h"
#include "dialogs/styles/TemplateSources.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleList.h"
#include "editing/fields/BookmarkOperations.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <map>

namespace {

constexpr uint32_t kTocHelpContext = 8200;
constexpr uint32_t kTocEntriesHelpContext = 8210;
constexpr TBuiltInStyleId kFirstTocStyle = 19;
constexpr TBuiltInStyleId kLastTocStyle = 27;
constexpr TBuiltInStyleId kTocTitleStyle = 91;
// The position in this list is the stored leader value, so "-------" is 2; a new order would
// change the meaning of stored options.
constexpr const char *kLeaderTexts[] = {"(none)", ".......", "-------", "____"};
constexpr int kPreviewWidth = 300;

QString Text(const WideString &text)
{
    return QString::fromStdU16String(text);
}

} // namespace

TTOCForm::TTOCForm(TDoc &doc, TemplateSources &sources, const TTOC_Options &options, QWidget *owner)
    : TFormEx(owner), doc_(doc), sources_(sources), options_(TocDialogOptions(options))
{
    setWindowTitle("Table Of Contents");
    SetHelpContext(kTocHelpContext);
    setFixedSize(680, 380);

    ShowTitleChkBx = new QCheckBox("Show titl&e:", this);
    ShowTitleChkBx->move(10, 12);
    // Separator holds the title's text and SeparatorSet whether the title is shown.
    TitleEdt = new QLineEdit(Text(options_.Separator), this);
    TitleEdt->setGeometry(120, 10, 220, 24);
    PageNumbersChkBx = new QCheckBox("Show page &numbers", this);
    PageNumbersChkBx->move(10, 50);
    RightAlignChkBx = new QCheckBox("&Right align page numbers", this);
    RightAlignChkBx->move(10, 76);
    auto *leaderLbl = new QLabel("&Tab leader:", this);
    leaderLbl->move(10, 110);
    LeaderBox = new QComboBox(this);
    LeaderBox->setGeometry(120, 106, 220, 24);
    for (const char *text : kLeaderTexts)
        LeaderBox->addItem(text);
    leaderLbl->setBuddy(LeaderBox);
    auto *formatsLbl = new QLabel("Use &formats from:", this);
    formatsLbl->move(10, 150);
    FormatsBox = new QComboBox(this);
    FormatsBox->setGeometry(120, 146, 220, 24);
    formatsLbl->setBuddy(FormatsBox);
    FormatsBox->addItem("This document");
    // The templates that define the first TOC level's style.
    for (const WideString &name : sources.Names()) {
        const WideString shown = sources.TemplateName(name);
        if (shown.empty())
            continue;
        // Each template is opened only to look for the style, and what Open gave must go back
        // through Release before the next one.
        TDoc *source = sources.Open(name);
        const bool hasToc = source && source->Styles().FindBuiltIn(kFirstTocStyle) >= 0;
        if (source)
            sources.Release(source);
        if (!hasToc)
            continue;
        // templates_ and the box grow together, so entry n of the box is templates_[n - 1]; entry
        // 0 is "This document". Skipped templates must enter neither.
        templates_.push_back(name);
        FormatsBox->addItem(Text(shown));
        // The remembered template may be given by its source name or by the name shown.
        if (name == options_.TemplateName || shown == options_.TemplateName)
            FormatsBox->setCurrentIndex(FormatsBox->count() - 1);
    }
    if (FormatsBox->currentIndex() == 0)
        options_.TemplateName.clear(); // a template no longer listed is dropped
    EntriesBtn = new QPushButton("Entr&ies...", this);
    EntriesBtn->setGeometry(10, 190, 100, 26);

    auto *previewLbl = new QLabel("Preview:", this);
    previewLbl->move(360, 10);
    auto *scroll = new QScrollArea(this);
    scroll->setGeometry(360, 28, kPreviewWidth + 20, 300);
    PreviewImg = new QLabel;
    scroll->setWidget(PreviewImg);

    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(490, 342, 85, 26);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(585, 342, 85, 26);

    // The controls are filled before the signals are connected. A remembered template is therefore
    // only selected, and TemplateChosen does not replace the remembered leader and alignment with
    // the template's.
    UpdateControls();
    for (QCheckBox *box : {ShowTitleChkBx, PageNumbersChkBx, RightAlignChkBx})
        connect(box, &QCheckBox::toggled, this, [this] { ReadControls(); });
    connect(TitleEdt, &QLineEdit::textChanged, this, [this] { ReadControls(); });
    connect(LeaderBox, &QComboBox::currentIndexChanged, this, [this] {
        // A leader picked by the user ends the blank state that disagreeing template styles cause;
        // the program's own index changes must not.
        if (!updating_)
            leaderDefined_ = true;
        ReadControls();
    });
    connect(FormatsBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { TemplateChosen(index); });
    connect(EntriesBtn, &QPushButton::clicked, this, [this] {
        // The entries dialog has already changed options_ when it returns true, so the preview
        // needs drawing again.
        if (ShowTocEntriesDialog(doc_, options_))
            UpdateControls();
    });
    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TTOCForm::ReadControls()
{
    if (updating_)
        return;
    options_.SeparatorSet = ShowTitleChkBx->isChecked();
    options_.Separator = TitleEdt->text().toStdU16String();
    options_.PageNumbers = PageNumbersChkBx->isChecked();
    options_.DigitSwitchSet = RightAlignChkBx->isChecked();
    // Index -1 is the blank box shown while the template's styles disagree; the former leader is
    // then kept, since -1 would become 255 in the byte.
    if (LeaderBox->currentIndex() >= 0)
        options_.DigitSwitchValue = static_cast<uint8_t>(LeaderBox->currentIndex());
    UpdateControls();
}

void TTOCForm::UpdateControls()
{
    // Setting a check box or the leader box emits the signals that lead to ReadControls, which
    // would read controls not yet filled and overwrite options_ with their old state.
    updating_ = true;
    ShowTitleChkBx->setChecked(options_.SeparatorSet);
    // Only the enabled state of the title edit is set here. Its text is left alone, as this also
    // runs after each typed character and setting the text would move the cursor to the end.
    TitleEdt->setEnabled(options_.SeparatorSet);
    PageNumbersChkBx->setChecked(options_.PageNumbers);
    RightAlignChkBx->setChecked(options_.DigitSwitchSet);
    // Switching page numbers off disables right alignment and the leader but keeps their values,
    // so they return when page numbers are switched on again.
    RightAlignChkBx->setEnabled(options_.PageNumbers);
    LeaderBox->setEnabled(options_.PageNumbers && options_.DigitSwitchSet);
    LeaderBox->setCurrentIndex(leaderDefined_ ? options_.DigitSwitchValue : -1);
    updating_ = false;
    UpdatePreview();
}

void TTOCForm::TemplateChosen(int index)
{
    if (updating_)
        return;
    // Entry 0, or no entry, means the document's own formats, which an empty template name stands
    // for.
    if (index <= 0 || index > static_cast<int>(templates_.size())) {
        options_.TemplateName.clear();
        UpdateControls();
        return;
    }
    options_.TemplateName = templates_[index - 1];
    if (TDoc *source = sources_.Open(options_.TemplateName)) {
        // The template's alignment and leader overwrite those in options_, so this runs only when
        // the user changes the template, not on each refresh.
        ApplyTemplateTocStyles(source->Styles(), options_, leaderDefined_);
        sources_.Release(source);
    }
    UpdateControls();
}

void TTOCForm::UpdatePreview()
{
    QImage image;
    if (RenderTocPreview(options_, kPreviewWidth - 14, image)) {
        PreviewImg->setPixmap(QPixmap::fromImage(image));
        // The scroll area does not resize its widget by itself, so the label takes the image's
        // size for the scroll bars to fit.
        PreviewImg->resize(image.size());
    } else {
        PreviewImg->clear();
    }
}

TTOCEntryForm::TTOCEntryForm(TDoc &doc, const TTOC_Options &options, QWidget *owner)
    : TFormEx(owner), doc_(doc)
{
    setWindowTitle("Entries Of Table Of Contents");
    SetHelpContext(kTocEntriesHelpContext);
    setFixedSize(480, 430);
    OutlineBtn = new QRadioButton("outline &styles (Heading 1, Heading 2, etc)", this);
    OutlineBtn->move(10, 10);
    auto *levelsLbl = new QLabel("&Collect levels:", this);
    levelsLbl->move(30, 40);
    LevelsEdt = new QSpinBox(this);
    LevelsEdt->setRange(1, kTocLevels);
    LevelsEdt->setGeometry(140, 36, 60, 24);
    levelsLbl->setBuddy(LevelsEdt);
    DirectChkBx = new QCheckBox("include &direct outline levels", this);
    DirectChkBx->move(30, 68);
    CustomBtn = new QRadioButton("c&ustom styles:", this);
    CustomBtn->move(10, 100);
    StyleGrid = new QTableWidget(this);
    StyleGrid->setGeometry(30, 124, 440, 220);
    StyleGrid->setColumnCount(2);
    StyleGrid->setHorizontalHeaderLabels({"Style", "TOC level"});
    StyleGrid->verticalHeader()->hide();
    StyleGrid->horizontalHeader()->setStretchLastSection(true);
    StyleGrid->setColumnWidth(0, 300);

    // A non-empty style list is what marks custom mode; OKClick keeps to this by clearing the list
    // for outline styles.
    const bool custom = !options.StyleList.empty();
    CustomBtn->setChecked(custom);
    OutlineBtn->setChecked(!custom);
    // In custom mode the outline controls start from defaults, 3 levels with direct outline levels
    // on, ready for a switch to the other button.
    LevelsEdt->setValue(custom ? 3 : options.HighestLevel);
    DirectChkBx->setChecked(custom || options.UseOutlineLevels);

    // Styles with an outline level first (bold), then the others, each sorted by name.
    const TStyleList &styles = doc.Styles();
    struct Row
    {
        WideString Name;
        int32_t Index;
        bool Outline;
    };
    std::vector<Row> rows;
    for (int32_t i = 0; i < styles.Count(); ++i) {
        const TStyle &style = styles[i];
        // The styles of the table's own lines and title get no row, so no level can be given to
        // them here.
        if ((style.BuiltInId >= kFirstTocStyle && style.BuiltInId <= kLastTocStyle) ||
            style.BuiltInId == kTocTitleStyle)
            continue;
        rows.push_back({style.DisplayName, i,
                        style.ParAttrs.OutlineLevel >= 0 && style.ParAttrs.OutlineLevel <= 8});
    }
    // Names compare by character code, so capital "Z" sorts before small "a".
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.Outline != b.Outline ? a.Outline : a.Name < b.Name;
    });
    std::map<WideString, int32_t> levels;
    for (const auto &[name, level] : ParseTocStyleList(options.StyleList))
        levels[name] = level;
    StyleGrid->setRowCount(static_cast<int>(rows.size()));
    // Sized by the whole style list and not by the rows: names_ is indexed by style index, and the
    // styles without a row keep an empty name.
    names_.resize(styles.Count());
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        auto *item = new QTableWidgetItem(Text(rows[r].Name));
        item->setFlags(Qt::ItemIsEnabled);
        // Sorting separated the row from the style's index, so the index travels with the item;
        // OKClick reads it back from here.
        item->setData(Qt::UserRole, rows[r].Index);
        QFont font = item->font();
        font.setBold(rows[r].Outline);
        item->setFont(font);
        StyleGrid->setItem(row, 0, item);
        auto *level = new QComboBox;
        // The blank entry at index 0 means no level and makes each later index equal its level,
        // which the selection below and OKClick rely on.
        level->addItem("");
        for (int32_t l = 1; l <= kTocLevels; ++l)
            level->addItem(QString::number(l));
        // A list may name a style by its internal name or by the one displayed; the internal name
        // wins when both are found.
        const auto found = levels.find(styles[rows[r].Index].Name);
        const auto shownFound = levels.find(rows[r].Name);
        if (found != levels.end())
            level->setCurrentIndex(found->second);
        else if (shownFound != levels.end())
            level->setCurrentIndex(shownFound->second);
        StyleGrid->setCellWidget(row, 1, level);
        names_[rows[r].Index] = styles[rows[r].Index].Name;
    }

    auto *bookmarkLbl = new QLabel("Collect entries from fragment marked by &bookmark:", this);
    bookmarkLbl->move(10, 356);
    BookmarkBox = new QComboBox(this);
    BookmarkBox->setEditable(true);
    BookmarkBox->setGeometry(10, 376, 250, 24);
    for (const BookmarkEntry &entry : GetBookmarkNames(doc))
        BookmarkBox->addItem(Text(entry.Name));
    // Adding the first item to an empty box selects it, so the text is set last; otherwise options
    // without a bookmark would show the first one.
    BookmarkBox->setEditText(Text(options.Bookmark));
    bookmarkLbl->setBuddy(BookmarkBox);

    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(290, 396, 85, 26);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(385, 396, 85, 26);
    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Both checks come before the first write, so a refusal leaves options as they were.
bool TTOCEntryForm::OKClick(TTOC_Options &options)
{
    std::vector<std::pair<WideString, int32_t>> levels(names_.size());
    QComboBox *first = nullptr;
    bool anyLevel = false;
    for (int row = 0; row < StyleGrid->rowCount(); ++row) {
        // The cast relies on the constructor having put a combo box in column 1 of each row.
        auto *level = static_cast<QComboBox *>(StyleGrid->cellWidget(row, 1));
        const int32_t index = StyleGrid->item(row, 0)->data(Qt::UserRole).toInt();
        if (row == 0)
            first = level;
        // Levels go back to the style list's order, which BuildTocStyleList keeps within a level.
        // Styles without a row stay at level 0 and are left out of the list.
        levels[index] = {names_[index], level->currentIndex()};
        anyLevel = anyLevel || level->currentIndex() > 0;
    }
    if (CustomBtn->isChecked() && !anyLevel) {
        ShowWarningMessage("Please specify TOC levels for custom styles.");
        if (first)
            first->showPopup();
        return false;
    }
    const WideString bookmark = BookmarkBox->currentText().trimmed().toStdU16String();
    // An empty name passes and means that entries are not limited to a fragment.
    if (!bookmark.empty() && !BookmarkExists(doc_, bookmark)) {
        ShowWarningMessageFmtW("The \"%s\" bookmark could not be found in this document.",
                               bookmark);
        BookmarkBox->setFocus();
        return false;
    }
    if (OutlineBtn->isChecked()) {
        options.HighestLevel = static_cast<uint8_t>(LevelsEdt->value());
        options.UseOutlineLevels = DirectChkBx->isChecked();
        options.StyleList.clear();
    } else {
        // HighestLevel keeps its former value in custom mode; the non-empty list decides the mode.
        options.UseOutlineLevels = 0;
        options.StyleList = BuildTocStyleList(levels);
    }
    options.Bookmark = bookmark;
    return true;
}

bool ShowTocEntriesDialog(TDoc &doc, TTOC_Options &options)
{
    TTOCEntryForm form(doc, options);
    // OK only closes the form, and the checks run afterwards. When they refuse, the same form is
    // run again, so the user's choices are still in it.
    for (;;) {
        if (form.exec() != mrOk)
            return false;
        if (form.OKClick(options))
            return true;
    }
}

bool ShowTocDialog(TDoc &doc, TemplateSources &sources, TTOC_Options &options)
{
    TTOCForm form(doc, sources, options);
    if (form.exec() != mrOk)
        return false;
    // The copy also carries what the form changed by itself, such as the default title or a
    // dropped template name; Cancel discards these too.
    options = form.Options();
    return true;
}
