/*
 * Runs the export of a document to an HTML page. SaveAsWebPage first builds a
 * WebExportPreparation, whose constructor edits and lays out the live document and whose
 * destructor undoes the edits; it then asks for a file name, runs the options form and writes the
 * page. As the preparation is a local object, success, failure and cancelling share one restore
 * path. The web options and the document's WebInfo are outside it: they are copied before the form
 * and put back when the form is cancelled.
 */
#include "output/SaveAsWebPage.h"

#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/shapes/TShape.h"
#include "document/undo/EditStateFlags.h"
#include "foundation/FolderPaths.h"
#include "output/WebPageUi.h"
#include "output/dialogs/TSaveAsWebForm.h"

#include <vector>

namespace {

void RelayoutAll(TDoc &doc)
{
    // With no layout service installed this does nothing, and the export goes on with the layout
    // as it stands.
    if (LayoutRebuildSlot().Installed())
        GetLayoutRebuild().RelayoutAll(doc);
}

void PaginateAll(TDoc &doc)
{
    if (LayoutRebuildSlot().Installed())
        GetLayoutRebuild().PaginateAll(doc);
}

bool HasNotes(const TDoc &doc)
{
    return doc.StoryCount(spFootnotes) > 0 || doc.StoryCount(spEndnotes) > 0;
}

bool HasFloatingShapes(const TDoc &doc)
{
    // Handles start at 1 and include the count itself; one that yields null is skipped.
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h)
        if (const TShape *shape = doc.Shape(h); shape && shape->Props.WrapKind != kWrapInline)
            return true;
    return false;
}

// What the export changes in the document, put back on every way out: notes numbered
// through the document, collapsed headings shown.
class WebExportPreparation
{
public:
    explicit WebExportPreparation(TDoc &doc) : doc_(doc)
    {
        // Without notes restarts_ stays empty, so the sections alone cause no relayout below.
        if (HasNotes(doc))
            for (TSection *section : doc.Sections()) {
                restarts_.push_back(
                    {section, section->Footnotes.Restart, section->Endnotes.Restart});
                section->Footnotes.Restart = nrContinuous;
                section->Endnotes.Restart = nrContinuous;
            }
        // Indexes are kept, not pointers, so no paragraph may be added or removed until the
        // destructor has run.
        for (int32_t i = 0; i < doc.MainCount(); ++i)
            if (doc.ParagraphAt(i)->Attrs().Collapsed == 1) {
                collapsed_.push_back(i);
                doc.ParagraphAt(i)->Attrs().Collapsed = 0;
            }
        if (!restarts_.empty() || !collapsed_.empty()) {
            doc.SetStateFlag(sfCollapsedRangesStale, true);
            RelayoutAll(doc);
        }
        PaginateAll(doc);
        if (HasFloatingShapes(doc))
            PaginateAll(doc);
    }
    ~WebExportPreparation()
    {
        for (const Restart &r : restarts_) {
            r.Section->Footnotes.Restart = r.Footnotes;
            r.Section->Endnotes.Restart = r.Endnotes;
        }
        for (int32_t i : collapsed_)
            doc_.ParagraphAt(i)->Attrs().Collapsed = 1;
        if (!collapsed_.empty())
            doc_.SetStateFlag(sfCollapsedRangesStale, true);
        // This runs even when nothing was changed.
        RelayoutAll(doc_);
    }
    WebExportPreparation(const WebExportPreparation &) = delete;
    WebExportPreparation &operator=(const WebExportPreparation &) = delete;

private:
    struct Restart
    {
        TSection *Section;
        uint8_t Footnotes;
        uint8_t Endnotes;
    };
    TDoc &doc_;
    std::vector<Restart> restarts_;
    std::vector<int32_t> collapsed_;
};

WideString ProposedName(const TDoc &doc)
{
    // Cuts as many characters as FileExtension returns off the end, so a name with an empty
    // extension just gets .htm added.
    WideString name = doc.Path();
    if (name.empty())
        name = doc.MakeUntitledFileName();
    const WideString extension = FileExtension(name);
    return name.substr(0, name.size() - extension.size()) + u".htm";
}

} // namespace

FileResult SaveAsWebPage(TDoc &doc)
{
    const WebExportPreparation prepared(doc);
    WebPageUi &ui = GetWebPageUi();
    const std::optional<WideString> file = ui.AskWebPageFileName(doc, ProposedName(doc));
    if (!file)
        return FileResult::Cancelled();
    // Copied before the form is built, because the form is given the document and may change both.
    const TSaveAsWebOptions savedOptions = SaveAsWebOptions();
    const TSaveAsWeb_Info savedInfo = doc.WebInfo;
    TSaveAsWebForm form(doc, *file);
    if (!ui.RunSaveAsWebForm(form)) {
        SaveAsWebOptions() = savedOptions;
        doc.WebInfo = savedInfo;
        return FileResult::Cancelled();
    }
    const FileResult written = WriteWebPage(doc, *file, SaveAsWebOptions());
    // A failed result that carries no Failure is returned without a message.
    if (!written && written.Failure)
        ui.ShowError(*written.Failure);
    return written;
}
