#pragma once
// A paragraph: one buffer of UTF-16 text with inline codes (TInlineCode.h), its
// paragraph attributes, its laid-out lines and its spell-check state. There is no run
// list: the character format at a point is the default format replayed through the
// attribute codes before it.
#include "document/ParagraphOwner.h"
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "foundation/TMemory.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TLine;
class TStyle;
struct TParWordList;

// TPar flags.
constexpr uint16_t kParLaidOut = 0x0001;    // the lines are current
constexpr uint16_t kParNormalized = 0x0002; // codes normalised; every buffer change clears it
constexpr uint16_t kParIsListLabel = 0x0008;
constexpr uint16_t kParHasSymbolText = 0x0010; // symbol-font text or a SYMBOL field
constexpr uint16_t kParWordListBuilt = 0x0020;
constexpr uint16_t kParHasRaisedText = 0x0040;
constexpr uint16_t kParHasObject = 0x0080; // an inline object other than a horizontal rule
constexpr uint16_t kParHasShapeFields = 0x0100;
constexpr uint16_t kParFlowsAroundObjects = 0x0200;
constexpr uint16_t kParHasHorizontalRule = 0x0400;
constexpr uint16_t kParHasDropCap = 0x0800;
constexpr uint16_t kParHasFields = 0x4000;
// The flags normalisation derives from the codes.
constexpr uint16_t kParDerivedFlags = kParHasSymbolText | kParWordListBuilt | kParHasRaisedText |
                                      kParHasObject | kParHasShapeFields | kParHasHorizontalRule |
                                      kParHasDropCap | kParHasFields;

// Label and line-number paragraphs are laid out this wide (twips): a label never wraps,
// and measuring units stay far from overflow.
constexpr int32_t kLabelLayoutWidth = 31680;

// Mark-count bits besides the count.
constexpr uint32_t kSpellMarkCountMask = 0x3FFFFFFF;
constexpr uint32_t kSpellMarkOfKind800000 = 0x40000000;
constexpr uint32_t kSpellMarkOfOtherKind = 0x80000000;
constexpr int32_t kSpellMarkKind800000 = 0x800000;

struct TSpellMark
{
    int32_t Start = 0;
    int32_t End = 0;
    int32_t Kind = 0;
};

// What undo records keep of a paragraph to put it back as it was.
struct TParSnapshot
{
    TParSnapshot() = default;
    TParSnapshot(const TParSnapshot &) = delete;
    TParSnapshot &operator=(const TParSnapshot &) = delete;
    ~TParSnapshot();

    std::vector<TLine *> Lines;
    std::unique_ptr<TMemory> Text;
    int32_t Length = 0;
    uint16_t Flags = 0;
};

// A paragraph's lines and the spacing box filling chose for them, kept aside while a
// temporary view lays the paragraph out anew; released with it unless taken back.
struct TParLayoutAside
{
    TParLayoutAside() = default;
    TParLayoutAside(TParLayoutAside &&) = default;
    TParLayoutAside &operator=(TParLayoutAside &&) = default;
    ~TParLayoutAside();

    std::vector<TLine *> Lines;
    uint16_t Flags = 0;
    int32_t Length = 0;
    int32_t SpaceBefore = 0;
    int32_t SpaceAfter = 0;
};

class TPar
{
public:
    explicit TPar(ParagraphOwner *owner);
    ~TPar();
    TPar(const TPar &) = delete;
    TPar &operator=(const TPar &) = delete;

    ParagraphOwner *Owner() const { return owner_; }
    int32_t Length() const { return length_; }
    uint16_t Flags() const { return flags_; }
    void SetFlags(uint16_t flags) { flags_ = flags; }
    TParAttrs &Attrs() { return attrs_; }
    const TParAttrs &Attrs() const { return attrs_; }
    const TMemory &Text() const { return *text_; }
    // For writers that edit the buffer in place: marks the codes as not normalised and
    // forgets cached plain text. Callers keep Length in step (SetLength).
    TMemory &MutableText();
    void SetLength(int32_t length) { length_ = length; }

    int32_t SpaceBeforeInEffect = 0; // twips, as box filling last decided them
    int32_t SpaceAfterInEffect = 0;
    // The index in the document's list as last numbered; checked before use.
    int32_t IndexCache = 0;

    // A list paragraph, as the label pass last numbered it: the level its label shows
    // and the number of that level.
    uint8_t EffectiveListLevel = 0;
    int32_t ListNumber = 0;
    // A label paragraph: the level's alignment, how far (line-position units) a centred
    // or right-aligned label is moved left of the indent, and a picture bullet's scale.
    uint8_t LabelAlignment = 0;
    int32_t LabelShift = 0;
    int32_t PictureScale = 100; // percent

    // Appends one code; codes 23-27 add a character.
    void AppendCode(uint8_t code, uint32_t value);
    // Appends text units; units 0 and 1 must have been removed by the caller.
    void AppendText(std::u16string_view text);

    // The buffer position of the character at offset, behind any codes without a
    // position before it; offsets are clamped to 0 .. length - 1.
    int32_t ByteOffsetOfChar(int32_t offset) const;
    int32_t ByteOffsetAfterChar(int32_t offset) const;
    int32_t GetIndex() const;

