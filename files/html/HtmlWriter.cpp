/*
 * Writes a document as one HTML page, in a single forward pass after a preparatory scan. The scan,
 * ComputeBaseFormats, finds the most frequent paragraph and character formats and numbers the
 * automatic notes; the formats become the page's p rule, and the paragraph code later writes what
 * differs from them. Head, body and stories then follow in page order, all sharing one
 * THtmlWriteState. The scan has to finish before the head is written, since the head holds the
 * rule. A WriterFailure thrown anywhere below WriteHtml ends the save with kSaveFailed.
 */
#include "files/html/HtmlWriter.h"

#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/UnderlineStyle.h"
#include "document/fields/DocumentFields.h"
#include "document/tables/TableQueries.h"
#include "files/ExportLayout.h"
#include "files/WriterRegistry.h"
#include "files/WriterToolkit.h"
#include "files/html/HtmlPictureFiles.h"
#include "files/html/HtmlVocabulary.h"
#include "files/html/HtmlWriterParagraph.h"
#include "files/html/HtmlWriterTables.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramVersion.h"
#include "foundation/colors/ColorContrast.h"
#include "foundation/fonts/TFontManager.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

constexpr std::string_view kCrLf = "\r\n";

// The record's raw bytes are the key, so two records count as the same format when all their bytes
// match.
std::string RecordKey(const void *record, size_t size)
{
    return std::string(static_cast<const char *>(record), size);
}

// Returns the record with the highest count, or the fallback when the map is empty. On a tie the
// record with the lower bytes wins, so the page does not depend on the unordered map's iteration
// order. Keys must be exactly sizeof(Record) bytes long, as RecordKey makes them.
template <typename Record>
Record MostFrequent(const std::unordered_map<std::string, int64_t> &counts, const Record &fallback)
{
    Record result = fallback;
    int64_t best = -1;
    for (const auto &[key, count] : counts)
        if (count > best ||
            (count == best && std::memcmp(key.data(), &result, sizeof result) < 0)) {
            best = count;
            std::memcpy(&result, key.data(), sizeof result);
        }
    return result;
}

// A reference whose note cannot be found counts as a footnote reference.
bool IsEndnoteReference(const TDoc &doc, const TField &reference)
{
    const TField *note = doc.Field(reference.Note);
    return note && note->Type == kEndnoteClass;
}

// Counts one paragraph's characters by format and numbers its automatic notes.
void CountCharFormats(THtmlWriteState &state, int32_t i,
                      std::unordered_map<std::string, int64_t> &counts,
                      std::array<int32_t, 2> &noteCounters)
{
    TDoc &doc = state.Context.Doc;
    TCharAttrs attrs;
    SetDefaultCharAttrs(attrs);
    attrs[caColor] = static_cast<int32_t>(EffectiveTextColor(state, attrs[caColor], i));
    // Characters met since the last format change; flush books them under the format in force.
    int64_t run = 0;
    auto flush = [&] {
        if (run > 0)
            counts[RecordKey(&attrs, sizeof attrs)] += run;
        run = 0;
    };
    const TMemory &text = doc.ParagraphAt(i)->Text();
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(text, pos, item);) {
        if (!item.IsCode) {
            // Text items are UTF-16, two bytes to a unit: an item of 10 bytes adds 5 characters.
            run += item.Bytes / 2;
        } else if (IsAttrCode(item.Code)) {
            // Booking has to come before the change, or the characters already passed would count
            // for the new format.
            flush();
            // Colours are counted as resolved, so automatic text and text explicitly set to the
            // same colour fall under one format.
            attrs[item.Code] = item.Code == caColor
                                   ? static_cast<int32_t>(EffectiveTextColor(
                                         state, static_cast<int32_t>(item.Value), i))
                                   : static_cast<int32_t>(item.Value);
        } else if (IsCharCode(item.Code)) {
            ++run;
        } else if (item.Code == icFieldBegin) {
            const TField *field = doc.Field(item.Value);
            if (field && field->Kind == fkNoteReference && (field->NoteFlags & kNoteAutoNumbered)) {
                // Footnotes and endnotes run on separate counters that live across paragraphs:
                // footnote, footnote, endnote gives 1, 2 and 1.
                int32_t &counter = noteCounters[IsEndnoteReference(doc, *field) ? 1 : 0];
                state.NoteNumbers[item.Value] = ++counter;
            }
        }
    }
    flush();
}

