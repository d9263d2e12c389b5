// Every program-wide service slot: the required ones stop the program when used empty,
// the optional ones answer with the null behaviour written beside their interfaces.
#include "app/core/EnabledRuleContext.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/UIUpdate.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "app/instance/OtherInstances.h"
#include "app/shell/toolbars/TCommandBar.h"
#include "app/shell/toolbars/ToolbarDropDowns.h"
#include "document/DocumentEditing.h"
#include "document/DocumentHost.h"
#include "document/DocumentLayout.h"
#include "document/OperationServices.h"
#include "document/ParLineLayout.h"
#include "document/PostEditLayout.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/selection/SelectionServices.h"
#include "document/view/DocumentViewMarks.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/FormatPickerTarget.h"
#include "editing/DocumentEditingAnswers.h"
#include "editing/SelectionMatches.h"
#include "editing/ViewMarksHost.h"
#include "editing/paragraphs/BuiltInStyles.h"
#include "editing/text/TextEditSeams.h"
#include "editing/text/TypingFlash.h"
#include "files/DialogMemory.h"
#include "files/FileCommandHost.h"
#include "files/SavingServices.h"
#include "forms/ColorHotKeyHints.h"
#include "forms/CommandPictures.h"
#include "forms/TCommandForm.h"
#include "forms/TFloatingNonModalForm.h"
#include "forms/THyperBox.h"
#include "foundation/MeasureUnits.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/languages/LanguageItemDrawing.h"
#include "layout/DocumentPaintSession.h"
#include "layout/HyphenationEngine.h"
#include "layout/NoteTextSource.h"
#include "layout/caret/CaretMoves.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/LinePaintContext.h"
#include "platform/Clock.h"
#include "services/templates/Templates.h"
#include "sideboard/lists/ListGalleryCommandTarget.h"
#include "support/HeadlessDocumentHost.h"
#include "support/QuietPageLayout.h"
#include "tests/support/GuiApp.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks the service slots in three ways: used while empty, used through their null objects, and
// filled and emptied by the objects that serve them. Slots of different service types are first
// reduced to one plain record, so a single loop can test them all. Whether a slot is filled is
// read when its record is made, so records must be built at the moment being tested. The slots are
// shared by the whole program, so a service left installed by one test would change the outcome of
// the next.
struct SlotFacts
{
    std::string name;
    bool required;
    // A snapshot taken when the record was made; a later install or removal does not show here.
    bool installed;
    // Asks the live slot for its service and drops the answer, so it sees the slot as it is at the
    // time of the call.
    std::function<void()> use;
};

// The lambda captures the slot itself by reference, so it stays valid after this function returns,
// for as long as the slot exists. Get is put off until use is called; calling it here would stop
// the program on an empty required slot while the list is still being built.
template <class Service> SlotFacts FactsOf(ServiceSlot<Service> &slot)
{
    return {slot.Name(), slot.IsRequired(), slot.Installed(), [&slot] { slot.Get(); }};
}

// Builds new records at each call, which lets one test ask before anything is installed and
// another ask again after its installers are gone. A slot missing from this list is checked by
// neither loop.
std::vector<SlotFacts> RequiredSlots()
{
    return {FactsOf(EditingViewStatesSlot()), FactsOf(FieldRoutinesSlot()),
            FactsOf(NoteMarksSlot()),         FactsOf(ShapeRoutinesSlot()),
            FactsOf(ParagraphGroupsSlot()),   FactsOf(DocumentSettingsSlot()),
            FactsOf(DocumentPlacesSlot()),    FactsOf(OpenDocumentsSlot()),
            FactsOf(InterfaceUpdatesSlot()),  FactsOf(FontSpellingStateSlot()),
            FactsOf(LayoutRebuildSlot()),     FactsOf(PageQueriesSlot()),
            FactsOf(CaretAndViewSlot()),      FactsOf(PostEditLayoutSlot()),
            FactsOf(ParLineLayoutSlot()),     FactsOf(LineLayoutSlot()),
            FactsOf(DocFormHostSlot()),       FactsOf(DocFormCommandsSlot()),
            FactsOf(DocFormPaintingSlot()),   FactsOf(DocumentFileDialogsSlot()),
            FactsOf(FormCommandRunnerSlot())};
}

