/*
 * Decides whether a command of the file, edit or view band can be used at the moment. Each public
 * function builds a context over the current command facts, answers the ids that need no document,
 * and then requires c.Document() before it goes on. The helpers read *c.doc, so they may be called
 * only after that test. Conditions are joined with && and fail through c.Disable, which notes the
 * reason; the first one that fails ends the test, so their order decides which reason is given.
 */
#include "app/EnabledStateRules.h"

#include "app/EnabledRuleContext.h"

namespace {

// These ids are enabled even with no document open. The range 1000 to 1099 includes both ends and
// covers the commands that create a document of a given format.
bool AlwaysEnabledFileCommand(TCommandId id)
{
    return IdOneOf(id, {100, 105, 120, 122, 123, 125, 233, 340, 343, 345, 346, 351, 352, 620, 660,
                        1200, 1245, 1250, 1270}) ||
           IdIn(id, {{640, 647}, {1000, 1099}, {1310, 1312}, {1500, 1506}});
}

bool DocumentWithoutShapes(const EnabledRuleContext &c)
{
    return c.Document() && c.NoShapes();
}

bool SpellingCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    // Shared by all the spelling ids, including those in the default branch, which need nothing
    // more.
    if (!DocumentWithoutShapes(c))
        return false;
    switch (id) {
    case 816:
        return c.facts.MisspeltWordAtSelection(*c.doc) || c.Disable(drNotMisspelt);
    case 845:
        return c.NoPreview();
    case 864:
        // Needs a selection in a single language; the language is not looked at when nothing is
        // selected.
        return c.Selection() &&
               (!c.facts.SelectionLanguageMixed(*c.doc) || c.Disable(drMixedLanguage));
    default:
        return true;
    }
}

// Cut, copy and their kin: a selection that is not only row ends, or selected shapes.
bool SelectionOrShapes(const EnabledRuleContext &c)
{
    // Selected text settles the answer alone; shapes are asked about only when no text is
    // selected.
    if (c.facts.HasSelection(*c.doc))
        return c.NoRowEnds();
    return c.facts.ShapesSelected(*c.doc) || c.Disable(drNoSelection);
}

bool PasteEnabled(const EnabledRuleContext &c)
{
    // Row ends are tested first, so the clipboard is not queried when the selection already rules
    // out pasting.
    return c.NoRowEnds() && (c.facts.ClipboardPasteable() || c.Disable(drNothingToPaste));
}

bool RevoveZeduCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    // With the Revove Zedu itself as the target, all the ids sent here are disabled, whatever is
    // selected.
    if (c.facts.IsRevoveZedu(*c.doc))
        return c.Disable(drRevoveZedu);
    // This id takes text out of the Revove Zedu's content test rather than the selection, so it
    // needs no selection but does need that text to exist.
    if (id == 3480)
        return (c.facts.RevoveZeduHasText() || c.Disable(drRevoveZeduEmpty)) && c.NoRowEnds() &&
               c.NoShapes();
    return SelectionOrShapes(c);
}

bool SelectionCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    switch (id) {
    case 3920:
        // One range has to span more than one paragraph. Two selected ranges fail at
        // drSeveralRanges, and the paragraph test is then not reached.
        return c.Selection() &&
               (c.facts.SelectedRanges(*c.doc) <= 1 || c.Disable(drSeveralRanges)) &&
               (!c.facts.SelectionInOneParagraph(*c.doc) || c.Disable(drOneParagraph)) &&
               c.NoShapes();
    case 3925:
        // Unlike its neighbours this id does not ask for a selection, so a bare caret passes the
        // range test.
        return (c.facts.SelectedRanges(*c.doc) <= 1 || c.Disable(drSeveralRanges)) && c.NoShapes();
    default: // 3930, 3931
        // The same conditions as for 3920, and in addition the selection may hold no tables and
        // NoNotes must pass.
        return c.Selection() &&
               (c.facts.SelectedRanges(*c.doc) <= 1 || c.Disable(drSeveralRanges)) &&
               (!c.facts.SelectionInOneParagraph(*c.doc) || c.Disable(drOneParagraph)) &&
               (!c.facts.SelectionHasTables(*c.doc) || c.Disable(drTables)) && c.NoNotes() &&
               c.NoShapes();
    }
}

