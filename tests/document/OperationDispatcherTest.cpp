/*
 * Sends requests through Perform and checks the text, the undo history and the modified state that
 * result. A test registers handlers for the operation codes it needs, and most of these insert a
 * character through InsertAtCaret, which records the edit in the running operation. Undo and Redo
 * then walk over the entries, which shows what counts as one step: a typed word, an operation with
 * its follow-ups, or entries linked across two documents. Handlers are registered outside the
 * fixture, so its destructor takes them out again.
 */
#include "document/OperationDispatcher.h"
#include "document/OperationProgress.h"
#include "document/OperationRequests.h"
#include "document/fields/DocumentFields.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/TInsDelOperation.h"
#include "document/undo/UndoRedo.h"

#include "DocTestFixture.h"
#include "tests/support/OperationStandIns.h"

namespace {

// The progress meters begun, as "total caption name".
struct RecordedProgress : OperationProgress
{
    // Puts this object into the progress slot, so that meters begun by the undo code arrive here.
    ScopedService<OperationProgress> installed_{OperationProgressSlot(), *this};

    void BeginProgress(int32_t total, int32_t captionId, const char *name) override
    {
        begun.push_back(std::to_string(total) + " " + std::to_string(captionId) + " " + name);
    }

    std::vector<std::string> begun;
};

// Inserts text at the caret as one record and moves the caret behind it.
void InsertAtCaret(TDoc &doc, const std::u16string &text)
{
    auto record = std::make_unique<TInsDelOperation>(&doc);
    record->Start = doc.Caret;
    record->Store.SetWideString(text);
    // The record has to run before ResultPos can tell where the inserted text ends.
    record->Execute();
    doc.Caret = record->ResultPos();
    // The operation carries its own caret for the work done after it, so that one has to move
    // along with the document's.
    CurrentPostActions(doc).Caret = doc.Caret;
    // Handed over last, because the move leaves the local pointer empty. The record has already
    // run and is just added to the operation here.
    AddSubOperation(doc, std::move(record));
}

// Requests of the codes the stand-in handlers below take, as the typing layer asks for them.
struct TypedChar
{
    static constexpr TOperationCode kCode = ocTypeText;
    char16_t Char = 0;
};
struct InsertedAtCaret
{
    static constexpr TOperationCode kCode = ocInsertTextAtCaret;
};

// A request of a code no operation has.
template <TOperationCode code> struct CodeAboveTheTable
{
    static constexpr TOperationCode kCode = code;
};

class OperationDispatcherTest : public DocTestFixture
{
protected:
    OperationDispatcherTest()
    {
        // ocTypeText: types the request's character.
        RegisterOperation<TypedChar>([](TOperationCall &call, TypedChar &typed) {
            InsertAtCaret(call.Doc, std::u16string(1, typed.Char));
            // Undo and Redo group typed entries by these flags, so a space has to be told apart
            // from the other characters.
            call.Operation.Flags |= typed.Char == u' ' ? ofTypedSpace : ofTypedChar;
        });
    }
    ~OperationDispatcherTest() override
    {
        // Handlers may hold references to counters local to a test, so none may be left for the
        // next test to call.
        for (int code = 0; code < kOperationCodeCount; ++code)
            RemoveOperationHandler(static_cast<TOperationCode>(code));
    }

    TDoc &Doc(bool withWindow = true)
    {
        TDoc &doc = NewDoc(withWindow);
        AppendNotation(*doc.ParagraphAt(0), "{23=2}");
        // The closing code counts as one position, so a paragraph without letters has length 1 and
        // the caret stands in front of the code at 0.
        doc.ParagraphAt(0)->SetLength(1);
        return doc;
    }
    void Type(TDoc &doc, const std::u16string &text)
    {
        // One request for each character, so a visible document gets one history entry for each.
        for (char16_t c : text)
            Perform(doc, TypedChar{c});
    }
    std::string Text(TDoc &doc, int32_t par = 0)
    {
        return ToNotation(doc.ParagraphAt(par)->Text());
    }
    // A handler of any request that records one character, counting its runs.
    static auto Recording(int &runs, char16_t c = u'x')
    {
        // The counter is held by reference and has to outlive the last call of the handler. The
        // second parameter is generic, so the same handler fits any request type.
        return [&runs, c](TOperationCall &call, auto &) {
            ++runs;
            InsertAtCaret(call.Doc, std::u16string(1, c));
        };
    }

