// Page-dependent fields on real pages: page references above, below and on other pages,
// and the page fields of a footer evaluated for each page as it is laid out.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "editing/fields/FieldEvaluation.h"
#include "editing/fields/FieldUpdate.h"
#include "layout/Pagination.h"
#include "layout/lines/TLine.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentServices.h"

#include <string>

namespace {

class PageFieldsTest : public LoadTest
{
protected:
    // Stands for the place just before the paragraph mark. No character offset is negative, so it
    // cannot clash with a real one.
    static constexpr int32_t kBeforeMark = -1;

    PageFieldsTest()
    {
        FontRegistryEnvironment::Ensure();
        services = std::make_unique<HeadlessDocumentServices>();
    }

    // Puts a field straight into the paragraph's bytes: begin code, shown text, end code. Offsets
    // count characters of the text as it is now, so a field added earlier in the same paragraph
    // shifts the later ones by the length of its shown text.
    ObjectHandle AddField(TPar &par, int32_t offset, TFieldKind kind, uint8_t type,
                          const char16_t *code, const std::u16string &shown)
    {
        auto field = std::make_unique<TField>(kind, type);
        field->CodeText = code;
        const ObjectHandle handle = doc->AddField(std::move(field));
        TMemory &text = par.MutableText();
        // The paragraph mark is the last inline code of the text, so one code size back from the
        // end lies just before it. Fields added there one after another stand in the order they
        // were added.
        const int32_t at =
            offset == kBeforeMark ? text.Size() - kInlineCodeSize : par.ByteOffsetOfChar(offset);
        InsertInlineCode(text, at, icFieldBegin, handle);
        TMemory units;
        // The size is in bytes, two for each UTF-16 unit.
        units.Append(shown.data(), static_cast<int32_t>(shown.size() * 2));
        text.Insert(units.Data(), at + kInlineCodeSize, units.Size());
        // Lands behind what was just inserted: for "x" that is one code and 2 bytes after the
        // start.
        InsertInlineCode(text, at + kInlineCodeSize + units.Size(), icFieldEnd, handle);
        // The length counts characters, so the shown text is added and the two field codes are
        // not.
        par.SetLength(par.Length() + static_cast<int32_t>(shown.size()));
        // The bytes were changed directly, so the paragraph's field flag and the stale mark on the
        // field positions have to be set by hand. Without them a later lookup could miss the new
        // field or use old positions.
        par.SetFlags(par.Flags() | kParHasFields);
        doc->SetStateFlag(sfFieldPositionsStale, true);
        return handle;
    }
    // Gives the text of the field's range, or "none" when the document finds no range for the
    // handle.
    std::string Shown(ObjectHandle field)
    {
        TTextRange range;
        if (!GetFieldRange(*doc, field, range))
            return "none";
        return platform::WideToUtf8(TextOfRange(*doc, range));
    }

