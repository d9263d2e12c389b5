/*
 * Works out which sections a context menu needs and turns them into an ordered list of menu names.
 * Groups travel as a bit set: one collector reads the fields at a position, the other the list,
 * table and note references of the selection, and the composer walks the bits from low to high.
 * Neither collector sets the text, picture or horizontal line group.
 */
#include "docwindow/ContextMenuGroups.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldKind.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"

#include <array>

namespace {

constexpr int kGroupCount = 16;

// Indexed by bit number, so the order must follow the cg values: 0x0010 is bit 4, which is FIELD.
// Moving an entry would give a group another group's menu.
constexpr std::array<const char *, kGroupCount> kGroupMenus = {
    "CLIPBRD", "TXTFMT",      "PIC",   "HR",    "FIELD", "HLINK", "TOC",     "FOOTNOTE",
    "ENDNOTE", "FOOTENDNOTE", "BLIST", "NLIST", "TABLE", "INDEX", "HEADING", "DROPCAP",
};

// shown is the whole set, not just the sections already added; a lower bit present in it means
// that section stands above this one.
bool SeparatorBefore(uint16_t group, uint16_t shown)
{
    if (group == cgHyperlink)
        return !(shown & cgField);
    if (group == cgContents)
        return !(shown & (cgField | cgHyperlink));
    return true;
}

// The note groups of the note reference at pos: footnotes, endnotes or both.
uint16_t NoteGroups(TDoc &doc, const TTextPos &pos)
{
    const ObjectHandle reference = FindFieldAt(doc, pos, fkNoteReference);
    const TField *field = reference != kNoHandle ? doc.Field(reference) : nullptr;
    const TField *note = field ? doc.Field(field->Note) : nullptr;
    // No reference here, or one whose note is not found, adds nothing.
    if (!note)
        return 0;
    return note->Type == kEndnoteClass ? cgEndnote : cgFootnote;
}

// The note groups of the references a selection holds: both kinds make one group.
uint16_t SelectedNoteGroups(TDoc &doc)
{
    if (!HasSelection(doc))
        return 0;
    std::vector<ObjectHandle> references;
    CollectFieldsOfRanges(doc, &doc.Selection(), *doc.Selection().Active(), fkNoteReference, 255,
                          references);
    uint16_t groups = 0;
    for (ObjectHandle handle : references) {
        const TField *field = doc.Field(handle);
        const TField *note = field ? doc.Field(field->Note) : nullptr;
        if (note)
            groups |= note->Type == kEndnoteClass ? cgEndnote : cgFootnote;
    }
    return groups;
}

// Footnote and endnote references together make the one group of both.
uint16_t JoinNoteGroups(uint16_t groups)
{
    constexpr uint16_t both = cgFootnote | cgEndnote;
    // Both single bits are cleared as the joint one is set, so 0x0180 becomes 0x0200 and the notes
    // get one section.
    return (groups & both) == both ? uint16_t((groups & ~both) | cgFootAndEndnote) : groups;
}

} // namespace

std::vector<ContextMenuPart> ComposeContextMenu(uint16_t groups)
{
    // Joined here as well because a set combined from two sources may hold a footnote from one and
    // an endnote from the other.
    groups = JoinNoteGroups(groups);
    std::vector<ContextMenuPart> parts;
    for (int bit = 0; bit < kGroupCount; ++bit) {
        const auto group = uint16_t(1u << bit);
        if (groups & group)
            parts.push_back(
                {kGroupMenus[size_t(bit)], !parts.empty() && SeparatorBefore(group, groups)});
    }
    return parts;
}

uint16_t CollectContextGroups(TDoc &doc, const TTextPos &pos, bool onHeading)
{
    uint16_t groups = cgClipboard;
    // Without a paragraph there is nothing to look up, so the clipboard section stands alone.
    if (pos.Par < 0)
        return groups;
    if (FindFieldAt(doc, pos, fkCode) != kNoHandle)
        groups |= cgField;
    const std::array<std::pair<uint8_t, uint16_t>, 3> typed = {
        {{ftHyperlink, cgHyperlink}, {ftToc, cgContents}, {ftIndex, cgIndex}}};
    for (const auto &[type, group] : typed)
        if (FindFieldOfType(doc, pos, type) != kNoHandle)
            groups |= group;
    groups |= NoteGroups(doc, pos);
    if (onHeading)
        groups |= cgHeading;
    if (FindFieldAt(doc, pos, fkDropCap) != kNoHandle)
        groups |= cgDropCap;
    return groups;
}

uint16_t SelectionContextGroups(TDoc &doc)
{
    uint16_t groups = 0;
    const TPar &first =
        *doc.ParagraphAt(HasSelection(doc) ? SelectionFirstPar(doc) : doc.Caret.Par);
    const TAutoList *list =
        first.Attrs().List != kNoHandle ? doc.List(first.Attrs().List) : nullptr;
    // A list handle that resolves to no list sets neither list group.
    if (list)
        groups |= list->IsBulletLevel(first.Attrs().ListLevel) ? cgBulletList : cgNumberList;
    if (IsSelectionInOneTable(doc))
        groups |= cgTable;
    return JoinNoteGroups(groups | SelectedNoteGroups(doc));
}
