/*
 * Builds and tears down a document and keeps its central tables: paragraphs, sections, fields,
 * lists, rows and state flags. Paragraphs of all stories lie in one array, story after story, and
 * the count of each story is what gives an index its meaning. State flags can be pushed and popped
 * on a stack, which StateFlagScope does for a block of code. The document under guarded edit and
 * its depth are shared by the whole program.
 */
#include "document/TDoc.h"

#include "document/view/CollapsedHeadings.h"

#include "document/DocSearchStates.h"
#include "document/DocumentLayout.h"
#include "document/DocumentSettings.h"
#include "document/LayoutRebuild.h"
#include "document/OpenDocuments.h"
#include "document/TInlineCode.h"
#include "document/shapes/TShape.h"
#include "document/styles/TStyleManager.h"
#include "document/view/CaretAndView.h"
#include "document/view/DocumentViewMarks.h"
#include "document/view/SplitViewPanes.h"
#include "document/words/WordFrequencyTable.h"
#include "foundation/ScreenUnits.h"
#include "foundation/text/LocalDateTime.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr uint8_t kFootnoteSeparatorLine = 1;
constexpr uint8_t kEndnoteSeparatorLine = 2;

constexpr int32_t kInitialFlagStackEntries = 16; // 32 bytes
// Held while a new document is set up: no screen work, caret placed as at creation.
constexpr std::initializer_list<TStateFlag> kSetUpFlags = {sfNoScreenUpdate, sfNoArrangeControls,
                                                           sfNoRepaint, sfCreating, sfPlacingCaret};

int32_t lastSerial = 0;
TDoc *documentUnderEdit = nullptr;
int32_t guardedEditDepth = 0;

} // namespace

// Leaves a document with one paragraph and one section, so later code can rely on both. The
// constructing bit is on from the first line to the last, for code called in between. Without a
// window sfCreating is still on afterwards; InitNewDocument clears it with the other set-up flags.
TDoc::TDoc(bool withWindow) : serial_(++lastSerial)
{
    flags_[sfConstructionBits] |= kConstructingBit;
    NoteDocumentCreated(*this);
    const DocumentOptions &options = GetDocumentSettings().Options();
    // A negative option means that no encoding was chosen, and 1 is used.
    textEncoding_ = options.TextEncoding < 0 ? 1 : options.TextEncoding;
    lineEnds_ = options.LineEnd;

    selection_ = AcquireFragment();
    rememberedSelection_ = AcquireFragment();
    for (auto &fragment : work_)
        fragment = AcquireFragment();
    flagStack_.reserve(kInitialFlagStackEntries);
    flagStackCapacity_ = kInitialFlagStackEntries;
    Created = CurrentDateTime();

    std::unique_ptr<TPar> first = NewPar(*this);
    first->Attrs() = DefaultParAttrs();
    AppendParagraph(spMain, std::move(first));
    auto section = std::make_unique<TSection>(this);
    section->SetDefaults();
    InsertSection(0, std::move(section));

    ClearCharAttrs(FootnoteReferenceFormat);
    // Note references are superscript; everything else is left unset, so the format works as a
    // patch on the surrounding text.
    FootnoteReferenceFormat[caVerticalPos] = 1;
    EndnoteReferenceFormat = FootnoteReferenceFormat;
    // Separator lines above footnotes and endnotes until a document turns them off.
    NoteSeparators = kFootnoteSeparatorLine | kEndnoteSeparatorLine;

    SetStateFlag(sfCreating, true);
    SetZoom(100);
    if (withWindow) {
        CreateWindow();
        SetStateFlag(sfCreating, false);
        SetStateFlag(sfHasWindow, true);
    }
    // Nothing has been computed for the new content yet, so the derived data is marked stale.
    SetStateFlags(
        {sfSectionRangesStale, sfColumnWidthsStale, sfFieldPositionsStale, sfStructureChanged},
        true);
    flags_[sfConstructionBits] &= ~kConstructingBit;
}

// The registries keyed by this document are told first, while its members still exist. The window
// and the pages follow, and last the fragments go back for reuse.
TDoc::~TDoc()
{
    teardownReading_.Begin();
    NoteDocumentDestroyed(*this);
    ForgetViewMarks(*this);
    ForgetSearchState(*this);
    ForgetCollapsedRanges(*this);
    ForgetSplitViewPanes(*this);
    // Otherwise DocumentUnderEdit would hand out a pointer to a destroyed document.
    if (documentUnderEdit == this)
        documentUnderEdit = nullptr;
    GetOpenDocuments().DocumentDestroyed(*this);
    const bool freeWindow = StateFlag(sfFreeWindow) || GetOpenDocuments().IsApplicationClosing();
    // A window in the middle of handling an event must not be deleted under its own running code,
    // so it is detached and left to delete itself. The same happens when nobody asked for it to be
    // freed.
    if (window_ && freeWindow && !window_->IsHandlingEvent())
        window_.reset();
    else
        ReleaseWindow();
    if (HasDocumentLayout() && !GetOpenDocuments().IsApplicationClosing())
        GetLayoutRebuild().ClearPages(*this);
    ReleaseFragment(std::move(selection_));
    ReleaseFragment(std::move(rememberedSelection_));
    for (auto &fragment : work_)
        ReleaseFragment(std::move(fragment));
}

