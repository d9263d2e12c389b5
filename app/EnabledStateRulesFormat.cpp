// The enabled-state functions of the paragraph, font, object, window and help bands.
#include "app/EnabledRuleContext.h"
#include "app/EnabledStateRules.h"

namespace {

// Left out of the two brush lists below because these ids need a copied format as well as an idle
// brush, and so are tested separately.
constexpr TCommandId kCopyParagraphFormat = 9040;
constexpr TCommandId kCopyFontFormat = 12040;

// Paragraph ids that are disabled while the brush is in use. They have already passed the
// document, shape and row-end tests when this is asked.
bool ParagraphBrushCommand(TCommandId id)
{
    return IdOneOf(id, {9020, 9100, 9120, 9140, 9160, 9170, 9235, 9240, 9243, 9246, 9250,
                        9251, 9255, 9256, 9260, 9280, 9300, 9310, 9315, 9320, 9321, 9322});
}

bool FontBrushCommand(TCommandId id)
{
    return IdOneOf(id,
                   {12020, 12220, 12240, 12260, 12280, 12300, 12320, 12340, 12360, 12380, 12400});
}

// The ranges have gaps: 15048 and 15094 are not picture commands here and fall through to the
// later tests.
bool PictureCommand(TCommandId id)
{
    return id == 15000 || IdIn(id, {{15045, 15047}, {15081, 15093}, {15095, 15105}}) || id == 15049;
}

// Commands that need the selection or the caret in a table. The finer tests of merging,
// distributing and header rows belong to the table model and are not made here.
bool TableCommand(TCommandId id)
{
    return IdOneOf(id, {15910, 15911, 15920, 15921, 15930, 15940, 16000, 16160, 16170, 16110, 16111,
                        16112, 16150, 16155, 16156, 16180, 16190}) ||
           IdIn(id, {{15950, 15954}, {16120, 16128}});
}

// Expects c.doc to be set. Ids that match none of the tests are enabled for any document, so a
// command with a condition needs its own line here.
bool ObjectCommandWithDocument(TCommandId id, const EnabledRuleContext &c)
{
    const TCommandFacts &f = c.facts;
    if (PictureCommand(id) || IdIn(id, {{15050, 15057}}))
        return f.PicturesSelected(*c.doc) > 0 || c.Disable(drNoPictures);
    if (id == 15500)
        return c.NoHeaderFooter();
    if (id == 15600 || id == 15670)
        return c.NoHeaderFooter() && c.NoShapes();
    if (IdIn(id, {{15640, 15643}, {15650, 15653}}))
        return c.NoShapes() && (f.SectionBreakAtCaret(*c.doc) || c.Disable(86));
    if (id == 15900)
        return c.NoShapes() &&
               ((f.HasSelection(*c.doc) ? !f.SelectionHasTables(*c.doc) : !f.InTable(*c.doc)) ||
                c.Disable(drTables));
    if (TableCommand(id))
        return c.NoShapes() && (f.InTable(*c.doc) || c.Disable(drNotInTable));
    if (id == 16100)
        return c.NoPreview();
    if (IdIn(id, {{17000, 17002}}))
        return c.NoShapes() && c.NoRowEnds();
    return true;
}

} // namespace

bool IsParagraphCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    if (!c.Document())
        return false;
    // Two separate exceptions to the general rule. 9330 may run with shapes selected but not on
    // row ends, 9600 is the other way round, and 9625 is in both lists and skips both tests.
    const bool shapesAllowed = IdOneOf(id, {9330, 9334, 9335, 9601, 9610, 9620, 9625});
    const bool rowEndsAllowed = id == 9600 || id == 9625;
    if ((!shapesAllowed && !c.NoShapes()) || (!rowEndsAllowed && !c.NoRowEnds()))
        return false;
    if (ParagraphBrushCommand(id))
        return c.NoBrush();
    if (id == kCopyParagraphFormat)
        return c.NoBrush() && (c.facts.ParagraphFormatCopied() || c.Disable(drNoParagraphFormat));
    return true;
}

bool IsFontCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    // Answered before the document test, so this id works with no document open.
    if (id == 12600)
        return true;
    if (!c.Document() || !c.NoShapes() || !c.NoRowEnds())
        return false;
    if (FontBrushCommand(id))
        return c.NoBrush();
    // Needs a copied font format; a copied paragraph format does not count, although it does for
    // 3511 in the edit band.
    if (id == kCopyFontFormat)
        return c.NoBrush() && (c.facts.FontFormatCopied() || c.Disable(19));
    if (id == 12310)
        return c.PrintLayout();
    return true;
}

bool IsObjectCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    // Read once for the four palette ids, which are usable without a document.
    const bool emptyPalette = c.facts.FormatPaletteEmpty();
    switch (id) {
    case 15800:
        return c.NoBrush();
    case 15810:
    case 15820:
        return c.NoBrush() && (!emptyPalette || c.Disable(70));
    case 15835:
        // The shape test needs a document, so it is left out when there is none and the command
        // can still be enabled.
        return c.NoBrush() && (!emptyPalette || c.Disable(70)) && (!c.doc || c.NoShapes());
    case 15830:
        return !emptyPalette || c.Disable(70);
    case 16119:
        return true;
    default:
        return c.Document() && ObjectCommandWithDocument(id, c);
    }
}

bool IsWindowCommandEnabled(TCommandId id)
{
    EnabledRuleContext c(GetCommandFacts());
    const TCommandFacts &f = c.facts;
    if (id == 90060)
        return f.SomeWindowNotMinimized() || c.Disable(drNoWindowToMinimize);
    if (id == 90080)
        return f.WindowsMinimizedByCommand() || c.Disable(drNoMinimizedWindows);
    // The id less 90105 is the window's position counted from 0. For 90107 that is 2, so at least
    // three windows must exist.
    if (IdIn(id, {{90105, 90113}}))
        return id - 90105 < f.WindowCount() || c.Disable(drNoSuchWindow);
    // A command that would set the state the window already has is disabled: with state 1, 90161
    // is off while 90160 and 90162 are on. A negative state disables all three.
    if (IdIn(id, {{90160, 90162}}))
        return f.TargetWindowState() >= 0 && f.TargetWindowState() != id - 90160;
    if (id == 90400)
        return f.OpenDocumentCount() > 1 || c.Disable(drMoreDocuments);
    return c.Document();
}

// Sets no condition of its own; the check for an executor in InstallEnabledStateRules still
// applies to this band.
bool IsHelpCommandEnabled(TCommandId)
{
    return true;
}

void InstallEnabledStateRules(TCommandManager &manager)
{
    // A command that no executor runs is disabled whatever its band's rule says, so that
    // nothing looks enabled and does nothing.
    const auto install = [&manager](TCommandBand band, bool (*rule)(TCommandId)) {
        // The stored test holds the rule's pointer by value, since it outlives this call. The
        // facts are fetched anew for each question, so the answer follows the current state.
        manager.SetBandEnabledTest(band, [rule](TCommandId id) {
            if (!GetCommandFacts().CommandCarried(id)) {
                GetCommandManager().SetDisabledReason(drNotCarried);
                return false;
            }
            return rule(id);
        });
    };
    install(cbFile, IsFileCommandEnabled);
    install(cbEdit, IsEditCommandEnabled);
    install(cbView, IsViewCommandEnabled);
    install(cbParagraph, IsParagraphCommandEnabled);
    install(cbFont, IsFontCommandEnabled);
    install(cbObject, IsObjectCommandEnabled);
    install(cbWindow, IsWindowCommandEnabled);
    install(cbHelp, IsHelpCommandEnabled);
}
