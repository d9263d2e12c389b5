/*
 * Exercises the undo history from outside: grouping of entries into undo and redo steps, movement
 * of the index, cutting of entries at either end, and the markers that must follow their entries.
 * The helpers build entries that differ only in flags and caret, append them, and step back one
 * entry at a time, after which the tests compare step lengths, index, count, ids and markers. Step
 * lengths are measured from the current index, so each expectation depends on the steps taken
 * before it. The last tests cover nested open operations, whose records are counted as they run,
 * and links between two operations.
 */
#include "document/undo/TOperationHistory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A record that counts how often it ran, to see that nothing ran twice or never.
struct CountingRecord : TSubOperation
{
    // Holds the test's counter by reference, so the count can still be read after ownership of the
    // record has moved to the history.
    CountingRecord(int &applied) : TSubOperation(nullptr), applied_(applied) {}
    void Apply() override { ++applied_; }
    int &applied_;
};

// Flags and caret are what the grouping tests vary. The returned pointer is moved into the history
// by Append or PushOperation.
std::unique_ptr<TOperation> Entry(uint8_t flags, int32_t par = 0, int32_t offset = 0)
{
    auto operation = std::make_unique<TOperation>(nullptr, onTextInput);
    operation->Flags = flags;
    operation->CaretAfter.Par = par;
    operation->CaretAfter.Offset = offset;
    return operation;
}

// Typed characters one entry each, the caret after each one position further.
void Type(TOperationHistory &history, const std::string &text, int32_t par = 0)
{
    for (char c : text) {
        // Continues from the entry that would be undone next. An empty history or a caret in
        // another paragraph starts again at 1, so "ab" in paragraph 0 and then "cd" in paragraph 1
        // give offsets 1, 2, 1, 2.
        int32_t offset = history.UndoEntry() && history.UndoEntry()->CaretAfter.Par == par
                             ? history.UndoEntry()->CaretAfter.Offset + 1
                             : 1;
        history.Append(Entry(c == ' ' ? ofTypedSpace : ofTypedChar, par, offset));
    }
}

// Moves entry by entry without regard to groups, so a caller undoing a whole step must pass the
// length it got from UndoStepLength.
void Undo(TOperationHistory &history, int32_t steps)
{
    for (int32_t i = 0; i < steps; ++i)
        history.StepBack();
}

TEST(TOperationHistory, UndoTakesAWordWithTheSpaceTypedBeforeIt)
{
    TOperationHistory history;
    Type(history, "ab cd");
    EXPECT_EQ(history.UndoStepLength(true), 3); // space, c, d
    Undo(history, 3);
    EXPECT_EQ(history.UndoStepLength(true), 2); // a, b
    EXPECT_EQ(history.RedoStepLength(true), 3); // the redo mirrors the undo
    Undo(history, 2);
    EXPECT_EQ(history.Index(), -1);
    EXPECT_EQ(history.UndoStepLength(true), 0);
}

TEST(TOperationHistory, TypingGroupCases)
{
    struct Case
    {
        const char *typed;
        bool grouping;
        // Shorter lists are filled up with zeros. {1, 1, 1, 1} has no room for a 0, so that case
        // ends with the array, after four of its five entries.
        int32_t undoSteps[4]; // lengths of successive undo steps, 0 ends
    };
    // A space joins the word typed before it when nothing follows, but in "a  b" the second space
    // goes with b and the first with a, giving 2 and 2.
    const Case cases[] = {
        {"abc ", true, {4, 0}},
        {"ab cd", false, {1, 1, 1, 1}},
        {"a  b", true, {2, 2, 0}},
        {"a", true, {1, 0}},
    };
    for (const Case &c : cases) {
        TOperationHistory history;
        Type(history, c.typed);
        for (int32_t expected : c.undoSteps) {
            if (expected == 0)
                break;
            int32_t steps = history.UndoStepLength(c.grouping);
            EXPECT_EQ(steps, expected) << c.typed;
            Undo(history, steps);
        }
    }
}

TEST(TOperationHistory, TypingNeverGroupsAcrossParagraphsOrKinds)
{
    TOperationHistory history;
    Type(history, "ab", 0);
    Type(history, "cd", 1);
    EXPECT_EQ(history.UndoStepLength(true), 2);
    Undo(history, 2);
    EXPECT_EQ(history.UndoStepLength(true), 2);

    TOperationHistory kinds;
    Type(kinds, "ab");
    // Changes the newest entry only, so its kind no longer matches the entry before it although
    // the carets still follow on.
    kinds.UndoEntry()->Flags |= ofTypingKind;
    EXPECT_EQ(kinds.UndoStepLength(true), 1);
}

TEST(TOperationHistory, ChainedEntriesUndoAndRedoTogether)
{
    TOperationHistory history;
    history.Append(Entry(0));
    history.Append(Entry(0));
    // The flag ties an entry to the one before it: entry 3 pulls in 2, and 2 pulls in 1, which is
    // not chained and ends the step. This holds with grouping switched off too.
    history.Append(Entry(ofChained));
    history.Append(Entry(ofChained));
    EXPECT_EQ(history.UndoStepLength(false), 3);
    Undo(history, 3);
    EXPECT_EQ(history.UndoStepLength(false), 1);
    EXPECT_EQ(history.RedoStepLength(false), 3);
}

