/*
 * Flattens a paragraph's mix of text runs and inline codes into parallel arrays of units and
 * languages. Each unit is pushed together with its language, so one index serves both. A language
 * code adds no unit; it changes the language of what follows, starting from the default
 * attributes.
 */
#include "proofing/SpellParagraph.h"

#include "document/TCharAttrs.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/words/Apostrophes.h"

#include <QChar>

#include <cstring>

namespace {

constexpr char16_t kObjectUnit = 0x0001;

} // namespace

SpellParagraph ReadSpellParagraph(const TPar &par)
{
    TCharAttrs attrs;
    SetDefaultCharAttrs(attrs);
    int32_t language = attrs[caLanguage];
    SpellParagraph out;
    const TMemory &text = par.Text();
    const int32_t visible = par.Length() - 1; // the paragraph mark is left out
    int32_t pos = 0;
    ParTextItem item;
    while (static_cast<int32_t>(out.Text.size()) < visible && NextTextItem(text, pos, item)) {
        if (!item.IsCode) {
            for (int32_t i = 0;
                 i < item.Bytes / 2 && static_cast<int32_t>(out.Text.size()) < visible; ++i) {
                char16_t unit;
                // Copied bytewise because the text is a raw byte buffer and need not be aligned
                // for char16_t.
                std::memcpy(&unit, text.Data() + item.Pos + i * 2, 2);
                out.Text.push_back(unit);
                out.Languages.push_back(language);
            }
        } else if (IsCharCode(item.Code)) {
            out.Text.push_back(kObjectUnit);
            out.Languages.push_back(language);
        } else if (item.Code == caLanguage) {
            language = static_cast<int32_t>(item.Value);
        }
    }
    return out;
}

bool IsSpellWordChar(char16_t c)
{
    if (c == u'-' || c == u'.' || IsApostropheLike(c))
        return true;
    const QChar q(c);
    // Half of a surrogate pair cannot be classified alone, so either half counts as part of a
    // word.
    return q.isLetterOrNumber() || q.isMark() || q.isSurrogate();
}
