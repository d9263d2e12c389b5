/*
 * Runs the AutoCorrect options dialog for one language as a view over an AutocorrectOptionsModel.
 * Widget handlers pass a change to the model as it happens, then ShowRows rebuilds the replace
 * list or ShowState refreshes selection and enabled states from the model. The list and the two
 * edits follow each other: typing moves the list to the row the model follows, while clicking a
 * row or pressing an arrow key fills the edits. Since the model takes changes while the dialog is
 * open, closing it without OK must call Cancel on the model.
 */
#include "app/dialogs/AutocorrectOptionsDialog.h"

#include "app/dialogs/AutocorrectMoreOptionsForms.h"
#include "app/program/ProgramSpelling.h"
#include "dialogs/TStrLstEditForm.h"
#include "forms/StdDialogLayout.h"
#include "forms/TDlgButtons.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Unicode.h"
#include "proofing/BoundedFileRead.h"
#include "proofing/autocorrect/AutocorrectLanguageFlagsModel.h"
#include "proofing/autocorrect/TAutocorrectManager.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int32_t kCodePageUtf8 = 65001;
constexpr int32_t kCodePageWestern = 1252;
// 16 shifted left by 20 bits is 16,777,216 bytes, the limit given to ReadBoundedFile for a list
// file.
constexpr size_t kMaxReplaceListFileBytes = 16u << 20;

QString Text(const WideString &text)
{
    return QString::fromStdU16String(text);
}

// The roles of a row's two parts.
constexpr int kTypedRole = Qt::UserRole;
constexpr int kReplacementRole = Qt::UserRole + 1;

// A replace-list row: the typed text at the left, the replacement under "&With:", the part
// after "^^" (superscript) one point smaller and 2 pixels higher.
class ReplaceRowDelegate : public QStyledItemDelegate
{
public:
    // The column position comes from a callback, not a number, because it moves when the dialog is
    // laid out again or resized.
    ReplaceRowDelegate(std::function<int()> replacementX, QObject *parent)
        : QStyledItemDelegate(parent), replacementX_(std::move(replacementX))
    {
    }

    // Draws in two layers: the style paints the row without text, then the typed text and the
    // replacement are drawn over it from their own roles.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        // With the text emptied the style still draws background, selection and focus, but not the
        // tab-joined item text, which would show through under the two columns.
        row.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);
        // The view uses one painter for many rows, so the pen and font set here must not leak into
        // the next one.
        painter->save();
        painter->setPen(row.palette.color(
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(row.font);
        const QRect area = option.rect.adjusted(2, 0, -2, 0);
        painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(kTypedRole).toString());
        QString replacement = index.data(kReplacementRole).toString();
        replacement.replace(QChar(0xA0), QChar(0xB0)); // a no-break space shows as a degree sign
        // For "1^^st" the mark is at 1: left(1) gives "1" in the normal font and mid(3) gives the
        // raised "st". Without a mark the index is -1 and the whole replacement is drawn normally.
        const qsizetype raised = replacement.indexOf(QStringLiteral("^^"));
        QRect with = area;
        // Keeps the replacement from starting left of the row's own text area when the edit lies
        // further left than the list.
        with.setLeft(std::max(area.left(), replacementX_()));
        const QString normal = raised < 0 ? replacement : replacement.left(raised);
        painter->drawText(with, Qt::AlignVCenter | Qt::AlignLeft, normal);
        if (raised >= 0) {
            // The width is measured in the same font the normal part was drawn with, so the raised
            // part begins right where that part ends.
            with.setLeft(with.left() + QFontMetrics(row.font).horizontalAdvance(normal));
            QFont smaller = row.font;
            // A font sized in pixels reports a point size of -1, which would give -2 here; Qt
            // needs a size above zero, so 1 is the floor.
            smaller.setPointSizeF(std::max(1.0, smaller.pointSizeF() - 1));
            painter->setFont(smaller);
            painter->drawText(with.translated(0, -2), Qt::AlignVCenter | Qt::AlignLeft,
                              replacement.mid(raised + 2));
        }
        painter->restore();
    }

