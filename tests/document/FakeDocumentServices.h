/*
 * Lets document code run without a real window, page layout or editor. The host, layout and
 * editing fakes each install themselves for as long as they live, so they must exist before a
 * document that uses them and outlast it. The host also makes the fake windows and takes them back
 * when they are detached, which keeps their counters readable. Most answers are canned, but a few
 * methods change the real document, such as its extent, split view or shape anchors, because the
 * code under test reads those afterwards.
 */
#pragma once
// Stand-ins for the window, layout, editing and program services of a document: they
// answer from fields the test fills in and count what the document asks of them.
#include "document/DocumentEditing.h"
#include "document/DocumentHost.h"
#include "document/DocumentLayout.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "document/view/DocumentWindow.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Made by FakeDocumentHost::CreateWindow, which also sets onDetach. A window built directly by a
// test needs that callback set before DetachDocument, since calling an empty std::function throws.
class FakeDocumentWindow : public DocumentWindow
{
public:
    int32_t ClientWidth() const override { return width; }
    int32_t ClientHeight() const override { return height; }
    void ReadSize() override { ++sizeReads; }
    void ArrangeControls() override { ++arranged; }
    void Relayout() override { ++relayouts; }
    void RefreshRulers() override { ++rulerRefreshes; }
    // Every scroll step is kept in order, so a test can tell two small scrolls from one large one;
    // the scroll bar positions keep just the last pair.
    void ScrollContents(int32_t dx, int32_t dy) override { scrolledBy.push_back({dx, dy}); }
    void UpdateNow() override { ++updates; }
    void SetScrollBarPositions(int32_t x, int32_t y) override { scrollBars = {x, y}; }
    void BringToFront() override { ++broughtToFront; }
    // The host frees a detached window, as a closing window frees itself.
    void DetachDocument() override
    {
        // The flag is set before the callback, which hands this object to a new owner.
        detached = true;
        onDetach(this);
    }

    int32_t width = 800;
    int32_t height = 600;
    int sizeReads = 0, arranged = 0, relayouts = 0, rulerRefreshes = 0, updates = 0;
    int broughtToFront = 0;
    std::vector<TPoint> scrolledBy;
    TPoint scrollBars;
    bool detached = false;
    std::function<void(FakeDocumentWindow *)> onDetach;
};

class FakeDocumentHost : public DocumentHost
{
public:
    // Declared first, so it is constructed before the answer fields and destroyed after them. The
    // same order is used in the layout and editing fakes below.
    ScopedDocumentHost installed_{*this};

    const DocumentOptions &Options() const override { return options; }
    void StorePreviewZoom(int32_t zoom, uint8_t mode) override { previewZoom = {zoom, mode}; }
    void StoreDefaultViewMode(bool plainText, uint8_t mode) override
    {
        // One entry per value of plainText, holding the last mode stored. A missing key means that
        // nothing was stored for that kind of view.
        defaultViewModes[plainText] = mode;
    }
    WideString LastUsedFolder(int32_t kind) const override
    {
        // Only kind 2 has a folder; for any other kind the answer is an empty string.
        return kind == 2 ? folder : WideString();
    }
    bool IsOpenDocumentPath(const WideString &path) const override
    {
        return openPaths.count(path) > 0;
    }
    // With active left null no document is active, since the address of a reference is never null.
    bool IsActiveDocument(const TDoc &doc) const override { return &doc == active; }
    // Keeps the serial number instead of the address, which would dangle once the document is
    // gone.
    void DocumentDestroyed(TDoc &doc) override { destroyedSerials.push_back(doc.SerialNumber()); }
    bool IsApplicationClosing() const override { return closing; }
    bool IsInTemplatesFolder(const WideString &path) const override
    {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "/templates/a.rtf" passes, while "/docs/templates/a.rtf" does not.
        return path.rfind(u"/templates/", 0) == 0;
    }
    WideString RevoveZeduFilePath() const override { return revoveZeduPath; }
    std::unique_ptr<DocumentWindow> CreateWindow(TDoc &) override
    {
        auto window = std::make_unique<FakeDocumentWindow>();
        // Takes ownership of the raw pointer, so the previous owner must release the window rather
        // than delete it, or it would be freed twice. The lambda holds the host's address, so a
        // window must not be detached after the host is gone.
        window->onDetach = [this](FakeDocumentWindow *w) { detachedWindows.emplace_back(w); };
        // Noted before the return moves the ownership to the caller; a test reaches the window
        // through this pointer.
        windows.push_back(window.get());
        return window;
    }
    SyncScrollPartner SyncScrollPartnerOf(const TDoc &doc) const override
    {
        // The relation is one-way: the leader gets the partner, while asking for the partner
        // itself gives a default result. With syncLeader null no document has one.
        return &doc == syncLeader ? SyncScrollPartner{syncPartner, syncOffset, true}
                                  : SyncScrollPartner{};
    }
    void RequestUIUpdate() override { ++uiUpdateRequests; }
    void UpdateUINow() override { ++uiUpdatesNow; }
    void SetPreviewChangePending(bool pending) override { previewPending.push_back(pending); }
    void RequestRepaint() override { ++repaintRequests; }
    bool IsSymbolFont(ObjectHandle font) const override { return symbolFonts.count(font) > 0; }
    // Repeated reports of the same font are all kept, in the order they arrive.
    void NoteFontInUse(ObjectHandle font, int32_t) override { fontsInUse.push_back(font); }
    int32_t SpellStateCounter() const override { return 1; }
    int32_t LoadedCheckerCount() const override { return 0; }