TEST(ServiceSlotsDeathTest, EveryRequiredSlotUsedEmptyStopsTheProgramNamingIt)
{
    // ctest runs each test in its own process, so no thread exists yet and forking is safe.
    GTEST_FLAG_SET(death_test_style, "fast");
    // EXPECT_DEATH runs the use in a child process, so the loop goes on to the next slot after
    // each expected stop.
    for (const SlotFacts &slot : RequiredSlots()) {
        SCOPED_TRACE(slot.name);
        EXPECT_TRUE(slot.required);
        // A filled slot would answer instead of stopping the program, so the test ends here rather
        // than report a misleading failure below.
        ASSERT_FALSE(slot.installed);
        // The text is matched against the child's standard error, so a crash for another reason,
        // or a message naming a different slot, does not pass.
        EXPECT_DEATH(slot.use(), "required service \"" + slot.name + "\" is used before");
    }
}

// The optional slots with nothing installed: each row checks the documented null object.
class OptionalServiceSlotsTest : public ::testing::Test
{
protected:
    // One row below creates a QWidget, which needs a running application object.
    static void SetUpTestSuite() { EnsureGuiApp(); }

    // Fills the five document-side slots for as long as it lives, none of which is among the
    // optional ones tested here. Declared before doc, so it is in place when the document is made
    // and goes only after the document is destroyed.
    HeadlessDocumentHost host;
    TDoc doc{false};
};

// Pairs a slot with a check that returns true when the empty slot answers as documented. Checks
// that need no document ignore the argument.
struct NullCase
{
    SlotFacts slot;
    std::function<bool(TDoc &)> documented;
};