    SettableEditOptions editOptions;
    RecordedProgress progress;
};

TEST_F(OperationDispatcherTest, AnOperationIsNamedUpdatedAndCommitted)
{
    TDoc &doc = Doc();
    Type(doc, u"a");
    EXPECT_EQ(Text(doc), "a{23=2}");
    ASSERT_EQ(doc.History().Count(), 1);
    const TOperation &entry = *doc.History().At(0);
    EXPECT_STREQ(OperationNameText(entry.Name), "text input");
    EXPECT_TRUE(entry.Flags & ofCaretTracked);
    EXPECT_EQ(entry.CaretAfter.Offset, 1);
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(doc.StateFlag(sfChangedSinceAutoSave));
    EXPECT_FALSE(doc.StateFlag(sfPerformingOperation));
    // What Perform raised for the run must be lowered again, or later edits would count as nested
    // in this one.
    EXPECT_EQ(TDoc::GuardedEditDepth(), 0);
    EXPECT_EQ(doc.FlagStackDepth(), 0);
}

TEST_F(OperationDispatcherTest, TypingGroupsAWordWithOneSpace)
{
    TDoc &doc = Doc();
    Type(doc, u"ab cd");
    // Undo goes back over "d" and "c" and takes the one space before them too, leaving "ab". Redo
    // walks the other way, so its first step is "ab " with the space and its second is "cd".
    Undo(doc, true);
    EXPECT_EQ(Text(doc), "ab{23=2}");
    Undo(doc, true);
    EXPECT_EQ(Text(doc), "{23=2}");
    EXPECT_EQ(doc.Caret.Offset, 0);
    Redo(doc);
    EXPECT_EQ(Text(doc), "ab {23=2}");
    Redo(doc);
    EXPECT_EQ(Text(doc), "ab cd{23=2}");
    EXPECT_EQ(doc.Caret.Offset, 5);

    // The entries of the last redo are still single characters; grouping is decided when Undo
    // runs, so changing the option now takes effect at once.
    editOptions.flags = 0; // grouping off: one character a step
    Undo(doc, true);
    EXPECT_EQ(Text(doc), "ab c{23=2}");
}

TEST_F(OperationDispatcherTest, UndoAllAndRedoAll)
{
    TDoc &doc = Doc();
    Type(doc, u"ab cd");
    // Marks the last entry as the saved state. Undoing everything moves the index to -1, away from
    // the marker, so the document is modified; redoing everything brings it back to the marker.
    doc.History().SavedMarker = doc.History().Index();
    UndoAll(doc);
    EXPECT_EQ(Text(doc), "{23=2}");
    EXPECT_EQ(doc.History().Index(), -1);
    EXPECT_TRUE(doc.Modified());
    RedoAll(doc);
    EXPECT_EQ(Text(doc), "ab cd{23=2}");
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.StateFlag(sfUndoRedoRunning));
    DiscardUndoEntries(doc);
    EXPECT_EQ(doc.History().Count(), 0);
    // The saved entry went with the others, so no index may match the marker any more.
    EXPECT_EQ(doc.History().SavedMarker, kNoHistoryMarker);
}

TEST_F(OperationDispatcherTest, CodesWithoutHandlersAreRefusedAndHighCodesDoNothing)
{
    TDoc &doc = Doc();
    EXPECT_FALSE(Perform(doc, TFormatFontRequest{}));
    int inserted = 0;
    // Inserting a bookmark is made up of a removal and an insertion. With one handler of the two
    // the request is refused before anything runs, so the count stays 0.
    RegisterOperation<TInsertBookmarkRequest>(Recording(inserted));
    EXPECT_FALSE(Perform(doc, TInsertBookmarkRequest{u"b"})); // needs the removal too
    EXPECT_EQ(inserted, 0);
    // Codes above the table are accepted and do nothing, unlike a known code without a handler,
    // which returns false.
    EXPECT_TRUE(Perform(doc, CodeAboveTheTable<87>{}));
    EXPECT_TRUE(Perform(doc, CodeAboveTheTable<255>{}));
    EXPECT_EQ(doc.History().Count(), 0);
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.StateFlag(sfOperationRecorded));
    EXPECT_EQ(TDoc::GuardedEditDepth(), 0);
}