void TDoc::SetLayoutState(std::unique_ptr<DocumentLayoutState> state)
{
    layoutState_ = std::move(state);
}

void TDoc::CreateWindow()
{
    window_ = GetOpenDocuments().CreateWindow(*this);
}

void TDoc::ReleaseWindow()
{
    if (!window_)
        return;
    // Detaching comes first, because after release the document no longer holds a pointer to the
    // window.
    window_->DetachDocument();
    window_.release(); // the window deletes itself when it closes
}

// The set-up flags are held while the layout is reset and the caret placed, and dropped as the
// last step. sfShown goes off at the start and comes on again once the document is ready.
void TDoc::InitNewDocument()
{
    Properties.Author = GetDocumentSettings().Options().UserName;
    LastSavedBy = Properties.Author;
    Created = Revised = CurrentDateTime();
    SetStateFlags({sfShown, sfUnread24}, false);
    SetStateFlags(kSetUpFlags, true);
    TPar &first = *pars_.front();
    // An empty paragraph gets a size code of 20 half-points, which is 10 points, and its paragraph
    // mark. One that already has content is left alone, so the mark is not added twice.
    if (first.Length() == 0) {
        first.AppendCode(caSize, 20);
        first.AppendCode(icSpecialChar, scParMark);
    }
    GetLayoutRebuild().ResetLayout(*this);
    styles_.Assign(StyleManager().DefaultList());
    GetCaretAndView().MoveCaretToLineStart(*this, Caret);
    SetStateFlags({sfUnread6, sfUnread8, sfShown, sfUneditedNewDocument, sfNeverSaved,
                   sfPropertiesNotOffered},
                  true);
    SetStateFlags(kSetUpFlags, false);
}

void TDoc::ActivateWindow()
{
    if (window_)
        window_->BringToFront();
}

// An index outside the array gives null, so callers can step past either end and test the result.
TPar *TDoc::ParagraphAt(int32_t index) const
{
    if (index < 0 || index >= ParagraphCount())
        return nullptr;
    return pars_[index].get();
}

// The paragraph goes behind the last one of its story and moves the later stories up. With 10 main
// paragraphs and 2 in later stories, a new main paragraph gets index 10 and the others become 11
// and 12. The returned reference outlives later growth of the array, which holds pointers.
TPar &TDoc::AppendParagraph(TStoryPart story, std::unique_ptr<TPar> par)
{
    if (!par || par->Owner() != this)
        throw std::invalid_argument("AppendParagraph: the paragraph belongs to another document");
    // The index has to be worked out before the story's count is raised, or it would lie one too
    // far.
    int32_t index = StoryFirstPar(story) + storyCounts_[story];
    par->IndexCache = index;
    TPar &added = **pars_.insert(pars_.begin() + index, std::move(par));
    ++storyCounts_[story];
    if (story == spMain)
        SetStateFlag(sfSectionRangesStale, true);
    return added;
}

// Each story covers the indexes from its first up to, not including, the next story's first, so an
// empty story matches nothing. An index outside the array gives spHeadersFooters.
TStoryPart TDoc::StoryOfPar(int32_t i) const
{
    int32_t first = 0;
    for (int story = spMain; story < kStoryPartCount; ++story) {
        if (i >= first && i < first + storyCounts_[story])
            return static_cast<TStoryPart>(story);
        first += storyCounts_[story];
    }
    return spHeadersFooters;
}

bool TDoc::IsNotePar(int32_t i) const
{
    TStoryPart story = StoryOfPar(i);
    return story == spFootnotes || story == spEndnotes;
}

int32_t TDoc::StoryFirstPar(TStoryPart story) const
{
    int32_t first = 0;
    for (int earlier = spMain; earlier < story; ++earlier)
        first += storyCounts_[earlier];
    return first;
}

// For an empty story this is one less than StoryFirstPar, so a loop from first to last does not
// run.
int32_t TDoc::StoryLastPar(TStoryPart story) const
{
    return StoryFirstPar(story) + storyCounts_[story] - 1;
}

ObjectHandle TDoc::AddField(std::unique_ptr<TField> field)
{
    return fields_.Add(std::move(field));
}