TEST_F(OptionalServiceSlotsTest, EachAnswersWithItsDocumentedNullObject)
{
    // Every record is made while this list is built, before the first check runs. The checks then
    // run in order on the same document, so a row that changes it, as the one for selection
    // matches does, is seen by the rows after it.
    const std::vector<NullCase> cases = {
        {FactsOf(platform::ProgramClockSlot()),
         [](TDoc &) {
             // The machine's clock: a steady time that a sleep moves forward.
             platform::Clock &clock = platform::ProgramClock();
             // Only a lower bound is tested, since a sleep may last longer than the 2 ms asked
             // for.
             const int64_t before = clock.NowMs();
             clock.Sleep(2);
             return clock.NowMs() >= before + 2;
         }},
        {FactsOf(EditOptionsSlot()),
         [](TDoc &) {
             // The value is set first so that the default read back proves the setter had no
             // effect.
             GetEditOptions().SetEditFlags(0); // ignored
             return GetEditOptions().EditFlags() == kDefaultEditFlags;
         }},
        {FactsOf(OperationProgressSlot()),
         [](TDoc &) {
             // A start with a total of 10 must leave no progress running, so code that reports
             // progress needs no check for a missing service.
             GetOperationProgress().BeginProgress(10, 1, "name");
             return !GetOperationProgress().ProgressRunning();
         }},
        {FactsOf(OperationMessagesSlot()),
         [](TDoc &) { return !GetOperationMessages().ConfirmOnce(1, 1); }},
        {FactsOf(IndexEntryOrderSlot()),
         [](TDoc &) {
             // Capital B is 0x42 and small a is 0x61, so B comes first by character code; an
             // alphabetical order would put it after a. The negative result shows that plain codes
             // are compared.
             const IndexEntryOrder &order = GetIndexEntryOrder();
             return !order.SortIndexEntriesAlphabetically() &&
                    order.CompareIndexEntries(u"B", u"a") < 0;
         }},
        {FactsOf(MainWindowUpdatesSlot()),
         [](TDoc &doc) {
             // There is no state to read back, so the row passes if the call returns; the same
             // holds for the other rows that end in a bare true.
             GetMainWindowUpdates().NoteDocumentEdited(doc); // ignored
             return true;
         }},
        {FactsOf(CaretHostSlot()),
         [](TDoc &doc) {
             const CaretHost &caret = GetCaretHost();
             return !caret.CaretAllowed(doc) && !caret.CopyingSelection();
         }},
        {FactsOf(EditFollowUpsSlot()),
         [](TDoc &doc) {
             GetEditFollowUps().UpdateSelectionState(doc); // keeps no state
             return true;
         }},
        {FactsOf(SelectionServicesSlot()),
         [](TDoc &doc) {
             // Each answer means that there is none: -1 for the input language, 0 for the mouse
             // mode and a null format for the brush. Callers must therefore test the brush format
             // before using it.
             SelectionServices &services = GetSelectionServices();
             return services.InputLanguage(doc) == -1 && services.MouseMode() == 0 &&
                    services.FormatBrushCharFormat() == nullptr &&
                    !services.IsAbbreviation(0x0409, u"etc");
         }},
        {FactsOf(HyphenationEngineSlot()),
         [](TDoc &) {
             // No patterns and no break points agree with each other: a word is left whole whether
             // or not the caller asks about patterns first.
             HyphenationEngine &engine = GetHyphenationEngine();
             return !engine.HasPatterns(0x0409) && !engine.HasPatterns(0x0407) &&
                    engine.BreakPoints(u"hyphenation", 0x0409).empty();
         }},
        {FactsOf(NoteTextSourceSlot()),
         [](TDoc &doc) {
             // The false result is what tells a caller that there is no text for note 1; the range
             // is not examined.
             TTextRange range{};
             return !GetNoteTextSource().NoteTextRange(doc, 1, range);
         }},
        {FactsOf(HighlightSourceSlot()),
         [](TDoc &doc) {
             // The three queries return something that tests as false when there is nothing to
             // highlight, so painting code has to test the result before using it.
             return !Highlights().LockedRanges(doc) && !Highlights().ShownMatches(doc) &&
                    !Highlights().FindHits(doc);
         }},
        {FactsOf(PaintPaletteSlot()),
         [](TDoc &) {
             // The colour manager's active palette.
             return GetPaintPalette().PaletteColor(csPageBackground) ==
                    ColorManager().ActivePalette().Color(csPageBackground);
         }},
        {FactsOf(PaintTargetSlot()),
         [](TDoc &doc) {
             // An update region that tests as false is a separate answer from an empty one, so
             // callers must check it before use.
             const PaintTarget &target = GetPaintTarget();
             return !target.IsPreviewOutput(doc) && !target.UpdateRegion(doc) &&
                    !target.View(doc).FormattingMarks && target.PatternOriginX(doc) == 0;
         }},
        {FactsOf(HighlightCollectorSlot()),
         [](TDoc &doc) {
             const HighlightCollector &highlights = GetHighlightCollector();
             return !highlights.HighlightRanges(doc, hkSelection) &&
                    !highlights.ListLabelsSelected(doc);
         }},
        {FactsOf(LineSurroundingsSlot()),
         [](TDoc &doc) {
             return GetLineSurroundings().NoteNumberText(*doc.ParagraphAt(0), 1).empty();
         }},
        {FactsOf(TextEditSeamsSlot()),
         [](TDoc &doc) {
             // Most of the seams answer no or nothing, but the opening characters are a real
             // default: three brackets, the less-than sign, the left guillemet and the left double
             // quotation mark.
             TextEditSeams &seams = GetTextEditSeams();
             return !seams.IsMergedAwayCell(doc, 0) && !seams.TwoSpacesAfterSentence(0x0409) &&
                    !seams.AdjustSpacesOnSplit() &&
                    seams.OpeningChars(0x0409) == u"([{<\u00AB\u201C" &&
                    seams.CollectAddressHyperlinks(doc, {}).empty();
         }},
        {FactsOf(SavingServicesSlot()),
         [](TDoc &) {
             // The path comes back unshortened, so a caller can show the result without checking
             // whether a service is there.
             SavingServices &services = GetSavingServices();
             return !services.BatchConversionRunning() && !services.InternalTransfer() &&
                    services.ShortenPathForStatusBar(u"/a/b/c.rtf") == u"/a/b/c.rtf" &&
                    !services.IsInClipLibraryFolder(u"/a");
         }},
        {FactsOf(ColorHotKeyHintsSlot()),
         [](TDoc &) {
             // The hint stays the colour's name alone.
             return ColorHotKeyHintsSlot().Get().AppendColorHotKey(705, 0xFF, "Red") == "Red";
         }},
        {FactsOf(FileCommandHostSlot()),
         [](TDoc &doc) {
             // The answers differ on purpose of use: the save, conversion and properties dialogs
             // report acceptance, so a save can go on with nobody to ask, while the password
             // question reports refusal. The negative encoding is outside the range of real values
             // and so means none is fixed.
             FileCommandHost &host = GetFileCommandHost();
             TSaveDialogRequest save;
             TTextConversionRequest conversion;
             return host.ShowSaveDialog(save) && !host.AskPasswordForSaving(doc) &&
                    host.ShowTextConversionDialog(doc, conversion) &&
                    host.ShowDocPropertiesDialog(doc) && host.Settings().DefaultFormat == 0 &&
                    host.Settings().FixedTextEncoding < 0;
         }},
        {FactsOf(TemplateFileDialogSlot()),
         [](TDoc &) {
             // Starts with a value so that the check can tell a refused choice from one that
             // cleared the name: on false the caller's string must be untouched.
             WideString chosen = u"kept";
             return !TemplateFileDialogSlot().Get().ChooseFile("Choose", u"/t", chosen) &&
                    chosen == u"kept";
         }},
        {FactsOf(HelpTopicsSlot()),
         [](TDoc &) {
             HelpTopicsSlot().Get().OpenHelpTopic(55); // opens nothing
             return true;
         }},
        {FactsOf(OtherInstancesSlot()), [](TDoc &) { return !OtherInstancesRunning(); }},
        {FactsOf(SpellCheckerPresenceSlot()),
         [](TDoc &) { return !SpellCheckerPresenceSlot().Get().HasChecker(0x0409); }},
        {FactsOf(FloatingFormPlacerSlot()),
         [](TDoc &) {
             QWidget form;
             // A geometry set by hand gives the comparison known numbers; a placer that moved or
             // resized the form would change at least one of them.
             form.setGeometry(10, 20, 300, 200);
             FloatingFormPlacerSlot().Get().PlaceAtBottom(form, 2);
             return form.geometry() == QRect(10, 20, 300, 200);
         }},
        {FactsOf(MessageBoxSlot()),
         [](TDoc &) {
             // No window: the text goes to the standard error and the answer is Cancel.
             return ShowMessageBox("Nobody sees this", mtInformation, mbSetOK) == mrCancel;
         }},
        {FactsOf(ViewMarksHostSlot()),
         [](TDoc &doc) {
             // Toggled once before reading, so a null object that really kept the switch would
             // answer true and fail.
             GetViewMarksHost().ToggleSpecialSymbols(doc); // switches nothing
             return !GetViewMarksHost().SpecialSymbolsShown(doc);
         }},
        {FactsOf(TemplateStyleSourceSlot()),
         [](TDoc &doc) {
             // Both ways of opening a template give a result that tests as false, so callers must
             // be ready to work without a template.
             return !GetTemplateStyleSource().OpenFormatTemplate(doc) &&
                    !GetTemplateStyleSource().OpenTemplate(u"Normal.rtf");
         }},
        {FactsOf(FlashPainterSlot()),
         [](TDoc &doc) {
             TFlash flash;
             return !GetFlashPainter().PlaceFlash(doc, flash);
         }},
        {FactsOf(SelectionMatchSearchSlot()),
         [](TDoc &doc) {
             // The literal stand-in: whole words, any case unless exact matches are asked.
             doc.ParagraphAt(0)->AppendText(u"Word words, word.");
             // The text to look for must be in the document's marks before the search runs, as the
             // call itself receives only the document and a number. In the sample, Word starts at
             // 0, words at 5 and word at 12; the middle one is no whole word, which leaves two
             // matches, at 0 and 12.
             ViewMarksOf(doc).Matches.Text = u"word";
             GetSelectionMatchSearch().MarkSelectionMatches(doc, 0);
             const TSelectionMatches &m = ViewMarksOf(doc).Matches;
             return m.MatchCount() == 2 && m.Matches.GetRange(0)->Start.Offset == 0 &&
                    m.Matches.GetRange(1)->Start.Offset == 12;
         }},
        {FactsOf(CommandFactsSlot()),
         [](TDoc &doc) {
             // With every fact false or 0, rules built on these facts see a document with no
             // selection and nothing to undo.
             const TCommandFacts &facts = GetCommandFacts();
             return !facts.HasSelection(doc) && !facts.ShapesSelected(doc) &&
                    !facts.PrintPreview(doc) && facts.ViewMode(doc) == 0 && !facts.CanUndo(doc);
         }},
        {FactsOf(UIUpdateRunnerSlot()),
         [](TDoc &) {
             // No main window: a pending refresh stays pending.
             RequestUIUpdate();
             FlushUIUpdate();
             // Read before the flag is cleared on the next line. The flag is shared by the whole
             // program, so leaving it set would carry a pending refresh into later tests.
             const bool pending = MainPendingFlags().UIUpdatePending;
             MainPendingFlags().UIUpdatePending = false;
             return pending;
         }},
        {FactsOf(DropDownSourcesSlot()),
         [](TDoc &) {
             // The lists are empty and the two callbacks are unset, so a menu must test a callback
             // before calling it.
             const TDropDownSources sources = DropDownSourcesSlot().Get().Sources();
             return sources.insertedFiles.empty() && sources.insertedPictures.empty() &&
                    sources.clipboardHistory.empty() && sources.quickTablesFolder.empty() &&
                    !sources.insertFile && !sources.pasteHistoryItem;
         }},
        {FactsOf(ToolbarCustomizingSlot()),
         [](TDoc &) {
             ToolbarCustomizing &none = ToolbarCustomizingSlot().Get();
             none.ToolbarClicked(0);
             none.ToolbarWidthDragged(0, 100); // heard by nobody
             return true;
         }},
        {FactsOf(ListGalleryCommandTargetSlot()),
         [](TDoc &) {
             // The command run and the command asked about are different ones: the first shows
             // that running is harmless with no gallery, the second that commands are reported as
             // disabled.
             ListGalleryCommandTarget &none = ListGalleryCommandTargetSlot().Get();
             none.RunGalleryCommand(kCmdRestoreDefaultListGallery); // runs nowhere
             return !none.GalleryCommandEnabled(kCmdAddToListGallery);
         }},
        {FactsOf(HyperBoxHintPreparationSlot()),
         [](TDoc &) {
             HyperBoxHintPreparationSlot().Get().BeforeHint(); // prepares nothing
             return true;
         }},
        {FactsOf(ColorModeWindowsSlot()),
         [](TDoc &) {
             ColorModeWindowsSlot().Get().Recolor(); // recolours no window
             return true;
         }},
        {FactsOf(CaretBoardItemsSlot()),
         [](TDoc &doc) {
             CaretBoardItemsSlot().Get().CaretLeaves(doc); // the board keeps its items
             return true;
         }},
        {FactsOf(FormatPickerTargetSlot()),
         [](TDoc &) {
             FormatPickerTargetSlot().Get().FormatPicked(TCharAttrs()); // dropped
             return true;
         }},
        {FactsOf(DialogMemorySlot()),
         [](TDoc &) {
             // Outside a session nothing is remembered from one opening to the next.
             RememberedDialogs().OptionsPage = 3;
             // Every call of RememberedDialogs gives fresh values here, so the 3 and the text
             // written through earlier calls are gone at the next one. A caller that needs both
             // values together has to keep the reference.
             RememberedDialogs().Printer = "kept?";
             const DialogMemory &next = RememberedDialogs();
             return next.OptionsPage == 0 && next.Printer.empty();
         }},
        {FactsOf(MeasureUnitSourceSlot()),
         [](TDoc &) {
             // The stored unit is 1440 to the inch, so 1440 reads as 1 with the inch mark.
             return CurrentMeasureUnit() == TMeasureUnit::Inch && FormatMeasure(1440) == "1\"";
         }},
        {FactsOf(CommandPicturesSlot()),
         [](TDoc &) {
             // A null picture still comes with a usable icon size, so a toolbar can be laid out
             // without pictures.
             const CommandPictures &pictures = CommandPicturesSlot().Get();
             return pictures.Picture(kCmdCreateANewDocument).isNull() &&
                    pictures.IconSize() == CommandPictures::kDesignIconSize;
         }},
    };
    for (const NullCase &c : cases) {
        SCOPED_TRACE(c.slot.name);
        EXPECT_FALSE(c.slot.required);
        // With a real service installed the check would test that service and could change its
        // state, so the test stops before calling it.
        ASSERT_FALSE(c.slot.installed);
        EXPECT_TRUE(c.documented(doc));
    }
}

