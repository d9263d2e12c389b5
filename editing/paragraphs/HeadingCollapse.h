#pragma once
// Collapsing and expanding the main text's headings by command: the headings the
// selection touches or every heading of the document, and the parts the collapsed
// headings hide as one fragment (the find panel selects them).
#include <memory>

class TCompoundFragment;
class TDoc;

enum class HeadingScope
{
    AtSelection, // the collapsible headings among the selected paragraphs
    All,
};

// Whether some heading of the scope is expanded (collapse) or collapsed (expand).
bool CanToggleHeadings(TDoc &doc, bool collapse, HeadingScope scope);
// Collapses or expands those headings, then lays the document out again with the caret
// moved out of any text now hidden; false when none changed.
bool ToggleHeadings(TDoc &doc, bool collapse, HeadingScope scope);
// The paragraphs hidden under collapsed headings, one range per hidden stretch; empty
// when nothing is collapsed.
std::unique_ptr<TCompoundFragment> CollapsedPartsFragment(TDoc &doc);