void ComputeBaseFormats(THtmlWriteState &state)
{
    TDoc &doc = state.Context.Doc;
    UpdateFieldPositions(doc);
    std::unordered_map<std::string, int64_t> parCounts;
    std::unordered_map<std::string, int64_t> charCounts;
    std::array<int32_t, 2> noteCounters{};
    // The scan is not cut at the save range: it runs through the endnote story, so note text has
    // its say in the base format too.
    const int32_t last = doc.StoryLastPar(spEndnotes);
    for (int32_t i = 0; i <= last; ++i) {
        TParAttrs attrs = doc.ParagraphAt(i)->Attrs();
        // WriteParagraphOpen puts the same laid-out spaces into a paragraph's attributes before
        // comparing them with BasePar; both sides have to do so for the comparison to hold.
        SetParAttr(attrs, pfSpaceBefore, LaidOutSpace(state, i, true));
        SetParAttr(attrs, pfSpaceAfter, LaidOutSpace(state, i, false));
        ++parCounts[RecordKey(&attrs, sizeof attrs)];
        CountCharFormats(state, i, charCounts, noteCounters);
    }
    state.BasePar = MostFrequent(parCounts, DefaultParAttrs());
    // Automatic spacing is a marker, not a length, and ParAttrsToCss would print it as twips.
    for (int field : {pfSpaceBefore, pfSpaceAfter})
        if (GetParAttr(state.BasePar, field) == kAutoSpacing)
            SetParAttr(state.BasePar, field, 0);
    TParAttrs rulePar = state.BasePar;
    RemoveEqualParFields(rulePar, DefaultParAttrs());
    // The spaces go back in even when they equal the defaults, because browsers give p margins of
    // their own that the rule has to override.
    CopyParAttr(rulePar, pfSpaceBefore, state.BasePar);
    CopyParAttr(rulePar, pfSpaceAfter, state.BasePar);
    state.BaseRule = ParAttrsToCss(rulePar);

    TCharAttrs defaults;
    SetDefaultCharAttrs(defaults);
    state.BaseChars = MostFrequent(charCounts, defaults);
    // Style-rule mode has no declaration for underline and strikes, so if the base had them, text
    // carrying them would match the base and lose them. A highlight in the p rule would paint the
    // whole paragraph box instead of the text.
    state.BaseChars[caUnderline] = UnderlineNumber(TUnderlineStyle::None);
    state.BaseChars[caStrike] = 0;
    state.BaseChars[caDoubleStrike] = 0;
    state.BaseChars[caHighlight] = kAutoColor;
    TCharAttrs ruleChars = state.BaseChars;
    RemoveEqualCharAttrs(ruleChars, DefaultCharAttrs());
    // Font and size are stated even when they are the document's defaults, since the browser's own
    // defaults may differ.
    ruleChars[caFont] = state.BaseChars[caFont];
    ruleChars[caSize] = state.BaseChars[caSize];
    const AnsiString chars = CharAttrsToHtml(ruleChars, -1, state.CharContext).Open;
    // Neither part ends in a semicolon, so one is put between them: "margin-bottom:0" and
    // "font-size:12pt" become "margin-bottom:0;font-size:12pt".
    if (!chars.empty())
        state.BaseRule += (state.BaseRule.empty() ? "" : ";") + chars;
}

// An empty value writes no element. The value is escaped here but the name is not, so callers pass
// plain literals.
void WriteMetaContent(THtmlWriteState &state, std::string_view name, const WideString &value)
{
    if (value.empty())
        return;
    HtmlWrite(state, "<meta name=\"");
    HtmlWrite(state, name);
    HtmlWrite(state, "\" content=\"");
    HtmlWrite(state, HtmlEscapeAttribute(value));
    HtmlWrite(state, "\">\r\n");
}

// The page's title, author and keywords: those the web-page export's form was given for the
// document, else the document's properties.
TSaveAsWeb_Info HeadTexts(const TDoc &doc)
{
    if (doc.WebInfo.IsSet())
        return doc.WebInfo;
    return {doc.Properties.Title, doc.Properties.Keywords, doc.Properties.Author};
}

