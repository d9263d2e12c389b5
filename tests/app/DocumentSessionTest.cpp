// The main road through the program's own wiring: commands reach the dispatcher, the
// save commands and undo; documents show as windows of the document area and paint.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/TCommandManager.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "app/instance/CommandLine.h"
#include "app/wiring/ProgramOptionOwners.h"
#include "document/TDoc.h"
#include "docwindow/TDocForm.h"
#include "files/DocumentDump.h"
#include "files/FileCommandHost.h"
#include "forms/TScrollBarEx.h"
#include "foundation/FolderPaths.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/files/FormatNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <filesystem>

namespace {

// Answers the file dialogs from its fields instead of showing anything. A test sets open, saveAs
// and move, then runs a command, and the command finds the answer waiting. The answers stay in
// force until the test changes them, so one saveAs serves every later save dialog, and an empty
// open or saveAs counts as the user cancelling.
class AnsweringDialogs : public DocumentFileDialogs
{
public:
    bool ChooseFilesToOpen(const WideString &, TOpenDialogChoice &choice) override
    {
        // The list is copied, not moved out, so the same answer is still there if another open
        // command runs.
        choice.Files = open;
        return !open.empty();
    }
    bool ChooseSaveName(TSaveDialogRequest &request) override
    {
        // The name is recorded before the cancel check, so a cancelled dialog leaves an entry too.
        // SaveAsStartsInTheDocumentsOwnFolder relies on this, as it cancels both of its dialogs.
        offered.push_back(request.FileName);
        if (saveAs.empty())
            return false;
        request.FileName = saveAs;
        // The extension of the answer decides the format, and the format already in the request is
        // only the fallback: "copy.rtf" gives dfRtf whatever was offered, while a name without an
        // extension keeps the offered one.
        request.Format = SaveFormatOfName(saveAs, request.Format);
        request.MoveFile = move;
        return true;
    }
    // Tied to the same field as the tick, so with move false the dialog counts as one that has no
    // box at all, not as one whose box is left unticked.
    bool ShowsMoveFileBox() const override { return move; }
    bool ChooseFile(const AnsiString &, const WideString &, WideString &) override { return false; }

    std::vector<WideString> open;
    WideString saveAs;
    bool move = false;               // the "Move file" box ticked
    std::vector<WideString> offered; // the names the save dialog started with
};

class DocumentSessionTest : public SessionFixture
{
protected:
    // The session has to work on this very object, because the tests change its answers after the
    // session has started.
    void SetUp() override { StartSession(dialogs); }

    WideString WriteRtf(const std::string &name, const std::string &text)
    {
        // The text goes in as raw RTF, so a test can pass control words such as \fs48 with it; a
        // literal backslash or brace would have to be escaped by the caller. The closing \par ends
        // the one paragraph.
        WriteFile(root_ + "/" + name, "{\\rtf1\\ansi " + text + "\\par}");
        return W(root_ + "/" + name);
    }
    // The sub-windows that still hold a document window.
    int WindowCount() const
    {
        int count = 0;
        // A frame can outlive the document window inside it. Its widget is then null, the cast
        // gives null and the comparison adds 0, so only frames with a live TDocForm are counted.
        for (QMdiSubWindow *sub : area_.subWindowList())
            count += dynamic_cast<TDocForm *>(sub->widget()) != nullptr;
        return count;
    }

    AnsweringDialogs dialogs;
};

TEST_F(DocumentSessionTest, NewDocumentBecomesTheActiveWindowAndTheCommandTarget)
{
    ExecuteCommand(kCmdCreateANewDocument);
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    TDoc &doc = *Dispatcher().Document(0);
    EXPECT_EQ(WindowCount(), 1);
    auto *form = dynamic_cast<TDocForm *>(doc.Window());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Doc(), &doc);
    EXPECT_EQ(GetActiveDocument(), &doc);
    EXPECT_EQ(GetCommandTargetDoc(), &doc);

