/*
 * Turns the document's fonts, colours, properties and settings into the opening groups of an RTF
 * file, using the group and word primitives on a shared TRtfWriterState. The font table does more
 * than write: it stores the number given to a face and code page in state.Fonts, where the text
 * writers look it up, so it has to run before text that refers to a font. The colour table keeps
 * the positions of UsedColors for the same reason. The info and settings writers leave out many
 * values that equal what a reader assumes when the word is missing.
 */
#include "files/rtf/RtfWriterHeader.h"

#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "files/FormatShortNames.h"
#include "files/SaveStateFlags.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfWriterPrimitives.h"
#include "foundation/ProgramVersion.h"
#include "foundation/fonts/TFontManager.h"

#include <chrono>
#include <cmath>
#include <string>

namespace {

// Entry k is the \fcharset number for code page 1249 + k: 238 for 1250, 204 for 1251, 0 for 1252.
// Entry 0 is the symbol charset, which CodePageSet picks by bit 0.
constexpr int32_t kCharsetOfCodePageIndex[kCodePageIndexCount] = {2,   238, 204, 0,  161,
                                                                  162, 177, 178, 186};

// An empty name covers both a missing font manager and an unknown handle; RtfWriteFontTable then
// writes no entry for the face.
WideString FaceName(ObjectHandle font)
{
    const TRegFont *entry = FontManagerExists() ? FontManager().Font(font) : nullptr;
    return entry ? entry->name : WideString();
}

// Bit k of the result asks for a table entry with charset index k. A symbol font gets bit 0 alone.
// For other fonts bit 0 is masked out, and an empty set falls back to the western page, so a named
// face has at least one entry: CodePages 1 becomes 0 and then western.
uint16_t CodePageSet(const TRtfFontEntry &entry)
{
    if (entry.Symbol)
        return 1;
    const auto set = static_cast<uint16_t>(entry.CodePages & ~1u);
    return set != 0 ? set : static_cast<uint16_t>(1u << kWesternCodePageIndex);
}

void WriteFontEntry(TRtfWriterState &state, TRtfFontEntry &entry, const WideString &name,
                    int32_t &next)
{
    // Code pages outside the set keep the number of the face's first entry. With next 4 and bits 1
    // and 3 set, \f4 gets charset 238 and \f5 charset 0; Numbers[1] is 4, Numbers[3] is 5, the
    // rest stay 4, and next leaves as 6.
    entry.Numbers.fill(next);
    const uint16_t set = CodePageSet(entry);
    for (int32_t k = 0; k < kCodePageIndexCount; ++k) {
        if (!(set & (1u << k)))
            continue;
        RtfOpenGroupWord(state, RtfKeyword("f"));
        RtfWriteLiteralPending(state, std::to_string(next));
        RtfWriteWordInt(state, RtfKeyword("fcharset"), kCharsetOfCodePageIndex[k]);
        RtfWriteLiteral(state, " ");
        RtfWriteEscapedText(state, std::u16string_view(name));
        // The semicolon ends the font name; the brace closes the group opened for this entry.
        RtfWriteLiteral(state, ";}");
        entry.Numbers[k] = next++;
    }
}

// Days since 30 December 1899 with the time as the fraction.
void WriteInfoTime(TRtfWriterState &state, int32_t word, double value)
{
    using namespace std::chrono;
    const double days = std::floor(value);
    // The small addend keeps a time stored slightly below a whole second from being cut to the
    // second before: near day 45000 a double resolves about 6e-7 of a second. A value of 2.5 gives
    // 1 January 1900 and 43200 seconds, thus 12:00:00.
    const auto seconds = static_cast<int64_t>((value - days) * 86400.0 + 1e-6);
    const year_month_day date{sys_days{year{1899} / December / 30} +
                              std::chrono::days{static_cast<int64_t>(days)}};
    RtfOpenGroupWord(state, word);
    RtfWriteWordInt(state, RtfKeyword("yr"), static_cast<int>(date.year()));
    RtfWriteWordInt(state, RtfKeyword("mo"), static_cast<int>(static_cast<unsigned>(date.month())));
    RtfWriteWordInt(state, RtfKeyword("dy"), static_cast<int>(static_cast<unsigned>(date.day())));
    RtfWriteWordInt(state, RtfKeyword("hr"), static_cast<int32_t>(seconds / 3600));
    RtfWriteWordInt(state, RtfKeyword("min"), static_cast<int32_t>(seconds / 60 % 60));
    RtfWriteWordInt(state, RtfKeyword("sec"), static_cast<int32_t>(seconds % 60));
    RtfCloseGroup(state);
}

void WriteSafeCopyOrigin(TRtfWriterState &state)
{
    RtfWriteStarTextGroup(state, RtfKeyword("autosavedorigname"),
                          state.Context.Options.SourceFileName);
    // The short name is widened one char to one unit, which is right for ASCII names. A format
    // without a short name writes no group.
    const std::string_view format = DocFormatShortName(state.Context.Doc.Format());
    if (!format.empty())
        RtfWriteStarTextGroup(state, RtfKeyword("autosavedorigfmt"),
                              WideString(format.begin(), format.end()));
}

void WriteCaretPosition(TRtfWriterState &state)
{
    const TDoc &doc = state.Context.Doc;
    // While a header or footer is being edited the position comes from EditedSavedCaret. Zero
    // coordinates are left out, so a caret at the very start writes neither word.
    const TTextPos &caret = doc.EditedHeaderFooter != kNoHandle ? doc.EditedSavedCaret : doc.Caret;
    if (caret.Par > 0)
        RtfWriteWordInt(state, RtfKeyword("dskparnr"), caret.Par);
    if (caret.Offset > 0)
        RtfWriteWordInt(state, RtfKeyword("dskcharnr"), caret.Offset);
}

// RTF takes a missing \viewscale as 100 percent. Whole page and two pages share \viewzk1, so the
// file does not tell them apart; a mode without a case leaves just the scale.
void WriteZoom(TRtfWriterState &state)
{
    TDoc &doc = state.Context.Doc;
    if (doc.Zoom() != 100)
        RtfWriteWordInt(state, RtfKeyword("viewscale"), doc.Zoom());
    switch (doc.ZoomMode()) {
    case zmPageWidth:
        RtfWriteWordInt(state, RtfKeyword("viewzk"), 2);
        break;
    case zmTextWidth:
        RtfWriteWordInt(state, RtfKeyword("viewzk"), 3);
        break;
    case zmWholePage:
    case zmTwoPages:
        RtfWriteWordInt(state, RtfKeyword("viewzk"), 1);
        break;
    default:
        break;
    }
}

// Words of the number formats 0-4 and 9, in this order.
int32_t NumberFormatWord(TNumberFormat format, const int32_t (&words)[6])
{
    // formats[i] belongs to words[i], so callers must list their words in this order: format 9 is
    // at index 5 and yields the last word.
    constexpr TNumberFormat formats[] = {0, 1, 2, 3, 4, 9};
    for (int i = 0; i < 6; ++i)
        if (formats[i] == format)
            return words[i];
    // No RTF word for this format; WriteWordIf turns the -1 into no output.
    return -1;
}

void WriteWordIf(TRtfWriterState &state, int32_t word)
{
    if (word >= 0)
        RtfWriteWord(state, word);
}

// Start number 1 and continuous numbering are what RTF assumes, so they need no word. Restart 1
// begins again in a new section, 2 on a new page.
void WriteFootnoteSettings(TRtfWriterState &state, const TNoteSettings &notes)
{
    constexpr int32_t formats[6] = {RtfKeyword("ftnnar"),  RtfKeyword("ftnnruc"),
                                    RtfKeyword("ftnnrlc"), RtfKeyword("ftnnauc"),
                                    RtfKeyword("ftnnalc"), RtfKeyword("ftnnchi")};
    if (notes.Position == npBottomOfPage)
        RtfWriteWord(state, RtfKeyword("ftnbj"));
    else if (notes.Position == npBeneathText)
        RtfWriteWord(state, RtfKeyword("ftntj"));
    WriteWordIf(state, NumberFormatWord(notes.NumberFormat, formats));
    if (notes.StartNumber != 1)
        RtfWriteWordInt(state, RtfKeyword("ftnstart"), notes.StartNumber);
    if (notes.Restart == 1)
        RtfWriteWord(state, RtfKeyword("ftnrestart"));
    else if (notes.Restart == 2)
        RtfWriteWord(state, RtfKeyword("ftnrstpg"));
}

// Follows the footnote settings with the endnote words, except that a restart on a new page has no
// endnote word and writes nothing.
void WriteEndnoteSettings(TRtfWriterState &state, const TNoteSettings &notes)
{
    constexpr int32_t formats[6] = {RtfKeyword("aftnnar"),  RtfKeyword("aftnnruc"),
                                    RtfKeyword("aftnnrlc"), RtfKeyword("aftnnauc"),
                                    RtfKeyword("aftnnalc"), RtfKeyword("aftnnchi")};
    if (notes.Position == npEndOfSection)
        RtfWriteWord(state, RtfKeyword("aendnotes"));
    else if (notes.Position == npEndOfDocument)
        RtfWriteWord(state, RtfKeyword("aenddoc"));
    WriteWordIf(state, NumberFormatWord(notes.NumberFormat, formats));
    if (notes.StartNumber != 1)
        RtfWriteWordInt(state, RtfKeyword("aftnstart"), notes.StartNumber);
    if (notes.Restart == 1)
        RtfWriteWord(state, RtfKeyword("aftnrestart"));
}

// Written by difference from the RTF defaults: capitals may be hyphenated, the zone is 360 twips
// and 0 means no limit on consecutive hyphenated lines. That is why Capitals is written when it is
// off and Automatic when it is on.
void WriteHyphenation(TRtfWriterState &state, const THyphenationSettings &hyphenation)
{
    if (hyphenation.Automatic)
        RtfWriteWordInt(state, RtfKeyword("hyphauto"), 1);
    if (!hyphenation.Capitals)
        RtfWriteWordInt(state, RtfKeyword("hyphcaps"), 0);
    if (hyphenation.Zone != 360)
        RtfWriteWordInt(state, RtfKeyword("hyphhotz"), hyphenation.Zone);
    if (hyphenation.ConsecutiveLimit != 0)
        RtfWriteWordInt(state, RtfKeyword("hyphconsec"), hyphenation.ConsecutiveLimit);
}

} // namespace

