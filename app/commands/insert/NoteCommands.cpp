/*
 * Inserts, converts, selects, deletes and visits footnotes and endnotes. ExecuteNoteCommand turns
 * each id into a story and a few switches for shared helpers, which find the notes in the
 * selection and perform the requests. IsNoteCommandEnabled counts the same selection by kind, and
 * some helpers lean on that check: conversion, for one, is not told a direction.
 */
#include "app/commands/insert/NoteCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/notes/NoteSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/notes/NoteNavigation.h"
#include "editing/notes/NoteOperations.h"
#include "editing/text/TextDeletion.h"

namespace {

constexpr uint8_t kNoFootnotesSelected = 77;
constexpr uint8_t kNoEndnotesSelected = 78;
constexpr uint8_t kNoNotes = 79;
constexpr uint8_t kSeveralNotes = 32;

// When the caret is in a note, the command may only lead back to its reference; if that call
// reports true, no note is inserted.
void InsertNoteCommand(TDoc &doc, uint8_t story)
{
    if (LeaveNoteForReference(doc))
        return;
    TInsertNote_Options options;
    options.Story = story;
    Perform(doc, TInsertNoteRequest{options});
}

// Three commands end here, and the request holds only the notes, without a target kind. The
// enabling rule keeps the two convert commands to selections of a single kind, so only the swap
// meets both kinds at once.
void ConvertSelectedNotes(TDoc &doc)
{
    std::vector<ObjectHandle> notes = SelectedNotes(doc);
    if (!notes.empty())
        Perform(doc, TConvertNotesRequest{notes});
}

// Finds either the note texts or their references in the selection and selects them; with deleting
// set, it then removes them. Story 0 is passed by the command that deletes footnotes and endnotes
// together.
void SelectNoteParts(TDoc &doc, uint8_t story, bool texts, bool deleting)
{
    const std::vector<ObjectHandle> parts = SelectedNoteParts(doc, story, texts);
    if (parts.empty())
        return;
    SelectFields(doc, parts);
    if (!deleting)
        return;
    // The references go one by one, last first, so that each takes its note text along;
    // the later ones are chained, so one undo brings them all back.
    std::vector<TTextRange> ranges;
    // The ranges are copied out first, because each deletion changes the document's selection.
    // Going from the last to the first also keeps the earlier positions valid: removing a
    // reference at offset 20 does not move one at offset 5.
    for (int32_t i = 0; i < doc.Selection().Count(); ++i)
        ranges.push_back(*doc.Selection().GetRange(i));
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        const TDeleteTextRequest deletion{.Start = it->Start, .End = it->End};
        // The first deletion is an ordinary operation that the chained ones attach to, so it has
        // to come first.
        if (it == ranges.rbegin())
            Perform(doc, deletion);
        else
            PerformChained(doc, onDeleteText, deletion);
    }
}

bool IsInsertNoteCommand(TCommandId id)
{
    return id == kCmdInsertFootnote || id == kCmdInsertEndnote;
}

} // namespace

bool NoteCommandCarried(TCommandId id)
{
    // Each pair is a first and last id with everything between them included, so an id added
    // inside one of these ranges counts as a note command.
    return IdIn(id, {{kCmdInsertFootnote, kCmdInsertEndnote},
                     {kCmdConvertToFootnote, kCmdSwapFootnotesAndEndnotes},
                     {kCmdDeleteFootnotesAndEndnotes, kCmdNextEndnote},
                     {kCmdSwitchBetweenTheFootnoteAndTheAssociatedFootnoteReference,
                      kCmdSwitchBetweenTheEndnoteAndTheAssociatedEndnoteReference},
                     {kCmdSelectFootnoteReference, kCmdSelectEndnoteReference},
                     {kCmdSelectFootnote, kCmdSelectEndnote}});
}