// One object answering every role of an interface fills the slot of each role for its
// lifetime and empties them again.
class RoleInstallersTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }
};

// Tells whether the slot holds this very object. An object with several interfaces has a different
// address for each, so it is converted to the slot's role before comparing. Installed is asked
// first because Get on an empty required slot stops the program, and on an empty optional one
// gives the null object.
template <class Role, class Full> bool Holds(ServiceSlot<Role> &slot, Full &full)
{
    return slot.Installed() && &slot.Get() == static_cast<Role *>(&full);
}

// Each block declares the object before its installer. Locals are destroyed in reverse order, so
// the slots are emptied while the object still exists and never point at a destroyed one.
TEST_F(RoleInstallersTest, OneObjectFillsEveryRoleSlotForItsLifetime)
{
    {
        OperationServices operations;
        ScopedOperationServices installed(operations);
        EXPECT_TRUE(Holds(EditOptionsSlot(), operations));
        EXPECT_TRUE(Holds(OperationProgressSlot(), operations));
        EXPECT_TRUE(Holds(OperationMessagesSlot(), operations));
        EXPECT_TRUE(Holds(IndexEntryOrderSlot(), operations));
        EXPECT_TRUE(Holds(MainWindowUpdatesSlot(), operations));
        EXPECT_TRUE(Holds(CaretHostSlot(), operations));
        EXPECT_TRUE(Holds(EditFollowUpsSlot(), operations));
    }
    {
        // This host needs no separate installer: constructing it fills its five slots, and leaving
        // the block empties them.
        HeadlessDocumentHost host;
        EXPECT_TRUE(Holds(DocumentSettingsSlot(), host));
        EXPECT_TRUE(Holds(DocumentPlacesSlot(), host));
        EXPECT_TRUE(Holds(OpenDocumentsSlot(), host));
        EXPECT_TRUE(Holds(InterfaceUpdatesSlot(), host));
        EXPECT_TRUE(Holds(FontSpellingStateSlot(), host));
    }
    {
        DocumentEditingAnswers editing;
        ScopedDocumentEditing installed(editing);
        EXPECT_TRUE(Holds(EditingViewStatesSlot(), editing));
        EXPECT_TRUE(Holds(FieldRoutinesSlot(), editing));
        EXPECT_TRUE(Holds(NoteMarksSlot(), editing));
        EXPECT_TRUE(Holds(ShapeRoutinesSlot(), editing));
        EXPECT_TRUE(Holds(ParagraphGroupsSlot(), editing));
    }
    {
        LinePaintContext context;
        ScopedLinePaintContext installed(context);
        EXPECT_TRUE(Holds(PaintPaletteSlot(), context));
        EXPECT_TRUE(Holds(PaintTargetSlot(), context));
        EXPECT_TRUE(Holds(HighlightCollectorSlot(), context));
        EXPECT_TRUE(Holds(LineSurroundingsSlot(), context));
    }
    // The records are made anew here, after all the blocks have closed, so they show whether
    // anything was left behind. This covers the required slots; the two lines after the loop
    // sample one optional slot from the first block and one from the last.
    for (const SlotFacts &slot : RequiredSlots()) {
        SCOPED_TRACE(slot.name);
        EXPECT_FALSE(slot.installed);
    }
    EXPECT_FALSE(EditOptionsSlot().Installed());
    EXPECT_FALSE(PaintPaletteSlot().Installed());
}

// Takes one role away from a complete layout and puts it back, to show that two of the three are
// not enough.
TEST_F(RoleInstallersTest, DocumentLayoutCountsAsInstalledOnlyWithAllThreeRoles)
{
    EXPECT_FALSE(HasDocumentLayout());
    QuietPageLayout layout;
    EXPECT_TRUE(Holds(LayoutRebuildSlot(), layout));
    EXPECT_TRUE(Holds(PageQueriesSlot(), layout));
    EXPECT_TRUE(Holds(CaretAndViewSlot(), layout));
    EXPECT_TRUE(HasDocumentLayout());
    // Install returns the previous holder, and installing null empties the slot. The pointer is
    // kept so that the same object can be put back while the layout is still alive.
    CaretAndView *caret = CaretAndViewSlot().Install(nullptr);
    EXPECT_FALSE(HasDocumentLayout());
    CaretAndViewSlot().Install(caret);
    EXPECT_TRUE(HasDocumentLayout());
}

} // namespace
