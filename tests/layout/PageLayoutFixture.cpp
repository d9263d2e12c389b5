/*
 * Builds small documents for page-layout tests, with paragraphs of a known number of lines,
 * section breaks and notes, and sizes pages to hold a wanted number of lines. MakeDocument comes
 * first, because the helpers that add text or set up pages work on doc; SetPageLines comes after
 * any section breaks, since it changes only the sections that exist by then. Helpers that replace
 * a paragraph's mark edit its bytes directly and must keep its length in step.
 */
#include "PageLayoutFixture.h"

#include "document/TInlineCode.h"
#include "layout/PageLayoutState.h"
#include "layout/lines/TLine.h"

bool TestNoteSource::NoteTextRange(TDoc &, ObjectHandle reference, TTextRange &range)
{
    auto found = notes.find(reference);
    if (found == notes.end())
        return false;
    // The index is read at the time of the call, so paragraphs added since the note was registered
    // do not matter. The range runs to the paragraph's full length, its mark included.
    MakeParRange(found->second->GetIndex(), 0, found->second->Length(), range);
    return true;
}

void PageLayoutTest::SetUp()
{
    LayoutTest::SetUp();
    context.lastOfStory = false;
}

void PageLayoutTest::TearDown()
{
    ReleaseDocument();
    LayoutTest::TearDown();
}

// The test window goes with its document.
void PageLayoutTest::ReleaseDocument()
{
    if (doc)
        doc->SetStateFlag(sfFreeWindow, true);
    doc.reset();
}

void PageLayoutTest::MakeDocument(bool withWindow)
{
    // Releasing first keeps the old and new documents from existing together; a bare assignment
    // would build the new one before destroying the old.
    ReleaseDocument();
    doc = std::make_unique<TDoc>(withWindow);
}

TPar &PageLayoutTest::AddText(const std::u16string &text, TStoryPart story)
{
    // A new document already has an empty paragraph 0. The first main text fills it, so the first
    // paragraph added has index 0.
    TPar *par = doc->ParagraphAt(0);
    if (story != spMain || par->Length() > 0)
        par = &doc->AppendParagraph(story, NewPar(*doc));
    par->Attrs() = DefaultParAttrs();
    AppendText(*par, text);
    par->AppendCode(icSpecialChar, scParMark);
    return *par;
}

TPar &PageLayoutTest::AddLines(int32_t lines, TStoryPart story)
{
    std::u16string text = u"line";
    for (int32_t i = 1; i < lines; ++i)
        text += std::u16string(1, char16_t(scLineBreak)) + u"line";
    return AddText(text, story);
}

// Makes soft line ends, where AddLines makes forced ones, by narrowing the paragraph until one
// word fits on a line.
TPar &PageLayoutTest::AddWrappedLines(int32_t lines)
{
    std::u16string text = u"line";
    for (int32_t i = 1; i < lines; ++i)
        text += u" line";
    TPar &par = AddText(text);
    int32_t word = 0;
    for (char16_t ch : std::u16string_view(u"line"))
        word += CharWidth(ch);
    const TPageSetup &setup = doc->Sections().front()->PageSetup;
    const int32_t textWidth = setup.PageWidth - setup.LeftMargin - setup.RightMargin;
    // Leaves room for a word, a space and half a word. With a word of 20 and a space of 5 that is
    // 35, while two words need 45, so each word gets its own line.
    par.Attrs().RightIndent = textWidth - ToTwips(word + CharWidth(u' ') + word / 2);
    return par;
}

TSection &PageLayoutTest::BreakSection(int32_t par, uint8_t kind)
{
    // New sections go in next to the last one, so breaks made from the start of the document
    // towards its end keep the sections in text order.
    const int32_t index = int32_t(doc->Sections().size()) - 1;
    auto section = std::make_unique<TSection>(doc.get());
    section->SetDefaults();
    section->Format.BreakFlag = kind;
    const ObjectHandle handle = doc->InsertSection(index, std::move(section));
    TMemory &text = doc->ParagraphAt(par)->MutableText();
    // The section-break code takes the place of the paragraph mark (the last 9 bytes).
    text.SetSize(text.Size() - 9);
    // A code takes 9 bytes but counts as one character, so size and length are lowered separately.
    doc->ParagraphAt(par)->SetLength(doc->ParagraphAt(par)->Length() - 1);
    doc->ParagraphAt(par)->AppendCode(icSectionBreak, handle);
    doc->SetStateFlag(sfSectionRangesStale, true);
    return *doc->Section(handle);
}

TPar &PageLayoutTest::AddNoteReference(TestNoteSource &notes, TStoryPart noteStory, int32_t count)
{
    TPar &referring = AddText(u"text");
    TMemory &text = referring.MutableText();
    text.SetSize(text.Size() - 9); // the paragraph mark goes after the references
    referring.SetLength(referring.Length() - 1);
    std::vector<ObjectHandle> references;
    for (int32_t i = 0; i < count; ++i) {
        references.push_back(doc->AddField(std::make_unique<TField>(fkNoteReference)));
        referring.AppendCode(icFieldBegin, references.back());
        referring.AppendText(u"1");
        referring.AppendCode(icFieldEnd, references.back());
    }
    referring.AppendCode(icSpecialChar, scParMark);
    for (ObjectHandle reference : references) {
        if (noteStory == spEndnotes)
            editing.endnotes.insert(reference);
        notes.notes[reference] = &AddLines(1, noteStory);
    }
    return referring;
}

int32_t PageLayoutTest::LineHeight()
{
    TPar &probe = owner.AddPar();
    AppendText(probe, u"line");
    probe.AppendCode(icSpecialChar, scParMark);
    // Paragraph spacing is cleared so that the height is that of the bare line.
    probe.SpaceBeforeInEffect = probe.SpaceAfterInEffect = 0;
    return Layout(probe, 9000).front()->Height;
}

void PageLayoutTest::SetPageLines(int32_t lines)
{
    // The spare half line absorbs rounding without admitting another line: for 2 lines of 276 the
    // body is 690 high, and a third would need 828.
    const int32_t height = 2 * 1440 + lines * LineHeight() + LineHeight() / 2;
    for (TSection *section : doc->Sections()) {
        section->PageSetup.PageHeight = height;
        section->PageSetup.TopMargin = section->PageSetup.BottomMargin = 1440;
    }
}

// Gives the zero-based page of a line, or -1 if the paragraph has no such line yet or the line
// stands in no box.
int32_t PageLayoutTest::PageOfLine(int32_t par, int32_t i)
{
    const TPar &found = *doc->ParagraphAt(par);
    if (i >= found.LineCount() || !found.Lines()[size_t(i)]->Box)
        return -1;
    return found.Lines()[size_t(i)]->Box->RootPage().Index;
}
