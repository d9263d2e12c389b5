// Run and paragraph properties as the DOCX writer writes them: exactly the set attributes
// of the record, in the model's units.
#include "DocxWriterTestSupport.h"

#include "document/StyleListRefusal.h"
#include "document/TBorderSet.h"
#include "files/xml/TXmlPass.h"
#include "foundation/TTabManager.h"
#include "wordformats/docx/DocxWriterFormats.h"

namespace {

// Calls the writer's property functions directly on one record, without making a package. Run and
// Par clear a record, let the case set fields in it and pass it to Write, which lets the writer
// add to a scratch element and returns what it added as text. The cases compare that text whole,
// so an attribute too many fails as surely as one missing. All cases of a test share one document.
class DocxWriterFormatsTest : public DocxWriteTest
{
protected:
    std::string Run(const std::function<void(TCharAttrs &)> &set)
    {
        TCharAttrs attrs;
        // Clearing comes before the case's function, so the fields it assigns are the only ones
        // that count as set.
        ClearCharAttrs(attrs);
        set(attrs);
        return Write([&](TDocxWriterState &state, TXML *parent) {
            DocxWriteRunProps(state, attrs, parent);
        });
    }
    std::string Par(const std::function<void(TParAttrs &)> &set)
    {
        TParAttrs attrs;
        ClearParAttrs(attrs);
        set(attrs);
        return Write([&](TDocxWriterState &state, TXML *parent) {
            DocxWriteParProps(state, attrs, parent);
        });
    }

private:
    // An empty result means that the writer added no element at all, which differs from an empty
    // w:pPr.
    std::string Write(const std::function<void(TDocxWriterState &, TXML *)> &write)
    {
        // Declared first and so destroyed last: the scratch element is registered in this pass's
        // release list, and the text is taken from it before the pass ends.
        const TXmlPass pass;
        TSaveContext context(*doc, TDocSavingOptions{});
        TDocxWriterState state(context);
        TXML *parent = TXML::AddElement(pass.ReleaseList(), "x");
        write(state, parent);
        const std::string xml = TXML::WriteToString(parent, "");
        // An untouched element is written as <x/>, which has no end tag to cut. Otherwise 3
        // characters go in front and 4 at the end: <x><w:pPr/></x> has 15, and the 8 from position
        // 3 are <w:pPr/>.
        return xml == "<x/>" ? "" : xml.substr(3, xml.size() - 7); // without <x> and </x>
    }

    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
};

// Colours hold red in the lowest byte, so 0x0080FF is written as ff8000. Yellow has a name that
// w:highlight knows; orange has none and becomes shading. The automatic colour is "none" for a
// highlight but "auto" for text.
TEST_F(DocxWriterFormatsTest, RunPropertiesWriteEverySetAttribute)
{
    struct Case
    {
        const char *name;
        std::function<void(TCharAttrs &)> set;
        std::string expected;
    };
    const Case cases[] = {
        {"nothing set", [](TCharAttrs &) {}, ""},
        {"bold only", [](TCharAttrs &a) { a[caBold] = 1; }, "<w:rPr><w:b/></w:rPr>"},
        {"bold off", [](TCharAttrs &a) { a[caBold] = 0; }, "<w:rPr><w:b w:val=\"0\"/></w:rPr>"},
        {"yellow highlight", [](TCharAttrs &a) { a[caHighlight] = 0x00FFFF; },
         "<w:rPr><w:highlight w:val=\"yellow\"/></w:rPr>"},
        {"orange background", [](TCharAttrs &a) { a[caHighlight] = 0x0080FF; },
         "<w:rPr><w:shd w:fill=\"ff8000\"/></w:rPr>"},
        {"no highlight", [](TCharAttrs &a) { a[caHighlight] = kAutoColor; },
         "<w:rPr><w:highlight w:val=\"none\"/></w:rPr>"},
        {"language 1024", [](TCharAttrs &a) { a[caLanguage] = 1024; },
         "<w:rPr><w:noProof w:val=\"1\"/></w:rPr>"},
        {"a language", [](TCharAttrs &a) { a[caLanguage] = 0x0407; },
         "<w:rPr><w:lang w:val=\"de-DE\"/></w:rPr>"},
        {"underline after the others",
         [](TCharAttrs &a) {
             // Underline and its colour are two attributes but one element. They are set first
             // here and still come after the size, since the writer's order decides and not the
             // order of setting.
             a[caUnderline] = 1;
             a[caUnderlineColor] = 0x0000FF;
             a[caSize] = 24;
         },
         "<w:rPr><w:sz w:val=\"24\"/><w:u w:val=\"single\" w:color=\"ff0000\"/></w:rPr>"},
        {"raised, scaled, coloured",
         [](TCharAttrs &a) {
             // w:position counts half-points, so a raise of 3 is written as 6.
             a[caRaise] = 3;
             a[caScale] = 80;
             a[caColor] = kAutoColor;
         },
         "<w:rPr><w:color w:val=\"auto\"/><w:w w:val=\"80\"/><w:position w:val=\"6\"/></w:rPr>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.set), c.expected);
    }
}

// A record with nothing set gives no w:pPr, while a set field that needs no element of its own,
// such as style 0, leaves an empty one.
TEST_F(DocxWriterFormatsTest, ParagraphPropertiesWriteEverySetField)
{
    TBorderSet borders;
    ResetBorderSet(borders);
    // The width of 15 twips is 0.75 pt, or 6 in the eighths of a point of w:sz. The distance of 40
    // twips becomes 2 pt in w:space.
    borders.Lines[bsBottom] = {15, kSingleBorderLine, 0x0000FF, 40, {}};
    // The paragraph record holds the number of an interned set, not the borders themselves; the
    // tab table below is passed by number in the same way.
    const int32_t borderSet = InternBorderSet(borders);
    TTabTable stops;
    // Alignment 6 is the stop that is written as "num"; leader 0 gives none and leader 1 gives
    // dot.
    AddTab(stops, 720, 6, 0);
    AddTab(stops, 1440, ttRight, 1);
    const int16_t tabs = TabManager().AddTable(stops);
    struct Case
    {
        const char *name;
        std::function<void(TParAttrs &)> set;
        std::string expected;
    };
    // Refusing the style's list is written as numId 0. The last case sets the refusal value in the
    // level field alone, without the list field, and nothing is written for it.
    const Case cases[] = {
        {"nothing set", [](TParAttrs &) {}, ""},
        {"hanging 360", [](TParAttrs &a) { SetParAttr(a, pfFirstIndent, -360); },
         "<w:pPr><w:ind w:hanging=\"360\"/></w:pPr>"},
        {"first line 0", [](TParAttrs &a) { SetParAttr(a, pfFirstIndent, 0); },
         "<w:pPr><w:ind w:firstLine=\"0\"/></w:pPr>"},
        {"exactly 12 pt",
         [](TParAttrs &a) {
             // A negative spacing with multiple 0 means an exact height: -240 twips, 12 pt, is
             // written as 240 with the rule exact.
             SetParAttr(a, pfLineSpacing, -240);
             SetParAttr(a, pfLineMultiple, 0);
         },
         "<w:pPr><w:spacing w:line=\"240\" w:lineRule=\"exact\"/></w:pPr>"},
        {"automatic space before", [](TParAttrs &a) { SetParAttr(a, pfSpaceBefore, kAutoSpacing); },
         "<w:pPr><w:spacing w:before=\"280\" w:beforeAutospacing=\"1\"/></w:pPr>"},
        {"style 0", [](TParAttrs &a) { SetParAttr(a, pfStyle, 0); }, "<w:pPr/>"},
        {"keep with next off", [](TParAttrs &a) { SetParAttr(a, pfKeepWithNext, 0); },
         "<w:pPr><w:keepNext w:val=\"0\"/></w:pPr>"},
        {"a 15-twip border", [&](TParAttrs &a) { SetParAttr(a, pfBorderSet, borderSet); },
         "<w:pPr><w:pBdr><w:bottom w:val=\"single\" w:sz=\"6\" w:space=\"2\" "
         "w:color=\"ff0000\"/></w:pBdr></w:pPr>"},
        {"the list stop among the stops", [&](TParAttrs &a) { SetParAttr(a, pfTabTable, tabs); },
         "<w:pPr><w:tabs><w:tab w:val=\"num\" w:pos=\"720\" w:leader=\"none\"/><w:tab "
         "w:val=\"right\" w:pos=\"1440\" w:leader=\"dot\"/></w:tabs></w:pPr>"},
        {"the style's list refused", [](TParAttrs &a) { RefuseStyleList(a); },
         "<w:pPr><w:numPr><w:numId w:val=\"0\"/></w:numPr></w:pPr>"},
        {"a refusal whose list field equals the style's",
         [](TParAttrs &a) { SetParAttr(a, pfListLevel, kStyleListRefused); }, "<w:pPr/>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Par(c.set), c.expected);
    }
}

} // namespace
