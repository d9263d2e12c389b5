#pragma once
// One open document: the paragraphs of all its stories, its sections, lists, fields and
// table rows (kept in handle tables, so stored records can name them by 32-bit handle),
// its styles, selection, view state and numbered state flags. Layout, the window, the
// editing code and the program around it are reached through DocumentLayout,
// DocumentWindow, DocumentEditing and DocumentHost.
#include "document/DocStateFlags.h"
#include "document/ParagraphOwner.h"
#include "document/SpellingHooks.h"
#include "document/TAutoList.h"
#include "document/TCharAttrs.h"
#include "document/TDocFormat.h"
#include "document/TPar.h"
#include "document/TParAttrs.h"
#include "document/TPostActions.h"
#include "document/TSaveAsWeb_Info.h"
#include "document/TSection.h"
#include "document/TTextPos.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldRegistry.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/TStyleList.h"
#include "document/tables/TTableInsertMarker.h"
#include "document/tables/TTableRow.h"
#include "document/undo/TOperationHistory.h"
#include "document/view/DocumentWindow.h"
#include "foundation/Geometry.h"
#include "foundation/HandleTable.h"
#include "foundation/ProgramMemory.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

// All paragraphs stand in one list in this order of their stories.
enum TStoryPart : uint8_t
{
    spMain = 0,
    spFootnotes = 1,
    spEndnotes = 2,
    spHeadersFooters = 3,
};
constexpr int kStoryPartCount = 4;
// TDoc::TableSelectionType of content that was no table selection.
constexpr uint8_t kNoTableSelectionType = 0xFF;

enum TViewMode : uint8_t
{
    vmPrintLayout = 0,
    vmDraft = 1,
    vmDraftWrapped = 2, // draft wrapped to the window
};

enum TZoomMode : uint8_t
{
    zmPercent = 0,
    zmPageWidth = 1,
    zmTextWidth = 2,
    zmWholePage = 3,
    zmTwoPages = 4,
};

// The "Apply to" choices of the page and section dialogs.
enum TApplyTo : int32_t
{
    atWholeDocument = 0,
    atThisPointForward = 1,
    atSelectedText = 2,
    atThisSection = 3,
    atSelectedSections = 4,
};

struct TApplyToChoice
{
    WideString Text;
    TApplyTo Choice;
};

struct TDocProps
{
    WideString Title;
    WideString Subject;
    WideString Author;
    WideString Description;
    WideString Keywords;
    WideString Category;
    WideString Company;
    WideString Manager;
    WideString Version;
    int32_t Revision = 1;
    int32_t Pages = 0;
    int32_t Words = 0;
    int32_t Characters = 0;
    int32_t CharactersWithSpaces = 0;
};

struct THyphenationSettings
{
    uint8_t Automatic = 0;
    uint8_t Capitals = 1;         // hyphenate words in capitals
    int32_t Zone = 360;           // twips; 0 no zone
    int32_t ConsecutiveLimit = 0; // lines in a row ending at a hyphen; 0 no limit
};

// The page that governs the caret, as zoom fitting measures it.
struct TPageMetrics
{
    int32_t Width = 0; // twips
    int32_t Height = 0;
    int32_t WidthPixels = 0; // at 100 %
    int32_t HeightPixels = 0;
    int32_t ZoomedWidthPixels = 0;
    int32_t ZoomedHeightPixels = 0;
    int32_t TextWidth = 0; // twips
};

struct TSplitView
{
    uint8_t On = 0;
    uint8_t SideBySide = 0;
    int32_t Position = 5000; // hundredths of a percent of the window less the divider
    int32_t FromFarEdge = 0;
};

// A point that stays in place while the zoom changes: a rectangle in pixels relative to
// its page's origin, at the zoom before the change.
struct TZoomAnchor
{
    int32_t Page = 0;
    TRect Rect;
};

class DocumentLayoutState;
class TShape;
class TDoc;

// Pushes flags when made and pops them on every way out of the scope.
class StateFlagScope
{
public:
    StateFlagScope(TDoc &doc, std::initializer_list<TStateFlag> on,
                   std::initializer_list<TStateFlag> off = {});
    ~StateFlagScope();
    StateFlagScope(const StateFlagScope &) = delete;
    StateFlagScope &operator=(const StateFlagScope &) = delete;

private:
    TDoc &doc_;
    int32_t count_;
};

