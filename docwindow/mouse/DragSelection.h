#pragma once
// A selection that follows the mouse while the left button drags it: from the anchor the
// press or the double click set, it grows by the window's selection unit (characters,
// words, sentences, lines or paragraphs). Extending to one position serves Shift+click
// too. With Ctrl held the dragged range is added to the selection as it was when the
// drag began.
#include "document/TTextPos.h"
#include "docwindow/mouse/ClickSelection.h"

class TDoc;
class TDocForm;

class DragSelection
{
public:
    DragSelection(TDocForm &form, TDoc &doc, bool addRange);

    // The mouse reached a located position in the anchor's story.
    void FollowTo(const TTextPos &pos);
    // From the anchor to pos, by words when the option asks for it or a double click
    // started the drag; the anchor stays.
    void ExtendTo(const TTextPos &pos);

private:
    bool ByWords() const;
    void ExtendByCharacters(const TTextPos &anchor, const TTextPos &pos);
    void ExtendByWords(const TTextPos &anchor, const TTextPos &pos);
    // The word at the position, or the position alone when the word lies wholly on the
    // side away from toward.
    TTextRange WordTowards(const TTextPos &at, const TTextPos &toward);
    TTextRange AnchorLine();
    // Makes range the selection when the selection differs, keeps the anchor and shows
    // the caret at the range's end that moves (at the anchor when nothing is selected).
    void SelectFromAnchor(const TTextRange &range, bool forwards);

    TDocForm &form_;
    TDoc &doc_;
    ClickSelection click_;
    int flags_; // of SetSelection: ssAddRange while Ctrl is held
};
