#pragma once
// The body of the DOCX writer: ranges of paragraphs with their runs, fields, bookmarks
// and notes, tables, section properties, headers and footers.
#include "document/TTextPos.h"
#include "wordformats/docx/TDocxWriterState.h"

class TSection;
class TField;

// Writes the paragraphs of the range into the container, relating its pictures to root.
void DocxWriteRange(TDocxWriterState &state, const TTextRange &range, TXML *root, TXML *container);
// Tables as "w:tbl", other paragraphs through DocxWriteParagraph.
void DocxWriteBlocks(TDocxWriterState &state, TTextRange range, TXML *container);
// The paragraph from start up to end - 1 (all of it when end is negative).
void DocxWriteParagraph(TDocxWriterState &state, int32_t index, int32_t start, int32_t end,
                        TXML *container);

// The open run, or a new one formatted as the current format differs from the style's.
TXML *DocxCurrentRun(TDocxWriterState &state);
inline void DocxCloseRun(TDocxWriterState &state)
{
    state.Run = nullptr;
    state.FormatClosedRun = nullptr;
}
// The paragraph's "w:pPr", made first in the paragraph when missing.
TXML *DocxParagraphProps(TDocxWriterState &state);

// Begins (code 28) or ends (code 29) a marker the file keeps.
void DocxWriteMarker(TDocxWriterState &state, uint8_t code, ObjectHandle marker);
// Ends every marker still open, the last opened first.
void DocxCloseOpenMarkers(TDocxWriterState &state);
// The field ends of the paragraph, which is not written itself (a row's end), wait for
// the next paragraph.
void DocxDeferMarkerEnds(TDocxWriterState &state, int32_t index);
// The "w:p" just written (or split off) is done.
void DocxFinishParagraphElement(TDocxWriterState &state);
// The footnotes or endnotes part, made with its separators on first use.
TXML *DocxEnsureNotesPart(TDocxWriterState &state, bool endnotes);

void DocxWriteSectPr(TDocxWriterState &state, const TSection &section, TXML *parent);
// Whether the section ends inside the saved range.
bool DocxSectionEndsInRange(TDocxWriterState &state, const TSection &section);

// The body's writing position, set aside while another story (a note, a header) is
// written in the middle of a paragraph, and given back at the end of the scope.
class DocxSavedBody
{
public:
    explicit DocxSavedBody(TDocxWriterState &state);
    ~DocxSavedBody();
    DocxSavedBody(const DocxSavedBody &) = delete;
    DocxSavedBody &operator=(const DocxSavedBody &) = delete;

private:
    TDocxWriterState &state_;
    TXML *part_, *paragraph_, *parProps_, *run_, *closedRun_;
    TCharAttrs chars_;
    int32_t index_, style_, depth_;
    bool markPassed_, instruction_, footnoteMark_, endnoteMark_;
    ObjectHandle dropCap_;
    std::vector<ObjectHandle> deferred_;
    TDocxEndPlaces endPlaces_;
};