class TDoc : public ParagraphOwner
{
public:
    // The first paragraph and one section with its defaults; with a window, the window.
    explicit TDoc(bool withWindow);
    ~TDoc() override;
    TDoc(const TDoc &) = delete;
    TDoc &operator=(const TDoc &) = delete;

    void InitNewDocument();
    // Brings the window to the front: restored when minimised, maximised when the window
    // active before was.
    void ActivateWindow();
    int32_t SerialNumber() const { return serial_; }
    DocumentWindow *Window() const { return window_.get(); }

    // Paragraphs and stories.
    int32_t ParagraphCount() const override { return static_cast<int32_t>(pars_.size()); }
    TPar *ParagraphAt(int32_t index) const override;
    // Appends par at the end of the story.
    TPar &AppendParagraph(TStoryPart story, std::unique_ptr<TPar> par);
    int32_t StoryCount(TStoryPart story) const { return storyCounts_[story]; }
    TStoryPart StoryOfPar(int32_t i) const;
    bool IsNotePar(int32_t i) const;
    int32_t StoryFirstPar(TStoryPart story) const;
    int32_t StoryLastPar(TStoryPart story) const;
    int32_t MainCount() const { return storyCounts_[spMain]; }

    // Objects named by handle.
    ObjectHandle AddField(std::unique_ptr<TField> field);
    TField *Field(ObjectHandle field) const { return fields_.Get(field); }
    ObjectHandle FieldHandleCount() const { return fields_.HandleCount(); }
    ObjectHandle AddList(std::unique_ptr<TAutoList> list);
    TAutoList *List(ObjectHandle list) const { return lists_.Get(list); }
    // Frees a list no paragraph or style refers to any more.
    void DeleteList(ObjectHandle list) { lists_.Remove(list); }
    ObjectHandle ListHandleCount() const { return lists_.HandleCount(); }
    ObjectHandle AddTableRow(std::unique_ptr<TTableRow> row);
    TTableRow *TableRow(ObjectHandle row) const { return rows_.Get(row); }
    ObjectHandle TableRowHandleCount() const { return rows_.HandleCount(); }
    // Shapes (TDocShapes.cpp).
    TShape *Shape(ObjectHandle shape) const { return shapes_.Get(shape); }
    ObjectHandle ShapeHandleCount() const { return shapes_.HandleCount(); }
    ObjectHandle AddShape(std::unique_ptr<TShape> shape);
    ObjectHandle CopyShape(const TShape &source);
    void RemoveShape(ObjectHandle shape);
    TShape *FindLeastRecentlyUsedPicture(const TShape *spare) const;
    // A picture shape of the file, added to the document; nullptr when the file is missing
    // or no loader accepts it. fileType is a TPictureFileType, 7 or 8 to recognise it;
    // flags as PictureFileShapes.h names them (TDocPictureFiles.cpp).
    TShape *CreatePictureShapeFromFile(const WideString &fileName, int32_t fileType, int32_t flags);
    // The inline shape whose placeholder is the character at pos; none when it is another.
    ObjectHandle ShapeAtPos(const TTextPos &pos) const;
    // Places the section at position index of the sections in text order.
    ObjectHandle InsertSection(int32_t index, std::unique_ptr<TSection> section);
    TSection *Section(ObjectHandle section) const { return sectionTable_.Get(section); }
    const std::vector<TSection *> &Sections() const { return sections_; }
    TStyleList &Styles() { return styles_; }
    const TStyleList &Styles() const { return styles_; }

    // State flags and their save stack: every push is matched by a pop.
    bool StateFlag(TStateFlag code) const { return flags_[code] != 0; }
    void SetStateFlag(TStateFlag code, bool on);
    void SetStateFlags(std::initializer_list<TStateFlag> codes, bool on);
    uint8_t ConstructionBits() const { return flags_[sfConstructionBits]; }
    void PushStateFlagOn(TStateFlag code) { PushStateFlag(code, true); }
    void PushStateFlagOff(TStateFlag code) { PushStateFlag(code, false); }
    void PushStateFlagsOn(TStateFlag a, TStateFlag b);
    void PopStateFlag();
    int32_t FlagStackDepth() const { return static_cast<int32_t>(flagStack_.size()); }
    int32_t FlagStackCapacityBytes() const { return flagStackCapacity_ * 2; }

