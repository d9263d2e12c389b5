/*
 * Builds the document the formatting tests work on and turns its state into a byte string, so that
 * two states can be compared with one equality test. The constructor installs the handlers and a
 * four-style list; Par and SectionBreak then add text through NextMainPar, which gives each
 * paragraph the current value of body. Tests select a range, run an operation and compare Model()
 * or single formats before and after. The free functions at the end make ranges, and attribute
 * sets with one value set.
 */
#include "FormatTestFixture.h"

#include "document/TInlineCode.h"
#include "document/selection/SelectionFormats.h"

namespace {

// Copies the object's own bytes, so T must hold its value inline. A string or vector would
// contribute its pointers instead of its contents, which is why callers append text by its data.
template <class T> void Add(std::string &out, const T &value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof(T));
}

// Written value by value, so a field added to TSectionFormat is compared only once it is added
// here too.
void AddSectionFormat(std::string &out, const TSectionFormat &format)
{
    Add(out, format.BreakFlag);
    Add(out, format.ColumnCount);
    Add(out, format.EqualWidths);
    Add(out, format.ColumnGap);
    for (const TColumnGeometry &column : format.Columns) {
        Add(out, column.Width);
        Add(out, column.Gap);
    }
    Add(out, format.LineBetween);
}

// Styles are searched as well as paragraphs, because a list named only by a style is still in use.
bool IsListReferenced(const TDoc &doc, ObjectHandle list)
{
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        if (doc.ParagraphAt(i)->Attrs().List == list)
            return true;
    }
    for (int32_t i = 0; i < doc.Styles().Count(); ++i) {
        if (doc.Styles()[i].ParAttrs.List == list)
            return true;
    }
    return false;
}

// Bases are positions in the list, so the order of the add calls matters: Normal is 0, heading 1
// is 1, Quote is 2, and Inner Quote names 2 to build on Quote.
void BuildStyles(TStyleList &styles)
{
    TStyleList built;
    // Both attribute sets are cleared, so a style holds just what is set on it afterwards. Each
    // returned reference is used up before the next add. The name is widened char by char, which
    // suits ASCII names.
    auto add = [&](const char *name, TBuiltInStyleId id, int32_t base) -> TStyle & {
        auto style = std::make_unique<TStyle>(&built);
        style->Name = WideString(name, name + std::char_traits<char>::length(name));
        style->DisplayName = style->Name;
        style->BuiltInId = id;
        style->Base = base;
        ClearCharAttrs(style->CharAttrs);
        ClearParAttrs(style->ParAttrs);
        return built[built.AddStyle(std::move(style))];
    };
    TStyle &normal = add("Normal", bsNormal, -1);
    normal.CharAttrs[caSize] = 20;
    TStyle &heading = add("heading 1", bsHeading1, 0);
    heading.CharAttrs[caSize] = 32;
    // Zero states "not italic", which differs from the unset value that clearing leaves.
    heading.CharAttrs[caItalic] = 0;
    heading.ParAttrs.OutlineLevel = 0;
    heading.ParAttrs.SpaceBefore = 240;
    TStyle &quote = add("Quote", kUserStyleId, 0);
    quote.CharAttrs[caItalic] = 1;
    quote.ParAttrs.LeftIndent = 720;
    TStyle &inner = add("Inner Quote", kUserStyleId, 2);
    inner.CharAttrs[caColor] = 0xFF;
    styles.Assign(built);
}

} // namespace

void PagingLayout::PaginateAll(TDoc &doc)
{
    FakeDocumentLayout::PaginateAll(doc);
    if (charsPerPage <= 0)
        return;
    int64_t room = 0; // in half-point characters
    for (int32_t p = 0; p < doc.MainCount(); ++p) {
        // The format lookup takes the position after a character, so the character at offset 0 is
        // asked for with 1.
        for (int32_t offset = 0; offset < doc.ParagraphAt(p)->Length(); ++offset) {
            TCharAttrs format;
            GetParCharFormatAt(doc, p, offset + 1, format);
            room += format[caSize];
        }
    }
    // Rounds up to whole pages. With charsPerPage 10 a page has 200 units: ten characters of size
    // 20 fill one page, and an eleventh gives (220 + 199) / 200 = 2.
    int64_t perPage = int64_t(charsPerPage) * 20;
    pageCount = static_cast<int32_t>((room + perPage - 1) / perPage);
}

FormatTestFixture::FormatTestFixture()
{
    SetScreenDpi(96);
    RegisterFormatOperationHandlers();
    doc = NewDocumentWithWindow();
    BuildStyles(doc->Styles());
    body = DefaultParAttrs();
    body.OutlineLevel = kBodyTextOutlineLevel;
    body.Style = 0;
}

FormatTestFixture::~FormatTestFixture()
{
    // The fakes are members and outlive this body, so the document is destroyed while they still
    // exist.
    doc.reset();
}

// The whole paragraph format is overwritten with body after the text is in, so a change to body
// affects only paragraphs added later.
TPar &FormatTestFixture::NextMainPar(const std::string &notation)
{
    TPar *par = doc->ParagraphAt(0);
    if (doc->MainCount() > 1 || par->Length() > 0)
        par = &doc->AppendParagraph(spMain, NewPar(*doc));
    AppendNotation(*par, notation);
    par->Attrs() = body;
    return *par;
}