    // The command number is the base plus the format's own value, so the new-document commands
    // must stay in the order of the format constants.
    ExecuteCommand(kCmdFirstNewOfFormat +
                   dfDocx); // a new document of a format chosen by the command
    ASSERT_EQ(Dispatcher().DocumentCount(), 2);
    EXPECT_EQ(Dispatcher().Document(1)->Format(), dfDocx);
    EXPECT_EQ(GetActiveDocument(), Dispatcher().Document(1));
}

TEST_F(DocumentSessionTest, OpenEditUndoRedoAndSaveAsThroughCommands)
{
    dialogs.open = {WriteRtf("letter.rtf", "Hello")};
    ExecuteCommand(kCmdOpenDocument);
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    TDoc &doc = *Dispatcher().Document(0);
    // The dump ends the paragraph with a newline, hence "Hello\n" for a file with a single
    // paragraph.
    EXPECT_EQ(DumpDocumentText(doc), "Hello\n");
    EXPECT_FALSE(IsCommandEnabled(kCmdUndo)) << "nothing to undo after opening";

    TypeInto(doc, u"Oh ");
    EXPECT_EQ(DumpDocumentText(doc), "Oh Hello\n");
    // A single undo must take back all three typed characters, so the typed run has to form one
    // step of the history.
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(DumpDocumentText(doc), "Hello\n");
    ExecuteCommand(kCmdRedo);
    EXPECT_EQ(DumpDocumentText(doc), "Oh Hello\n");

    dialogs.saveAs = W(root_ + "/copy.rtf");
    ExecuteCommand(kCmdSaveDocumentAs);
    // The document now belongs to the new file; the plain save further down writes to copy.rtf
    // because of this.
    EXPECT_EQ(doc.Path(), dialogs.saveAs);
    EXPECT_FALSE(doc.Modified());
    EXPECT_NE(ReadFile(root_ + "/copy.rtf").find("Oh Hello"), std::string::npos);
    // The streamed part is evaluated only when the expectation fails, that is when there is a
    // message, so front() is not reached on an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();

    dialogs.saveAs.clear(); // a cancelled dialog saves nothing
    TypeInto(doc, u"Well, ");
    ExecuteCommand(kCmdSaveDocumentAs);
    EXPECT_TRUE(doc.Modified());
    // saveAs is still empty, so a dialog here would count as cancelled and leave the document
    // modified. That the text reaches copy.rtf shows that a document with a path is saved without
    // asking for a name.
    ExecuteCommand(kCmdSaveDocument);
    EXPECT_FALSE(doc.Modified());
    EXPECT_NE(ReadFile(root_ + "/copy.rtf").find("Well, "), std::string::npos);
}

TEST_F(DocumentSessionTest, SavedDocumentsGoToTheTopOfTheRecentDocuments)
{
    // The program's owners: a changed list marks the File menu's list stale.
    InstallProgramOptionOwners([] { return TMainWindowPlacement(); },
                               [] { return TScreenLayout(); });
    TFileList &recent = GetOptionsHolder().RecentDocs;
    // The table below compares whole lists, so the list has to start empty; opening the letter
    // then makes it the only entry.
    recent.SetItems({});
    dialogs.open = {WriteRtf("letter.rtf", "Hello")};
    ExecuteCommand(kCmdOpenDocument);
    TDoc &doc = *Dispatcher().Document(0);
    // A copy of the path as it is now, since doc.Path() changes with the first Save As.
    const WideString letter = doc.Path();
    const WideString copy = W(root_ + "/copy.rtf");
    const WideString moved = W(root_ + "/moved.rtf");
    // The rows run in order on the same document, each starting from what the last one left. From
    // {letter}, the first gives {copy, letter}; the move replaces copy with moved, giving {moved,
    // letter}; saving again finds the name already on top and leaves the list as it is. Reordering
    // the rows changes the expected lists.
    struct Case
    {
        const char *what;
        bool type;
        TCommandId command;
        WideString saveAs;
        bool move;
        std::vector<WideString> recent;
    } cases[] = {
        {"saved under a new name", true, kCmdSaveDocumentAs, copy, false, {copy, letter}},
        {"moved: the old name leaves", false, kCmdSaveDocumentAs, moved, true, {moved, letter}},
        {"saved again", true, kCmdSaveDocument, {}, false, {moved, letter}},
    };
    for (const Case &c : cases) {
        // The move row types nothing, so it covers Save As of a document without changes.
        if (c.type)
            TypeInto(doc, u"Oh ");
        dialogs.saveAs = c.saveAs;
        dialogs.move = c.move;
        // Cleared before the command, so that the flag found afterwards was raised by this row.
        // The last row needs it raised even though the list comes out the same.
        GetCommandManager().RunState() &= ~kRunRebuildRecent;
        ExecuteCommand(c.command);
        EXPECT_FALSE(doc.Modified()) << c.what;
        EXPECT_EQ(recent.Items(), c.recent) << c.what;
        EXPECT_NE(GetCommandManager().RunState() & kRunRebuildRecent, 0u) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(root_ + "/copy.rtf")) << "moved away";
    // The list and the installed owners belong to the program, not to this fixture, so both are
    // put back for the tests that follow.
    recent.SetItems({});
    RemoveProgramOptionOwners();
}

