/*
 * Builds an envelope section at the caret and fills it with the address blocks. CreateEnvelope
 * opens a new section unless the caret's own can be taken over, sets the page, imports the two
 * address styles and then places the return block before the delivery block. The caret links the
 * steps: it decides which section is changed, and each block starts where the insertion before it
 * left the caret. The return block's measured height reduces the space put above the delivery
 * block.
 */
#include "editing/sections/Envelope.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/selection/SelectionFormats.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "document/styles/TImportStylesInfo.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleManager.h"
#include "document/undo/SectionUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/sections/PageSettingsOperations.h"
#include "editing/sections/SectionFormatOperations.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/TextInsertion.h"
#include "editing/text/Typing.h"
#include "foundation/text/BuiltInStyleNames.h"
#include "layout/lines/TLine.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <memory>

namespace {

constexpr TBuiltInStyleId bsEnvelopeAddress = 36;
constexpr TBuiltInStyleId bsEnvelopeReturn = 37;
constexpr int32_t kAddressSize = 24; // half-points
constexpr int32_t kReturnSize = 20;
constexpr int32_t kSlotTextSize = 1;
constexpr int32_t kPositionScale = 10000;
const WideString kLineEnd = u"\r\n";

bool EndsWith(const WideString &text, const WideString &tail)
{
    // The size test comes first because the sizes are unsigned: a tail longer than the text would
    // make the subtraction wrap.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The return address keeps one line end, so that the delivery address starts a paragraph
// of its own; the delivery address keeps none.
WideString TrimmedReturn(WideString text)
{
    // Text ending in three line ends is cut twice and keeps one; text ending in none gets one
    // below.
    while (EndsWith(text, kLineEnd + kLineEnd))
        text.resize(text.size() - kLineEnd.size());
    if (!EndsWith(text, kLineEnd))
        text += kLineEnd;
    return text;
}

WideString TrimmedDelivery(WideString text)
{
    while (EndsWith(text, kLineEnd))
        text.resize(text.size() - kLineEnd.size());
    return text;
}

void AddTemplateStyle(TStyleList &list, TBuiltInStyleId id, int32_t size, int32_t font)
{
    auto style = std::make_unique<TStyle>(&list);
    style->Name = platform::Utf8ToWide(BuiltInStyleName(id));
    style->DisplayName = style->Name;
    style->BuiltInId = id;
    style->CharAttrs[caSize] = size;
    style->CharAttrs[caFont] = font;
    list.AddStyle(std::move(style));
}

bool NeedsNewSection(TDoc &doc, uint8_t fresh)
{
    // The section is taken over only if the caret is in its first paragraph, that paragraph holds
    // nothing but its mark (length 1), and the document is either fresh or has more than one
    // section.
    const TSection *section = doc.SectionOfPar(doc.Caret.Par);
    return !section || doc.Caret.Par != section->FirstPar ||
           doc.ParagraphAt(doc.Caret.Par)->Length() > 1 ||
           (fresh == 0 && doc.Sections().size() == 1);
}

// The caret's section gets six empty header and footer texts, so the envelope shows none.
void GiveEmptyHeadersFooters(TDoc &doc)
{
    TMemory text;
    THeaderFooterSlots slots{};
    // Each slot becomes one paragraph enclosed by its field's begin and end codes and followed by
    // a paragraph format record, which is why the insertion below passes the slot count as its
    // paragraph count.
    for (ObjectHandle &slot : slots) {
        slot = doc.AddField(std::make_unique<TField>(fkHeaderFooter));
        AppendInlineCode(text, icFieldBegin, slot);
        AppendInlineCode(text, caSize, kSlotTextSize);
        AppendInlineCode(text, icSpecialChar, scParMark);
        AppendInlineCode(text, icFieldEnd, slot);
        AppendParFormatRecord(text, DefaultParAttrs());
    }
    // The caret is kept across the insertion, since the section to change is looked up from its
    // paragraph afterwards.
    const TTextPos caret = doc.Caret;
    InsertWholeParagraphs(doc, text, kHeaderFooterSlotCount, spHeadersFooters);
    doc.Caret = caret;
    // The texts belong to the section only once its slots hold their handles; that change runs as
    // a record of its own, so it can be undone with the rest.
    auto record = std::make_unique<TChangeSectHeadersOperation>(&doc);
    record->Section = doc.SectionOfPar(caret.Par)->Handle;
    record->Slots = slots;
    RunSubOperation(std::move(record));
}

void StartEnvelopeSection(TDoc &doc)
{
    TMemory typed;
    AppendSectionBreak(typed, sbNewPage);
    doc.PushStateFlagOn(sfKeepCallerLanguage);
    TypeText(doc, typed, 0);
    doc.PopStateFlag();
    // Typed before text, the break leaves that text in the caret's paragraph: the envelope
    // goes into the empty paragraph the break ends.
    if (doc.ParagraphAt(doc.Caret.Par)->Length() > 1 && doc.Caret.Par > 0)
        doc.Caret = {doc.Caret.Par - 1, 0, 0, 0};
    GiveEmptyHeadersFooters(doc);
}

TTextRange CaretSectionRange(TDoc &doc)
{
    const TSection *section = doc.SectionOfPar(doc.Caret.Par);
    TTextRange range{};
    MakeRange(section->FirstPar, 0, section->LastPar, 0, range);
    return range;
}

void SetEnvelopePage(TDoc &doc, const TEnvelopeSettings &settings)
{
    TPageSetup setup;
    SetDefaultPageSetup(setup);
    // Width and height are taken as configured; choosing landscape does not swap them here.
    setup.PageWidth = settings.Width;
    setup.PageHeight = settings.Height;
    setup.Orientation = poLandscape;
    setup.LeftMargin = setup.RightMargin = setup.TopMargin = setup.BottomMargin = 0;
    setup.HeaderDistance = setup.FooterDistance = 0;
    ChangePageSettings(doc, setup, CaretSectionRange(doc));
    TSectionFormat format;
    SetDefaultSectionFormat(format);
    SetKeepBreakKind(format);
    FormatSections(doc, CaretSectionRange(doc), format);
}

void ImportAddressStyles(TDoc &doc, const TStyleList &source)
{
    auto info = std::make_unique<TFormatStyleListInfo>(doc);
    TImportStylesInfo import;
    import.Options = isReplaceSameName;
    import.Source = &source;
    // A style the template lacks is left out of the queue, so a template with one address style,
    // or none, still works.
    for (TBuiltInStyleId id : {bsEnvelopeAddress, bsEnvelopeReturn}) {
        const int32_t index = source.FindBuiltIn(id);
        if (index >= 0)
            import.Queue.push_back(index);
    }
    info->Styles.ImportStyles(import, {}, false);
    ApplyStyleListInfo(doc, nullptr, nullptr, std::move(info));
}

// The block's height: its line count at the page width times its first line's height.
int32_t BlockHeight(TDoc &doc, int32_t first, int32_t last, int32_t width)
{
    int32_t lines = 0;
    int32_t lineHeight = 0;
    for (int32_t i = first; i <= last; ++i) {
        TPar &par = *doc.ParagraphAt(i);
        // The paragraph is laid out at the given width only to count its lines; the snapshot puts
        // its former layout back afterwards.
        TParSnapshot placed;
        par.SaveSnapshot(placed);
        par.ResetLayout(true, width);
        lines += par.LineCount();
        // The first line's height stands for all lines: three lines with a first height of 240
        // give 720. If the first paragraph has no line, the result is 0.
        if (i == first && par.LineCount() > 0)
            lineHeight = par.Lines()[0]->Height;
        par.RestoreSnapshot(placed);
    }
    return lines * lineHeight;
}

int32_t PlaceBlock(TDoc &doc, const WideString &text, TBuiltInStyleId id, const TStyleList &source,
                   int32_t left, int32_t spaceBefore, int32_t width)
{
    const TTextPos start = doc.Caret;
    UpdateTypingFormat(doc, doc.TypingFormat, start, 0);
    doc.PushStateFlagOn(sfKeepCallerLanguage);
    InsertPlainText(doc, text, start, 0);
    doc.PopStateFlag();
    // Text that ends in a line end leaves the caret at the start of the next paragraph, which is
    // not part of the block. Two return lines from paragraph 5 end with the caret at paragraph 7,
    // offset 0, so last is 6; two delivery lines end within paragraph 6, and last is 6 as well.
    const int32_t last =
        doc.Caret.Offset == 0 && doc.Caret.Par > start.Par ? doc.Caret.Par - 1 : doc.Caret.Par;
    TTextRange range{};
    MakeRange(start.Par, 0, last, doc.ParagraphAt(last)->Length() - 1, range);
    const int32_t style = doc.Styles().FindBuiltIn(id);
    if (style >= 0)
        ApplyStyle(doc, nullptr, &range, style, 1, nullptr, nullptr);
    const int32_t templateStyle = source.FindBuiltIn(id);
    // The template's character format is applied on top of the style, with its unset fields filled
    // from the defaults.
    if (templateStyle >= 0) {
        TCharAttrs format = source[templateStyle].CharAttrs;
        TCharAttrs defaults;
        SetDefaultCharAttrs(defaults);
        for (int n = 0; n < kCharAttrCount; ++n) {
            if (format[n] == kUnsetCharAttr)
                format[n] = defaults[n];
        }
        FormatFont(doc, nullptr, &range, format, 0);
    }
    // Only the left indent is set, so the style's other paragraph settings stay; it goes to the
    // whole block.
    TParAttrs indents;
    ClearParAttrs(indents);
    indents.LeftIndent = static_cast<int16_t>(left);
    FormatParagraphs(doc, nullptr, &range, indents);
    // The space before goes to the first paragraph alone, as it would otherwise push every address
    // line apart.
    TTextRange first{};
    MakeParRange(start.Par, 0, 0, first);
    TParAttrs before;
    ClearParAttrs(before);
    before.SpaceBefore = static_cast<int16_t>(spaceBefore);
    FormatParagraphs(doc, nullptr, &first, before);
    return BlockHeight(doc, start.Par, last, width);
}

int32_t Scaled(int32_t size, int32_t position)
{
    // The product is formed in 64 bits so that it can't overflow before the division. With the
    // default settings the delivery address gets 13680 * 4000 / 10000 = 5472 from the left and
    // 5940 * 4500 / 10000 = 2673 from the top; fractions are cut off.
    return static_cast<int32_t>(int64_t(size) * position / kPositionScale);
}

void EnvelopeHandler(TOperationCall &call, TCreateEnvelopeRequest &request)
{
    if (request.Envelope)
        CreateEnvelope(call.Doc, *request.Envelope);
}

} // namespace

const TStyleList &BuiltInEnvelopeTemplate()
{
    // Filled on the first call and shared by later ones, so the font stays the one the default
    // style list had at that time.
    static TStyleList list;
    if (list.Count() == 0) {
        const TStyleList &defaults = StyleManager().DefaultList();
        const int32_t font = defaults.Count() > 0 ? defaults[0].CharAttrs[caFont] : kUnsetCharAttr;
        AddTemplateStyle(list, bsEnvelopeAddress, kAddressSize, font);
        AddTemplateStyle(list, bsEnvelopeReturn, kReturnSize, font);
    }
    return list;
}

void CreateEnvelope(TDoc &doc, const TEnvelopeRequest &request)
{
    const TEnvelopeSettings &s = request.Settings;
    const TStyleList &source = request.Template ? *request.Template : BuiltInEnvelopeTemplate();
    // Must precede the page settings, which change whichever section the caret is in.
    if (NeedsNewSection(doc, request.FreshDocument))
        StartEnvelopeSection(doc);
    SetEnvelopePage(doc, s);
    ImportAddressStyles(doc, source);
    int32_t returnHeight = 0;
    if (!request.ReturnAddress.empty())
        returnHeight =
            PlaceBlock(doc, TrimmedReturn(request.ReturnAddress), bsEnvelopeReturn, source,
                       Scaled(s.Width, s.ReturnLeft), Scaled(s.Height, s.ReturnTop), s.Width);
    // The delivery block follows the return block in the text, so the return lines use up part of
    // its distance: 2673 with a return height of 720 leaves 1953. Without a return address nothing
    // is taken off, and the result never drops below 0.
    const int32_t deliveryTop = std::max(0, Scaled(s.Height, s.DeliveryTop) - returnHeight);
    PlaceBlock(doc, TrimmedDelivery(request.Delivery), bsEnvelopeAddress, source,
               Scaled(s.Width, s.DeliveryLeft), deliveryTop, s.Width);
}

void RegisterEnvelopeOperation()
{
    RegisterOperation<TCreateEnvelopeRequest>(EnvelopeHandler);
}
