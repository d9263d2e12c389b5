/*
 * Runs the thesaurus for one word: the language's file is found, or a download is offered once,
 * then it is loaded through a cache kept for the whole run and browsed in a dialog. The form holds
 * no word state of its own. Each user action changes the ThesaurusBrowser, and Refresh then
 * redraws the edit, the list, the definitions and the Insert button from it. When the form closes,
 * the caller reads the chosen word from the browser, not from the form.
 */
#include "app/dialogs/ThesaurusDialog.h"

#include "app/program/ProgramDictionaryDownloads.h"
#include "app/program/ProgramSpelling.h"
#include "embedded/UITextIds.h"
#include "forms/HyperBoxMarkup.h"
#include "forms/StdDialogLayout.h"
#include "forms/TDlgButtons.h"
#include "forms/THyperBox.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFolders.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"
#include "proofing/thesaurus/ThesaurusFiles.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Where Debian's thesaurus packages put their files.
constexpr const char16_t *kSystemThesaurusFolder = u"/usr/share/mythes";
constexpr int kListWidth = 170;
constexpr int kDefinitionsWidth = 330;
constexpr int kDialogHeight = 360;

QString Text(const WideString &text)
{
    return QString::fromStdU16String(text);
}

// The definitions as hyper-box mark-up; text from the file never opens a link itself.
QString DefinitionsMarkup(const std::vector<DefinitionPiece> &pieces)
{
    QString markup;
    for (const DefinitionPiece &piece : pieces) {
        if (piece.LineEnd)
            markup += QChar(hyper::kLineBreak);
        else if (piece.Link != kNoLink)
            AppendHyperLink(markup, piece.Link, Text(piece.Text), TLinkText::Document);
        else
            markup += MarkupSafeText(Text(piece.Text));
    }
    return markup;
}

// Built on the first call and kept until the program ends, so reopening the dialog for the same
// path can find the data already there.
ThesaurusCache &ProgramThesauri()
{
    static ThesaurusCache cache;
    return cache;
}

} // namespace

TThesForm::TThesForm(ThesaurusBrowser &browser, const QString &languageName, QWidget *owner)
    : TStdDlgForm(owner), LookupEdt(new QLineEdit), LookupBx(new QListWidget),
      DefLbl(new QLabel(QStringLiteral("Definitions:"))), DefBox(new THyperBox), browser_(browser)
{
    setWindowTitle(QStringLiteral("Thesaurus - %1").arg(languageName));
    DlgButtons()->Button(dbOK)->setText(QStringLiteral("Insert"));
    DlgButtons()->Button(dbCancel)->setText(QStringLiteral("Close"));
    auto *lookupLbl = new QLabel(QStringLiteral("&Lookup:"));
    lookupLbl->setBuddy(LookupEdt);
    LookupBx->setFixedWidth(kListWidth);
    DefBox->setMinimumWidth(kDefinitionsWidth);
    DefBox->installEventFilter(this);
    // Following a link only moves the browser to another word; the new definitions appear through
    // Refresh.
    DefBox->Pointer.OnLinkClick = [this](const THyperBoxHLink &link, QPoint, bool) {
        browser_.FollowLink(link.Number);
        Refresh();
    };
    // textEdited is emitted for the user's typing but not for setText, so Refresh can write to the
    // edit without coming back here.
    connect(LookupEdt, &QLineEdit::textEdited, this, [this](const QString &text) {
        browser_.Type(text.toStdU16String());
        Refresh();
    });
    connect(LookupBx, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // Refresh adds the rows in the order of Suggestions(), so a row number is also a
        // suggestion index. The "(No suggestions)" row is disabled and stops here; otherwise it
        // would pass index 0 into an empty list.
        if (item->flags() & Qt::ItemIsEnabled) {
            browser_.ChooseSuggestion(size_t(LookupBx->row(item)));
            Refresh();
        }
    });
    auto *grid = new QGridLayout;
    grid->addWidget(lookupLbl, 0, 0);
    grid->addWidget(LookupEdt, 1, 0);
    grid->addWidget(LookupBx, 2, 0);
    grid->addWidget(DefLbl, 0, 1);
    grid->addWidget(DefBox, 1, 1, 2, 1);
    SetStdDialogLayout(*this, grid);
    resize(kListWidth + kDefinitionsWidth + 3 * DlgButtons()->Metrics().rightMargin, kDialogHeight);
    Refresh();
}