private:
    std::function<int()> replacementX_;
};

// Drops the characters that Windows does not allow in file names: "AutoCorrect Options: English"
// becomes "AutoCorrect Options English.txt".
QString FileNameOf(const QString &caption)
{
    QString name = caption;
    name.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
    return name + QStringLiteral(".txt");
}

// UTF-8, or Western when the bytes are not valid UTF-8.
WideString DecodeListFile(const AnsiString &bytes)
{
    // The order matters: almost any bytes can be read as Western, so trying that first would turn
    // the accented letters of a UTF-8 file into wrong pairs. A lone E9 byte before an ASCII letter
    // is not valid UTF-8 and is read as an e with an acute accent.
    if (std::optional<WideString> text = platform::CodePageToWide(kCodePageUtf8, bytes))
        return *text;
    // When this conversion fails too, the result is an empty text, not an error.
    return platform::CodePageToWide(kCodePageWestern, bytes).value_or(WideString());
}

} // namespace

TAutocorrectOptionsForm::TAutocorrectOptionsForm(AutocorrectOptionsModel &model,
                                                 const WideString &languageName, QWidget *owner)
    : TStdDlgForm(owner), RplcEdt(new QLineEdit), WithEdt(new QLineEdit),
      RplcLstBx(new QListWidget), AddBtn(new QPushButton(QStringLiteral("&Add"))),
      RplcBtn(new QPushButton(QStringLiteral("Re&place"))),
      DelBtn(new QPushButton(QStringLiteral("&Delete"))),
      LoadBtn(new QPushButton(QStringLiteral("Load Fro&m File..."))),
      SaveBtn(new QPushButton(QStringLiteral("Sa&ve To File..."))),
      RestoreBtn(new QPushButton(QStringLiteral("Restore De&fault..."))),
      RplcOptBtn(new QToolButton), BulOptBtn(new QToolButton), RplcQuotesChkBx(nullptr),
      QuoteStyles(new QButtonGroup(this)), CapSentExceptBtn(nullptr),
      RulesBtn(new QPushButton(QStringLiteral("Rules..."))), OrdinalBtn(nullptr),
      FileExtBtn(nullptr), OtherExBtn(nullptr),
      MoreOptBtn(new QPushButton(QStringLiteral("More Options..."))), model_(model)
{
    setWindowTitle(QStringLiteral("AutoCorrect Options: %1").arg(Text(languageName)));
    auto *column = new QVBoxLayout;
    // OptionsPart creates the buttons that the initialiser list sets to nullptr. ShowState uses
    // one of them, so both parts must be built before the first ShowRows or ShowState.
    column->addLayout(OptionsPart());
    column->addLayout(ReplacePart());
    SetStdDialogLayout(*this, column);
    ShowRows();
    ShowState();
}

// Makes a check box bound to one switch bit. Toggling writes the bit to the model and then runs
// ShowState, because other controls can be enabled or disabled by it.
QCheckBox *TAutocorrectOptionsForm::SwitchBox(const QString &caption, int32_t bit)
{
    auto *box = new QCheckBox(caption);
    // Set before the connection is made: a checked box would otherwise run ShowState during
    // construction, while some buttons are still null.
    box->setChecked(model_.Switch(bit));
    connect(box, &QCheckBox::toggled, this, [this, bit](bool on) {
        model_.SetSwitch(bit, on);
        ShowState();
    });
    SwitchBoxes[bit] = box;
    return box;
}