void RtfWriteFontTable(TRtfWriterState &state)
{
    RtfOpenGroupWord(state, RtfKeyword("fonttbl"));
    // One counter runs through the whole table, because a face takes as many numbers as it has
    // code pages.
    int32_t next = 0;
    auto write = [&](ObjectHandle font, TRtfFontEntry &entry) {
        const WideString name = FaceName(font);
        if (!name.empty())
            WriteFontEntry(state, entry, name, next);
        else
            entry.Numbers.fill(-1); // a face without a name cannot be referred to
    };
    // Text in the default font carries no \f, and readers give such text the table's
    // first entry: the default font goes first so that text keeps its face.
    const ObjectHandle defaultFont = FaceOfFont(0);
    const auto defaultEntry = state.Fonts.find(defaultFont);
    if (defaultEntry != state.Fonts.end())
        write(defaultFont, defaultEntry->second);
    // The default font must be skipped here: a second write would add its entries again and
    // replace the numbers already stored.
    for (auto &[font, entry] : state.Fonts)
        if (font != defaultFont)
            write(font, entry);
    RtfCloseGroup(state);
}

void RtfWriteColorTable(TRtfWriterState &state)
{
    RtfOpenGroupWord(state, RtfKeyword("colortbl"));
    // The lone semicolon is entry 0, the automatic colour. The loop therefore starts at 1, and a
    // colour's index in UsedColors is also its index in the table.
    RtfWriteLiteral(state, ";");
    const std::vector<uint32_t> &colors = state.Context.UsedColors;
    for (size_t i = 1; i < colors.size(); ++i) {
        // Red is in the low byte: 0x336699 gives \red153\green102\blue51.
        RtfWriteWordInt(state, RtfKeyword("red"), static_cast<int32_t>(colors[i] & 0xFF));
        RtfWriteWordInt(state, RtfKeyword("green"), static_cast<int32_t>(colors[i] >> 8 & 0xFF));
        RtfWriteWordInt(state, RtfKeyword("blue"), static_cast<int32_t>(colors[i] >> 16 & 0xFF));
        RtfWriteLiteral(state, ";");
    }
    RtfCloseGroup(state);
}