    std::unique_ptr<HeadlessDocumentServices> services; // needs the font registry
    // Declared after the services and therefore destroyed before them.
    std::unique_ptr<TDoc> doc;
};

TEST_F(PageFieldsTest, PageReferencesOnThePages)
{
    doc = LoadMemory("{\\rtf1 one\\par two\\par\\page three\\par}");
    TPar &first = *doc->ParagraphAt(0);
    TPar &second = *doc->ParagraphAt(1);
    TPar &third = *doc->ParagraphAt(2);
    // An empty bookmark after the first letter of "two" on page 1. The \page puts the third
    // paragraph on page 2, so its reference names the page, while those on the mark's own page say
    // "below" or "above".
    AddField(second, 1, fkBookmark, 0, u"mark", u"");
    struct Case
    {
        TPar *par;
        uint8_t type;
        const char16_t *code;
        std::string shown;
    } cases[] = {
        {&first, ftPageRef, u"PAGEREF mark \\p", "below"},
        {&third, ftPageRef, u"PAGEREF mark \\p", "on page 1"},
    };
    std::vector<ObjectHandle> fields;
    for (const Case &c : cases)
        fields.push_back(AddField(*c.par, kBeforeMark, fkCode, c.type, c.code, u"x"));
    // Offset 2 lies behind the bookmark at 1 in the same paragraph. The bookmark shows no text and
    // so has not moved it.
    const ObjectHandle after = AddField(second, 2, fkCode, 37, u"PAGEREF mark \\p", u"x");
    TTextRange all;
    // Built after the fields are added, because third.Length() has to include their text.
    MakeRange(0, 0, 2, third.Length(), all);
    // The test does not paginate first, so the update itself has to see to the pages the
    // references need.
    UpdateFields(*doc, nullptr, all, UpdatableFieldTypes());
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(Shown(fields[i]), cases[i].shown) << platform::WideToUtf8(cases[i].code);
    EXPECT_EQ(Shown(after), "above");
}

// A result of another length rewrites the field; the footer is laid out again for every
// page, so the field must stay registered after each rewrite.
TEST_F(PageFieldsTest, FooterFieldsShowEachPageAsItIsLaidOut)
{
    doc = LoadMemory("{\\rtf1 one\\par\\page two\\par\\page three\\par}");
    // A footer is a field whose range lies in the headers and footers story. The section names its
    // handle below, and that is how the layout of a page comes to it.
    const ObjectHandle footer = doc->AddField(std::make_unique<TField>(fkHeaderFooter));
    TPar &par = doc->AppendParagraph(spHeadersFooters, NewPar(*doc));
    par.Attrs() = DefaultParAttrs();
    par.AppendCode(icFieldBegin, footer);
    par.AppendText(u"Page  of .");
    par.AppendCode(icFieldEnd, footer);
    par.AppendCode(icSpecialChar, scParMark);
    // Offset 5 falls between the two spaces of "Page  of .". The "?" inserted there moves the full
    // stop from 9 to 10, where the next field goes.
    const ObjectHandle page = AddField(par, 5, fkCode, 33, u"PAGE", u"?");
    const ObjectHandle count = AddField(par, 10, fkCode, 26, u"NUMPAGES \\* roman", u"?");
    doc->Sections().front()->HeaderFooter[hfOddFooter] = footer;
    for (int32_t last : {0, 1, 2}) {
        // Lays out one page more each time. The footer exists once in the document, so its PAGE
        // field shows the number of the page laid out last.
        Paginate(*doc, 0, last);
        EXPECT_EQ(Shown(page), std::to_string(last + 1));
    }
    EXPECT_EQ(PageCount(*doc), 3);
    // Pagination has renewed PAGE on each page but not NUMPAGES, which still shows 1 although
    // there are three pages.
    EXPECT_EQ(Shown(count), "i") << "the count of the last refresh";
    // The refresh stores the page count and lays the footers out again.
    RefreshHeaderFooterFields(*doc, true, 0);
    EXPECT_EQ(Shown(count), "iii");
    EXPECT_EQ(Shown(page), "3");
}

// The footer is laid out for one page after another; its page numbers change in place
// when they keep their digits' count and widths, else the paragraph is broken into lines
// again. Either way each page shows its number on the lines a fresh layout makes.
TEST_F(PageFieldsTest, FooterLinesMatchAFreshLayoutOnEveryPage)
{
    // Twelve pages take the number from 9 to 10, so both a change in place and a change in the
    // count of digits occur.
    constexpr int32_t kPages = 12;
    std::string rtf = "{\\rtf1 ";
    for (int32_t i = 1; i < kPages; ++i)
        rtf += "body\\par\\page ";
    rtf += "end\\par}";
    const struct
    {
        const char *name;
        int32_t kerning; // half-points; kerned digits are laid out again
        uint8_t alignment;
    } cases[] = {{"left", 0, 0}, {"centred over two lines", 0, 1}, {"kerned", 2, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        doc = LoadMemory(rtf);
        const ObjectHandle footer = doc->AddField(std::make_unique<TField>(fkHeaderFooter));
        TPar &par = doc->AppendParagraph(spHeadersFooters, NewPar(*doc));
        par.Attrs() = DefaultParAttrs();
        par.Attrs().Alignment = static_cast<int8_t>(c.alignment);
        par.AppendCode(icFieldBegin, footer);
        // Goes in before the text because a character code acts on what follows it.
        if (c.kerning > 0)
            par.AppendCode(caKerning, static_cast<uint32_t>(c.kerning));
        const std::u16string words = c.alignment == 1 ? std::u16string(40, u'w') + u" " : u"";
        par.AppendText(words + u"Page  of  " + std::u16string(60, u'x') + u" end");
        par.AppendCode(icFieldEnd, footer);
        par.AppendCode(icSpecialChar, scParMark);
        // The 40 letters and their space put "Page" at 41 in the centred case, at 0 in the others.
        // Five further on is again the gap between two spaces.
        const int32_t at = static_cast<int32_t>(words.size());
        const ObjectHandle page = AddField(par, at + 5, fkCode, ftPage, u"PAGE", u"7");
        AddField(par, at + 10, fkCode, ftNumPages, u"NUMPAGES", u"12");
        doc->Sections().front()->HeaderFooter[hfOddFooter] = footer;
        for (int32_t last = 0; last < kPages; ++last) {
            Paginate(*doc, 0, last);
            ASSERT_EQ(Shown(page), std::to_string(last + 1));
            TPar &shown = *doc->ParagraphAt(doc->StoryFirstPar(spHeadersFooters));
            // Copies the numbers out of the lines, since the layout is thrown away before the two
            // sets are compared.
            const auto linesOf = [](const TPar &p) {
                std::vector<std::vector<int32_t>> lines;
                for (const TLine *line : p.Lines()) {
                    lines.push_back({line->StartOffset, line->Length, line->Height});
                    lines.back().insert(lines.back().end(), line->Positions.begin(),
                                        line->Positions.end());
                }
                return lines;
            };
            const auto kept = linesOf(shown);
            ASSERT_FALSE(kept.empty());
            // Breaks the same text into lines again at the same width. The width is read from the
            // old first line before the call discards it.
            shown.ResetLayout(true, shown.Lines().front()->AvailableWidth);
            EXPECT_EQ(kept, linesOf(shown)) << "page " << last + 1;
        }
    }
}

TEST_F(PageFieldsTest, SeveralChangedFieldsOfOneParagraphOnRealPages)
{
    doc = LoadMemory("{\\rtf1 one\\par two\\par\\page three\\par}");
    TPar &second = *doc->ParagraphAt(1);
    TPar &third = *doc->ParagraphAt(2);
    AddField(second, 1, fkBookmark, 0, u"mark", u"");
    // The three fields stand side by side before the mark, so rewriting one must not spoil the
    // places of the others. "mark" is on page 1 and gives "I", "gone" names no bookmark and gives
    // "?", and PAGE gives 2, as the paragraph follows the page break.
    const ObjectHandle roman =
        AddField(third, kBeforeMark, fkCode, ftPageRef, u"PAGEREF mark \\* ROMAN", u"x");
    const ObjectHandle gone =
        AddField(third, kBeforeMark, fkCode, ftPageRef, u"PAGEREF gone", u"x");
    const ObjectHandle page = AddField(third, kBeforeMark, fkCode, ftPage, u"PAGE", u"x");
    TTextRange all;
    MakeRange(0, 0, 2, third.Length(), all);
    UpdateFields(*doc, nullptr, all, UpdatableFieldTypes());
    EXPECT_EQ(Shown(roman), "I");
    EXPECT_EQ(Shown(gone), "?");
    EXPECT_EQ(Shown(page), "2");
}

} // namespace