// In a line with a companion button the box uses row and the button uses row++, so both land in
// the same grid row; a line without one advances at the box itself.
QLayout *TAutocorrectOptionsForm::OptionsPart()
{
    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(SwitchBox(QStringLiteral("Autocorrect as you &type"), acfAsYouType), row++, 0);
    grid->addWidget(
        SwitchBox(QStringLiteral("Correct TWo INitial CApita&ls"), acfTwoInitialCapitals), row++,
        0);
    grid->addWidget(
        SwitchBox(QStringLiteral("Capitalize first letter of &sentences"), acfSentenceCapitals),
        row, 0);
    CapSentExceptBtn = ListButton(QStringLiteral("Except&ions..."),
                                  AutocorrectOptionsModel::EditedList::SentenceExceptions,
                                  "AutoCorrect Exceptions", "Do&n't capitalize after:");
    grid->addWidget(CapSentExceptBtn, row++, 1);
    grid->addWidget(
        SwitchBox(QStringLiteral("Correct accidental use of &cAPS LOCK key"), acfCapsLock), row++,
        0);
    grid->addWidget(SwitchBox(QStringLiteral("Smart space mana&gement"), acfSmartSpaces), row, 0);
    // The rules dialog applies its own changes to the language's options, so its result is not
    // needed here.
    connect(RulesBtn, &QPushButton::clicked, this,
            [this] { ShowAutocorrectRulesDialog(model_.Language(), this); });
    grid->addWidget(RulesBtn, row++, 1);
    RplcQuotesChkBx = new QCheckBox(QStringLiteral("Replace \"&quotes\" with"));
    RplcQuotesChkBx->setChecked(model_.ReplacesQuotes());
    connect(RplcQuotesChkBx, &QCheckBox::toggled, this, [this](bool on) {
        model_.SetReplacesQuotes(on);
        ShowState();
    });
    auto *quotes = new QHBoxLayout;
    quotes->addWidget(RplcQuotesChkBx);
    const char16_t *styles[] = {u"\u201C \u201D", u"\u00AB \u00BB", u"\u201E \u201C",
                                u"\u00BB \u00AB"};
    // The array index is both the button id and the value given to SetQuoteStyle, so the order of
    // the styles is part of the setting: index 1 is the pair of guillemets pointing outwards.
    // Reordering the array would change what a stored value means.
    for (int32_t style = 0; style < static_cast<int32_t>(std::size(styles)); ++style) {
        auto *radio = new QRadioButton(QString::fromUtf16(styles[style]));
        radio->setChecked(model_.QuoteStyle() == style);
        QuoteStyles->addButton(radio, style);
        quotes->addWidget(radio);
    }
    // idClicked comes from clicks, not from setChecked, so showing the current style does not
    // write it back.
    connect(QuoteStyles, &QButtonGroup::idClicked, this,
            [this](int style) { model_.SetQuoteStyle(style); });
    grid->addLayout(quotes, row++, 0, 1, 2);
    grid->addWidget(
        SwitchBox(QStringLiteral("Format Internet addresses with &hyperlinks"), acfHyperlinks), row,
        0);
    FileExtBtn = ListButton(QStringLiteral("Supp&orted File Extensions..."),
                            AutocorrectOptionsModel::EditedList::FileExtensions,
                            "Supported File Extensions", "File e&xtensions:");
    grid->addWidget(FileExtBtn, row++, 1);
    QCheckBox *ordinals =
        SwitchBox(QStringLiteral("Format ordinals (&1st, 2nd, etc) with superscript"), acfOrdinals);
    ordinals->setEnabled(model_.OrdinalsEnabled());
    grid->addWidget(ordinals, row, 0);
    OrdinalBtn =
        ListButton(QStringLiteral("Ordi&nals..."), AutocorrectOptionsModel::EditedList::Ordinals,
                   "AutoCorrect Ordinals", "&Superscript ordinals terminated with:");
    OrdinalBtn->setVisible(model_.OrdinalsButtonVisible());
    grid->addWidget(OrdinalBtn, row++, 1);
    grid->addWidget(
        SwitchBox(QStringLiteral("Format fractions (1/2) with s&uperscript and subscript (\u00BD)"),
                  acfFractions),
        row, 0);
    OtherExBtn = ListButton(QStringLiteral("Other E&xceptions..."),
                            AutocorrectOptionsModel::EditedList::OtherExceptions,
                            "AutoCorrect Exceptions", "Do&n't correct:");
    grid->addWidget(OtherExBtn, row++, 1);
    grid->addWidget(
        SwitchBox(QStringLiteral("Automatic &bulleted and numbered lists"), acfNumberedLists), row,
        0);
    BulOptBtn->setText(QStringLiteral("..."));
    BulOptBtn->setToolTip(QStringLiteral("Options"));
    connect(BulOptBtn, &QToolButton::clicked, this, [this] {
        // The point (0, height) in the button's own coordinates is its lower left corner, so the
        // menu opens right below it.
        BulletStartsMenu()->exec(BulOptBtn->mapToGlobal(QPoint(0, BulOptBtn->height())));
    });
    grid->addWidget(BulOptBtn, row++, 1);
    grid->addWidget(
        SwitchBox(QStringLiteral("Replace h&yphens with horizontal line"), acfHorizontalLine),
        row++, 0);
    return grid;
}