TEST_F(DocumentSessionTest, CloseAsksAboutChangesAndKeepsTheDocumentOnCancel)
{
    struct Case
    {
        int32_t answer;
        int openAfter;
    };
    // Cancel keeps the document and its window, giving 1; No drops the changes and closes, giving
    // 0. Either way exactly one question is asked.
    for (const Case &c : {Case{mrCancel, 1}, Case{mrNo, 0}}) {
        ExecuteCommand(kCmdCreateANewDocument);
        TDoc &doc = *Dispatcher().Document(0);
        TypeInto(doc, u"draft");
        answer = c.answer;
        messages.clear();
        ExecuteCommand(kCmdCloseActiveDocument);
        // Closed windows are destroyed later, not within the command, so without this WindowCount
        // could still see the old one.
        FlushDeletes();
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(Dispatcher().DocumentCount(), c.openAfter) << "answer " << c.answer;
        EXPECT_EQ(WindowCount(), c.openAfter);
        // Removes the document that the Cancel row keeps, so that Document(0) is the new one in
        // the next row. The answer is still mrCancel here, and the loop ends only when the forced
        // close really takes the document away.
        while (Dispatcher().DocumentCount() > 0)
            Dispatcher().CloseDocument(*Dispatcher().Document(0), true);
    }
}

TEST_F(DocumentSessionTest, ClosingTheWindowClosesItsDocumentAndTheFrame)
{
    ExecuteCommand(kCmdCreateANewDocument);
    ExecuteCommand(kCmdCreateANewDocument);
    // Kept only to compare addresses. The document is gone after the close, so the pointer must
    // not be followed from then on.
    TDoc *first = Dispatcher().Document(0);
    // subWindowList gives the frames in creation order by default, so the front one belongs to
    // Document(0).
    QMdiSubWindow *frame = area_.subWindowList().front();
    // A QPointer turns null when its object is destroyed, which lets the test check the frame
    // after its deletion without touching it.
    QPointer<QMdiSubWindow> watched(frame);
    frame->close();
    FlushDeletes();
    FlushDeletes(); // the window goes first, its frame after it
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    EXPECT_NE(Dispatcher().Document(0), first);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(area_.subWindowList().size(), 1);
    EXPECT_EQ(GetActiveDocument(), Dispatcher().Document(0));
}

TEST_F(DocumentSessionTest, CloseAllClosesNothingWhenOneDocumentRefuses)
{
    ExecuteCommand(kCmdCreateANewDocument);
    ExecuteCommand(kCmdCreateANewDocument);
    // Only the first document has changes. The second could close without a question, so finding
    // both still open shows that the asking is finished before any document is closed.
    TypeInto(*Dispatcher().Document(0), u"changed");
    answer = mrCancel;
    ExecuteCommand(kCmdCloseAllDocuments);
    EXPECT_EQ(Dispatcher().DocumentCount(), 2);

    answer = mrNo;
    ExecuteCommand(kCmdCloseAllDocuments);
    FlushDeletes();
    EXPECT_EQ(Dispatcher().DocumentCount(), 0);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(GetCommandTargetDoc(), nullptr);
}