ObjectHandle TDoc::AddList(std::unique_ptr<TAutoList> list)
{
    list->Owner = this;
    return lists_.Add(std::move(list));
}

ObjectHandle TDoc::AddTableRow(std::unique_ptr<TTableRow> row)
{
    return rows_.Add(std::move(row));
}

// The section table owns the section; sections_ holds plain pointers in document order. The
// pointer is taken before the move empties the argument. With 3 sections, index 99 appends and -5
// inserts at the front.
ObjectHandle TDoc::InsertSection(int32_t index, std::unique_ptr<TSection> section)
{
    TSection *added = section.get();
    added->Owner = this;
    added->Handle = sectionTable_.Add(std::move(section));
    index = std::clamp(index, 0, static_cast<int32_t>(sections_.size()));
    sections_.insert(sections_.begin() + index, added);
    SetStateFlag(sfSectionRangesStale, true);
    return added->Handle;
}

void TDoc::SetStateFlag(TStateFlag code, bool on)
{
    flags_[code] = on ? 1 : 0;
}

void TDoc::SetStateFlags(std::initializer_list<TStateFlag> codes, bool on)
{
    for (TStateFlag code : codes)
        SetStateFlag(code, on);
}

// An entry keeps the code in its low byte and the old value in bit 15.
void TDoc::PushStateFlag(TStateFlag code, bool on)
{
    if (FlagStackDepth() == flagStackCapacity_) {
        flagStackCapacity_ *= 2;
        flagStack_.reserve(flagStackCapacity_);
    }
    // A flag with code 5 that was on is stored as 0x8005, one that was off as 0x0005. Codes have
    // to stay below 256, as PopStateFlag reads them from the low byte.
    flagStack_.push_back(static_cast<uint16_t>(code | (flags_[code] ? 0x8000 : 0)));
    SetStateFlag(code, on);
}

// The flags come off in reverse, b first, and need two pops.
void TDoc::PushStateFlagsOn(TStateFlag a, TStateFlag b)
{
    PushStateFlagOn(a);
    PushStateFlagOn(b);
}

// Restores the value the flag had before the matching push, not simply off, so nested pushes of
// one flag work. An empty stack is ignored.
void TDoc::PopStateFlag()
{
    if (flagStack_.empty())
        return;
    uint16_t entry = flagStack_.back();
    flagStack_.pop_back();
    SetStateFlag(static_cast<TStateFlag>(entry & 0xFF), (entry & 0x8000) != 0);
}

StateFlagScope::StateFlagScope(TDoc &doc, std::initializer_list<TStateFlag> on,
                               std::initializer_list<TStateFlag> off)
    : doc_(doc), count_(static_cast<int32_t>(on.size() + off.size()))
{
    for (TStateFlag code : on)
        doc.PushStateFlagOn(code);
    for (TStateFlag code : off)
        doc.PushStateFlagOff(code);
}

// Pops by count, not by code: whatever is pushed inside the scope must be popped before it ends,
// or the wrong flags are restored. Going backwards also gives a flag named twice its oldest value.
StateFlagScope::~StateFlagScope()
{
    for (int32_t i = 0; i < count_; ++i)
        doc_.PopStateFlag();
}

// Calls may nest, and the latest document replaces the one before. EndGuardedEdit lowers the depth
// but leaves the document in place, so the depth tells whether an edit is running.
void TDoc::BeginGuardedEdit()
{
    documentUnderEdit = this;
    ++guardedEditDepth;
}

void TDoc::EndGuardedEdit()
{
    // A surplus call leaves the depth at 0 instead of making it negative.
    if (guardedEditDepth > 0)
        --guardedEditDepth;
}

TDoc *TDoc::DocumentUnderEdit()
{
    return documentUnderEdit;
}

int32_t TDoc::GuardedEditDepth()
{
    return guardedEditDepth;
}

std::unique_ptr<TPar> NewPar(TDoc &doc)
{
    return std::make_unique<TPar>(&doc);
}

std::unique_ptr<TDoc> NewDocumentWithWindow()
{
    return std::make_unique<TDoc>(true);
}

std::unique_ptr<TDoc> NewDocumentWithoutWindow()
{
    return std::make_unique<TDoc>(false);
}

void DocumentUnitStartup(int32_t language, int32_t defaultFont)
{
    InitDefaultCharFormats(language, defaultFont);
}

void ReleaseDocumentMemoryPools()
{
    while (PooledFragmentCount() > 0)
        AcquireFragment(); // the fragment handed out is freed at once
    // The layout is optional, so its pools are released only where one is present.
    if (HasDocumentLayout())
        GetLayoutRebuild().ReleasePools();
}