    // Modification and names.
    bool Modified() const { return modified_ != 0; }
    void SetModified(bool modified);
    bool IsModifiedOrUntitled() const;
    bool IsTemplate() const;
    const WideString &Path() const { return path_; }
    void SetPath(const WideString &path) { path_ = path; }
    // The path, or for the Revove Zedu document the Revove Zedu file's.
    WideString GetFilePath() const;
    int32_t Format() const { return format_; }
    void SetFormat(int32_t format) { format_ = format; }
    int32_t TextEncoding() const { return textEncoding_; }
    uint8_t LineEnds() const { return lineEnds_; }
    void SetTextEncoding(int32_t encoding, uint8_t lineEnds)
    {
        textEncoding_ = encoding;
        lineEnds_ = lineEnds;
    }
    WideString MakeUntitledFileName() const;
    // A file name from the first sentence of the text, framed by fallback's folder and
    // extension unless asIs; fallback when the text gives none.
    WideString SuggestNameFromText(const WideString &fallback, bool asIs) const;

    // The program-wide document under edit, offered for saving when an edit fails.
    void BeginGuardedEdit();
    void EndGuardedEdit();
    static TDoc *DocumentUnderEdit();
    static int32_t GuardedEditDepth();

    // View, zoom and conversions (TDocView.cpp).
    int32_t ViewMode() const override { return viewMode_; }
    uint8_t ZoomMode() const { return zoomMode_; }
    void SetZoomMode(uint8_t mode) { zoomMode_ = mode; }
    int32_t Zoom() const { return zoom_; }
    int32_t ZoomInEffect() const { return zoomInEffect_; }
    int32_t PixelsPerInchX() const { return ppiX_; }
    int32_t PixelsPerInchY() const { return ppiY_; }
    bool PrintPreview() const { return printPreview_ != 0; }
    uint8_t ViewModeBeforePreview() const { return previewViewMode_; }
    bool Spotlight() const { return spotlight_ != 0; }
    void SetSpotlight(bool on) { spotlight_ = on; }
    TPoint ScrollPos() const { return scroll_; }

    int32_t TwipsToPixelsX(int32_t twips) const;
    int32_t TwipsToPixelsY(int32_t twips) const;
    void TwipsRectToPixels(const TRect &rect, TRect &out) const;
    int32_t ZoomedTwipsToPixelsX(int32_t percent, int32_t twips) const;
    int32_t ZoomedTwipsToPixelsY(int32_t percent, int32_t twips) const;
    int32_t PixelsToTwipsY(int32_t pixels) const;
    int32_t ApplyZoom(int32_t pixels) const;
    int32_t ApplyEffectiveZoom(int32_t pixels) const;
    int32_t FontHeightFromHalfPoints(int32_t halfPoints) const;
    void UpdateSectionPixelMetrics();

    void SetZoom(int32_t percent) { SetZoomAt(percent, nullptr); }
    void SetZoomAt(int32_t percent, const TZoomAnchor *anchor);
    int32_t ComputeFitZoom();
    // Stores the zoom mode (TZoomMode) and applies the zoom again when the mode or the
    // zoom that fits the window changed.
    void SetPageArrangement(uint8_t mode);
    void SetViewMode(uint8_t mode);
    void SetPrintPreview(bool on);
    void UsePreviewZoomSettings();
    void RestoreZoomSettings();
    // keepLayout: the caller changes nothing in the document meanwhile, so the layout may
    // be kept aside and come back when the temporary view is left.
    void EnterTemporaryViewMode(uint8_t mode, bool keepLayout = false);
    void LeaveTemporaryViewMode(bool restore);
    bool IsSpotlightActive() const;
    void RequestSpotlightRecentre();
    bool UsesDirectWrite() const;
    bool IsParInInactiveLayer(int32_t i) const;
    void ClampScrollPosition(TPoint &point) const;
    void SetScrollPos(TPoint point);
    void ScrollToVertical(int32_t y) { SetScrollPos({scroll_.x, y}); }

