// Section words: columns, page size and margins, page and line numbering, note options,
// the section break and \sectd.
#include "document/TInlineCode.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"

#include <algorithm>

namespace {

// Turns RTF section words into settings of the document's sections. AddRtfSectionHandlers binds
// each family of words to one handler, which tells its words apart by keyword or name and usually
// writes to the reader's current section; break kinds go to the last section but one, and mirrored
// margins and facing pages to the first. A \sect closes the current section and appends one with
// the same format, which \sectd then resets and later words refine. The column handler and the
// section break share reader.ColumnNumber, so \colno has to come before the widths and gaps it
// applies to.
constexpr int32_t kMaxLineNumberStep = 100;
constexpr int32_t kMaxLineNumberDistance = 31680;
constexpr int32_t kMaxLineNumberStart = 32767;
// Unlike the line numbering limits above, which replace a value outside them with a fallback, this
// one clamps.
constexpr int32_t kMaxNoteStart = 16383;

// True inside a footnote, endnote, header or footer group. StoryScope raises these flags when it
// starts such a group and drops them when it ends, so \sect and \sectd can tell story text from
// main text.
bool ReadingStory(const RtfReader &reader)
{
    return (reader.Flags & (rfNote | rfHeaderFooter)) != 0;
}

void OnColumns(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
               TParAttrs &)
{
    TSectionFormat &format = reader.CurrentSection().Format;
    const int32_t n = RtfParamValue(token);
    switch (keyword) {
    case RtfKeyword("cols"):
        // Zero or a negative count becomes one column.
        format.ColumnCount = std::clamp(n, 1, kMaxColumns);
        break;
    case RtfKeyword("colsx"):
        format.ColumnGap = n;
        break;
    case RtfKeyword("colno"):
        // The inner max keeps the upper bound at 1 or more, since std::clamp needs its low bound
        // not to exceed the high one. The bound is the count known so far, so \cols has to come
        // first: \cols3\colno5 selects column 3, while \colno5 with a count of 1 selects column 1.
        reader.ColumnNumber = std::clamp(n, 1, std::max(format.ColumnCount, 1));
        break;
    case RtfKeyword("linebetcol"):
        format.LineBetween = 1;
        break;
    default: // colw, colsr: nothing names a column before the section's first \colno
        if (reader.ColumnNumber < 1)
            break;
        // ColumnNumber counts from 1 and the array from 0, so after \colno3 a \colw2000 sets
        // Columns[2].Width to 2000. The check above keeps 0 from becoming index -1.
        TColumnGeometry &column = format.Columns[reader.ColumnNumber - 1];
        (keyword == RtfKeyword("colw") ? column.Width : column.Gap) = n;
        // A single explicit width or gap is enough to make the whole section use its per-column
        // values.
        format.EqualWidths = 0;
        break;
    }
}

// The break kind describes how the section ends, so it belongs to the section before.
void OnBreakKind(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    // The lookup result is dereferenced without a test, so each word registered for this handler
    // needs a row here.
    static constexpr RtfWordValue kinds[] = {{RtfKeyword("sbknone"), sbContinuous},
                                             {RtfKeyword("sbkpage"), sbNewPage},
                                             {RtfKeyword("sbkeven"), sbEvenPage},
                                             {RtfKeyword("sbkodd"), sbOddPage}};
    const std::vector<TSection *> &sections = reader.Doc.Sections();
    // With one section there is no earlier one to mark and the unsigned size() - 2 would wrap, so
    // the word is ignored. With three sections the kind goes to index 1.
    if (sections.size() > 1)
        sections[sections.size() - 2]->Format.BreakFlag =
            static_cast<uint8_t>(FindRtfWord(kinds, keyword)->Value);
}

void OnPageValue(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                 TParAttrs &)
{
    TPageSetup &page = reader.CurrentSection().PageSetup;
    // Mirrored margins and facing pages apply to the whole document, so they are kept on the first
    // section whichever section is being read.
    TPageSetup &first = reader.Doc.Sections().front()->PageSetup;
    const int32_t n = RtfParamValue(token);
    switch (keyword) {
    // The document word and its section twin write the same field of the current section, so the
    // later one wins. What they leave in the first section is also what \sectd hands to later
    // sections.
    case RtfKeyword("paperw"):
    case RtfKeyword("pgwsxn"):
        page.PageWidth = n;
        break;
    case RtfKeyword("paperh"):
    case RtfKeyword("pghsxn"):
        page.PageHeight = n;
        break;
    case RtfKeyword("margl"):
    case RtfKeyword("marglsxn"):
        page.LeftMargin = n;
        break;
    case RtfKeyword("margr"):
    case RtfKeyword("margrsxn"):
        page.RightMargin = n;
        break;
    case RtfKeyword("margt"):
    case RtfKeyword("margtsxn"):
        page.TopMargin = n;
        break;
    case RtfKeyword("margb"):
    case RtfKeyword("margbsxn"):
        page.BottomMargin = n;
        break;
    case RtfKeyword("headery"):
        page.HeaderDistance = n;
        break;
    case RtfKeyword("footery"):
        page.FooterDistance = n;
        break;
    case RtfKeyword("titlepg"):
        page.DifferentFirstPage = 1;
        break;
    case RtfKeyword("landscape"):
    case RtfKeyword("lndscpsxn"):
        page.Orientation = poLandscape;
        break;
    case RtfKeyword("margmirror"):
        first.MirrorMargins = 1;
        break;
    case RtfKeyword("facingp"):
        first.DifferentOddEven = 1;
        break;
    // Stored inverted: the word asks for endnotes here, so it clears the flag that holds them
    // back.
    case RtfKeyword("endnhere"):
        page.SuppressEndnotes = 0;
        break;
    default:
        break;
    }
}

void OnLineNumbering(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                     TParAttrs &)
{
    TPageSetup &page = reader.CurrentSection().PageSetup;
    const int32_t n = RtfParamValue(token);
    switch (keyword) {
    case RtfKeyword("linemod"):
        // A value out of range is dropped, not pulled to the limit: \linemod150 gives 0, not 100.
        // The start number below falls back to 1 in the same way, so \linestarts0 and
        // \linestarts40000 both give 1.
        page.LineNumberStep = n < 0 || n > kMaxLineNumberStep ? 0 : n;
        break;
    case RtfKeyword("linex"):
        page.LineNumberDistance = n < 0 || n > kMaxLineNumberDistance ? 0 : n;
        break;
    case RtfKeyword("linestarts"):
        page.LineNumberStart = n < 1 || n > kMaxLineNumberStart ? 1 : n;
        break;
    case RtfKeyword("lineppage"):
        page.LineNumberRestart = lrEachPage;
        break;
    case RtfKeyword("linerestart"):
        page.LineNumberRestart = lrEachSection;
        break;
    default: // linecont
        page.LineNumberRestart = lrContinuous;
        break;
    }
}

void OnPageNumbers(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                   TParAttrs &)
{
    static constexpr RtfWordValue formats[] = {{RtfKeyword("pgndec"), nfDecimal},
                                               {RtfKeyword("pgnlcltr"), nfLowerLetter},
                                               {RtfKeyword("pgnucltr"), nfUpperLetter},
                                               {RtfKeyword("pgnlcrm"), nfLowerRoman},
                                               {RtfKeyword("pgnucrm"), nfUpperRoman}};
    TSection &section = reader.CurrentSection();
    // The three start words are tested first because they have no row in the format table, whose
    // lookup result is dereferenced unchecked. They share one field, where -1 stands for numbering
    // that continues: \pgnrestart\pgnstarts5 stores 1, then 5.
    if (keyword == RtfKeyword("pgnstarts"))
        section.PageNumberStart = RtfParamValue(token);
    else if (keyword == RtfKeyword("pgnrestart"))
        section.PageNumberStart = 1;
    else if (keyword == RtfKeyword("pgncont"))
        section.PageNumberStart = -1;
    else
        section.PageNumberFormat = FindRtfWord(formats, keyword)->Value;
}

// Footnote and endnote words, with and without their section prefix.
void OnNoteOption(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &, TParAttrs &)
{
    struct NoteWord
    {
        const char *Word;
        bool Endnote;
        int Field; // 0 position, 1 number format, 2 start, 3 restart
        // Stored for positions, formats and restarts; a start row takes its number from the token,
        // so its 0 here is not used.
        int32_t Value;
    };
    static constexpr NoteWord words[] = {{"ftnbj", false, 0, npBottomOfPage},
                                         {"ftntj", false, 0, npBeneathText},
                                         {"ftnnar", false, 1, nfDecimal},
                                         {"ftnnruc", false, 1, nfUpperRoman},
                                         {"ftnnrlc", false, 1, nfLowerRoman},
                                         {"ftnnauc", false, 1, nfUpperLetter},
                                         {"ftnnalc", false, 1, nfLowerLetter},
                                         {"ftnnchi", false, 1, nfNoteSymbols},
                                         {"ftnstart", false, 2, 0},
                                         {"ftnrstcont", false, 3, 0},
                                         {"ftnrestart", false, 3, 1},
                                         {"ftnrstpg", false, 3, 2},
                                         {"aendnotes", true, 0, npEndOfSection},
                                         {"aenddoc", true, 0, npEndOfDocument},
                                         {"aftnnar", true, 1, nfDecimal},
                                         {"aftnnruc", true, 1, nfUpperRoman},
                                         {"aftnnrlc", true, 1, nfLowerRoman},
                                         {"aftnnauc", true, 1, nfUpperLetter},
                                         {"aftnnalc", true, 1, nfLowerLetter},
                                         {"aftnnchi", true, 1, nfNoteSymbols},
                                         {"aftnstart", true, 2, 0},
                                         {"aftnrstcont", true, 3, 0},
                                         {"aftnrestart", true, 3, 1}};
    std::string_view name(reinterpret_cast<const char *>(token.Start),
                          static_cast<size_t>(token.Letters));
    // No word in the table begins with s, so dropping one can't confuse two words. For \sftnstart5
    // the name sftnstart becomes ftnstart, which selects the footnote start number, and 5 is
    // stored.
    if (name.starts_with("s"))
        name.remove_prefix(1);
    for (const NoteWord &word : words) {
        if (name != word.Word)
            continue;
        TSection &section = reader.CurrentSection();
        TNoteSettings &notes = word.Endnote ? section.Endnotes : section.Footnotes;
        switch (word.Field) {
        case 0:
            notes.Position = word.Value;
            break;
        case 1:
            notes.NumberFormat = word.Value;
            break;
        case 2:
            // A start of 0 becomes 1 and one of 20000 becomes 16383.
            notes.StartNumber = std::clamp(RtfParamValue(token), 1, kMaxNoteStart);
            break;
        default:
            notes.Restart = static_cast<uint8_t>(word.Value);
            break;
        }
        return;
    }
}

// Back to the defaults, keeping what is document-wide or the section's own note options;
// the page size and margins come from the first section.
void OnSectionDefaults(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    // While there is only one section, words such as \paperw and \margl have already written into
    // it, and a reset would lose them. Inside a note, header or footer the word must not disturb
    // the section of the main text.
    if (reader.Doc.Sections().size() < 2 || ReadingStory(reader))
        return;
    TSection &section = reader.CurrentSection();
    const TPageSetup &first = reader.Doc.Sections().front()->PageSetup;
    // These four are copied by value before SetDefaults, which would otherwise overwrite them.
    const uint8_t mirror = section.PageSetup.MirrorMargins;
    const uint8_t facing = section.PageSetup.DifferentOddEven;
    const TNoteSettings footnotes = section.Footnotes;
    const TNoteSettings endnotes = section.Endnotes;
    section.SetDefaults();
    TPageSetup &page = section.PageSetup;
    page.MirrorMargins = mirror;
    page.DifferentOddEven = facing;
    section.Footnotes = footnotes;
    section.Endnotes = endnotes;
    // Only the paper size and four margins come from the first section; header distance,
    // orientation and the rest stay at their defaults. A section's own \pgwsxn or \marglsxn must
    // therefore follow \sectd, or this copy replaces it.
    page.PageWidth = first.PageWidth;
    page.PageHeight = first.PageHeight;
    page.LeftMargin = first.LeftMargin;
    page.RightMargin = first.RightMargin;
    page.TopMargin = first.TopMargin;
    page.BottomMargin = first.BottomMargin;
}

// Only the main text holds section breaks; elsewhere, and past the section limit, the
// break ends its paragraph.
void OnSectionBreak(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    // Within a field instruction the word has no effect at all, not even a paragraph end.
    if (reader.Flags & rfFieldInstruction)
        return;
    TDoc &doc = reader.Doc;
    // All four conditions must hold for a real break. Once the document has kMaxRtfSections
    // sections, a further \sect only ends its paragraph and the text after it stays in the last
    // section.
    const bool breaks = !reader.InsertingIntoStoryOrCell() && !ReadingStory(reader) &&
                        !reader.Context.Par->Attrs().InTable &&
                        static_cast<int32_t>(doc.Sections().size()) < kMaxRtfSections;
    if (!breaks) {
        if (reader.BeginParagraphEnd()) {
            // The mark goes to the paragraph in the context, so it has to be added before
            // StartNewParagraph replaces that paragraph.
            LoaderAppendSpecialChar(scParMark, reader.Context);
            reader.StartNewParagraph();
        }
        return;
    }
    reader.Flags &= ~rfKeepParOpen;
    // Pending formatting belongs to the paragraph that ends here, so it is applied before the new
    // one starts.
    reader.CommitPendingParFormat(reader.Context.Par->Attrs());
    TSection &current = reader.CurrentSection();
    // The code carries the handle of the section that ends here, not of the one that follows, so
    // it is written before the new section is inserted.
    reader.Context.Par->AppendCode(icSectionBreak, static_cast<uint32_t>(current.Handle));
    auto next = std::make_unique<TSection>(&doc);
    // The new section begins with the format of the one just ended, so without a \sectd the text
    // keeps its layout. The copy must precede the move below, which hands ownership to the
    // document and leaves next empty.
    next->AssignFormat(current);
    doc.InsertSection(static_cast<int32_t>(doc.Sections().size()), std::move(next));
    // Column selection does not carry over: \colw and \colsr are ignored in the new section until
    // its own \colno.
    reader.ColumnNumber = 0;
    reader.StartNewParagraph();
}

} // namespace

