#pragma once
// Layout's answers to the document and to the post-edit update about pages: pagination,
// the page arrangement, layout resets and the re-layout of edited paragraphs. The caret,
// scrolling, hit tests and painting build on the pages and complete this class in the
// layers that own them.
#include "document/DocumentLayout.h"
#include "document/PostEditLayout.h"

class DocumentPageLayout : public DocumentLayout, public PostEditLayout
{
public:
    // DocumentLayout.
    void ResetLayout(TDoc &doc) override;
    void ClearAllLineLayouts(TDoc &doc) override;
    void ClearPages(TDoc &doc) override;
    void ArrangePages(TDoc &doc) override;
    void RelayoutAll(TDoc &doc) override;
    void PaginateAll(TDoc &doc) override;
    bool SetLayoutAside(TDoc &doc) override;
    bool TakeLayoutBack(TDoc &doc, bool putBack) override;
    int32_t PageCount(const TDoc &doc) const override;
    TSection *SectionOfPage(const TDoc &doc, int32_t page) const override;
    void BodyBoxParagraphs(const TDoc &doc, int32_t page,
                           std::vector<int32_t> &pars) const override;
    int32_t MainVisiblePage(const TDoc &doc) const override;
    TRect PageRect(const TDoc &doc, int32_t page) const override;
    int32_t LayoutFormatIndex(const TDoc &doc) const override;
    void ReleasePools() override;

    // PostEditLayout.
    int32_t PageOfParagraph(TDoc &doc, int32_t par) override;
    bool HasContinuedNotes(TDoc &doc, int32_t page) override;
    int32_t LastVisiblePage(TDoc &doc) override;
    void Paginate(TDoc &doc, int32_t firstPage, int32_t lastPage) override;
    void ReflowParagraph(TDoc &doc, int32_t par) override;
    bool IsRangeVisible(TDoc &doc, const TTextRange &range) override;
};