int32_t FormatTestFixture::Par(const std::string &notation)
{
    TPar *par = &NextMainPar(notation + "{23=2}");
    par->NormalizeCodes();
    return par->GetIndex();
}

TSection &FormatTestFixture::SectionBreak(const std::string &text)
{
    auto section = std::make_unique<TSection>(doc.get());
    section->SetDefaults();
    // The position of the last section, so the new one goes in before it: with one section this is
    // 0, and the old section stays last.
    auto index = static_cast<int32_t>(doc->Sections().size()) - 1;
    ObjectHandle handle = doc->InsertSection(index, std::move(section));
    NextMainPar(text + "{24=" + std::to_string(handle) + "}");
    // The break was written straight into the text, so the section ranges have to be marked for
    // recomputing.
    doc->SetStateFlag(sfSectionRangesStale, true);
    return *doc->Section(handle);
}

// Keeps selection, caret and the two common formats in step; setting the selection alone would
// leave the formats of the previous one.
void FormatTestFixture::Select(int32_t startPar, int32_t startOffset, int32_t endPar,
                               int32_t endOffset)
{
    doc->Selection().SetRange(startPar, startOffset, endPar, endOffset);
    SetPos(endPar, endOffset, doc->Caret);
    TTextRange range = Range(startPar, startOffset, endPar, endOffset);
    GetCommonCharFormat(*doc, nullptr, range, doc->SelectionCharFormat);
    GetCommonParFormat(*doc, nullptr, range, doc->SelectionParFormat);
}

// Normalising changes the paragraph even though the method is const, since doc is a pointer.
std::string FormatTestFixture::Text(int32_t par) const
{
    doc->ParagraphAt(par)->NormalizeCodes();
    return ToNotation(doc->ParagraphAt(par)->Text());
}

TCharAttrs FormatTestFixture::FormatAt(int32_t par, int32_t offset) const
{
    TCharAttrs format;
    GetParCharFormatAt(*doc, par, offset + 1, format);
    return format;
}

// Codes are normalised first so that equal formatting written with different codes gives equal
// bytes.
std::string FormatTestFixture::Model() const
{
    std::string out;
    for (int32_t i = 0; i < doc->ParagraphCount(); ++i) {
        TPar &par = *doc->ParagraphAt(i);
        par.NormalizeCodes();
        out.append(reinterpret_cast<const char *>(par.Text().Data()), par.Text().Size());
        Add(out, par.Attrs());
        Add(out, par.Length());
    }
    for (const TSection *section : doc->Sections()) {
        AddSectionFormat(out, section->Format);
        Add(out, section->PageSetup);
        Add(out, section->HeaderFooter);
        Add(out, section->PageNumberFormat);
        Add(out, section->PageNumberStart);
        Add(out, section->Footnotes);
        Add(out, section->Endnotes);
    }
    const TStyleList &styles = doc->Styles();
    for (int32_t i = 0; i < styles.Count(); ++i) {
        out.append(reinterpret_cast<const char *>(styles[i].Name.data()),
                   styles[i].Name.size() * 2);
        Add(out, styles[i].Base);
        Add(out, styles[i].CharAttrs);
        Add(out, styles[i].ParAttrs);
    }
    // A list nothing refers to is not part of the document (a list added by an operation
    // stays in the table after undo).
    for (ObjectHandle list = 1; list <= doc->ListHandleCount(); ++list) {
        if (!doc->List(list) || !IsListReferenced(*doc, list))
            continue;
        // The handle is part of the model, so the same definition under another handle counts as a
        // difference.
        Add(out, list);
        Add(out, doc->List(list)->SingleLevel);
        for (const TListLevel &level : doc->List(list)->Levels) {
            Add(out, level.LabelFormat);
            Add(out, level.ParFormat);
            Add(out, level.StartNumber);
            Add(out, level.NumberFormat);
            out.append(reinterpret_cast<const char *>(level.LevelText.data()),
                       level.LevelText.size() * 2);
        }
    }
    for (const WideString *text : {&doc->Properties.Title, &doc->Properties.Author})
        out.append(reinterpret_cast<const char *>(text->data()), text->size() * 2);
    Add(out, doc->DefaultLanguage);
    const THyphenationSettings &hyphenation = doc->Hyphenation;
    for (int32_t value : {int32_t(hyphenation.Automatic), int32_t(hyphenation.Capitals),
                          hyphenation.Zone, hyphenation.ConsecutiveLimit})
        Add(out, value);
    Add(out, doc->DefaultTabWidth);
    Add(out, doc->NoteSeparators);
    Add(out, doc->FootnoteReferenceFormat);
    Add(out, doc->EndnoteReferenceFormat);
    return out;
}

TTextRange Range(int32_t startPar, int32_t startOffset, int32_t endPar, int32_t endOffset)
{
    TTextRange range;
    MakeRange(startPar, startOffset, endPar, endOffset, range);
    return range;
}

// The other attributes stay unset, so applying the result touches attribute n alone.
TCharAttrs OnlyAttr(int n, int32_t value)
{
    TCharAttrs attrs;
    ClearCharAttrs(attrs);
    attrs[n] = value;
    return attrs;
}

TParAttrs OnlyField(int n, int32_t value)
{
    TParAttrs attrs = AllUnsetParAttrs();
    SetParAttr(attrs, n, value);
    return attrs;
}