TEST_F(DocumentSessionTest, StartUpOpensTheFilesOfTheCommandLine)
{
    const WideString file = WriteRtf("start.rtf", "From the command line");
    // The first entry stands where the program's own name does on a command line and is not opened
    // as a file. Startup has to be filled before OpenStartupDocuments runs.
    Dispatcher().Startup = StartupDocumentsOf(ParseCommandLine({u"quillmar", file}));
    Dispatcher().OpenStartupDocuments();
    ASSERT_EQ(Dispatcher().DocumentCount(), 1) << "no blank document beside the file";
    EXPECT_EQ(DumpDocumentText(*Dispatcher().Document(0)), "From the command line\n");
    EXPECT_EQ(GetActiveDocument(), Dispatcher().Document(0));
}

TEST_F(DocumentSessionTest, TheWindowPaintsTheDocumentsText)
{
    // \fs counts half-points, so 48 means 24 point: strokes thick enough to leave truly dark
    // pixels.
    dialogs.open = {WriteRtf("page.rtf", "\\fs48 Painted text on the page")};
    ExecuteCommand(kCmdOpenDocument);
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    auto *form = dynamic_cast<TDocForm *>(Dispatcher().Document(0)->Window());
    ASSERT_NE(form, nullptr);
    form->resize(700, 500);
    // The resize has to be delivered before UpdateNow, so that the surface read below has the new
    // size.
    QCoreApplication::processEvents();
    form->UpdateNow();
    const QImage &surface = form->Surface();
    int dark = 0;
    int white = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            // Grey runs from 0 to 255. The smoothed edges of glyphs and the mid-grey surroundings
            // fall between the two limits and count as neither dark nor white.
            dark += qGray(surface.pixel(x, y)) < 80;
            white += qGray(surface.pixel(x, y)) > 245;
        }
    // The limits scale with the surface: at 700 by 500 there are 350000 pixels, so fewer than
    // 35000 may be dark and more than 70000 must be white.
    const int all = surface.width() * surface.height();
    EXPECT_GT(dark, 50) << "glyphs of the text are drawn";
    EXPECT_LT(dark, all / 10) << "only the glyphs are dark, not the window";
    EXPECT_GT(white, all / 5) << "the page shows in its own colour";
}

TEST_F(DocumentSessionTest, TheWindowListNamesEachWindowAndActivatesTheChosenOne)
{
    const WideString letter = WriteRtf("letter.rtf", "Dear");
    dialogs.open = {letter};
    ExecuteCommand(kCmdOpenDocument);
    ExecuteCommand(kCmdCreateANewDocument);
    ExecuteCommand(kCmdCreateANewDocument);
    ASSERT_EQ(Dispatcher().DocumentCount(), 3);
    const WideString documents = GetDefaultFolder(2);
    auto caption = [this](int32_t i) {
        return dynamic_cast<TDocForm *>(Dispatcher().Document(i)->Window())
            ->windowTitle()
            .toStdU16String();
    };
    EXPECT_EQ(caption(0), letter);
    EXPECT_EQ(ExtractFilePath(caption(1)), documents) << "a new document is named in its folder";
    // The document created last is active at the start, so each of the three rounds has to switch
    // windows to pass. The activation commands are numbered consecutively, in the order of the
    // documents.
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsCommandEnabled(kCmdActivateDocument1 + i));
        ExecuteCommand(kCmdActivateDocument1 + i);
        EXPECT_EQ(GetActiveDocument(), Dispatcher().Document(i)) << "item " << i + 1;
    }
    EXPECT_FALSE(IsCommandEnabled(kCmdActivateDocument4)) << "no fourth document";
}

TEST_F(DocumentSessionTest, SaveAsStartsInTheDocumentsOwnFolder)
{
    dialogs.open = {WriteRtf("letter.rtf", "Dear")};
    ExecuteCommand(kCmdOpenDocument);
    ExecuteCommand(kCmdCreateANewDocument);
    ExecuteCommand(kCmdSaveDocumentAs); // cancelled
    // The new document became active when it was created, so the opened letter must be brought
    // back before the second Save As.
    ExecuteCommand(kCmdActivateDocument1);
    ExecuteCommand(kCmdSaveDocumentAs);
    const WideString documents = GetDefaultFolder(2);
    EXPECT_TRUE(FolderExists(documents)) << "the dialog can start in it";
    ASSERT_EQ(dialogs.offered.size(), 2u);
    // Only the folder is compared for the new document, as its file name is the program's choice;
    // the opened one must offer its full path.
    EXPECT_EQ(ExtractFilePath(dialogs.offered[0]), documents);
    EXPECT_EQ(dialogs.offered[1], W(root_ + "/letter.rtf"));
}

