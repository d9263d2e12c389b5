/*
 * Checks which commands are enabled in a given program state and which reason is reported for a
 * disabled one. The rules are installed into the command manager, and the state they judge comes
 * from three places: a fake set of facts placed in a service slot, the manager's target document
 * and its mouse mode. A test changes these directly and then hands a table of expectations to one
 * shared checker. Several tests change the state again halfway through, so an answer has to
 * reflect the state at the moment of the query.
 */
#include "AppTestFixture.h"

#include "app/commands/rules/EnabledStateRules.h"
#include "app/core/EnabledRuleContext.h"

namespace {

// Answers from plain fields and ignores the document passed in, so a test sets a field to change
// the state. The clipboard counts as pasteable throughout, so a disabled Paste must have another
// cause.
class FakeFacts : public TCommandFacts
{
public:
    // Derived from the picture count so the two answers can't disagree: pictures = 1 reports both
    // a selected shape and one picture. A selected shape that is not a picture can't be expressed.
    bool ShapesSelected(const TDoc &) const override { return pictures > 0; }
    int32_t PicturesSelected(const TDoc &) const override { return pictures; }
    bool OnlyRowEndsSelected(const TDoc &) const override { return rowEnds; }
    bool HasSelection(const TDoc &) const override { return selection; }
    bool ModifiedOrNeverSaved(const TDoc &) const override { return modified; }
    bool CanUndo(const TDoc &) const override { return canUndo; }
    bool CanRedo(const TDoc &) const override { return canRedo; }
    bool ClipboardPasteable() const override { return true; }
    int32_t OpenDocumentCount() const override { return documents; }
    bool FormatPaletteEmpty() const override { return paletteEmpty; }
    bool FormatPaletteModified() const override { return paletteModified; }

    // Starts out true, unlike the other flags, so a test about palette items has to clear it
    // first.
    bool paletteEmpty = true;
    bool paletteModified = false;
    int32_t pictures = 0;
    bool rowEnds = false;
    bool selection = false;
    bool modified = false;
    bool canUndo = false;
    bool canRedo = false;
    int32_t documents = 0;
};

// One expected answer. The reason is compared only when enabled is false, so the 0 in enabled rows
// is just a filler.
struct TCase
{
    TCommandId id;
    bool enabled;
    uint8_t reason; // when disabled
};

class EnabledStateRulesTest : public AppTestFixture
{
protected:
    // The fake facts are already in their slot here, since members are initialized before the
    // constructor body runs.
    EnabledStateRulesTest() { InstallEnabledStateRules(GetCommandManager()); }

    // Sets both halves of "a document is open": the manager's target and the faked count. The
    // count isn't derived from the target, so setting one alone would describe a contradictory
    // state.
    void WithDocument()
    {
        GetCommandManager().PushCommandTargetDoc(&NewDoc());
        facts.documents = 1;
    }

    void Check(std::initializer_list<TCase> cases, const char *situation)
    {
        TCommandManager &manager = GetCommandManager();
        for (const TCase &c : cases) {
            // The query must come directly before the reason is read: LastDisabledReason takes no
            // command, so it can only speak of the latest query. Failed expectations don't stop
            // the loop, so one run reports every wrong row.
            EXPECT_EQ(manager.IsCommandEnabled(c.id), c.enabled) << situation << ": " << c.id;
            if (!c.enabled) {
                EXPECT_EQ(manager.LastDisabledReason(), c.reason) << situation << ": " << c.id;
            }
        }
    }