// Builds a new menu for each opening, so the check marks are read afresh from the model.
QMenu *TAutocorrectOptionsForm::BulletStartsMenu()
{
    auto *menu = new QMenu(this);
    // The form is the menu's parent and would otherwise keep every opened menu until the dialog
    // itself is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSection(QStringLiteral("Create a bulleted list when a paragraph starts with:"));
    const std::pair<const char16_t *, int32_t> starts[] = {
        {u"&asterisk (*)", acbAsterisk},
        {u"grea&ter-than sign (>)", acbGreaterThan},
        {u"&dash (-)", acbDash},
        {u"small &picture", acbSmallPicture},
        {u"character formatted with a \"&symbol\" font", acbSymbolFont},
    };
    for (const auto &[caption, bit] : starts) {
        QAction *action = menu->addAction(QString::fromUtf16(caption));
        action->setCheckable(true);
        // Checked before connecting, so that filling the menu does not call SetAutoBullet.
        action->setChecked(model_.AutoBullet(bit));
        // The bit is copied under its own name because a structured binding cannot be captured
        // directly before C++20.
        connect(action, &QAction::toggled, this,
                [this, bit = bit](bool on) { model_.SetAutoBullet(bit, on); });
    }
    return menu;
}

QLayout *TAutocorrectOptionsForm::ReplacePart()
{
    auto *grid = new QGridLayout;
    auto *replaceText = SwitchBox(QStringLiteral("R&eplace text"), acfReplaceText);
    RplcOptBtn->setText(QStringLiteral("..."));
    RplcOptBtn->setToolTip(QStringLiteral("Options"));
    connect(RplcOptBtn, &QToolButton::clicked, this, [this] {
        // This menu can live on the stack because exec returns only after it has closed; the
        // actions and their handlers go with it.
        QMenu menu(this);
        const auto toggle = [this, &menu](const QString &caption, int32_t bit) {
            // This overload of addAction connects to triggered, not toggled, so the setChecked
            // below does not flip the switch. The new value is taken as the opposite of the
            // model's, not from the action.
            QAction *action = menu.addAction(caption, [this, bit] {
                model_.SetSwitch(bit, !model_.Switch(bit));
                // The whole list is rebuilt because these switches can change the order of the
                // rows and their bold type.
                ShowRows();
            });
            action->setCheckable(true);
            action->setChecked(model_.Switch(bit));
        };
        toggle(QStringLiteral("Show user-added items (%1) &first").arg(model_.UserAddedCount()),
               acfUserAddedFirst);
        toggle(QStringLiteral("Display user-added items in &bold"), acfUserAddedBold);
        toggle(QStringLiteral("&Spellchecker's \"Change All\" adds new items"),
               acfChangeAllAddsReplacements);
        menu.exec(RplcOptBtn->mapToGlobal(QPoint(0, RplcOptBtn->height())));
    });
    auto *heading = new QHBoxLayout;
    heading->addWidget(replaceText);
    heading->addWidget(RplcOptBtn);
    heading->addStretch();
    grid->addLayout(heading, 0, 0, 1, 2);
    RplcEdt->setMaxLength(static_cast<int>(kMaxReplaceTyped));
    auto *replaceLabel = new QLabel(QStringLiteral("&Replace:"));
    replaceLabel->setBuddy(RplcEdt);
    auto *withLabel = new QLabel(QStringLiteral("&With:"));
    withLabel->setBuddy(WithEdt);
    auto *edits = new QGridLayout;
    edits->addWidget(replaceLabel, 0, 0);
    edits->addWidget(withLabel, 0, 2);
    edits->addWidget(RplcEdt, 1, 0);
    edits->addWidget(AutocorrectChooserButton(*RplcEdt), 1, 1);
    edits->addWidget(WithEdt, 1, 2);
    edits->addWidget(AutocorrectChooserButton(*WithEdt), 1, 3);
    // The other columns have no stretch, so extra width goes to the replacement edit.
    edits->setColumnStretch(2, 2);
    grid->addLayout(edits, 1, 0);
    grid->addWidget(RplcLstBx, 2, 0);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {AddBtn, RplcBtn, DelBtn, LoadBtn, SaveBtn, RestoreBtn})
        buttons->addWidget(button);
    buttons->addStretch();
    MoreOptBtn->setVisible(AutocorrectLanguageFlagsModel::HasOptions(model_.Language()));
    connect(MoreOptBtn, &QPushButton::clicked, this,
            [this] { ShowLangSpecificFlagsDialog(model_.Language(), this); });
    buttons->addWidget(MoreOptBtn);
    grid->addLayout(buttons, 1, 1, 2, 1);
    // textEdited reports typing but not setText. The handlers that fill the edits from the model
    // therefore do not feed the text back into it, and the chooser button has to emit the signal
    // itself.
    connect(RplcEdt, &QLineEdit::textEdited, this, [this](const QString &text) {
        model_.SetTyped(text.toStdU16String());
        ShowState();
    });
    connect(WithEdt, &QLineEdit::textEdited, this, [this](const QString &text) {
        model_.SetReplacement(text.toStdU16String());
        ShowState();
    });
    RplcLstBx->setItemDelegate(new ReplaceRowDelegate(
        [this] {
            // Edit and list have different parents, so the edit's left edge goes through global
            // coordinates. With the edit at 500 and the viewport at 300 on screen, x is 200, plus
            // the left text margin, plus 2.
            const QPoint edit = WithEdt->mapToGlobal(QPoint(0, 0));
            return RplcLstBx->viewport()->mapFromGlobal(edit).x() + WithEdt->textMargins().left() +
                   2;
        },
        RplcLstBx));
    // Lets eventFilter see the keys pressed in the edit before the edit does.
    RplcEdt->installEventFilter(this);
    connect(RplcLstBx, &QListWidget::itemClicked, this, [this] {
        // The model decides what the chosen row puts in the edits, so both texts are read back
        // from it after ChooseRow and not from the list item.
        model_.ChooseRow(RplcLstBx->currentRow());
        RplcEdt->setText(Text(model_.Typed()));
        WithEdt->setText(Text(model_.Replacement()));
        ShowState();
    });
    connect(AddBtn, &QPushButton::clicked, this, [this] {
        model_.Add();
        ShowRows();
    });
    connect(RplcBtn, &QPushButton::clicked, this, [this] {
        model_.Replace();
        ShowRows();
    });
    connect(DelBtn, &QPushButton::clicked, this, [this] {
        // Delete returns the row to select next. It can be applied only after ShowRows, which
        // clears the list and its selection.
        const int32_t next = model_.Delete(RplcLstBx->currentRow());
        ShowRows();
        RplcLstBx->setCurrentRow(next);
    });
    connect(RestoreBtn, &QPushButton::clicked, this, [this] {
        if (AskYesNo("Do you want to restore the default \"Replace With\" items?")) {
            model_.RestoreDefault();
            ShowRows();
        }
    });
    connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadFromFile(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveToFile(); });
    return grid;
}

