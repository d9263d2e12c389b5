#pragma once
// What the program installs to lay out and paint its documents, installed around
// documents that have no window (tools, benchmarks, tests): line layout measuring in the
// service bitmap, the documents' answers to line painting, layout's pages without a
// caret or scrolling, the editing answers (paragraph borders ask them for their groups)
// and the notes' text. A service left out would make some documents lay out differently
// here, or not at all. The colours are the standard ones (white paper, black automatic
// text) without a margin tint. Needs the font registry. The program-wide default
// character formats and colours it sets are put back when it goes, so that hosts that come
// after it see what they saw before.
#include "editing/DocumentEditingAnswers.h"
#include "foundation/colors/TColorPalette.h"
#include "layout/DocumentPaintSession.h"
#include "layout/LinkedNoteTextSource.h"
#include "layout/TDocLineContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "support/QuietPageLayout.h"

class HeadlessDocumentServices
{
public:
    HeadlessDocumentServices();
    HeadlessDocumentServices(const HeadlessDocumentServices &) = delete;
    HeadlessDocumentServices &operator=(const HeadlessDocumentServices &) = delete;
    ~HeadlessDocumentServices();

private:
    const int32_t previousLanguage_;
    const int32_t previousDefaultFont_;
    const TColorPalette previousPalette_;
    const bool previousPaletteWasActive_;
    TDocLineContext lineContext_;
    LineLayoutEngine lineLayout_;
    DocumentPaintContext paintContext_;
    QuietPageLayout pageLayout_;
    DocumentEditingAnswers editing_;
    LinkedNoteTextSource notes_;

    ScopedLineLayout installedLineLayout_{lineLayout_};
    ScopedLinePaintContext installedPaintContext_{paintContext_};
    ScopedDocumentEditing installedEditing_{editing_};
    ScopedService<NoteTextSource> installedNotes_{NoteTextSourceSlot(), notes_};
};
