/*
 * Creates or edits a hyperlink field at the document's selection. The constructor decides between
 * the two by looking for a link at the caret, adjusts the selection to cover the link or the word
 * it will act on, and fills the edits from it. The file and bookmark buttons merely rewrite the
 * target text; OKClick checks that text step by step and then sends one request to the document.
 * Because the selection is changed on opening, CancelClick has to undo the case in which the
 * dialog picked a word itself.
 */
#include "dialogs/insert/THyperlinkForm.h"

#include "dialogs/insert/HyperlinkDialogHost.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/selection/TCompoundFragment.h"
#include "document/words/WordUnits.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "embedded/UITextIds.h"
#include "files/DialogMemory.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"
#include "sideboard/board/TBookmarkForm.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr uint32_t kHyperlinkHelpContext = 8150;
constexpr int32_t kMissingBookmarkEntry = 26;
constexpr const char *kSelectionText = "(Current document selection)";

QString Text(const WideString &text)
{
    return QString::fromStdU16String(text);
}

WideString Wide(const QString &text)
{
    return text.toStdU16String();
}

std::string Utf8(const WideString &text)
{
    return platform::WideToUtf8(text);
}

// One range within a paragraph holding nothing but text.
bool IsPlainTextRange(TDoc &doc, const TTextRange &range)
{
    // Offsets can be compared within one paragraph only, so a range across paragraphs is refused
    // before the loop.
    if (range.Start.Par != range.End.Par)
        return false;
    // The end offset is exclusive, and an empty range passes as plain text. A single shape handle
    // in the range is enough to refuse it.
    for (int32_t i = range.Start.Offset; i < range.End.Offset; ++i)
        if (doc.ShapeAtPos({range.Start.Par, i}) != kNoHandle)
            return false;
    return true;
}

} // namespace