bool CaseCommandEnabled(const EnabledRuleContext &c)
{
    if (!c.NoShapes())
        return false;
    // Without a selection the word at the caret will do, provided that formatting without a
    // selection is switched on.
    return c.facts.HasSelection(*c.doc) ||
           (c.facts.FormatWithoutSelection() && c.facts.WordAtCaret(*c.doc)) ||
           c.Disable(drNoSelection);
}

// The first matching test returns, so an id that needs a special rule must be caught before the
// last line. Ids not named here need only that no shapes are selected.
bool EditCommandWithDocument(TCommandId id, const EnabledRuleContext &c)
{
    const TCommandFacts &f = c.facts;
    // The test for print layout applies to 3805 alone; for the other ids the last operand is true
    // at once.
    if (IdOneOf(id, {3002, 3022, 3080, 3081, 3082, 3083, 3805, 3810}))
        return c.NoHeaderFooter() && c.NoNotes() && c.NoShapes() && (id != 3805 || c.PrintLayout());
    if (IdOneOf(id, {3200, 3640, 3641, 3740}))
        return true;
    if (IdOneOf(id, {3340, 3420, 3680, 5250}))
        return SelectionOrShapes(c);
    if (id == 3360 || id == 3400 || IdIn(id, {{3380, 3384}}))
        return PasteEnabled(c);
    if (IdOneOf(id, {3440, 3445, 3480}))
        return RevoveZeduCommandEnabled(id, c);
    if (id == 3500)
        return c.NoShapes() && c.Selection() && c.NoRowEnds();
    if (id == 3510)
        return c.NoBrush() && c.NoShapes();
    // Either kind of copied format is enough here, whereas the paragraph and font bands each have
    // an id that asks for its own kind.
    if (id == 3511)
        return c.NoBrush() &&
               (f.ParagraphFormatCopied() || f.FontFormatCopied() || c.Disable(drNoFormatCopied)) &&
               c.NoShapes();
    if (id == 3700)
        return f.PicturesSelected(*c.doc) > 0;
    // Undo and undo all share one test, since both need at least one step to take back; redo below
    // works the same way.
    if (id == 3840 || id == 3880)
        return f.CanUndo(*c.doc) || c.Disable(drNothingToUndo);
    if (id == 3860 || id == 3900)
        return f.CanRedo(*c.doc) || c.Disable(drNothingToRedo);
    if (IdOneOf(id, {3920, 3925, 3930, 3931}))
        return SelectionCommandEnabled(id, c);
    if (IdOneOf(id, {3980, 4000, 4020, 4025, 4030, 4035, 4040}))
        return CaseCommandEnabled(c);
    if (id == 4510 || id == 4511)
        return c.NoHeaderFooter() && c.NoShapes() && (f.HasBookmarks(*c.doc) || c.Disable(60));
    if (IdIn(id, {{5050, 5052}}) || id == 5074)
        return c.NoHeaderFooter() && c.NoShapes();
    return c.NoShapes();
}

