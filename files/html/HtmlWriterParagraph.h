#pragma once
// One paragraph as HTML: border and shading wrappers, the p element, the list label,
// the text as runs of equal format, breaks, tabs and the markup of links, bookmarks,
// notes, drop caps and symbol fields.
#include "files/html/THtmlWriteState.h"

class TDoc;
class TPar;

// The state of the paragraph being written.
struct THtmlParWriter
{
    THtmlParWriter(THtmlWriteState &state, int32_t par);

    THtmlWriteState &State;
    TDoc &Doc;
    int32_t Par;
    TCharAttrs Run{};   // format of the pending run
    AnsiString Pending; // escaped UTF-8 text of the run not yet written
    uint32_t LinkColor = 0;
    int32_t LinkUnderline = 0;
    ObjectHandle OpenLink = kNoHandle;   // the field whose "<a ...>" is open
    ObjectHandle Suppressed = kNoHandle; // a note reference whose own text is not written
    ObjectHandle SymbolField = kNoHandle;
    WideString SymbolFont;
    bool TableOfContents = false;
    ObjectHandle DropCap = kNoHandle;
    bool InDropCap = false;
    TCharAttrs SavedRun{};   // the run's format when a link opened
    bool AtLineStart = true; // the next text starts the paragraph or follows a break
    // The p start tag of the paragraph, and whether it is open: a horizontal line closes
    // it, and the next markup of the paragraph opens it again.
    AnsiString ParOpen;
    bool ParIsOpen = false;
    bool BlockWritten = false; // a horizontal line stands for the paragraph

    // Writes markup inside the paragraph's p.
    void Write(std::string_view text);
    // Ends the pending run, an open link and the p, so that a block can follow.
    void CloseParagraph();
};

// Writes the pending text with the markup of its format.
void FlushHtmlRun(THtmlParWriter &writer);
// Writes the current paragraph and moves to the next.
void WriteHtmlParagraph(THtmlWriteState &state);
// Writes paragraphs from the current one up to last.
void WriteHtmlParagraphs(THtmlWriteState &state, int32_t last);