// A format that cannot be written is still the name's format: the file command then
// says that it cannot be written, rather than writing another format under its name.
TEST(SaveFormatOfName, TheChosenExtensionPicksItsFormat)
{
    struct Case
    {
        const char16_t *name;
        int32_t offered;
        int32_t expected;
    };
    // Where the extension decides, the offered format is a different one, so a function that just
    // returned its second argument would fail. Case is ignored (B.RTF), a dot in a folder name is
    // no extension (/a.d/b), and an extension that is not a document format (.pdf) keeps the
    // offered format.
    for (const Case &c : {Case{u"/a/b.txt", dfRtf, dfText}, Case{u"/a/B.RTF", dfText, dfRtf},
                          Case{u"/a/b.odt", dfRtf, dfOdt}, Case{u"/a/b.docx", dfRtf, dfDocx},
                          Case{u"/a/noext", dfText, dfText}, Case{u"/a.d/b", dfRtf, dfRtf},
                          Case{u"/a/b.pdf", dfRtf, dfRtf}})
        EXPECT_EQ(SaveFormatOfName(c.name, c.offered), c.expected) << platform::WideToUtf8(c.name);
}

// The patterns of a filter entry "Name (*.a *.b)".
QString FilterPatterns(const QString &entry)
{
    // Searching from the end skips parentheses in the name itself. For "Name (*.a)" the brackets
    // are at 5 and 9, so three characters from position 6 are taken: "*.a".
    const qsizetype open = entry.lastIndexOf('(');
    return entry.mid(open + 1, entry.lastIndexOf(')') - open - 1);
}

// Every format that opens is offered by the first filter, the one chosen at first, and by
// an entry of its own name; an encrypted document and a Write file too.
TEST(OpenDocumentFilters, EveryFormatThatOpensIsListedTwice)
{
    const QStringList filters = OpenDocumentFilters();
    ASSERT_GE(filters.size(), 2);
    const QString all = FilterPatterns(filters.front());
    // Walks the format values as plain integers, so a format is covered only if its value lies
    // between dfRtf and dfText.
    for (int32_t format = dfRtf; format <= dfText; ++format) {
        const QString file =
            "letter" + QString::fromStdU16String(std::u16string(DocFormatExtension(format)));
        EXPECT_TRUE(QDir::match(all, file)) << file.toStdString();
        // The " (" closes the name, so a format whose name merely begins like another's does not
        // match the wrong entry.
        const QString name = QString::fromUtf8(DocFormatDisplayName(format)) + " (";
        const auto own =
            std::find_if(filters.begin(), filters.end(),
                         [&name](const QString &entry) { return entry.startsWith(name); });
        ASSERT_NE(own, filters.end()) << name.toStdString();
        EXPECT_TRUE(QDir::match(FilterPatterns(*own), file)) << own->toStdString();
    }
    // QDir::match ignores case, so an upper-case extension is found by a lower-case pattern.
    EXPECT_TRUE(QDir::match(all, "page.HTML"));
    EXPECT_FALSE(QDir::match(all, "picture.png"));
    EXPECT_EQ(FilterPatterns(filters.back()), "*");
}

} // namespace