void WriteHead(THtmlWriteState &state)
{
    const TSaveAsWeb_Info head = HeadTexts(state.Context.Doc);
    HtmlWrite(state, "<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                     "charset=utf-8\">\r\n<meta name=\"Generator\" content=\"");
    HtmlWrite(state, GeneratorName());
    HtmlWrite(state, "\">\r\n");
    if (!head.Title.empty()) {
        HtmlWrite(state, "<title>");
        HtmlWrite(state, HtmlEscapeText(head.Title));
        HtmlWrite(state, "</title>\r\n");
    }
    WriteMetaContent(state, "Author", head.Author);
    WriteMetaContent(state, "keywords", head.Keywords);
    if (!state.BaseRule.empty()) {
        HtmlWrite(state, "<style>p{");
        HtmlWrite(state, state.BaseRule);
        HtmlWrite(state, "}</style>\r\n");
    }
    HtmlWrite(state, "</head>\r\n");
}

void WriteBodyStart(THtmlWriteState &state)
{
    const THtmlExportSettings &settings = state.Export;
    HtmlWrite(state, "<body");
    if (settings.BackgroundColor != kNoWebBackground) {
        HtmlWrite(state, " bgcolor=\"");
        HtmlWrite(state, ColorToHtml(settings.BackgroundColor));
        HtmlWrite(state, "\"");
    }
    // The first picture name belongs to the background. The file is copied under that name beside
    // the page and then referenced by it; when the source does not exist, the body gets no
    // background attribute.
    if (!settings.BackgroundPicture.empty() && !settings.PictureNames.empty() &&
        FileExists(settings.BackgroundPicture)) {
        const WideString &name = settings.PictureNames[0];
        CopyHtmlPictureFile(state, settings.BackgroundPicture, name);
        HtmlWrite(state, " background=\"");
        HtmlWrite(state, HtmlEscapeAttribute(HtmlUrlPath(name)));
        HtmlWrite(state, "\"");
    }
    HtmlWrite(state, ">\r\n");
}

// Writes paragraphs first to last, handing tables and the stretches between them to their own
// writers. Those writers move state.CurrentPar forward, and this loop relies on it to end.
void WriteStory(THtmlWriteState &state, THtmlStory story, int32_t first, int32_t last)
{
    TDoc &doc = state.Context.Doc;
    // Notes are set off from the text above by a blank paragraph and a short rule; a story without
    // paragraphs gets neither.
    if (story != hsMain && first <= last)
        HtmlWrite(state, "<p>&nbsp;</p>\r\n<hr align=\"left\" size=\"1\" width=\"33%\">\r\n");
    state.Story = story;
    state.CurrentPar = first;
    while (state.CurrentPar <= last) {
        if (IsParInTable(doc, state.CurrentPar)) {
            const int32_t start = state.CurrentPar;
            WriteHtmlTable(state);
            // Guarantees progress: even if the table writer left CurrentPar where it was, the loop
            // moves on by one paragraph instead of repeating forever.
            state.CurrentPar = std::max(state.CurrentPar, start + 1);
            continue;
        }
        // Extends the stretch up to the paragraph before the next table. Starting at 3 with a
        // table at 6, end stops at 5.
        int32_t end = state.CurrentPar;
        while (end < last && !IsParInTable(doc, end + 1))
            ++end;
        WriteHtmlParagraphs(state, end);
    }
}

void WriteStories(THtmlWriteState &state)
{
    TDoc &doc = state.Context.Doc;
    // A range that ends beyond the main story must not pull note paragraphs into it, so the
    // smaller end counts.
    const int32_t mainLast =
        std::min(state.Context.Options.Range.End.Par, doc.StoryLastPar(spMain));
    WriteStory(state, hsMain, doc.StoryFirstPar(spMain), mainLast);
    if (state.Context.WriteFootnotes)
        WriteStory(state, hsFootnotes, doc.StoryFirstPar(spFootnotes),
                   doc.StoryLastPar(spFootnotes));
    if (state.Context.WriteEndnotes)
        WriteStory(state, hsEndnotes, doc.StoryFirstPar(spEndnotes), doc.StoryLastPar(spEndnotes));
}