// Rebuilds the list from the model. List row and model row share one index, which RowPair,
// IsUserAdded, ChooseRow and Delete rely on, so items are added strictly in model order.
void TAutocorrectOptionsForm::ShowRows()
{
    // Clearing and filling would otherwise announce selection changes for rows that are half
    // built.
    const QSignalBlocker quiet(RplcLstBx);
    RplcLstBx->clear();
    const bool bold = model_.Switch(acfUserAddedBold);
    for (int32_t row = 0; row < static_cast<int32_t>(model_.Rows().size()); ++row) {
        const TReplaceText_Pair pair = model_.RowPair(row);
        // The joined text gives the item a plain-text form; the delegate draws from the two roles
        // below, so the tab is not seen on screen.
        auto *item =
            new QListWidgetItem(Text(pair.Typed) + QStringLiteral("\t") + Text(pair.Replacement));
        item->setData(kTypedRole, Text(pair.Typed));
        item->setData(kReplacementRole, Text(pair.Replacement));
        if (bold && model_.IsUserAdded(row)) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
        RplcLstBx->addItem(item);
    }
    // Clearing the list also lost the current row; ShowState selects the followed row again and
    // sets the buttons to match.
    ShowState();
}

void TAutocorrectOptionsForm::ShowState()
{
    // A negative value means that the model follows no row, and then the list keeps its current
    // row.
    const int32_t followed = model_.FollowedRow();
    if (followed >= 0) {
        const QSignalBlocker quiet(RplcLstBx);
        RplcLstBx->setCurrentRow(followed);
        RplcLstBx->scrollToItem(RplcLstBx->item(followed));
    }
    AddBtn->setEnabled(model_.CanAdd());
    RplcBtn->setEnabled(model_.CanReplace());
    // Reads the list's current row, so it must come after the followed row has been selected
    // above.
    DelBtn->setEnabled(RplcLstBx->currentRow() >= 0);
    RestoreBtn->setEnabled(model_.CanRestoreDefault());
    for (QAbstractButton *radio : QuoteStyles->buttons())
        radio->setEnabled(model_.QuoteStylesEnabled());
    CapSentExceptBtn->setEnabled(model_.ExceptionsEnabled());
    RulesBtn->setEnabled(model_.RulesEnabled());
}

