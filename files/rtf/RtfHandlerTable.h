#pragma once
// What each control word and each destination does when read, by keyword number. Each
// group of words (the reader core's own, character and paragraph formatting, fonts and
// styles, tables, sections, fields, pictures, lists) adds its handlers to the one table.
#include "files/rtf/RtfControlWords.h"

#include <array>
#include <cstddef>
#include <cstdint>

class RtfReader;
struct TCharAttrs;
struct TParAttrs;

// Applies one control word to the given records (the reader's and the current
// paragraph's, or a style's or a list level's) and to the reader.
using RtfWordHandler = void (*)(RtfReader &reader, const TRtfToken &token, int32_t keyword,
                                TCharAttrs &chars, TParAttrs &par);
// Reads a destination group; called with the read position after the destination word.
using RtfDestinationHandler = void (*)(RtfReader &reader, int32_t keyword);

struct RtfHandlerTable
{
    std::array<RtfWordHandler, kRtfControlWordCount> Words{};
    std::array<RtfDestinationHandler, kRtfControlWordCount> Destinations{};
};

// A keyword and the value it stands for, in the handlers' small lookup tables.
struct RtfWordValue
{
    int32_t Keyword;
    int32_t Value;
};

template <size_t N> const RtfWordValue *FindRtfWord(const RtfWordValue (&table)[N], int32_t keyword)
{
    for (const RtfWordValue &entry : table)
        if (entry.Keyword == keyword)
            return &entry;
    return nullptr;
}

template <size_t N>
void RegisterRtfWords(RtfHandlerTable &table, const char *const (&words)[N], RtfWordHandler handler)
{
    for (const char *word : words)
        table.Words[LookupRtfKeyword(word)] = handler;
}

// Built on first use. Reads must not overlap a change (tests swap in a handler).
RtfHandlerTable &RtfHandlers();

// The reader core's words: text, Unicode, code pages and the
// destinations read as plain groups.
void AddRtfCoreHandlers(RtfHandlerTable &table);
// Character and paragraph formatting, special characters, tabs, borders, drop caps and
// the paragraph end.
void AddRtfFormattingHandlers(RtfHandlerTable &table);
void AddRtfFontTableHandlers(RtfHandlerTable &table);
void AddRtfColorTableHandlers(RtfHandlerTable &table);
void AddRtfStyleSheetHandlers(RtfHandlerTable &table);
void AddRtfListHandlers(RtfHandlerTable &table);
// Bookmark starts and ends, index entries and the skipped table-of-contents entries.
void AddRtfBookmarkHandlers(RtfHandlerTable &table);
// Row and cell definitions, cell and row ends.
void AddRtfTableHandlers(RtfHandlerTable &table);
// Fields: the field group, its instruction and its result.
void AddRtfFieldHandlers(RtfHandlerTable &table);
// Section words and the section break.
void AddRtfSectionHandlers(RtfHandlerTable &table);
// Headers, footers, notes and note separators.
void AddRtfStoryHandlers(RtfHandlerTable &table);
// Document settings, document properties and dates.
void AddRtfDocumentHandlers(RtfHandlerTable &table);