bool TThesForm::eventFilter(QObject *watched, QEvent *event)
{
    // The definitions wrap to the box's size, known once the form is laid out.
    if (watched == DefBox && event->type() == QEvent::Resize)
        LayoutDefinitions();
    // The event is passed on, so the box still handles its own resize. Qt sets the new geometry
    // before it sends the event, which is why LayoutDefinitions can already use height().
    return TStdDlgForm::eventFilter(watched, event);
}

void TThesForm::LayoutDefinitions()
{
    // Counts the whole lines that fit between the margins: height 200, top margin 4 and line
    // height 16 give (200 - 8) / 16 = 12. A box too low for a single line still gets 1.
    DefBox->VisibleLines =
        std::max(1, (DefBox->height() - 2 * DefBox->TopMargin) / DefBox->GetLineHeight());
    DefBox->LayoutText();
    DefBox->update();
}

void TThesForm::Refresh()
{
    const QString current = Text(browser_.Current());
    // setText moves the cursor to the end, so it is skipped when the edit already shows the word;
    // otherwise typing in the middle of a word would throw the cursor out of place.
    if (LookupEdt->text() != current)
        LookupEdt->setText(current);
    LookupBx->clear();
    const std::vector<TThesData::Headword> &headwords = browser_.Data().Headwords();
    // Suggestions are indices into the headword table of the loaded data, not words.
    for (size_t index : browser_.Suggestions())
        LookupBx->addItem(Text(headwords[index].Word));
    if (LookupBx->count() == 0)
        LookupBx->addItem(QStringLiteral("(No suggestions)"));
    // The model is asked here, because the list's own count is already 1 once the placeholder row
    // is in.
    if (browser_.Suggestions().empty())
        LookupBx->item(0)->setFlags(Qt::NoItemFlags);
    // The text has to be in the box before LayoutDefinitions wraps it.
    DefBox->Text = DefinitionsMarkup(browser_.Definitions());
    LayoutDefinitions();
    DlgButtons()->Button(dbOK)->setEnabled(browser_.CanInsert());
}

WideString ShowThesaurusDialog(const WideString &word, int32_t language)
{
    const WideString languageName = GetLanguageName(language);
    if (!HasThesaurusLanguage(language)) {
        ShowInfoMessageFmtW("Sorry, but the thesaurus tool is not yet available for language %s.",
                            languageName);
        return {};
    }
    ProgramSpelling *spelling = GetProgramSpelling();
    const ThesaurusFolders folders{GetProgramFolder(kSpellcheckFolder), kSystemThesaurusFolder};
    ThesaurusCache &cache = ProgramThesauri();
    WideString path;
    // A missing file: the language's package is offered once, then it is looked for again.
    for (bool offered = false;; offered = true) {
        // The lookup is repeated on each pass because a download may have added the file. With no
        // file at all, the first pass makes the offer and the second returns an empty word.
        path = GetThesaurusFileName(language, spelling != nullptr ? &spelling->Manager() : nullptr,
                                    folders);
        // A path already in the cache is enough, even if its file has since gone from the disk.
        if (!path.empty() && (cache.Contains(path) || FileExists(path)))
            break;
        if (offered)
            return {};
        ProgramDictionaryDownloads().Requeue(language, ProductWebServer());
        OfferDictionaryDownloads(false);
    }
    bool loaded = false;
    const TThesData &data = cache.Get(path, &loaded);
    // Damaged data is reported, but the dialog still opens with whatever was read.
    if (loaded && data.Damaged())
        ShowErrorMessageFmtW(GetUIText(kTextFileIsNotAValidData), path);
    // The form keeps a reference to this browser, so the browser is declared first and destroyed
    // last.
    ThesaurusBrowser browser(data, word);
    TThesForm form(browser, Text(languageName));
    if (form.exec() != mrOk)
        return {};
    return browser.Result();
}