// A new window lays its document out before it has a place on the desk; when it gets its
// size the view starts at the desk's top-left corner, whether the page is wider than the
// window or centred in it, and the scroll bars show where the page does not fit.
TEST_F(DocumentSessionTest, ANewWindowShowsItsFirstPageFromTheDesksCorner)
{
    for (const int width : {500, 1400}) {
        SCOPED_TRACE(width);
        const bool pageFits = width > 1000; // a Letter page is 816 pixels wide
        area_.resize(width, 600);
        // The width is part of the name because the first round's document stays open; each round
        // thus opens a file of its own, view500.rtf and view1400.rtf.
        dialogs.open = {WriteRtf("view" + std::to_string(width) + ".rtf", "Text")};
        ExecuteCommand(kCmdOpenDocument);
        QCoreApplication::processEvents();
        TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
        EXPECT_EQ(doc.ScrollPos().x, 0);
        EXPECT_EQ(doc.ScrollPos().y, 0);
        auto *form = dynamic_cast<TDocForm *>(doc.Window());
        // Setting an unchanged size would cause no resize event, so the window grows by one pixel
        // to force another arrangement.
        form->resize(form->size() + QSize(1, 1)); // a later arrangement knows the view's size
        QCoreApplication::processEvents();
        // isVisibleTo asks whether the bar would show if the form did, so the answer does not
        // depend on the form's own visibility.
        EXPECT_EQ(form->HScrollBar->isVisibleTo(form), !pageFits);
        EXPECT_TRUE(form->VScrollBar->isVisibleTo(form)) << "the page is higher than the window";
    }
}

// A window opened beside tiled ones gets one size only; its first arrangement finds the
// view's size, and the scroll bars show at once.
TEST_F(DocumentSessionTest, AWindowOpenedBesideTiledOnesShowsItsScrollBars)
{
    area_.resize(700, 500);
    dialogs.open = {WriteRtf("first.rtf", "First"), WriteRtf("second.rtf", "Second")};
    ExecuteCommand(kCmdOpenDocument);
    ExecuteCommand(kCmdTileVertical); // tile side by side
    dialogs.open = {WriteRtf("third.rtf", "Third")};
    // Nothing resizes the third window after this, so the scroll bars must already come from its
    // first arrangement.
    ExecuteCommand(kCmdOpenDocument);
    QCoreApplication::processEvents();
    auto *form = dynamic_cast<TDocForm *>(Dispatcher().Document(2)->Window());
    EXPECT_TRUE(form->HScrollBar->isVisibleTo(form)) << "the page is wider than the window";
    EXPECT_TRUE(form->VScrollBar->isVisibleTo(form)) << "and higher";
}

// A save dialog that shows no "Move file" box leaves the user no way to untick it: Save As
// of an unchanged document then writes the new file and leaves the old one where it was.
TEST_F(DocumentSessionTest, SaveAsKeepsTheOriginalFile)
{
    const WideString original = WriteRtf("original.rtf", "Kept");
    dialogs.open = {original};
    ExecuteCommand(kCmdOpenDocument);
    TDoc &doc = *Dispatcher().Document(0);
    // The unchanged state is the point of the test: with the box ticked, the same command on an
    // unchanged document moves the file, as the recent documents test shows.
    ASSERT_FALSE(doc.Modified());
    dialogs.saveAs = W(root_ + "/renamed.rtf");
    ExecuteCommand(kCmdSaveDocumentAs);
    EXPECT_EQ(doc.Path(), dialogs.saveAs);
    EXPECT_NE(ReadFile(root_ + "/original.rtf").find("Kept"), std::string::npos);
    EXPECT_NE(ReadFile(root_ + "/renamed.rtf").find("Kept"), std::string::npos);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Saving keeps the undo history: what was done before Ctrl+S is undone and redone after it.
TEST_F(DocumentSessionTest, UndoReachesPastASave)
{
    dialogs.open = {WriteRtf("kept.rtf", "Hello")};
    ExecuteCommand(kCmdOpenDocument);
    TDoc &doc = *Dispatcher().Document(0);
    TypeInto(doc, u"Oh ");
    ExecuteCommand(kCmdSaveDocument);
    ASSERT_FALSE(doc.Modified());
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(DumpDocumentText(doc), "Hello\n");
    // The file on disk now holds "Oh Hello", so stepping back behind the save makes the document
    // differ from it. Modified follows the distance from the saved state, which is why the redo
    // below clears it again.
    EXPECT_TRUE(doc.Modified());
    ExecuteCommand(kCmdRedo);
    EXPECT_EQ(DumpDocumentText(doc), "Oh Hello\n");
    EXPECT_FALSE(doc.Modified()) << "back at the saved state";
}