    DocumentOptions options;
    std::pair<int32_t, uint8_t> previewZoom{0, 0};
    std::map<bool, uint8_t> defaultViewModes;
    WideString folder = u"/docs";
    WideString revoveZeduPath = u"/data/zedu.rtf";
    std::set<WideString> openPaths;
    const TDoc *active = nullptr;
    std::vector<int32_t> destroyedSerials;
    bool closing = false;
    // Does not own the windows. An entry stays valid while the document, or detachedWindows after
    // detaching, holds the window.
    std::vector<FakeDocumentWindow *> windows;
    std::vector<std::unique_ptr<FakeDocumentWindow>> detachedWindows;
    const TDoc *syncLeader = nullptr;
    TDoc *syncPartner = nullptr;
    int32_t syncOffset = 0;
    int uiUpdateRequests = 0, uiUpdatesNow = 0, repaintRequests = 0;
    std::vector<bool> previewPending;
    std::set<ObjectHandle> symbolFonts;
    std::vector<ObjectHandle> fontsInUse;
};

// Pages are stacked 10 pixels apart, each the size of the governing page at the zoom.
class FakeDocumentLayout : public DocumentLayout
{
public:
    ScopedDocumentLayout installed_{*this};

    void ResetLayout(TDoc &) override { calls.push_back("ResetLayout"); }
    void ClearAllLineLayouts(TDoc &) override { calls.push_back("ClearAllLineLayouts"); }
    void ClearPages(TDoc &) override { calls.push_back("ClearPages"); }
    // pageCount must be set beforehand, and rectangles filled in by a test are replaced. With 3
    // pages of zoomed height 1000 the tops are 0, 1010 and 2020.
    void ArrangePages(TDoc &doc) override
    {
        calls.push_back("ArrangePages");
        TPageMetrics metrics;
        doc.GetPageMetrics(metrics);
        pageRects.clear();
        for (int32_t page = 0; page < pageCount; ++page) {
            int32_t top = page * (metrics.ZoomedHeightPixels + 10);
            pageRects.push_back(
                {0, top, metrics.ZoomedWidthPixels, top + metrics.ZoomedHeightPixels});
        }
        // The gap after the last page is included, so 3 pages of height 1000 give an extent height
        // of 3030. Without pages the height is 0.
        doc.Extent = {metrics.ZoomedWidthPixels, pageCount * (metrics.ZoomedHeightPixels + 10)};
    }
    void RelayoutAll(TDoc &) override { calls.push_back("RelayoutAll"); }
    void PaginateAll(TDoc &) override { calls.push_back("PaginateAll"); }
    int32_t PageCount(const TDoc &) const override { return pageCount; }
    TSection *SectionOfPage(const TDoc &, int32_t page) const override
    {
        // A page past the end of the list has no section, so a test fills in only the pages it
        // cares about.
        return page < static_cast<int32_t>(pageSections.size()) ? pageSections[page] : nullptr;
    }
    void BodyBoxParagraphs(const TDoc &, int32_t page, std::vector<int32_t> &pars) const override
    {
        // For a page without an entry the caller's vector is left as it was, not cleared.
        if (page < static_cast<int32_t>(bodyPars.size()))
            pars = bodyPars[page];
    }
    int32_t MainVisiblePage(const TDoc &) const override { return mainVisiblePage; }
    TRect PageRect(const TDoc &, int32_t page) const override
    {
        return page < static_cast<int32_t>(pageRects.size()) ? pageRects[page] : TRect{};
    }
    // The value differs for each page, so a result shows which page was asked for: page 0 gives
    // 100, page 2 gives 102.
    int32_t PageTextLeft(const TDoc &, int32_t page) const override { return 100 + page; }
    int32_t DraftLeftAreaWidth() const override { return draftLeftArea; }
    int32_t LayoutFormatIndex(const TDoc &) const override { return 0; }
    void LocatePosition(TDoc &, TTextPos &) override { calls.push_back("LocatePosition"); }
    void ApplyCaretState(TDoc &) override { calls.push_back("ApplyCaretState"); }
    void MoveCaretToLineStart(TDoc &, const TTextPos &) override
    {
        calls.push_back("MoveCaretToLineStart");
    }
    TPoint ComputeScrollToShow(const TDoc &, const TRect &rect, int32_t) const override
    {
        // The answer is the rectangle's own corner whatever the current scroll position, so a test
        // can predict the scroll from the rectangle alone.
        return {rect.left, rect.top};
    }
    void Repaint(TDoc &) override { ++repaints; }
    void ReleasePools() override { ++poolReleases; }