// Makes a button that edits one of the model's string lists. Title and label are captured as bare
// pointers and used at click time, so callers must pass strings that last as long as the button,
// such as literals.
QPushButton *TAutocorrectOptionsForm::ListButton(const QString &caption,
                                                 AutocorrectOptionsModel::EditedList list,
                                                 const char *title, const char *label)
{
    auto *button = new QPushButton(caption);
    connect(button, &QPushButton::clicked, this, [this, list, title, label] {
        // The editor works on a copy. The model gets it back only when the editor returns true, so
        // a cancelled edit changes nothing.
        std::vector<WideString> items = model_.ListItems(list);
        StringListEditorSetup setup;
        setup.Caption = title;
        setup.Label = label;
        setup.Validate = AutocorrectOptionsModel::EntryRuleOf(list);
        if (ShowStringListEditor(items, setup))
            model_.SetListItems(list, std::move(items));
    });
    return button;
}

void TAutocorrectOptionsForm::LoadFromFile()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Load From File"), {},
                                     QStringLiteral("Plain text (*.txt);;All files (*.*)"), nullptr,
                                     QFileDialog::DontUseNativeDialog);
    // The file dialog returns an empty path when the user cancels.
    if (path.isEmpty())
        return;
    const std::optional<AnsiString> bytes =
        ReadBoundedFile(path.toStdU16String(), kMaxReplaceListFileBytes);
    // With no bytes to decode, the present list stays as it is.
    if (!bytes)
        return;
    std::vector<WideString> lines;
    // Splitting at the line feed and then removing carriage returns handles both Windows and Unix
    // line ends. "one\r\ntwo\r\n" becomes "one", "two" and an empty last line, which LoadLines
    // receives too.
    for (const QString &line : Text(DecodeListFile(*bytes)).split(QLatin1Char('\n')))
        lines.push_back(QString(line).remove(QLatin1Char('\r')).toStdU16String());
    model_.LoadLines(std::move(lines));
    ShowRows();
}