THyperlinkForm::THyperlinkForm(TDoc &doc, bool editCommand, QWidget *owner)
    : TFormEx(owner), doc_(doc)
{
    SetHelpContext(kHyperlinkHelpContext);
    setFixedSize(560, 230);
    auto row = [this](const char *label, int y) {
        auto *edit = new QLineEdit(this);
        edit->setGeometry(130, y, 320, 24);
        auto *text = new QLabel(label, this);
        text->move(10, y + 4);
        text->setBuddy(edit);
        return edit;
    };
    TextEdt = row("&Text to display:", 10);
    TipEdt = row("&ScreenTip:", 40);
    TargetEdt = row("&Link to:", 70);
    FileBtn = new QPushButton("&File...", this);
    FileBtn->setGeometry(130, 102, 90, 26);
    BookmarkBtn = new QPushButton("&Bookmark from the active document...", this);
    BookmarkBtn->setGeometry(130, 132, 320, 26);
    OtherDocBtn = new QPushButton("Book&mark from another document...", this);
    OtherDocBtn->setGeometry(130, 162, 320, 26);
    RelativeChkBx = new QCheckBox("S&uggest relative file paths", this);
    RelativeChkBx->move(130, 198);
    RelativeChkBx->setChecked(RememberedDialogs().Hyperlink.RelativePaths);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setGeometry(460, 10, 90, 26);
    OKBtn->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(460, 40, 90, 26);
    DeactivateBtn = new QPushButton("&Deactivate", this);
    DeactivateBtn->setGeometry(460, 80, 90, 26);

    UpdateFieldPositions(doc);
    TCompoundFragment &selection = doc.Selection();
    const bool singleRange = selection.Count() <= 1;
    TTextRange range;
    // With several ranges selected, a link is looked for only on the explicit edit command;
    // otherwise the dialog goes on to insert a new one.
    if (editCommand || singleRange)
        field_ = FindHyperlinkAtCaret(doc, &range, ftHyperlink);
    if (field_ != kNoHandle) {
        setWindowTitle("Edit Hyperlink");
        // The whole link is selected, wherever in it the caret stood, so that a request with a new
        // display text covers all of it.
        selection.SetRange(range.Start.Par, range.Start.Offset, range.End.Par, range.End.Offset);
        doc.Anchor = range.Start;
        doc.Caret = range.End;
        WideString address, bookmark, tip;
        ParseHyperlinkCode(doc.Field(field_)->CodeText, address, bookmark, &tip);
        // The dialog shows address and bookmark as one target text, so the two parsed pieces are
        // joined here.
        AppendLinkAnchor(address, bookmark);
        TargetEdt->setText(Text(address));
        TipEdt->setText(Text(tip));
    } else {
        setWindowTitle("Insert Hyperlink");
        DeactivateBtn->hide();
    }

    const TTextRange *chosen = selection.Count() > 0 ? selection.GetRange(0) : nullptr;
    WordUnits words(doc, nullptr);
    if (field_ == kNoHandle && singleRange && chosen && !IsRangeEmpty(*chosen)) {
        // The paragraph mark never becomes part of the link.
        TTextRange shortened = *chosen;
        // A range that reaches the paragraph's length has taken in its mark. With a length of 6, a
        // selection from 0 to 6 is cut to 0 to 5, while one ending at 5 stays as it is.
        if (shortened.End.Offset >= doc.ParagraphAt(shortened.End.Par)->Length() &&
            ComparePos(shortened.Start, shortened.End) < 0) {
            --shortened.End.Offset;
            selection.SetRange(shortened.Start.Par, shortened.Start.Offset, shortened.End.Par,
                               shortened.End.Offset);
        }
        // The selected text is suggested as the target only when it is exactly one word: start,
        // paragraph and end must all match the word found at its start.
        TTextRun word = words.GetWordAt(shortened.Start);
        if (word.Par == shortened.Start.Par && word.Offset == shortened.Start.Offset &&
            shortened.End.Par == word.Par && shortened.End.Offset == word.Offset + word.Length)
            TargetEdt->setText(Text(words.GetRangeText(word, rtPlain)));
    } else if (field_ == kNoHandle) {
        TTextRun word = words.GetWordAt(doc.Caret);
        // A caret just behind a word finds nothing at its own position, so the character before it
        // is tried. At offset 0 there is none to try.
        if (word.Length == 0 && doc.Caret.Offset > 0)
            word = words.GetWordAt({doc.Caret.Par, doc.Caret.Offset - 1});
        if (word.Length > 0) {
            selection.SetRange(word.Par, word.Offset, word.Par, word.Offset + word.Length);
            doc.Anchor = {word.Par, word.Offset};
            // The end of the word is kept because CancelClick collapses the selection to it.
            doc.Caret = wordEnd_ = {word.Par, word.Offset + word.Length};
            selectedWord_ = true;
            TargetEdt->setText(Text(words.GetRangeText(word, rtPlain)));
        }
    }

    // Fetched again because the branches above may have replaced the range that the earlier
    // pointer referred to.
    chosen = selection.Count() > 0 ? selection.GetRange(0) : nullptr;
    // Several ranges, or one with shapes or a paragraph break, cannot be shown as a line of text.
    // The edit then holds a placeholder, and textEditable_ keeps OKClick from using it as display
    // text.
    if (selection.Count() > 1 || (chosen && !IsPlainTextRange(doc, *chosen))) {
        textEditable_ = false;
        TextEdt->setText(kSelectionText);
        TextEdt->setEnabled(false);
    } else if (chosen && !IsRangeEmpty(*chosen)) {
        const WideString shown = words.GetText(*chosen, rtPlain);
        // A link whose text equals its target leaves the edit empty. OKClick takes an empty edit
        // on an existing link as a change of the code alone.
        if (!(field_ != kNoHandle && Text(shown) == TargetEdt->text()))
            TextEdt->setText(Text(shown));
    }
    BookmarkBtn->setEnabled(!GetBookmarkNames(doc).empty());
    TargetEdt->setFocus();

    connect(FileBtn, &QPushButton::clicked, this, [this] { ChooseFile(); });
    connect(BookmarkBtn, &QPushButton::clicked, this, [this] { ChooseBookmarkHere(); });
    connect(OtherDocBtn, &QPushButton::clicked, this, [this] { ChooseBookmarkElsewhere(); });
    connect(RelativeChkBx, &QCheckBox::toggled, this,
            [](bool on) { RememberedDialogs().Hyperlink.RelativePaths = on; });
    connect(DeactivateBtn, &QPushButton::clicked, this, [this] {
        Perform(doc_, TUnlinkHyperlinkRequest{});
        SetModalResult(mrOk);
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (OKClick())
            SetModalResult(mrOk);
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        CancelClick();
        SetModalResult(mrCancel);
    });
}

// Returns the path unchanged when the option is off or the document has no path yet to be relative
// to. For a document in /docs/a, the file /docs/b/x.doc becomes ../b/x.doc.
WideString THyperlinkForm::Relative(const WideString &path) const
{
    if (!RelativeChkBx->isChecked() || doc_.Path().empty())
        return path;
    const QDir folder = QFileInfo(Text(doc_.Path())).absoluteDir();
    return Wide(folder.relativeFilePath(Text(path)));
}

void THyperlinkForm::ChooseFile()
{
    WideString chosen;
    if (HyperlinkDialogHostSlot().Get().ChooseFile("Link to File", Wide(TargetEdt->text()), chosen))
        TargetEdt->setText(Text(Relative(chosen)));
}

bool THyperlinkForm::ChooseBookmarkHere()
{
    WideString name;
    if (!ChooseBookmarkDialog(doc_, name))
        return false;
    // Replaces the whole target, including a file name entered before: a bare # with a name means
    // a bookmark of this document.
    TargetEdt->setText(Text(u"#" + name));
    return true;
}

