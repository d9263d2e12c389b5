/*
 * Writes the document's settings part and its core and extended property parts from TDoc and its
 * properties. The three writers follow the same path: register the content type, create the part
 * root, add its namespaces, then append children through small helpers. The settings are also
 * related to state.Document, which must therefore exist before DocxWriteSettings is called.
 * Program-specific values such as the caret position go in as qmr: elements marked with
 * kCommentTag.
 */
#include "wordformats/docx/DocxWriterProperties.h"

#include "document/TDoc.h"
#include "document/TSection.h"
#include "files/SaveStateFlags.h"
#include "foundation/ProgramVersion.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/IsoDateTime.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxPackage.h"
#include "wordformats/docx/DocxWriterFormats.h"
#include "wordformats/docx/DocxWriterPackage.h"

namespace {

// Set on this file's qmr: elements, which are not part of the DOCX schemas, to tell them from the
// standard ones.
constexpr uint8_t kCommentTag = 1;

const char *ZoomName(uint8_t mode)
{
    switch (mode) {
    case zmPageWidth:
        return "bestFit";
    case zmTextWidth:
        return "textFit";
    case zmWholePage:
    // The format has no value for two pages, so they share fullPage with the single whole page.
    case zmTwoPages:
        return "fullPage";
    // For other modes the percent written next to this value is what counts.
    default:
        return "none";
    }
}

void AddNoteIds(TXML *settings, const char *props, const char *note)
{
    TXML *node = TXML::AddWordElement(settings, props);
    // In the settings part these ids refer to the special notes, such as the separators, so they
    // must match the ids used in the notes parts.
    for (int32_t id : {0, 1})
        TXML::AddWordAttributeInt(TXML::AddWordElement(node, note), "id", id);
}

void AddText(TXML *parent, const AnsiString &name, const WideString &text)
{
    // Empty text adds no element, whereas AddNumber writes its value even when it is 0.
    if (!text.empty())
        TXML::AddElement(parent, name)->Text = text;
}

void AddNumber(TXML *parent, const AnsiString &name, int32_t value)
{
    TXML::AddElement(parent, name)->Text = platform::Utf8ToWide(std::to_string(value));
}

void AddTime(TXML *parent, const AnsiString &name, double time, bool typed)
{
    TXML *node = TXML::AddElement(parent, name);
    // The core properties schema demands this type on the dcterms dates, while cp:lastPrinted is a
    // plain date and goes without it. The xsi prefix comes from the nsCore set.
    if (typed)
        TXML::AddAttribute(node, "xsi:type", "dcterms:W3CDTF");
    node->Text = platform::Utf8ToWide(FormatIsoDateTime(time));
}

void AddComment(TXML *parent, const AnsiString &name, int32_t value)
{
    TXML *node = TXML::AddElement(parent, name);
    node->Text = platform::Utf8ToWide(std::to_string(value));
    node->Tag = kCommentTag;
}

void WriteCore(TDocxWriterState &state)
{
    const TDoc &doc = state.Context.Doc;
    const TDocProps &props = doc.Properties;
    DocxAddOverride(state, "/docProps/core.xml",
                    "application/vnd.openxmlformats-package.core-properties+xml");
    TXML *root = DocxNewPart(state, "cp:coreProperties", u"docProps/core.xml");
    DocxAddNamespaces(root, nsCore);
    // Both names depend on a nonempty author. With author A and no last saver, A is written twice;
    // with last saver B, the creator is A and lastModifiedBy is B.
    if (!props.Author.empty()) {
        AddText(root, "dc:creator", props.Author);
        AddText(root, "cp:lastModifiedBy",
                doc.LastSavedBy.empty() ? props.Author : doc.LastSavedBy);
    }
    if (doc.Created != 0)
        AddTime(root, "dcterms:created", doc.Created, true);
    // A date of 0 counts as not set, and a document whose revision date equals its creation date
    // gets no modified element.
    if (doc.Revised != 0 && doc.Revised != doc.Created)
        AddTime(root, "dcterms:modified", doc.Revised, true);
    if (doc.Printed != 0)
        AddTime(root, "cp:lastPrinted", doc.Printed, false);
    AddText(root, "dc:title", props.Title);
    AddText(root, "dc:subject", props.Subject);
    AddText(root, "cp:category", props.Category);
    AddText(root, "cp:keywords", props.Keywords);
    if (!doc.StateFlag(sfSavingSelection))
        AddNumber(root, "cp:revision", props.Revision);
    AddText(root, "cp:version", props.Version);
    AddText(root, "dc:description", props.Description);
}

void WriteCaretPosition(TDocxWriterState &state, TXML *root)
{
    const TDoc &doc = state.Context.Doc;
    if (!(GetOptionsHolder().LoadSave.Flags & kLoadSaveCaretPosition) ||
        state.Context.Options.IsCopy())
        return;
    // While a header or footer is being edited, the position comes from EditedSavedCaret instead
    // of the current caret. Zeros are left out below, so paragraph 0 with offset 12 writes just
    // caretPosChar.
    const TTextPos &caret = doc.EditedHeaderFooter != kNoHandle ? doc.EditedSavedCaret : doc.Caret;
    if (caret.Par > 0)
        AddComment(root, "qmr:caretPosPar", caret.Par);
    if (caret.Offset > 0)
        AddComment(root, "qmr:caretPosChar", caret.Offset);
}

void WriteExtended(TDocxWriterState &state)
{
    const TDoc &doc = state.Context.Doc;
    const TDocProps &props = doc.Properties;
    DocxAddOverride(state, "/docProps/app.xml",
                    "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    TXML *root = DocxNewPart(state, "Properties", u"docProps/app.xml");
    DocxAddNamespaces(root, nsExtended);
    const std::pair<const char *, int32_t> counts[] = {
        {"Characters", props.Characters},
        {"CharactersWithSpaces", props.CharactersWithSpaces},
        {"Words", props.Words},
        {"Pages", props.Pages}};
    // Counts of 0 or less are left out, while the paragraph count below is written whatever its
    // value.
    for (auto [name, value] : counts)
        if (value > 0)
            AddNumber(root, name, value);
    AddText(root, "Manager", props.Manager);
    AddText(root, "Company", props.Company);
    AddNumber(root, "Paragraphs", doc.MainCount());
    AddText(root, "Application", platform::Utf8ToWide(std::string(kProgramName)));
    TXML *version = TXML::AddElement(root, "qmr:appVersion");
    version->Text = platform::Utf8ToWide(std::string(kProgramVersion));
    version->Tag = kCommentTag;
    WriteCaretPosition(state, root);
    // Both 0 and INT32_MAX stand for no writing target; its type and reference are then left out
    // as well.
    if (doc.WritingTarget != 0 && doc.WritingTarget != INT32_MAX) {
        AddComment(root, "qmr:wrtTargType", doc.WritingTargetType);
        AddComment(root, "qmr:wrtTarg", doc.WritingTarget);
        AddComment(root, "qmr:wrtTargRelTo", doc.WritingTargetRelTo);
    }
    if (state.Context.Options.Flags & SaveFlagClipboardCopy)
        AddComment(root, "qmr:tblSelType", doc.TableSelectionType);
}

} // namespace

void DocxWriteSettings(TDocxWriterState &state)
{
    TDoc &doc = state.Context.Doc;
    DocxAddOverride(state, "/word/settings.xml", MakeWordprocessingContentType("settings"));
    // The target is relative to the folder of the document part, hence no "word/" as in the part's
    // own file name.
    DocxAddRelationship(state, state.Document, "/settings", u"settings.xml", false);
    TXML *root = DocxNewPart(state, "w:settings", u"word/settings.xml");
    DocxAddNamespaces(root, nsSettings);
    TXML *zoom = TXML::AddWordElement(root, "zoom");
    TXML::AddWordVal(zoom, ZoomName(doc.ZoomMode()));
    TXML::AddWordAttributeInt(zoom, "percent", doc.Zoom());
    DocxAddValInt(root, "defaultTabStop", doc.DefaultTabWidth);
    if (doc.Hyphenation.Automatic)
        TXML::AddWordElement(root, "autoHyphenation");
    // Written in the opposite sense to the flag above: the element appears when capitals must not
    // be hyphenated, so a true Capitals writes nothing.
    if (!doc.Hyphenation.Capitals)
        TXML::AddWordElement(root, "doNotHyphenateCaps");
    DocxAddValInt(root, "hyphenationZone", doc.Hyphenation.Zone);
    if (state.Context.WriteFootnotes)
        AddNoteIds(root, "footnotePr", "footnote");
    if (state.Context.WriteEndnotes)
        AddNoteIds(root, "endnotePr", "endnote");
    // DOCX keeps these two switches once per document, the model once per section, so the first
    // section decides for the whole document. Without sections both stay off.
    const TSection *first = doc.Sections().empty() ? nullptr : doc.Sections().front();
    if (first && first->PageSetup.DifferentOddEven)
        TXML::AddWordElement(root, "evenAndOddHeaders");
    if (first && first->PageSetup.MirrorMargins)
        TXML::AddWordElement(root, "mirrorMargins");
}

void DocxWriteProperties(TDocxWriterState &state)
{
    WriteCore(state);
    WriteExtended(state);
}