void AddRtfSectionHandlers(RtfHandlerTable &table)
{
    RegisterRtfWords(table, {"cols", "colsx", "colno", "colw", "colsr", "linebetcol"}, OnColumns);
    RegisterRtfWords(table, {"sbknone", "sbkpage", "sbkeven", "sbkodd"}, OnBreakKind);
    RegisterRtfWords(table, {"paperw",    "pgwsxn",    "paperh",     "pghsxn",  "margl",
                             "marglsxn",  "margr",     "margrsxn",   "margt",   "margtsxn",
                             "margb",     "margbsxn",  "headery",    "footery", "titlepg",
                             "landscape", "lndscpsxn", "margmirror", "facingp", "endnhere"},
                     OnPageValue);
    RegisterRtfWords(table,
                     {"linemod", "linex", "linestarts", "lineppage", "linerestart", "linecont"},
                     OnLineNumbering);
    RegisterRtfWords(table,
                     {"pgnstarts", "pgnrestart", "pgncont", "pgndec", "pgnlcltr", "pgnucltr",
                      "pgnlcrm", "pgnucrm"},
                     OnPageNumbers);
    // Prefixed forms are registered as words of their own, because the s is removed only inside
    // the handler. A new note word needs an entry here and a row in the handler's table; without
    // the row it is silently ignored.
    RegisterRtfWords(table,
                     {"ftnbj",       "ftntj",        "sftnbj",      "sftntj",      "ftnnar",
                      "sftnnar",     "ftnnruc",      "sftnnruc",    "ftnnrlc",     "sftnnrlc",
                      "ftnnauc",     "sftnnauc",     "ftnnalc",     "sftnnalc",    "ftnnchi",
                      "sftnnchi",    "ftnstart",     "sftnstart",   "ftnrstcont",  "sftnrstcont",
                      "ftnrestart",  "sftnrestart",  "ftnrstpg",    "sftnrstpg",   "aendnotes",
                      "aenddoc",     "aftnnar",      "saftnnar",    "aftnnruc",    "saftnnruc",
                      "aftnnrlc",    "saftnnrlc",    "aftnnauc",    "saftnnauc",   "aftnnalc",
                      "saftnnalc",   "aftnnchi",     "saftnnchi",   "aftnstart",   "saftnstart",
                      "aftnrstcont", "saftnrstcont", "aftnrestart", "saftnrestart"},
                     OnNoteOption);
    RegisterRtfWords(table, {"sectd"}, OnSectionDefaults);
    RegisterRtfWords(table, {"sect"}, OnSectionBreak);
}