    // Sections (TDocSections.cpp).
    void UpdateSectionRanges();
    TSection *SectionOfPar(int32_t i);
    // The section whose break ends paragraph i; nil when a paragraph mark ends it.
    TSection *SectionEndedBy(int32_t i) const;
    // The first section of the paragraph's page-setup group.
    TSection *PageSetupSectionOf(int32_t i);
    TSection *SectionOfPage(int32_t page) const;
    std::vector<TSection *> SectionsInRange(const TTextRange &range);
    std::vector<TSection *> SectionsOfSelection(const TCompoundFragment &fragment);
    ObjectHandle DropCapOfPar(int32_t i);
    void GetCaretPageSetup(TPageSetup &out);
    void GetPageMetrics(TPageMetrics &out);
    void UpdateSectionPages(TSection *section);
    void ExtendRangeToPageSectionGroup(const TTextRange &range, TTextRange &out);
    void GetSelectionSectionFormat(TSectionFormat &out);
    // Appends the fitting choices of the allowed set (bit 1 << choice) to choices, when
    // given; returns the first appended, -1 when none is allowed.
    int32_t FillApplyToChoices(std::vector<TApplyToChoice> *choices, uint32_t allowed);

    TCompoundFragment &Selection() { return *selection_; }
    const TCompoundFragment &Selection() const { return *selection_; }
    TCompoundFragment &WorkFragment(int i) { return *work_[i]; }
    // The selection as it was when a multi-range addition began; it outlives the
    // DocSelection objects that set the selection while a mouse drag adds a range.
    TCompoundFragment &RememberedSelection() { return *rememberedSelection_; }
    // The post actions of normal edits; the second record serves nil operation levels.
    TPostActions &PostActions(int i = 0) { return postActions_[i]; }

    // Undo history and field registry (UndoRedo.h, TFieldRegistry.h).
    TOperationHistory &History() { return history_; }
    const TOperationHistory &History() const { return history_; }
    TFieldRegistry &FieldRegistry() { return fieldRegistry_; }
    const TFieldRegistry &FieldRegistry() const { return fieldRegistry_; }
    // List edits of the text undo records (TDocParagraphEdits.cpp): a paragraph joins
    // the story at index, or leaves the list; later paragraphs are renumbered. A section
    // whose break leaves the text leaves the section list and comes back at its front.
    void InsertParagraph(int32_t index, TStoryPart story, std::unique_ptr<TPar> par);
    std::unique_ptr<TPar> RemoveParagraph(int32_t index);
    void UnlistSection(ObjectHandle section);
    void RelistSection(ObjectHandle section);

    // ParagraphOwner.
    TStyle *StyleAt(int32_t number) const override;
    void GetBorderGroup(int32_t index, int32_t &first, int32_t &last) const override;
    int32_t ScreenDpi() const override;
    int32_t LayoutFormatIndex() const override;
    bool IsSymbolFont(ObjectHandle font) const override;
    void NoteFontInUse(ObjectHandle font) override;
    FieldKind KindOfField(ObjectHandle field) const override;
    ObjectHandle ShapeOfField(ObjectHandle field) const override;
    bool IsHorizontalRule(ObjectHandle shape) const override;
    void AnchorShape(ObjectHandle shape, TPar &par, int32_t offset, ObjectHandle field) override;
    bool CustomMarkOfNoteAt(const TPar &par, WideString &text) const override;
    bool SetNoteMarkText(ObjectHandle mark, const WideString &text) override;
    NoteReferenceKind KindOfNoteReference(ObjectHandle reference) const override;
    bool RenumberNoteReference(ObjectHandle reference, const TPar &par, int32_t number) override;
    void SetNoteReferenceNumber(ObjectHandle reference, int32_t number) override;
    WideString NoteNumberTextAt(const TPar &par, int32_t offset) const override;
    bool IsNumberedLevel(ObjectHandle list, int32_t level) const override;
    int32_t ListFollowChar(ObjectHandle list, int32_t level) const override;
    void UpdateListLabelsIfStale() override;
    int32_t SpellStateCounter() const override;
    int32_t LoadedCheckerCount() const override;