void THyperlinkForm::ChooseBookmarkElsewhere()
{
    HyperlinkDialogHost &host = HyperlinkDialogHostSlot().Get();
    WideString path;
    if (!host.ChooseFile("Open", RememberedDialogs().Hyperlink.BookmarkFolder, path))
        return;
    // Whatever document the host places in loaded lives until this method returns, which covers
    // each use of other below.
    std::unique_ptr<TDoc> loaded;
    TDoc *other = host.DocumentOfFile(path, loaded);
    if (other == nullptr)
        return;
    if (GetBookmarkNames(*other).empty()) {
        ShowInfoMessage("This document contains no bookmarks.");
        return;
    }
    WideString name;
    if (!ChooseBookmarkDialog(*other, name))
        return;
    WideString target = Relative(path);
    AppendLinkAnchor(target, name);
    TargetEdt->setText(Text(target));
    // The folder is remembered only once a bookmark was really chosen; the early returns above
    // leave the old one.
    RememberedDialogs().Hyperlink.BookmarkFolder = Wide(QFileInfo(Text(path)).absolutePath());
}

bool THyperlinkForm::OKClick()
{
    const WideString target = Wide(TargetEdt->text());
    auto hasBookmark = [this](const WideString &name) { return BookmarkExists(doc_, name); };
    // Each round asks for the next objection after the one the user has already accepted. If a
    // missing bookmark is answered with Yes, the next call gets MissingBookmark as after and
    // carries on from there, until None is returned.
    for (HyperlinkCheckKind after = HyperlinkCheckKind::None;;) {
        const HyperlinkCheck check = CheckHyperlinkTarget(target, hasBookmark, after);
        bool goOn = false;
        switch (check.Kind) {
        case HyperlinkCheckKind::None:
            break;
        case HyperlinkCheckKind::Blank:
            ShowWarningMessage(GetUIText(kTextThisValueCannotBeBlank));
            break;
        case HyperlinkCheckKind::MissingBookmark: {
            const int32_t answer =
                ShowMessageBoxOnceFmtW(GetUIText(kTextTheBookmarkCouldNotBeFound), check.Arg1,
                                       mtConfirmation, kMissingBookmarkEntry);
            goOn = answer == mrYes;
            // No opens the bookmark list, but goOn stays false and target is a copy taken earlier,
            // so a newly picked bookmark is checked at the next OK.
            if (answer == mrNo)
                ChooseBookmarkHere();
            break;
        }
        case HyperlinkCheckKind::HashInFileName:
            goOn = AskYesNo(
                "This hyperlink targets what looks like a filename. The target name contains the "
                "character \"#\" which is reserved by hyperlinks to flag bookmarks. Accordingly, "
                "any string of text following this \"#\" will be treated by Quillmar as a "
                "bookmark within a document.\n\nIs it your intention to create a hyperlink to a "
                "bookmark named \"" +
                Utf8(check.Arg1) + "\" within a document called \"" + Utf8(check.Arg2) + "\"?");
            break;
        case HyperlinkCheckKind::HexEscape:
            goOn = AskYesNo("This hyperlink targets what looks like a filename containing "
                            "characters encoded in a hexadecimal format (\"" +
                            Utf8(check.Arg1) +
                            "\"). Hyperlinks to such files might not work correctly.\n\nAre "
                            "you sure that you want to create this hyperlink?");
            break;
        }
        // The break inside the switch leaves just the switch, so the loop needs this test of its
        // own to end.
        if (check.Kind == HyperlinkCheckKind::None)
            break;
        if (!goOn) {
            TargetEdt->setFocus();
            return false;
        }
        after = check.Kind;
    }
    WideString shown;
    if (textEditable_) {
        shown = Wide(TextEdt->text());
        // An empty edit gets a text derived from the target. When the text is locked, shown stays
        // empty instead.
        if (shown.empty())
            shown = DefaultHyperlinkText(target);
    }
    WideString code = BuildHyperlinkFieldCode(target, Wide(TipEdt->text()));
    // Without a new display text, an existing link only has its field code replaced, and the
    // request addresses the field by its handle.
    if (Editing() && (!textEditable_ || TextEdt->text().isEmpty())) {
        Perform(doc_, TRenameBookmarkRequest{field_, code});
    } else {
        // A new display text replaces the link over its range in the same step.
        Perform(doc_, TInsertHyperlinkRequest{code, shown});
    }
    return true;
}

void THyperlinkForm::CancelClick()
{
    if (!selectedWord_)
        return;
    // The selection collapses to the end of the word, not to where the caret was within it before
    // the dialog opened.
    doc_.Selection().SetRange(wordEnd_.Par, wordEnd_.Offset, wordEnd_.Par, wordEnd_.Offset);
    doc_.Caret = doc_.Anchor = wordEnd_;
}

void ShowHyperlinkDialog(TDoc &doc, bool editCommand)
{
    THyperlinkForm form(doc, editCommand);
    // The result of exec is not needed, since OK and Deactivate have already changed the document.
    form.exec();
}
