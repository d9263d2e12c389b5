#pragma once
// What the box, pagination and arrangement tests share: a real document without a
// program around it (a fake window when a test asks for one), the page layout
// installed with the caret and painting parts left empty, and helpers that build
// paragraphs of a known number of lines and pages of a known number of lines.
#include "LayoutFixture.h"
#include "document/TDoc.h"
#include "layout/NoteTextSource.h"
#include "layout/TPage.h"
#include "support/HeadlessDocumentHost.h"
#include "support/QuietDocumentWindow.h"
#include "support/QuietPageLayout.h"
#include "tests/document/FakeDocumentServices.h"

#include <map>
#include <memory>
#include <set>
#include <string>

// Notes by reference field: the footnote paragraphs each reference calls.
class TestNoteSource : public NoteTextSource
{
public:
    ScopedService<NoteTextSource> installed_{NoteTextSourceSlot(), *this};
    bool NoteTextRange(TDoc &doc, ObjectHandle reference, TTextRange &range) override;

    std::map<ObjectHandle, const TPar *> notes; // a note of one paragraph
};

// Note references listed in endnotes are numbered by the endnote counter.
class NoteEditing : public FakeDocumentEditing
{
public:
    NoteReferenceKind KindOfNoteReference(const TDoc &, ObjectHandle reference) override
    {
        return {endnotes.count(reference) > 0, false};
    }

    std::set<ObjectHandle> endnotes;
};

using TestWindow = QuietDocumentWindow;

// Its documents get a 400 x 300 window.
class TestWindowHost : public WindowedDocumentHost
{
public:
    TestWindowHost() : WindowedDocumentHost(400, 300) {}
};

class PageLayoutTest : public LayoutTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A document of the main-text paragraph 0 only, empty; with a 400 x 300 window.
    void MakeDocument(bool withWindow = false);
    void ReleaseDocument();
    // A main-text paragraph of lines lines, each a short word; "\n" in the text ends
    // a line.
    TPar &AddLines(int32_t lines, TStoryPart story = spMain);
    TPar &AddText(const std::u16string &text, TStoryPart story = spMain);
    // A main-text paragraph of lines lines that wrap: a right indent leaves room for one
    // word a line.
    TPar &AddWrappedLines(int32_t lines);
    // Ends paragraph par's section there with a break of the kind; the next section
    // starts after it with the default format.
    TSection &BreakSection(int32_t par, uint8_t kind);
    // The page setup of every section: room for lines lines of the text's line height
    // in the body (plus half a line), one-inch margins.
    void SetPageLines(int32_t lines);
    int32_t LineHeight();
    // The page index of line i of paragraph par; -1 when it is not placed.
    int32_t PageOfLine(int32_t par, int32_t i);
    int32_t PageOfPar(int32_t par) { return PageOfLine(par, 0); }
    // A main-text paragraph of one line with count references, each to a note of its own
    // (a paragraph of the note story); the note source must be installed.
    TPar &AddNoteReference(TestNoteSource &notes, TStoryPart noteStory, int32_t count = 1);

    TestWindowHost host;
    NoteEditing editing;
    QuietPageLayout pageLayout;
    std::unique_ptr<TDoc> doc;
};
