/*
 * Finds or makes a column's notes box and fills it range by range until the notes or the room run
 * out.
 */
#include "layout/NoteBoxes.h"

#include "document/TDoc.h"

TBox &NotesBoxOf(TBox &column, uint8_t story)
{
    for (TBox *child : column.Children) {
        if (child->Story == story)
            return *child;
    }
    TBox &box = *NewBox(&column, bkBox, *column.Doc);
    box.Flags = kBoxStory;
    box.Story = story;
    // The column's first child must be its main text box, whose left and right edges the notes
    // take over.
    const TBox &main = *column.Children.front();
    box.Bounds.left = main.Bounds.left;
    box.Bounds.right = main.Bounds.right;
    box.InnerMargins.left = main.InnerMargins.left;
    box.InnerMargins.right = main.InnerMargins.right;
    return box;
}

bool PlaceNotes(TBox &column, uint8_t story, NoteFragment &notes)
{
    if (notes.empty())
        return true;
    TBox &box = NotesBoxOf(column, story);
    // The top margin doubles as the sign that separator room was taken, so a later call doesn't
    // take it twice.
    if (box.IsEmpty() && box.InnerMargins.top == 0) {
        int32_t granted = 0;
        if (!column.TryGrow(box, kNoteSeparatorHeight, false, granted))
            return false;
        box.InnerMargins.top = kNoteSeparatorHeight;
    }
    while (!notes.empty()) {
        box.Fill(notes.front());
        // A range not used up stays at the front, to be continued in another column.
        if (ComparePos(notes.front().Start, notes.front().End) < 0)
            return false;
        notes.erase(notes.begin());
    }
    return true;
}
