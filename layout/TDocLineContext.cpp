/*
 * Answers the questions line layout asks about a paragraph's surroundings from the document that
 * owns it. Each method narrows the owner to a TDoc and reads settings, sections or shapes there;
 * an owner of another class gets a neutral answer, so its lines can be laid out without a
 * document.
 */
#include "layout/TDocLineContext.h"

#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "document/words/WordUnits.h"
#include "foundation/Geometry.h"

namespace {

const TDoc *AsDoc(const ParagraphOwner &owner)
{
    // The pointer form of the cast yields null for another class of owner instead of throwing, and
    // the callers rely on that.
    return dynamic_cast<const TDoc *>(&owner);
}

} // namespace

LayoutScale TDocLineContext::ScaleOf(const ParagraphOwner &owner) const
{
    const TDoc *doc = AsDoc(owner);
    if (!doc)
        return {};
    return {doc->StateFlag(sfLaidOutAtScreenScale), doc->ZoomInEffect(), doc->Zoom()};
}

LineHyphenation TDocLineContext::HyphenationOf(const ParagraphOwner &owner) const
{
    const TDoc *doc = AsDoc(owner);
    if (!doc)
        return {};
    const THyphenationSettings &settings = doc->Hyphenation;
    return {settings.Automatic != 0, settings.Capitals != 0, settings.Zone,
            settings.ConsecutiveLimit};
}

int32_t TDocLineContext::DefaultTabWidth(const ParagraphOwner &owner) const
{
    const TDoc *doc = AsDoc(owner);
    // The qualified call runs the base class's version; an unqualified one would come back here.
    return doc ? doc->DefaultTabWidth : LineLayoutContext::DefaultTabWidth(owner);
}

bool TDocLineContext::IsLastOfStory(const TPar &par) const
{
    const TDoc *doc = AsDoc(*par.Owner());
    if (!doc)
        return true;
    const int32_t index = par.GetIndex();
    // True for the last paragraph of each story, not just of the document.
    return index == doc->StoryLastPar(doc->StoryOfPar(index));
}

bool TDocLineContext::IsLinkOrFileNameAt(TPar &par, int32_t offset) const
{
    // Cast here without const, unlike AsDoc, since WordUnits is given the document itself.
    auto *doc = dynamic_cast<TDoc *>(par.Owner());
    if (!doc)
        return false;
    WordUnits units(*doc, nullptr);
    return units.GetLinkTokenAt({par.GetIndex(), offset}).Length > 0;
}

int32_t TDocLineContext::SectionBreakKind(const ParagraphOwner &owner, ObjectHandle section) const
{
    const TDoc *doc = AsDoc(owner);
    const TSection *found = doc ? doc->Section(section) : nullptr;
    // A section that isn't found gives 0, the same as an owner that is no document.
    return found ? found->Format.BreakFlag : 0;
}

InlineObjectExtent TDocLineContext::ObjectExtent(const TPar &par, ObjectHandle shape) const
{
    const TDoc *doc = AsDoc(*par.Owner());
    const TShape *found = doc ? doc->Shape(shape) : nullptr;
    if (!found)
        return {};
    // A paragraph with a label owner sizes the picture from its natural size and the paragraph's
    // own PictureScale, bypassing the shape's scaling used below.
    if (par.LabelOwner())
        return {MulDivPercent(found->Props.NaturalWidth, par.PictureScale),
                MulDivPercent(found->Props.NaturalHeight, par.PictureScale)};
    const auto [width, height] = found->ScaledSize();
    return {width, height};
}

int32_t TDocLineContext::RuleHeight(const ParagraphOwner &owner, ObjectHandle shape) const
{
    const TDoc *doc = AsDoc(owner);
    const TShape *found = doc ? doc->Shape(shape) : nullptr;
    return found ? found->Props.GetProp(kSpHeightHR) : 0;
}