    int32_t pageCount = 0;
    std::vector<TRect> pageRects;
    std::vector<TSection *> pageSections;
    std::vector<std::vector<int32_t>> bodyPars;
    int32_t mainVisiblePage = 0;
    int32_t draftLeftArea = 0;
    // Method names in calling order, for checking that one step ran before another. Repaints and
    // pool releases are only counted and do not show up here.
    std::vector<std::string> calls;
    int repaints = 0;
    int poolReleases = 0;
};

// Sentences end after the first ".", "!" or "?"; fields are found in the maps.
class FakeDocumentEditing : public DocumentEditing
{
public:
    ScopedDocumentEditing installed_{*this};

    void ToggleSplitView(TDoc &doc) override { doc.SplitView.On = !doc.SplitView.On; }
    void EndFlashEffect(TDoc &) override { ++flashEnds; }
    void LeaveHeaderFooterEditing(TDoc &doc) override { doc.EditedHeaderFooter = kNoHandle; }
    void UpdateMainTextFields(TDoc &) override { ++mainFieldUpdates; }
    void UpdateFieldsBeforeOutput(TDoc &) override { ++outputFieldUpdates; }
    void UpdatePageFields(TDoc &, int32_t, TTextRange &) override {}
    // Returns false for an unknown field and leaves range untouched.
    bool GetFieldRange(const TDoc &, ObjectHandle field, TTextRange &range) override
    {
        auto it = fieldRanges.find(field);
        if (it == fieldRanges.end())
            return false;
        range = it->second;
        return true;
    }
    ObjectHandle FindFieldAt(const TDoc &, const TTextPos &pos, TFieldKind kind) override
    {
        // The map is ordered by handle, so where fields of the same kind overlap the lowest handle
        // wins. A field entered without a kind gets a default one from the lookup.
        for (const auto &[field, range] : fieldRanges) {
            if (fieldKinds[field] == kind && IsPosInRangeClosed(pos, range))
                return field;
        }
        return kNoHandle;
    }
    bool CustomMarkOfNoteAt(const TDoc &, const TPar &, WideString &) override { return false; }
    bool SetNoteMarkText(TDoc &, ObjectHandle, const WideString &) override { return false; }
    NoteReferenceKind KindOfNoteReference(const TDoc &, ObjectHandle) override { return {}; }
    bool RenumberNoteReference(TDoc &, ObjectHandle, const TPar &, int32_t) override
    {
        return false;
    }
    void SetNoteReferenceNumber(TDoc &, ObjectHandle, int32_t) override {}
    bool IsHorizontalRule(const TDoc &, ObjectHandle) override { return false; }
    // As the program does: shapes of the table follow their placeholders and fields.
    void AnchorShape(TDoc &doc, ObjectHandle shape, TPar &par, int32_t offset,
                     ObjectHandle field) override
    {
        // A handle that the document does not know is ignored.
        if (TShape *found = doc.Shape(shape)) {
            found->AnchorPar = &par;
            found->AnchorOffset = offset;
            found->AnchorField = field;
        }
    }
    ObjectHandle CopyShape(const TDoc *, ObjectHandle shape, TDoc &) override
    {
        // No shape is created; the fixed offset lets a test recognise a copy, such as 105 for
        // shape 5.
        return shape + 100;
    }
    WideString PictureName(const TDoc *, ObjectHandle shape) override
    {
        return pictureNames[shape];
    }
    void GetBorderGroup(const TDoc &, int32_t index, int32_t &first, int32_t &last) override
    {
        // Every paragraph forms a group of its own.
        first = last = index;
    }
    void UpdateListLabelsIfStale(TDoc &) override {}
    // The offset in pos is not used: the range starts at the beginning of the paragraph, whichever
    // sentence the position is in.
    TTextRange GetSentenceAt(const TDoc &doc, const TTextPos &pos) override
    {
        const TPar &par = *doc.ParagraphAt(pos.Par);
        ScopedPlainText plain(par);
        int32_t end = 0;
        // The index moves on even when a mark is found, so the mark belongs to the sentence: "Hi.
        // Yo" gives the range 0 to 3. A character of value 2 stops the scan before it is counted,
        // and an empty paragraph gives an empty range.
        while (end < par.Length() && plain.Text()[end] != 2 &&
               std::u16string_view(u".!?").find(plain.Text()[end++]) == std::u16string_view::npos)
            ;
        TTextRange range{};
        MakeParRange(pos.Par, 0, end, range);
        return range;
    }

    std::map<ObjectHandle, TTextRange> fieldRanges;
    std::map<ObjectHandle, TFieldKind> fieldKinds;
    std::map<ObjectHandle, WideString> pictureNames;
    int flashEnds = 0, mainFieldUpdates = 0, outputFieldUpdates = 0;
};