void RtfWriteGenerator(TRtfWriterState &state)
{
    RtfOpenDestination(state, RtfKeyword("generator"));
    RtfWriteLiteral(state, " ");
    // The semicolon is part of the destination's text. The joined string is a temporary that lives
    // until the call returns, so the view into it stays valid.
    RtfWriteEscapedText(state, std::string_view(GeneratorName() + ";"));
    RtfCloseGroup(state);
}

void RtfWriteInfo(TRtfWriterState &state)
{
    const TDoc &doc = state.Context.Doc;
    const bool safeCopy = doc.StateFlag(sfWritingSafeCopy);
    RtfOpenGroupWord(state, RtfKeyword("info"));
    if (safeCopy)
        WriteSafeCopyOrigin(state);
    const TDocProps &props = doc.Properties;
    // The author stands in when nobody is recorded as the last to save.
    RtfWriteTextGroup(state, RtfKeyword("operator"),
                      doc.LastSavedBy.empty() ? props.Author : doc.LastSavedBy);
    if (doc.Created != 0)
        WriteInfoTime(state, RtfKeyword("creatim"), doc.Created);
    // A time of 0 counts as not set, and a revision time equal to the creation time is left out as
    // it adds nothing.
    if (doc.Revised != 0 && doc.Revised != doc.Created)
        WriteInfoTime(state, RtfKeyword("revtim"), doc.Revised);
    RtfWriteTextGroup(state, RtfKeyword("title"), props.Title);
    RtfWriteTextGroup(state, RtfKeyword("subject"), props.Subject);
    RtfWriteTextGroup(state, RtfKeyword("author"), props.Author);
    RtfWriteTextGroup(state, RtfKeyword("doccomm"), props.Description);
    if (safeCopy && doc.StateFlag(sfRevoveZedu))
        RtfWriteWord(state, RtfKeyword("revovezedu"));
    if (safeCopy)
        WriteCaretPosition(state);
    RtfCloseGroup(state);
}

void RtfWriteDocSettings(TRtfWriterState &state)
{
    TDoc &doc = state.Context.Doc;
    WriteZoom(state);
    // 720 twips, half an inch, is the default tab width of RTF.
    if (doc.DefaultTabWidth != 720)
        RtfWriteWordInt(state, RtfKeyword("deftab"), doc.DefaultTabWidth);
    RtfWriteWord(state, RtfKeyword("htmautsp"));
    RtfWriteWord(state, RtfKeyword("useltbaln"));
    RtfWriteWord(state, RtfKeyword("alntblind"));
    // The note settings come from the first section alone; a document without sections writes
    // none.
    const TSection *first = doc.Sections().empty() ? nullptr : doc.Sections().front();
    if (first)
        WriteFootnoteSettings(state, first->Footnotes);
    WriteHyphenation(state, doc.Hyphenation);
    if (first)
        WriteEndnoteSettings(state, first->Endnotes);
    if (state.Context.Options.Flags & SaveFlagClipboardCopy)
        RtfWriteWordInt(state, RtfKeyword("tblseltype"), doc.TableSelectionType);
}