void TAutocorrectOptionsForm::SaveToFile()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save To File"), FileNameOf(windowTitle()),
        QStringLiteral("Plain text (*.txt)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    WideString text;
    // Lines follow the order shown in the list and end in CR LF, the last one included.
    for (const WideString &line : model_.LinesInRowOrder())
        text += line + u"\r\n";
    // Written as UTF-8, the encoding DecodeListFile tries first, so that accented letters survive
    // saving and loading.
    if (!platform::WriteFileAtomically(path.toStdString(), platform::WideToUtf8(text)).ok())
        ShowErrorMessage("The file could not be written.");
}

// Lets the user walk the list while the focus stays in the replace edit: four navigation keys are
// handed to the list, and other events go on to the base class.
bool TAutocorrectOptionsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != RplcEdt || event->type() != QEvent::KeyPress)
        return TStdDlgForm::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp &&
        key != Qt::Key_PageDown)
        return TStdDlgForm::eventFilter(watched, event);
    // The list moves on from the entry the edits have found.
    if (const int32_t followed = model_.FollowedRow(); followed >= 0)
        RplcLstBx->setCurrentRow(followed);
    // sendEvent delivers the key before it returns, so currentRow below is already the new row.
    // With row 4 followed, Down moves the list to 5 and row 5 fills the edits.
    QApplication::sendEvent(RplcLstBx, event);
    // In an empty list there is no current row, and the edits keep their text.
    if (RplcLstBx->currentRow() >= 0) {
        model_.ChooseRow(RplcLstBx->currentRow());
        RplcEdt->setText(Text(model_.Typed()));
        WithEdt->setText(Text(model_.Replacement()));
        ShowState();
    }
    // The key counts as handled, so the edit does not act on it a second time.
    return true;
}

void TAutocorrectOptionsForm::ButtonClick(QObject *sender, int32_t index)
{
    // The question comes up only for OK and only when the model asks for it. Answering no returns
    // before the base handler, which keeps the dialog open with the typed text in place.
    if (index == dbOK && model_.AsksBeforeOk() &&
        !AskYesNo(
            platform::WideToUtf8(u"Are you sure that you want close this dialog without adding \"" +
                                 model_.Typed() + u"\" to the list?")))
        return;
    TStdDlgForm::ButtonClick(sender, index);
}

bool ShowAutocorrectOptionsDialog(int32_t language, const WideString &typed)
{
    TAutocorrectLangOptions &options = GetAutocorrectManager().GetLangOptions(language);
    // Declared before the form, which refers to it, so it is destroyed after the form.
    AutocorrectOptionsModel model(GetOptionsHolder().Autocorrect, options,
                                  BuiltInReplaceList(language));
    TAutocorrectOptionsForm form(model, GetLanguageName(language));
    // A caller can pass a text to start with. setText emits no textEdited, so the model is told
    // first and the edit then shows the model's version; the focus goes to the replacement, the
    // part still to be typed.
    if (!typed.empty()) {
        model.SetTyped(typed);
        form.RplcEdt->setText(Text(model.Typed()));
        form.WithEdt->setFocus();
    }
    // Any result but mrOk counts as a refusal, including closing the window.
    if (form.exec() != mrOk) {
        model.Cancel();
        return false;
    }
    // The pointer is null when there is no spelling service, and then there is nothing to restart.
    // After OK, checking starts over because the corrections may have changed.
    if (ProgramSpelling *spelling = GetProgramSpelling())
        spelling->Manager().RestartChecking();
    return true;
}
