#pragma once
// What text insertion, deletion and typing hand to editing routines that live
// elsewhere: hyperlink addresses, table-row repair,
// header/footer moves between sections, AutoCorrect's language lists. None of those
// routines exists in the program yet; the program's seams answer only the editing option
// that adjusts spaces on splitting. Optional: the null object
// is TextEditSeams itself, whose defaults below change nothing (AutoCorrect's lists are
// the English ones, two spaces after a sentence are not kept, no space adjusting).
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;

class TextEditSeams
{
public:
    virtual ~TextEditSeams() = default;

    // The hyperlinks whose shown text is their address, around the range; after
    // the edit those whose text changed follow it with their address.
    virtual std::vector<ObjectHandle> CollectAddressHyperlinks(TDoc &, const TTextRange &)
    {
        return {};
    }
    virtual void FollowHyperlinkTexts(TDoc &, const std::vector<ObjectHandle> &) {}
    // Gives the shown text of a hyperlink that is exactly range the hyperlink
    // format.
    virtual void FormatHyperlinkText(TDoc &, const TTextRange &) {}
    // Checks and repairs table rows that deletions touched at a table boundary.
    virtual void RepairTableRows(TDoc &, const std::vector<int32_t> &) {}
    // A table cell merged into its neighbour (typing leaves it).
    virtual bool IsMergedAwayCell(TDoc &, int32_t) { return false; }

    // AutoCorrect's lists for the language: characters that open and close, and
    // whether two spaces after a sentence are kept.
    virtual WideString OpeningChars(int32_t) const { return u"([{<\u00AB\u201C"; }
    virtual WideString ClosingChars(int32_t) const { return u")]}>\u00BB\u201D.,;:!?"; }
    virtual bool TwoSpacesAfterSentence(int32_t) const { return false; }
    // The option that adjusts spaces where paragraphs are split.
    virtual bool AdjustSpacesOnSplit() const { return false; }
};

ServiceSlot<TextEditSeams> &TextEditSeamsSlot();
TextEditSeams &GetTextEditSeams();
