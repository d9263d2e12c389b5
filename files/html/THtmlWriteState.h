#pragma once
// The state of one run of the HTML writer, shared by the frame, the paragraph writer and
// the writers of pictures and tables.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "files/TSaveContext.h"
#include "files/html/HtmlExportSettings.h"
#include "files/html/HtmlWriterCss.h"
#include "foundation/HandleTable.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

// A picture made for one character of a symbol font.
struct TSymbolGlyph
{
    TCharAttrs Key; // font, size, bold, italic and text colour; the rest unset
    char16_t Code = 0;
    WideString FileName; // the picture folder prefix included
};

enum THtmlStory : uint8_t
{
    hsMain = 0,
    hsFootnotes = 1,
    hsEndnotes = 2,
};

struct THtmlWriteState
{
    explicit THtmlWriteState(TSaveContext &context) : Context(context) {}
    THtmlWriteState(const THtmlWriteState &) = delete;
    THtmlWriteState &operator=(const THtmlWriteState &) = delete;

    TSaveContext &Context;
    const THtmlExportSettings &Export = HtmlExportSettings();
    TParAttrs BasePar{};
    TCharAttrs BaseChars{};
    AnsiString BaseRule;
    int32_t CurrentPar = 0;
    uint8_t Story = hsMain;
    std::vector<TSymbolGlyph> Glyphs;
    int32_t GlyphCount = 0;
    // The running number of each automatically numbered note reference.
    std::unordered_map<ObjectHandle, int32_t> NoteNumbers;
    // The folder pictures are written to (the page's), with a trailing "/".
    WideString OutputFolder;
    THtmlCharContext CharContext;
};

void HtmlWrite(THtmlWriteState &state, std::string_view text);
// The colour automatic text shows in on the paragraph's background.
uint32_t EffectiveTextColor(THtmlWriteState &state, int32_t color, int32_t par);
// The space before or after as laid out: automatic spacing from the layout, else the
// paragraph's own value.
int32_t LaidOutSpace(THtmlWriteState &state, int32_t par, bool before);
WideString HtmlFontName(int32_t font);
