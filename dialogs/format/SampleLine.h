#pragma once
// A sample of formatted text as the document window draws it: one paragraph in a document
// without a window, on a page so wide and without margins that the text stays on one line,
// laid out; its first line is measured or painted at any place of a picture.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>

class QImage;
class TDoc;
class TLine;
class TPage;

// The page of doc's first section becomes the very wide one without margins.
void SetWideSamplePage(TDoc &doc);

class TSampleLine
{
public:
    // The text with a paragraph mark, chars and pars applied to the whole of it.
    TSampleLine(const WideString &text, const TCharAttrs &chars, const TParAttrs &pars);
    ~TSampleLine();
    TSampleLine(const TSampleLine &) = delete;
    TSampleLine &operator=(const TSampleLine &) = delete;

    bool HasLine() const { return line_ != nullptr; }
    // Pixels from the first character's left edge to the last one's right edge.
    int32_t TextWidth() const;
    int32_t Height() const;
    // Paints the first line with the text's left edge at x and the line's top at y.
    void Paint(QImage &canvas, int32_t x, int32_t y) const;

private:
    std::unique_ptr<TDoc> doc_;
    TPage *page_ = nullptr;
    TLine *line_ = nullptr;
};