TEST(TOperationHistory, AppendCutsTheRedoTailAndItsMarkers)
{
    TOperationHistory history;
    for (int i = 0; i < 4; ++i)
        history.Append(Entry(0));
    // Markers are entry indexes. After two steps back, Append removes entries 2 and 3 with the
    // markers on them, and the marker on 1 stays. The new entry also gets index 2 but must not
    // inherit the old marker.
    history.SavedMarker = 3;
    history.AutoSaveMarker = 1;
    history.BackupMarker = 2;
    Undo(history, 2); // index 1
    history.Append(Entry(0));
    EXPECT_EQ(history.Count(), 3);
    EXPECT_EQ(history.Index(), 2);
    EXPECT_EQ(history.SavedMarker, kNoHistoryMarker);
    EXPECT_EQ(history.BackupMarker, kNoHistoryMarker);
    EXPECT_EQ(history.AutoSaveMarker, 1);
    EXPECT_TRUE(history.DiffersFromSaved()); // modified until saved again
}

TEST(TOperationHistory, DiscardingKeepsMarkersOnTheirEntries)
{
    TOperationHistory history;
    for (int i = 0; i < 5; ++i)
        history.Append(Entry(0));
    // The id is noted now because the index of this entry changes from 3 to 0 below.
    uint32_t fourth = history.At(3)->Id;
    Undo(history, 2); // index 2
    history.SavedMarker = 4;
    history.AutoSaveMarker = 2;
    history.BackupMarker = 3;
    // Entries 0 to 2 go, so the remaining markers move down by three: 4 becomes 1 and 3 becomes 0,
    // while the marker on 2 loses its entry.
    history.DiscardUndoEntries();
    EXPECT_EQ(history.Index(), -1);
    EXPECT_EQ(history.Count(), 2);
    EXPECT_EQ(history.At(0)->Id, fourth);
    EXPECT_EQ(history.SavedMarker, 1);
    EXPECT_EQ(history.BackupMarker, 0);
    EXPECT_EQ(history.AutoSaveMarker, kNoHistoryMarker);

    // Index 0 makes entry 0 undoable again, so only entry 1 and its marker are discarded.
    history.StepForward();
    history.DiscardRedoEntries();
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.SavedMarker, kNoHistoryMarker);
    EXPECT_EQ(history.BackupMarker, 0);
}

TEST(TOperationHistory, OperationIds)
{
    TOperationHistory history;
    EXPECT_EQ(history.LastOperationId(), 0u);
    history.Append(Entry(0));
    history.Append(Entry(0));
    history.Append(Entry(0));
    uint32_t first = history.At(0)->Id;
    EXPECT_EQ(history.At(2)->Id, first + 2);
    EXPECT_EQ(history.LastOperationId(), first + 2);
    EXPECT_EQ(history.CountOperationsAfter(first), 2);
    // An id that is not in the history counts all entries instead of none.
    EXPECT_EQ(history.CountOperationsAfter(first + 99), 3);
    // 0 stands for no operation, both here and for the last id of an empty history.
    EXPECT_EQ(history.NextRedoOperationId(), 0u);
    Undo(history, 1);
    EXPECT_EQ(history.NextRedoOperationId(), first + 2);
}

TEST(TOperationHistory, RecordsGoToTheOpenLevelOnly)
{
    TOperationHistory history;
    int applied = 0;
    history.AddSubOperation(std::make_unique<CountingRecord>(applied)); // freed
    history.PushOperation(Entry(0));
    history.AddSubOperation(std::make_unique<CountingRecord>(applied));
    // A null operation opens a level that swallows records, even though a real operation is open
    // beneath it. Levels close in reverse order, so the first pop returns null and the second the
    // real one.
    history.PushOperation(nullptr);
    EXPECT_TRUE(history.InNilLevel());
    history.AddSubOperation(std::make_unique<CountingRecord>(applied)); // freed
    EXPECT_EQ(history.PopOperation(), nullptr);
    std::unique_ptr<TOperation> open = history.PopOperation();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Count(), 1);
    open->UndoItems([] {}, [](int32_t) {});
    open->RedoItems([] {}, [](int32_t) {});
    // The single kept record ran once for undo and once for redo. A higher count would mean that a
    // freed record had run as well.
    EXPECT_EQ(applied, 2);
}

TEST(TOperation, LinksAreMutualAndClearedByEitherSide)
{
    auto a = Entry(0);
    auto b = Entry(0);
    a->LinkWith(*b);
    EXPECT_EQ(a->Linked(), b.get());
    EXPECT_EQ(b->Linked(), a.get());
    // Destroying one side must reset the pointer in the other, or it would be left dangling.
    b.reset();
    EXPECT_EQ(a->Linked(), nullptr);
    EXPECT_EQ(Entry(0)->ShowsProgress(), false);
}

} // namespace
