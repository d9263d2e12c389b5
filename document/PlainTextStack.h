#pragma once
// Paragraph plain text is handed out in scratch buffers from a program-wide stack, so
// that reading text allocates nothing in the steady state. One paragraph (the one being
// laid out, painted or searched) can be cached, making TPar::CharAt a direct read.
// User-interface thread only.
#include "foundation/TMemory.h"

class TPar;

// The plain text of par in the buffer of the next level (or the cache); used by
// TPar::GetPlainText.
const char16_t *TakePlainText(const TPar &par);
// Ends the use of the text of the last TakePlainText.
void ReleasePlainText();
int32_t PlainTextDepth();

void SelectCachedParagraph(const TPar &par);
void ClearCachedParagraph();

namespace plain_text_detail {
// The cached paragraph and its text, where an inline reader sees them: searches and
// TPar::CharAt ask for them at nearly every character.
struct CachedParagraph
{
    const TPar *Par = nullptr;
    const char16_t *Text = nullptr;
};
inline CachedParagraph cached;
} // namespace plain_text_detail

// The cached plain text of par, or nullptr when par is not the cached paragraph.
inline const char16_t *CachedPlainText(const TPar &par)
{
    const plain_text_detail::CachedParagraph &c = plain_text_detail::cached;
    return c.Par == &par ? c.Text : nullptr;
}

// Holds one level of plain text for a scope.
class ScopedPlainText
{
public:
    explicit ScopedPlainText(const TPar &par);
    ~ScopedPlainText() { ReleasePlainText(); }
    ScopedPlainText(const ScopedPlainText &) = delete;
    ScopedPlainText &operator=(const ScopedPlainText &) = delete;

    const char16_t *Text() const { return text_; }

private:
    const char16_t *text_;
};

// Makes par the cached paragraph for a scope (while it is laid out, or its fields are read),
// so that reading its characters is a direct read, and forgets it afterwards unless it
// was cached before.
class CachedParagraphScope
{
public:
    explicit CachedParagraphScope(const TPar &par) : wasCached_(CachedPlainText(par) != nullptr)
    {
        SelectCachedParagraph(par);
    }
    ~CachedParagraphScope()
    {
        if (!wasCached_)
            ClearCachedParagraph();
    }
    CachedParagraphScope(const CachedParagraphScope &) = delete;
    CachedParagraphScope &operator=(const CachedParagraphScope &) = delete;

private:
    bool wasCached_;
};
