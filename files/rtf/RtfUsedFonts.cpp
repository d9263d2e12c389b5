/*
 * Finds out which fonts and lists a document uses before it is written as RTF. Styles, note
 * reference formats, paragraphs, list labels and list levels are visited in turn, and each font
 * found goes through UseFont into state.Fonts. The symbol flags come last, when that map is
 * complete.
 */
#include "files/rtf/RtfUsedFonts.h"

#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/styles/ResolveStyleFormat.h"
#include "files/UsedLists.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/text/CharacterSets.h"

#include <algorithm>

namespace {

void UseFont(TRtfWriterState &state, int32_t font, int32_t codePage = -1)
{
    // Fonts are counted by face, so several fonts can share an entry; unset and non-positive
    // values get none.
    font = FaceOfFont(font);
    if (font == kUnsetCharAttr || font <= 0)
        return;
    TRtfFontEntry &entry = state.Fonts[font];
    // Each code page index is one bit: index 3 adds 0x0008.
    if (codePage >= 0)
        entry.CodePages |= static_cast<uint16_t>(1u << codePage);
}

void MarkParagraphFonts(TRtfWriterState &state, const TPar &par)
{
    // Every paragraph starts from the default font, and a font code holds for the text after it.
    int32_t font = DefaultCharAttrs()[caFont];
    UseFont(state, font);
    const TMemory &text = par.Text();
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(text, pos, item);) {
        if (item.IsCode) {
            if (item.Code == caFont && static_cast<int32_t>(item.Value) != kUnsetCharAttr) {
                font = static_cast<int32_t>(item.Value);
                UseFont(state, font);
            }
            continue;
        }
        // Text is stored as two-byte units. Those below 128 need no particular code page and are
        // passed over.
        for (int32_t at = item.Pos; at + 1 < item.Pos + item.Bytes; at += 2)
            if (char16_t unit = UnitAt(text.Data(), at); unit >= 128)
                UseFont(state, font, CodePageIndexOfChar(unit));
    }
}

bool IsSymbolFace(const TRtfWriterState &state, ObjectHandle font)
{
    const TRegFont *entry = FontManagerExists() ? FontManager().Font(font) : nullptr;
    return (entry && entry->symbol) || state.Context.Doc.IsSymbolFont(font);
}

} // namespace

void RtfMarkUsedFontsAndLists(TRtfWriterState &state)
{
    const TDoc &doc = state.Context.Doc;
    for (int32_t s = 0; s < doc.Styles().Count(); ++s) {
        TCharAttrs chars;
        ResolveStyleFormat(doc.Styles()[s], &chars, nullptr, 0);
        UseFont(state, chars[caFont]);
    }
    UseFont(state, doc.FootnoteReferenceFormat[caFont]);
    UseFont(state, doc.EndnoteReferenceFormat[caFont]);
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        MarkParagraphFonts(state, par);
        if (par.HasListLabel())
            MarkParagraphFonts(state, *par.LabelPar());
    }
    state.Lists = CollectUsedLists(state.Context);
    for (ObjectHandle handle : state.Lists) {
        const TAutoList &list = *doc.List(handle);
        for (int32_t level = 0; level < list.UsedLevelCount(); ++level)
            UseFont(state, list.Levels[level].LabelFormat[caFont]);
    }
    for (auto &[font, entry] : state.Fonts)
        entry.Symbol = IsSymbolFace(state, font);
}