bool ExecuteNoteCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdInsertFootnote:
        InsertNoteCommand(doc, spFootnotes);
        break;
    case kCmdInsertEndnote:
        InsertNoteCommand(doc, spEndnotes);
        break;
    case kCmdConvertToFootnote:
    case kCmdConvertToEndnote:
    case kCmdSwapFootnotesAndEndnotes:
        ConvertSelectedNotes(doc);
        break;
    case kCmdDeleteFootnotesAndEndnotes:
        SelectNoteParts(doc, 0, false, true);
        break;
    case kCmdDeleteFootnote:
    case kCmdDeleteEndnote:
        SelectNoteParts(doc, id == kCmdDeleteFootnote ? spFootnotes : spEndnotes, false, true);
        break;
    case kCmdSelectFootnoteReference:
    case kCmdSelectEndnoteReference:
        SelectNoteParts(doc, id == kCmdSelectFootnoteReference ? spFootnotes : spEndnotes, false,
                        false);
        break;
    case kCmdSelectFootnote:
    case kCmdSelectEndnote:
        SelectNoteParts(doc, id == kCmdSelectFootnote ? spFootnotes : spEndnotes, true, false);
        break;
    case kCmdGoToFootnote:
    case kCmdGoToEndnote:
        MoveToNote(doc, id == kCmdGoToFootnote ? spFootnotes : spEndnotes, NoteMove::GoTo);
        break;
    case kCmdPreviousFootnote:
    case kCmdPreviousEndnote:
        MoveToNote(doc, id == kCmdPreviousFootnote ? spFootnotes : spEndnotes, NoteMove::Previous);
        break;
    case kCmdNextFootnote:
    case kCmdNextEndnote:
        MoveToNote(doc, id == kCmdNextFootnote ? spFootnotes : spEndnotes, NoteMove::Next);
        break;
    case kCmdSwitchBetweenTheFootnoteAndTheAssociatedFootnoteReference:
        SwitchNoteAndReference(doc, spFootnotes);
        break;
    case kCmdSwitchBetweenTheEndnoteAndTheAssociatedEndnoteReference:
        SwitchNoteAndReference(doc, spEndnotes);
        break;
    // An id without a case returns false, so one that the ranges above accept also needs a case
    // here.
    default:
        return false;
    }
    return true;
}

bool IsNoteCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    if (IsInsertNoteCommand(id))
        return c.NoHeaderFooter() && c.NoShapes();
    // Moving between notes needs no selected note, so the whole range from the first id to the
    // last is enabled before any counting.
    if (IdIn(id, {{kCmdGoToFootnote, kCmdNextEndnote}}))
        return true;
    // Conversion, deletion and selection of one kind need that kind alone: with 2 footnotes and 1
    // endnote selected they are all disabled, while swapping and deleting both kinds stay enabled.
    const SelectedNoteCounts counts = CountSelectedNotes(*c.doc);
    if (IdOneOf(id, {kCmdConvertToFootnote, kCmdDeleteEndnote, kCmdSelectEndnoteReference,
                     kCmdSelectEndnote}))
        return (counts.Endnotes > 0 && counts.Footnotes == 0) || c.Disable(kNoEndnotesSelected);
    if (IdOneOf(id, {kCmdConvertToEndnote, kCmdDeleteFootnote, kCmdSelectFootnoteReference,
                     kCmdSelectFootnote}))
        return (counts.Footnotes > 0 && counts.Endnotes == 0) || c.Disable(kNoFootnotesSelected);
    if (id == kCmdSwapFootnotesAndEndnotes || id == kCmdDeleteFootnotesAndEndnotes)
        return counts.Footnotes + counts.Endnotes > 0 || c.Disable(kNoNotes);
    // Only the two switch commands are left here. They need exactly one note of their kind, and
    // none and several give different reasons for being disabled.
    const bool footnote = id == kCmdSwitchBetweenTheFootnoteAndTheAssociatedFootnoteReference;
    const int32_t count = footnote ? counts.Footnotes : counts.Endnotes;
    if (count == 0)
        return c.Disable(footnote ? kNoFootnotesSelected : kNoEndnotesSelected);
    return count == 1 || c.Disable(kSeveralNotes);
}