void WriteDocument(THtmlWriteState &state)
{
    const bool clipboard = state.Export.ClipboardMode;
    ComputeBaseFormats(state);
    if (!clipboard)
        HtmlWrite(state, "<!DOCTYPE html>\r\n");
    HtmlWrite(state, "<html>\r\n");
    WriteHead(state);
    WriteBodyStart(state);
    // These are the fragment markers of the Windows HTML clipboard format. They enclose the
    // stories alone, so that pasting takes the content without the page around it.
    if (clipboard)
        HtmlWrite(state, "<!--StartFragment-->\r\n\r\n");
    WriteStories(state);
    if (clipboard)
        HtmlWrite(state, "\r\n<!--EndFragment-->\r\n");
    HtmlWrite(state, "</body>\r\n</html>");
    if (state.Context.Options.ToFile())
        SaverWriteBuffer(state.Context);
}

} // namespace

// Passes the bytes on unescaped: document text has to go through an escaping function first. The
// length is narrowed to int32_t, which limits the size of one piece.
void HtmlWrite(THtmlWriteState &state, std::string_view text)
{
    SaverWriteBytes(text.data(), static_cast<int32_t>(text.size()), state.Context);
}

// An unknown handle or an absent font manager gives an empty name, for which CharAttrsToHtml
// writes no font-family.
WideString HtmlFontName(int32_t font)
{
    const TRegFont *entry =
        FontManagerExists() ? FontManager().Font(static_cast<ObjectHandle>(font)) : nullptr;
    return entry ? entry->name : WideString();
}

// An explicit colour is returned unchanged. Automatic colour depends on what lies behind the text,
// looked up from the inside out: paragraph shading, table cell, table row, page background. With
// no background at all the answer is 0.
uint32_t EffectiveTextColor(THtmlWriteState &state, int32_t color, int32_t par)
{
    if (color != kAutoColor)
        return static_cast<uint32_t>(color);
    TDoc &doc = state.Context.Doc;
    int32_t background = kAutoColor;
    const TPar *paragraph = doc.ParagraphAt(par);
    const int32_t shading = paragraph ? GetParAttr(paragraph->Attrs(), pfShading) : kUnsetParAttr;
    if (shading != kUnsetParAttr && shading != kAutoColor) {
        background = shading;
    } else if (paragraph && IsParInTable(doc, par)) {
        if (const TTableRow *row = GetTableRow(doc, par)) {
            const int32_t cell = GetCellIndex(doc, par);
            // A cell index out of range is treated like a cell without a background: the row's
            // background is tried next.
            if (cell >= 0 && cell < row->CellCount &&
                row->Cells[cell].Background != kNoCellBackground)
                background = row->Cells[cell].Background;
            else if (row->Background != kNoCellBackground)
                background = row->Background;
        }
    }
    if (background == kAutoColor && state.Export.BackgroundColor != kNoWebBackground)
        background = state.Export.BackgroundColor;
    if (background == kAutoColor)
        return 0;
    return PickContrastingColor(0, static_cast<uint32_t>(background));
}

int32_t LaidOutSpace(THtmlWriteState &state, int32_t par, bool before)
{
    return LaidOutParSpace(state.Context.Doc, par, before);
}

uint8_t WriteHtml(TSaveContext &context)
{
    // WriterFailure is turned into a result code here; exceptions of other types pass on to the
    // caller.
    try {
        ExportViewScope view(context.Doc);
        THtmlWriteState state(context);
        if (context.Options.ToFile())
            state.OutputFolder = ExtractFilePath(context.FileName);
        // The context points into this very state, and the lambda below captures it by reference,
        // so neither may outlive it. BaseChars is still to be filled at this point; the pointer
        // sees the values ComputeBaseFormats puts there later.
        state.CharContext.Base = &state.BaseChars;
        state.CharContext.FontName = HtmlFontName;
        state.CharContext.AutomaticTextColor = [&state](int32_t par) {
            return EffectiveTextColor(state, kAutoColor, par);
        };
        WriteDocument(state);
    } catch (const WriterFailure &) {
        return kSaveFailed;
    }
    return kSaveSucceeded;
}

void RegisterHtmlWriter()
{
    RegisterWriter(weHtml, WriteHtml);
}