    // Spelling hooks (TDocSpelling.cpp).
    void ScheduleSpellRecheck();
    void RepaintSpellMarks();
    void CheckWordAtCaret(bool repaint);
    void CheckPendingWord(bool repaint);
    TDocSpelling Spelling;

    // State that layout, the window and the operations keep in the document.
    TDocProps Properties;
    WideString LastSavedBy;
    double Created = 0; // days since 30 December 1899, local time
    double Revised = 0;
    double Printed = 0;
    THyphenationSettings Hyphenation;
    TPoint Extent; // the laid-out document in pixels
    TTextPos Caret{};
    int32_t CurrentPage = 0;         // the page at the caret
    int32_t CaretColumn = INT32_MAX; // kept for vertical caret movement; INT32_MAX none
    TTextPos Anchor{};               // the fixed end of the selection
    TParAttrs SelectionParFormat{};
    TCharAttrs SelectionCharFormat{};
    // The formats typed or inserted text takes and those around the insertion point.
    TypingFormats TypingFormat;
    // Floating shapes chosen as objects, in the order they were chosen; the focused one
    // is the shape whose wrap points are edited.
    std::vector<ObjectHandle> SelectedShapes;
    ObjectHandle FocusedShape = kNoHandle;
    int32_t DefaultTabWidth = 720;
    // How much of a table the copy this document was read from covered (the extents of
    // GetTableSelectionExtent); kNoTableSelectionType when it was no table selection.
    uint8_t TableSelectionType = kNoTableSelectionType;
    // The title, keywords and author of its web-page export.
    TSaveAsWeb_Info WebInfo;
    TCharAttrs FootnoteReferenceFormat{};
    TCharAttrs EndnoteReferenceFormat{};
    uint8_t NoteSeparators = 0;  // bit 1 footnote, bit 2 endnote separators in all sections
    int32_t DefaultLanguage = 0; // the language of all typed text; 0 = none
    // The writing target: an amount, what it counts from and what kind it is.
    int32_t WritingTarget = 0;
    int32_t WritingTargetRelTo = 0;
    int32_t WritingTargetType = 0;
    // The page count at the end of pagination, and the last word and character counts.
    std::array<int32_t, 3> FieldStatistics = {1, 1, 1};
    // The kind-5 field edited in place, its page and the caret saved on entering.
    ObjectHandle EditedHeaderFooter = kNoHandle;
    int32_t EditedPage = 0;
    TTextPos EditedSavedCaret{};
    TSplitView SplitView;
    // The lists the last insertion of another document's content added; rejoined to
    // equal lists nearby after it (RejoinListsAfterPaste).
    std::vector<ObjectHandle> AddedLists;
    // The selection is a set of list labels (a click on a label made it).
    bool ListLabelSelection = false;
    TTableInsertMarker TableMarker;
    TCellNavigation CellNavigation;
    // Followed link fields, back and forth; the index of the current one, -1 when empty.
    std::vector<ObjectHandle> LinkHistory;
    int32_t LinkHistoryIndex = -1;
    ObjectHandle LastBookmarkGoneTo = kNoHandle;
    // Names loaded bookmarks must not take: those of the document the content goes into.
    std::vector<WideString> ReservedBookmarkNames;
    // Work spent on the document (TDocEditingTime.cpp): editing time in milliseconds,
    // characters typed, and the tick of the last editing action (0: none yet).
    double EditingTime = 0;
    int32_t TypedCharacters = 0;
    int32_t LastActivityTick = 0;
    // Adds the time since the last editing action; a pause over 30 s counts one second.
    void AccumulateEditingTime();
    // Into the per-file statistics record of the document's file name.
    void StoreEditingTime();
    // From that record, when the file has one.
    void RestoreEditingTime();
    // The language most paragraphs of the main text and notes start in; on a tie the one
    // whose last such paragraph comes first.
    int32_t GetMainLanguage();
    // Layout's state of the document; nil until layout makes it.
    DocumentLayoutState *LayoutState() const { return layoutState_.get(); }
    void SetLayoutState(std::unique_ptr<DocumentLayoutState> state);

private:
    void PushStateFlag(TStateFlag code, bool on);
    void CreateWindow();
    void ReleaseWindow();
    TSection *MainSectionOf(int32_t par) const;
    TSection *GoverningSectionOf(TSection *section) const;
    TSection *SectionOfEditedHeaderFooter(int32_t i) const;
    int32_t NoteFieldStartOf(int32_t i) const;
    bool SelectsWholeMainText() const;
    void RefitColumnWidths();
    void RefreshPageMetrics();
    void UpdatePageMetricsPixels();
    TRect VisibleRectAt100(int32_t page) const;
    void RestoreViewAfterZoom(bool anchored, const TRect &saved, int32_t page);
    int32_t FitZoomForPrintLayout(const TPageMetrics &metrics);
    bool ShouldRepaintWholly(TPoint from, TPoint to) const;
    void ScrollSyncPartner();
    bool HasSelection() const;

