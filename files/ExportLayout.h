#pragma once
// What the writers that export a laid-out document share: the draft view the document is
// laid out in for the export, given back on every way out, and the spacing layout chose.
#include <cstdint>

class TDoc;

// Lays the document out in the draft view (entered for the scope when it shows the print
// layout) when the program's layout is installed. Writers change nothing in the document,
// so the print layout is kept aside meanwhile and comes back at the end of the scope.
class ExportViewScope
{
public:
    explicit ExportViewScope(TDoc &doc);
    ~ExportViewScope();
    ExportViewScope(const ExportViewScope &) = delete;
    ExportViewScope &operator=(const ExportViewScope &) = delete;

private:
    TDoc &doc_;
    bool entered_ = false;
};

// The space before or after as laid out: automatic spacing from the layout (0 before the
// first paragraph of a story), else the paragraph's own value.
int32_t LaidOutParSpace(TDoc &doc, int32_t par, bool before);