    // NUL-terminated plain text, one unit per character position, in a scratch buffer:
    // every call is matched by ReleasePlainText (PlainTextStack.h).
    const char16_t *GetPlainText() const;
    // Writes the plain text with its NUL into buffer.
    void WritePlainText(TMemory &buffer) const;
    char16_t CharAt(int32_t offset) const;
    // The same, walking from a known character: startByte is where the character at
    // startOffset stands (a line's start), so a line's end is found without walking the
    // whole paragraph before it.
    char16_t CharAtFrom(int32_t startByte, int32_t startOffset, int32_t offset) const;
    char16_t LastChar() const;
    ObjectHandle GetSectionAtEnd() const;
    TStyle *GetStyle() const;
    bool IsOnlyBreaksBefore(int32_t offset) const;
    bool HasBreakChar(bool sectionEndToo) const;
    bool ContainsNoteNumber() const;
    // Offsets of text units in a symbol font or inside a SYMBOL field.
    std::vector<int32_t> GetFlaggedCharPositions();
    // The format of the character before offset (of the first character at 0).
    void GetCharFormatAt(int32_t offset, TCharAttrs &attrs);

    bool IsPlaced() const;
    bool HasListLabel() const { return label_ && !(flags_ & kParIsListLabel); }
    TPar *LabelPar() const { return label_; }
    // Of a label paragraph: the list paragraph it belongs to.
    TPar *LabelOwner() const { return (flags_ & kParIsListLabel) ? label_ : nullptr; }
    // Takes the label paragraph (owned unless this paragraph is itself a label).
    void SetLabelPar(TPar *label);
    bool IsNumberedListItem() const;
    WideString GetListLabelText();
    // Sixteenths of a screen pixel at 100 %.
    int32_t GetIndentPixels(int32_t offset) const;
    int32_t GetBorderSpaceBelow() const;
    bool IsWordBreakAt(char16_t ch, int32_t offset);

    void NormalizeCodes();

    // Layout hand-off.
    const std::vector<TLine *> &Lines() const { return lines_; }
    std::vector<TLine *> &Lines() { return lines_; }
    int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
    // The line holding offset; -1 when there are none.
    int32_t FindLine(int32_t offset, int32_t hint, bool preferPrevious) const;
    TLine *NewLine();
    void ResetLayout(bool relayout, int32_t width);
    // Per-character screen offsets built by line layout; dropped on normalisation.
    TMemory *PositionCache() const { return positionCache_.get(); }
    void SetPositionCache(std::unique_ptr<TMemory> cache) { positionCache_ = std::move(cache); }
    uint16_t SaveSnapshot(TParSnapshot &snapshot);
    void RestoreSnapshot(TParSnapshot &snapshot);
    // Leaves the paragraph as ResetLayout without relayout does, its lines kept in aside.
    void SetLayoutAside(TParLayoutAside &aside);
    // Gives the paragraph the lines kept aside again, releasing those it has now.
    void TakeLayoutBack(TParLayoutAside &aside);

    // Spell state, kept against the spell checker's state counter.
    void ResetSpellState();
    void MarkSpellChecked(int32_t a, int32_t b);
    bool IsSpellChecked(int32_t a, int32_t b) const;
    void AddSpellMark(int32_t start, int32_t end, int32_t kind);
    int32_t CheckedStart() const { return checkedStart_; }
    int32_t CheckedEnd() const { return checkedEnd_; }
    const std::vector<TSpellMark> &SpellMarks() const { return marks_; }
    // The count of marks with the two kind bits.
    uint32_t SpellMarkCount() const;
    // One value per loaded spell checker; which is 0 or 1.
    std::vector<int32_t> &CheckerArray(int which) { return checkerArrays_[which]; }

    // Fields inside the paragraph.
    bool SyncMarkTexts();
    bool NumberNoteReferences(int32_t line, int32_t countA, int32_t countB);
    const std::vector<ObjectHandle> &ShapeFields() const { return shapeFields_; }

    // The cached word list (ParWordList.h); valid while kParWordListBuilt is set.
    TParWordList &WordList();

private:
    void Changed();
    void ReleaseLines(std::vector<TLine *> &lines);
    void OrderFieldCodes();
    void NormalizeAttrCodes();
    void NoteCodeAt(int32_t pos, uint8_t code, uint32_t value, int32_t offset);
    bool LaterFontCodeBeforeText(int32_t pos) const;
    void DropTrailingAttrCodes();
    bool FieldCodeGoesFirst(int32_t pos) const;
    int32_t IndentTwips(int32_t offset) const;

    ParagraphOwner *owner_;
    int32_t length_ = 0;
    uint16_t flags_ = 0;
    std::vector<TLine *> lines_;
    std::unique_ptr<TMemory> positionCache_;
    TParAttrs attrs_{};
    std::unique_ptr<TMemory> text_;
    TPar *label_ = nullptr;
    int32_t spellStamp_ = 0;
    int32_t checkedStart_ = 0;
    int32_t checkedEnd_ = 0;
    std::vector<TSpellMark> marks_;
    uint32_t markKindBits_ = 0;
    std::vector<int32_t> checkerArrays_[2];
    std::vector<ObjectHandle> shapeFields_;
    std::unique_ptr<TParWordList> wordList_;
};
