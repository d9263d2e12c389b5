#pragma once
// The document object's answers to line layout.
#include "layout/lines/LineLayoutContext.h"

class TDocLineContext : public LineLayoutContext
{
public:
    LayoutScale ScaleOf(const ParagraphOwner &owner) const override;
    LineHyphenation HyphenationOf(const ParagraphOwner &owner) const override;
    int32_t DefaultTabWidth(const ParagraphOwner &owner) const override;
    bool IsLastOfStory(const TPar &par) const override;
    bool IsLinkOrFileNameAt(TPar &par, int32_t offset) const override;
    int32_t SectionBreakKind(const ParagraphOwner &owner, ObjectHandle section) const override;
    // A picture bullet's label draws it at the label's scale of its natural size.
    InlineObjectExtent ObjectExtent(const TPar &par, ObjectHandle shape) const override;
    int32_t RuleHeight(const ParagraphOwner &owner, ObjectHandle shape) const override;
};
