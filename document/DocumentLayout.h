#pragma once
// What the document object asks of layout and painting, as one object for the page
// layouts that answer all of it. Layout sits above the model, so it installs itself at
// start-up; until then documents can be built and queried but not shown. Callers use the
// single roles.
#include "document/LayoutRebuild.h"
#include "document/PageQueries.h"
#include "document/view/CaretAndView.h"

// Layout's own state of one document (its pages and their arrangement); the document
// owns it and frees it before its paragraphs.
class DocumentLayoutState
{
public:
    virtual ~DocumentLayoutState() = default;
};

class DocumentLayout : public LayoutRebuild, public PageQueries, public CaretAndView
{
};

// Installs one layout in the slot of every role for its own lifetime.
class ScopedDocumentLayout
{
public:
    explicit ScopedDocumentLayout(DocumentLayout &layout);

private:
    ScopedService<LayoutRebuild> rebuild_;
    ScopedService<PageQueries> pages_;
    ScopedService<CaretAndView> caret_;
};

// The three roles are required; documents without a window ask HasDocumentLayout() first,
// true while all of them are installed.
bool HasDocumentLayout();