    // First, so that it outlives every other member: the destructor begins it.
    PoolLimitReadingHold teardownReading_;
    // Saved while print preview uses its own settings.
    int32_t savedZoom_ = 100;
    uint8_t savedZoomMode_ = 0;
    TPoint savedScroll_;
    std::vector<uint16_t> flagStack_;
    int32_t flagStackCapacity_ = 0; // entries
    uint8_t modified_ = 0;
    uint8_t temporaryViewMode_ = 0;
    TPoint temporaryScroll_;
    int32_t serial_;
    std::vector<std::unique_ptr<TPar>> pars_;
    std::array<int32_t, kStoryPartCount> storyCounts_{};
    int32_t zoom_ = 100;
    uint8_t previewViewMode_ = 0;
    uint8_t printPreview_ = 0;
    uint8_t viewMode_ = vmPrintLayout;
    uint8_t spotlight_ = 0;
    WideString path_;
    int32_t format_ = dfRtf;
    int32_t textEncoding_ = 1;
    uint8_t lineEnds_ = 0;
    uint8_t zoomMode_ = zmPercent;
    std::unique_ptr<DocumentWindow> window_;
    TStyleList styles_;
    int32_t zoomInEffect_ = 100;
    int32_t ppiY_ = 96;
    int32_t ppiX_ = 96;
    TPoint scroll_;
    TPageMetrics pageMetrics_;
    std::unique_ptr<TCompoundFragment> selection_;
    std::unique_ptr<TCompoundFragment> rememberedSelection_;
    std::array<std::unique_ptr<TCompoundFragment>, 4> work_;
    std::array<uint8_t, 256> flags_{}; // by code; codes above sfLastCode are unused
    // Held from entering a temporary view mode to leaving it; after flagStack_ and flags_,
    // which their pops need.
    std::optional<StateFlagScope> temporaryViewFlags_;
    std::optional<StateFlagScope> temporaryViewQuiet_;
    TPostActions postActions_[2];
    HandleTable<TSection> sectionTable_;
    std::vector<TSection *> sections_;       // in text order
    std::vector<TSection *> sortedSections_; // by first paragraph
    HandleTable<TField> fields_;
    HandleTable<TAutoList> lists_;
    HandleTable<TTableRow> rows_;
    HandleTable<TShape> shapes_;
    // Freed before the paragraphs its pages show.
    std::unique_ptr<DocumentLayoutState> layoutState_;
    // Last, so that undo records are freed while what they refer to still stands.
    TFieldRegistry fieldRegistry_;
    TOperationHistory history_;
};

// A paragraph of doc, not yet in its list.
std::unique_ptr<TPar> NewPar(TDoc &doc);
std::unique_ptr<TDoc> NewDocumentWithWindow();
// For conversions, templates, clipboard transfers and previews.
std::unique_ptr<TDoc> NewDocumentWithoutWindow();

// Every character below U+0020 and, unless keepInvalid, every character invalid in file
// names becomes a space; the result is trimmed.
WideString ReplaceInvalidNameChars(const WideString &text, bool keepInvalid);

// The number the next untitled document takes (1-99); the options keep it across runs.
int32_t UntitledNameCounter();
void SetUntitledNameCounter(int32_t counter);

// Start-up of the document unit: the default formats, given the user's language and the
// font registry's default font.
void DocumentUnitStartup(int32_t language, int32_t defaultFont);
// Frees the pooled fragments, and the pooled lines and boxes of an installed layout.
void ReleaseDocumentMemoryPools();
