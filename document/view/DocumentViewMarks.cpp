/*
 * Holds the view marks in a map by document serial number and the one flash object shared by the
 * program. Asking for a document's marks creates them, so ForgetViewMarks must come after the last
 * request.
 */
#include "document/view/DocumentViewMarks.h"

#include "document/TDoc.h"

#include <map>

namespace {

// By serial number; the document's destructor drops its entry.
std::map<int32_t, DocumentViewMarks> &AllMarks()
{
    static std::map<int32_t, DocumentViewMarks> marks;
    return marks;
}

} // namespace

void AddFoundRange(TCompoundFragment &found, const TTextRange &range)
{
    // Inserting here would leave the placeholder empty range in front.
    if (IsFragmentEmpty(&found))
        found.SetRange(range.Start.Par, range.Start.Offset, range.End.Par, range.End.Offset);
    else
        found.InsertRange(found.Count(), range);
}

DocumentViewMarks &ViewMarksOf(const TDoc &doc)
{
    return AllMarks()[doc.SerialNumber()];
}

void ForgetViewMarks(const TDoc &doc)
{
    AllMarks().erase(doc.SerialNumber());
}

std::unique_ptr<TFlashEffect> &FlashEffectObject()
{
    static std::unique_ptr<TFlashEffect> effect;
    return effect;
}

void DocumentUnitCleanup()
{
    FlashEffectObject().reset();
}