bool ViewCommandWithDocument(TCommandId id, const EnabledRuleContext &c)
{
    const TCommandFacts &f = c.facts;
    switch (id) {
    case 6000:
    case 8100:
    case 8101:
    case 8102:
    case 8120:
        return c.NoPreview();
    case 6020:
    case 8110:
        return c.NoPreview() && c.PrintLayout();
    case 6060:
    case 6065:
        // Both ids are ruled out in view mode 2, and 6065 needs print layout as well.
        return (f.ViewMode(*c.doc) != 2 || c.Disable(drDraftWrap)) &&
               (id != 6065 || c.PrintLayout());
    case 6170:
    case 6172:
    case 6173:
        return c.PrintLayout();
    case 6171:
        return f.ViewMode(*c.doc) != 2 || c.Disable(drDraftWrap);
    case 8122:
        return f.SpotlightOn(*c.doc) || c.Disable(drNoSpotlight);
    default:
        if (IdIn(id, {{8126, 8133}}))
            return f.SplitView(*c.doc) || c.Disable(drNoSplit);
        // This range is blocked while a header or footer is being edited; view ids matched by no
        // test stay enabled.
        if (IdIn(id, {{7300, 8000}}))
            return !f.EditingHeaderFooter(*c.doc) || c.Disable(89);
        return true;
    }
}

} // namespace

// The order matters: ids that can be answered without a document come before the c.Document()
// test, and those that read *c.doc come after it.
bool IsFileCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    const TCommandFacts &f = c.facts;
    if (AlwaysEnabledFileCommand(id))
        return true;
    if (id == 810 || id == 1600)
        return false;
    if (id == 170 || id == 1429)
        return f.CloseAndDeleteCandidates() || c.Disable(drNoCloseAndDelete);
    if (id == 220)
        return f.AnyDocumentNeedsSaving() || c.Disable(drNoDocumentToSave);
    if (id == 360)
        return f.MainWindowEnabled();
    if (id == 706)
        return c.NoBrush();
    if (id == 811)
        return f.DictionaryPackageKnown();
    if (id == 828)
        return f.SpellCheckAsYouType();
    if (IdIn(id, {{1313, 1316}}))
        return f.ProjectOpen();
    if (id == 1401)
        return f.WritingStatisticsAvailable();
    if (id == 1420)
        return f.OpenDocumentCount() > 1;
    // These ids need at least two documents selected in the document bar; one is not enough.
    if (IdIn(id, {{1421, 1428}}) || id == 1430)
        return f.DocumentsSelectedInDocBar() > 1;
    if (!c.Document())
        return false;
    if (IdOneOf(id, {702, 704, 705, 800, 816, 845, 850, 860, 863, 864, 870, 880, 890}))
        return SpellingCommandEnabled(id, c);
    switch (id) {
    case 121:
        return !f.IsRevoveZedu(*c.doc) || c.Disable(drRevoveZedu);
    case 180:
        return f.ModifiedOrNeverSaved(*c.doc) || c.Disable(drNothingToSave);
    case 1260:
        // An open project enables the command by itself. Otherwise the target must be neither the
        // Revove Zedu nor newly created.
        return f.ProjectOpen() || ((!f.IsRevoveZedu(*c.doc) || c.Disable(drRevoveZedu)) &&
                                   (!f.NewlyCreated(*c.doc) || c.Disable(drNewDocument)));
    case 1400:
        return f.WritingTime(*c.doc) != 0;
    default:
        return true;
    }
}

bool IsEditCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    if (IdOneOf(id, {3370, 3485, 3486, 3682, 4227, 4548, 5105, 5215}) || IdIn(id, {{4230, 4242}}))
        return true;
    // Comes before the document test because the question is about the Revove Zedu's text, not the
    // target's, so the command works with no document open.
    if (id == 3460)
        return c.facts.RevoveZeduHasText() || c.Disable(drRevoveZeduEmpty);
    return c.Document() && EditCommandWithDocument(id, c);
}

bool IsViewCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    if (IdOneOf(id, {6400, 6501, 6502, 7000, 8121}) || IdIn(id, {{6420, 6479}, {8140, 8143}}))
        return true;
    // Depends on full screen alone, so it too is answered without a document.
    if (IdIn(id, {{6070, 6072}}) || id == 6140)
        return !c.facts.FullScreen();
    return c.Document() && ViewCommandWithDocument(id, c);
}