    // Must stay declared before installedFacts, which is bound to it. Members are destroyed in
    // reverse order, so the slot's holder goes before the object it refers to.
    FakeFacts facts;
    ScopedService<const TCommandFacts> installedFacts{CommandFactsSlot(), facts};
};

TEST_F(EnabledStateRulesTest, WithoutADocumentOnlyCommandsThatNeedNoneAreEnabled)
{
    // Not every disabled command blames the missing document: saving all, the palette's brush
    // command and the side-by-side view each give a more specific reason.
    Check({{kCmdCreateANewDocument, true, 0},
           {kCmdOpenDocument, true, 0},
           {kCmdChangeSettings, true, 0},
           {kCmdFirstNewOfFormat + 3, true, 0},
           {kCmdSaveDocument, false, drNoDocument},
           {kCmdReadOnlyDocument, false, drNoDocument},
           {kCmdNoSpellingSuggestions, false, drNoDocument},
           {kCmdSaveAllDocuments, false, drNoDocumentToSave},
           {kCmdSelectAllDocuments, false, drNoDocument},
           {kCmdPasteOptions, true, 0},
           {kCmdFind3640, false, drNoDocument},
           {kCmdUndo, false, drNoDocument},
           {kCmdEmptyRevoveZedu, false, drRevoveZeduEmpty},
           {kCmdRevoveZedu, true, 0},
           {kCmdFullScreen, true, 0},
           {kCmdSpecialSymbols, false, drNoDocument},
           {kCmdStatusBar, true, 0},
           {kCmdParagraphFormat, false, drNoDocument},
           {kCmdFirstRecentLanguage, true, 0},
           {kCmdBold, false, drNoDocument},
           {kCmdCellAlignmentMenu, true, 0},
           {kCmdPictureFormat, false, drNoDocument},
           {kCmdSwitchOnFormatBrushAndLoadHighlightedFormat, false, drFormatPaletteEmpty},
           {kCmdCascade, false, drNoDocument},
           {kCmdViewSideBySide, false, drMoreDocuments},
           {kCmdHelp, false, drNotCarried}, // no help server address is set
           {kCmdAboutQuillmar, true, 0}},
          "no document");
}

TEST_F(EnabledStateRulesTest, ASelectedPictureLeavesOnlyTheCommandsThatApplyToObjects)
{
    WithDocument();
    facts.pictures = 1;
    // The selection flag is still false, so Cut and Copy are enabled by the picture alone.
    // Duplicate Selection reports the selected object, not the missing selection, which shows
    // which reason wins when both apply.
    Check({{kCmdDelete, true, 0},
           {kCmdFind3640, true, 0},
           {kCmdReplace, true, 0},
           {kCmdSelectAll, true, 0},
           {kCmdCut, true, 0},
           {kCmdCopy, true, 0},
           {kCmdSavePictureAs, true, 0},
           {kCmdPictureFormat, true, 0},
           {kCmdSelectPicture, true, 0},
           {kCmdSelectListInDocument, false, 67}, // no list highlighted on the Lists page
           {kCmdRemoveHighlightedListFormat, false, 67},
           {kCmdUppercase, false, drSelectedObjects},
           {kCmdDuplicateSelection, false, drSelectedObjects},
           {kCmdInsertPageBreak, false, drSelectedObjects},
           {kCmdSpellcheck, false, drSelectedObjects},
           {kCmdLeftAlign, false, drSelectedObjects},
           {kCmdBold, false, drSelectedObjects},
           {kCmdInsertTable, false, drSelectedObjects},
           {kCmdMergeCells, false, drSelectedObjects}},
          "picture selected");
}

TEST_F(EnabledStateRulesTest, HistoryAndSavedStateGiveTheirReasons)
{
    WithDocument();
    Check({{kCmdUndo, false, drNothingToUndo},
           {kCmdUndoAll, false, drNothingToUndo},
           {kCmdRedo, false, drNothingToRedo},
           {kCmdRedoAll, false, drNothingToRedo},
           {kCmdSaveDocument, false, drNothingToSave},
           {kCmdCut, false, drNoSelection},
           {kCmdDuplicateSelection, false, drNoSelection},
           {kCmdJoinParagraphs, false, drNoSelection},
           {kCmdPictureFormat, false, drNoPictures},
           {kCmdInsertRowsAbove, false, drNotInTable}},
          "fresh saved document");
    facts.canUndo = true;
    facts.canRedo = true;
    facts.modified = true;
    facts.selection = true;
    // Same document and same rules as above; only the four flags differ, so each changed answer
    // comes from them.
    Check({{kCmdUndo, true, 0},
           {kCmdRedo, true, 0},
           {kCmdSaveDocument, true, 0},
           {kCmdCut, true, 0},
           {kCmdDuplicateSelection, true, 0}},
          "changed document with a selection");
}

// The Format Palette's commands: the brush disables the edits, an empty palette the item
// commands, and Restore needs a palette that differs from the built-in one.
TEST_F(EnabledStateRulesTest, FormatPaletteCommandsFollowTheBrushAndThePalette)
{
    WithDocument();
    facts.paletteEmpty = false;
    Check({{kCmdAddNewFormat, true, 0},
           {kCmdDeleteFormatHighlightedAbove, true, 0},
           {kCmdEditPropertiesOfHighlightedFormat, true, 0},
           {15811, true, 0},
           {kCmdRestoreDefaultFormatPalette, false, drDefaultFormatPalette},
           {kCmdApplyHighlightedFormatToDocumentSelection, true, 0}},
          "palette with items, built-in");
    // Set before the brush is switched on, so that Restore has only the brush left to blame. With
    // the brush off again, the same palette lets it through.
    facts.paletteModified = true;
    GetCommandManager().SetMouseMode(mmFormatBrush);
    Check({{kCmdAddNewFormat, false, drFormatBrush},
           {kCmdDeleteFormatHighlightedAbove, false, drFormatBrush},
           {kCmdRestoreDefaultFormatPalette, false, drFormatBrush},
           {15814, false, drFormatBrush},
           {kCmdSwitchOnFormatBrushAndLoadHighlightedFormat, true, 0}},
          "format brush on");
    // The brush has to be off before the palette is emptied, because Delete would otherwise have
    // two possible reasons.
    GetCommandManager().SetMouseMode(mmNormal);
    EXPECT_TRUE(GetCommandManager().IsCommandEnabled(kCmdRestoreDefaultFormatPalette))
        << "a changed palette";
    facts.paletteEmpty = true;
    Check({{kCmdDeleteFormatHighlightedAbove, false, drFormatPaletteEmpty},
           {kCmdSwitchOnFormatBrushAndLoadHighlightedFormat, false, drFormatPaletteEmpty}},
          "empty palette");
}

TEST_F(EnabledStateRulesTest, TheFormatBrushAndRowEndsDisableTheirCommands)
{
    WithDocument();
    GetCommandManager().SetMouseMode(mmFormatBrush);
    // The brush blocks picking up and copying formats, while direct formatting such as Bold stays
    // available.
    Check({{kCmdPickNewFormatFromDocument, false, drFormatBrush},
           {kCmdCopyAllFormatting, false, drFormatBrush},
           {kCmdCopyParagraphFormat, false, drFormatBrush},
           {kCmdLeftAlign, true, 0},
           {kCmdCopyFontFormat, false, drFormatBrush},
           {kCmdBold, true, 0},
           {kCmdAddNewFormat, false, drFormatBrush}},
          "format brush");
    GetCommandManager().SetMouseMode(mmNormal);
    facts.rowEnds = true;
    // Without a selection Cut would have a second reason to be disabled, so this leaves the row
    // ends as the only one.
    facts.selection = true;
    Check({{kCmdPaste, false, drRowEnds},
           {kCmdCut, false, drRowEnds},
           {kCmdBold, false, drRowEnds},
           {kCmdLeftAlign, false, drRowEnds},
           {kCmdNewStyle, true, 0},
           {kCmdFind3640, true, 0}},
          "only row ends selected");
}

TEST_F(EnabledStateRulesTest, WindowCommandsFollowTheOpenDocuments)
{
    WithDocument();
    facts.documents = 3;
    // Only one document is really pushed; the window rules follow the faked count. With a count of
    // 3 the last valid entry is number 3, and number 4 is the first without a window.
    Check({{kCmdActivateDocument1, true, 0},
           {kCmdActivateDocument3, true, 0},
           {kCmdActivateDocument4, false, drNoSuchWindow},
           // The partner is chosen among three.
           {kCmdViewSideBySide, true, 0},
           {kCmdSelectAllDocuments, true, 0},
           {kCmdMinimizeAll, false, drNoWindowToMinimize},
           {kCmdUndoMinimizeAll, false, drNoMinimizedWindows}},
          "three documents");
    // Steps down across the limit for the side-by-side view: two documents are enough, one is not.
    facts.documents = 2;
    Check({{kCmdViewSideBySide, true, 0}}, "two documents");
    facts.documents = 1;
    Check({{kCmdViewSideBySide, false, drMoreDocuments}}, "one document");
}

} // namespace