TEST_F(OperationDispatcherTest, AnOperationThatRecordsNothingLeavesNoTrace)
{
    TDoc &doc = Doc();
    int runs = 0;
    RegisterOperation<TFormatFontRequest>([&runs](TOperationCall &, auto &) { ++runs; });
    // A pending name replaces the operation's own name in the history, here for the typing below.
    doc.History().PendingName = onDragAndDrop;
    EXPECT_TRUE(Perform(doc, TFormatFontRequest{}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(doc.History().Count(), 0);
    EXPECT_FALSE(doc.Modified());
    // The pending name waits for the next operation that records something.
    EXPECT_EQ(doc.History().PendingName, onDragAndDrop);
    Type(doc, u"a");
    EXPECT_EQ(doc.History().At(0)->Name, onDragAndDrop);
    EXPECT_EQ(doc.History().PendingName, kNoOperationName);
}

TEST_F(OperationDispatcherTest, AHiddenDocumentKeepsNoHistory)
{
    // Without a window the text still changes, but no entry is kept and the document does not
    // become modified.
    TDoc &doc = Doc(false);
    Type(doc, u"ab");
    EXPECT_EQ(Text(doc), "ab{23=2}");
    EXPECT_EQ(doc.History().Count(), 0);
    EXPECT_FALSE(doc.Modified());
}

TEST_F(OperationDispatcherTest, ChainedFollowUpsUndoAndRedoAsOneStep)
{
    TDoc &doc = Doc();
    int splits = 0, heights = 0;
    RegisterOperation<TSplitCellsRequest>(Recording(splits, u's'));
    RegisterOperation<TMakeRowsEqualHeightRequest>(Recording(heights, u'h'));
    Type(doc, u"a");
    // Splitting cells is followed by a request for equal row heights, so one Perform runs both
    // handlers and adds two entries. The second is flagged as chained, which makes Undo and Redo
    // take the pair together.
    Perform(doc, TSplitCellsRequest{});
    EXPECT_EQ(Text(doc), "ash{23=2}");
    ASSERT_EQ(doc.History().Count(), 3);
    EXPECT_TRUE(doc.History().At(2)->Flags & ofChained);
    EXPECT_STREQ(OperationNameText(doc.History().At(2)->Name), "format table");
    Undo(doc, true);
    EXPECT_EQ(Text(doc), "a{23=2}");
    Redo(doc);
    EXPECT_EQ(Text(doc), "ash{23=2}");

    // A symbol and the format given back to it.
    int symbols = 0, formats = 0;
    RegisterOperation<TInsertSymbolRequest>(Recording(symbols, u'$'));
    RegisterOperation<TFormatFontRequest>(Recording(formats, u'f'));
    Perform(doc, TInsertSymbolRequest{});
    EXPECT_EQ(doc.History().Count(), 5);
    // The follow-up entry bears the name of the symbol insertion and not that of a font format, so
    // the history shows one kind of step.
    EXPECT_EQ(doc.History().At(4)->Name, onInsertSymbol);
    // The follow-up must leave the edit options as they were before the request.
    EXPECT_EQ(editOptions.flags, kDefaultEditFlags);
    Undo(doc, true);
    EXPECT_EQ(Text(doc), "ash{23=2}");
}

TEST_F(OperationDispatcherTest, TheModifiedStateFollowsTheSavedMarker)
{
    TDoc &doc = Doc();
    // With grouping off each Undo takes one character, so the index moves by one entry at a time.
    editOptions.flags = 0;
    Type(doc, u"abc");
    TOperationHistory &history = doc.History();
    history.SavedMarker = history.Index(); // saved after "abc"
    doc.SetModified(false);
    Undo(doc, true);
    EXPECT_TRUE(doc.Modified());
    Redo(doc);
    EXPECT_FALSE(doc.Modified());
    Undo(doc, true);
    Undo(doc, true);
    // Two undos left just "a", and typing here drops the entries of "b" and "c" that could have
    // been redone. The marker pointed at "c", so no later undo or redo can bring back the saved
    // state.
    Type(doc, u"x"); // the saved entry is gone
    EXPECT_EQ(history.SavedMarker, kNoHistoryMarker);
    EXPECT_TRUE(doc.Modified());
    Undo(doc, true);
    EXPECT_TRUE(doc.Modified());

    // A preview taken back leaves the modified state alone.
    doc.SetModified(false);
    Type(doc, u"y");
    doc.SetModified(false);
    // With false, Undo does not touch the modified state, although the index has moved.
    Undo(doc, false);
    EXPECT_FALSE(doc.Modified());
    DiscardRedoEntries(doc);
    EXPECT_EQ(history.RedoEntry(), nullptr);
}

TEST_F(OperationDispatcherTest, ProgressFromFiftyRecords)
{
    TDoc &doc = Doc();
    // The operation with 49 records is undone without a meter and the one with 50 begins one, so a
    // single entry is expected after both rounds. Registering again for the same code replaces the
    // handler of the round before.
    for (int count : {49, 50}) {
        RegisterOperation<InsertedAtCaret>([count](TOperationCall &call, InsertedAtCaret &) {
            for (int i = 0; i < count; ++i)
                InsertAtCaret(call.Doc, u"z");
        });
        Perform(doc, InsertedAtCaret{});
        Undo(doc, true);
    }
    ASSERT_EQ(progress.begun.size(), 1u);
    EXPECT_EQ(progress.begun[0], "50 1013 text input");
    // Redoes the operation with 50 records, since performing it dropped the undone one with 49.
    // Redo uses caption 1014 where undo used 1013.
    Redo(doc);
    EXPECT_EQ(progress.begun.back(), "50 1014 text input");
}

TEST_F(OperationDispatcherTest, RemovingABookmarkThatDoesNotExistChangesNothing)
{
    TDoc &doc = Doc();
    ObjectHandle mark = doc.AddField(NewCodeField(u"Intro"));
    TPar &par = *doc.ParagraphAt(0);
    // The paragraph already holds a closing code, and the new text brings its own, so the old one
    // has to go first.
    par.MutableText().Clear();
    par.SetLength(0);
    AppendNotation(par,
                   "{28=" + std::to_string(mark) + "}a{29=" + std::to_string(mark) + "}{23=2}");
    doc.SetStateFlag(sfFieldPositionsStale, true);
    std::vector<ObjectHandle> removed;
    RegisterOperation<TRemoveBookmarkRequest>(
        [&removed](TOperationCall &call, TRemoveBookmarkRequest &request) {
            // The requests below carry a name at most; the handle is looked up from it before the
            // handler runs.
            removed.push_back(request.Bookmark);
            InsertAtCaret(call.Doc, u"-");
        });
    // An unknown name and a missing name both count as done, without running the handler or adding
    // an entry.
    EXPECT_TRUE(Perform(doc, TRemoveBookmarkRequest{u"Outro"}));
    EXPECT_TRUE(Perform(doc, TRemoveBookmarkRequest{}));
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(doc.History().Count(), 0);
    // The lookup ignores case, so "intro" finds "Intro".
    Perform(doc, TRemoveBookmarkRequest{u"intro"});
    EXPECT_EQ(removed, std::vector<ObjectHandle>{mark});
}

// Pages that move on every look, so that the index never settles.
struct RestlessLayout : FakeDocumentLayout
{
    // The page is the number of looks so far, so two looks at the same position never agree.
    void LocatePosition(TDoc &, TTextPos &pos) override { pos.Page = ++looks; }
    int32_t looks = 0;
};

TEST_F(OperationDispatcherTest, TheIndexIsBuiltAgainAtMostAFewTimes)
{
    RestlessLayout restless;
    TDoc &doc = Doc();
    ObjectHandle entry = doc.AddField(NewTypedMarker(4));
    AppendNotation(doc.AppendParagraph(spMain, NewPar(doc)),
                   "{28=" + std::to_string(entry) + "}{29=" + std::to_string(entry) + "}b{23=2}");
    // Each pass needs a paragraph above the last one to select, so there is one for every pass
    // allowed.
    for (int i = 0; i < kMaxIndexBuildPasses; ++i)
        AppendNotation(doc.AppendParagraph(spMain, NewPar(doc)), "c{23=2}");
    doc.SetStateFlag(sfFieldPositionsStale, true);
    SetPos(doc.ParagraphCount() - 1, 0, doc.Caret); // each build selects upwards from here
    int builds = 0;
    RegisterOperation<TBuildIndexRequest>(Recording(builds, u'i'));
    Perform(doc, TBuildIndexRequest{u"INDEX"});
    // The page of the entry differs after every pass, so only the limit ends the loop.
    EXPECT_EQ(builds, kMaxIndexBuildPasses);
    EXPECT_EQ(doc.History().Count(), kMaxIndexBuildPasses);
    // One Undo takes back all the passes, which belong to a single step.
    Undo(doc, true);
    EXPECT_EQ(doc.History().Index(), -1);
    EXPECT_EQ(doc.ViewMode(), vmPrintLayout);
}

TEST_F(OperationDispatcherTest, LinkedEntriesFollowEachOtherUntilADocumentCloses)
{
    TDoc &a = Doc();
    TDoc &b = Doc();
    Type(a, u"a");
    Type(b, u"b");
    // One call links both entries: undoing in the first document takes back the second's text too,
    // and redoing from the second brings back both.
    a.History().UndoEntry()->LinkWith(*b.History().UndoEntry());
    a.History().UndoEntry()->DocAfterUndo = &b;
    Undo(a, true);
    EXPECT_EQ(Text(a), "{23=2}");
    EXPECT_EQ(Text(b), "{23=2}");
    Redo(b);
    EXPECT_EQ(Text(a), "a{23=2}");
    EXPECT_EQ(Text(b), "b{23=2}");

    // The document created last is destroyed with its history, and the reference to it must not be
    // used from here on. The entry left in the other document has to drop both its link and its
    // pointer, or the Undo below would follow them into freed memory.
    docs.pop_back(); // b closes
    TOperation &left = *a.History().UndoEntry();
    EXPECT_EQ(left.Linked(), nullptr);
    EXPECT_EQ(left.DocAfterUndo, nullptr);
    Undo(a, true);
    EXPECT_EQ(Text(a), "{23=2}");
}

} // namespace
