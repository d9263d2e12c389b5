#pragma once
// The working record of the Paragraph Format dialog and its rules: the left indent shown
// where the first line starts while the first line is outdented, the first-line kind
// that keeps the first line in place, automatic spacing for tiny negative values, the
// line spacing choices and what each stores, and the paste that never copies a
// paragraph's style, outline level or list. In unset mode every field may stay unset.
#include "dialogs/format/CheckState.h"
#include "document/TParAttrs.h"
#include "foundation/ValueEditRules.h"

#include <cstdint>
#include <optional>

// Flags of the dialog.
enum : int32_t
{
    pfUnsetMode = 1,      // every control may stay unset
    pfNoOutlineLevel = 2, // the outline level box is disabled
};

// Rows of "&First line:".
enum class TFirstLineKind
{
    Unset = -1,
    None = 0,
    Indent = 1,
    Outdent = 2,
};

// Rows of "Line &spacing:".
enum class TLineSpacingChoice
{
    Unset = -1,
    Single = 0,
    OneAndHalf = 1,
    Double = 2,
    AtLeast = 3,
    Exactly = 4,
    Multiple = 5,
};

// The first-line indent a kind takes when its edit is empty.
constexpr int32_t kDefaultFirstIndent = 720;

// The number rules of the edits: indents in hundredths of the measurement unit, spacing
// in hundredths of a point (an "Auto" text reads as automatic), line spacing in
// hundredths of a point or, for "Multiple", of a line.
TValEditRules IndentEditRules(bool magnitude);
TValEditRules SpaceEditRules();
TValEditRules LineSpacingEditRules(TLineSpacingChoice choice);

class TParFormatModel
{
public:
    TParFormatModel(const TParAttrs &attrs, int32_t flags);

    const TParAttrs &Attrs() const { return attrs_; }
    int32_t Field(int field) const { return GetParAttr(attrs_, field); }
    bool UnsetMode() const { return (flags_ & pfUnsetMode) != 0; }
    int32_t Flags() const { return flags_; }

    // Alignment, right indent and the check boxes' fields; kUnsetParAttr unsets.
    void SetField(int field, int32_t value);
    TCheckState CheckState(int field) const;
    void SetCheck(int field, TCheckState state);

    // "Body text" is row 0, "Level n" row n; -1 unset.
    int32_t OutlineRow() const;
    void SetOutlineRow(int32_t row);

    // Twips the "&Left:" edit shows: where the first line starts while it is outdented.
    std::optional<int32_t> LeftShown() const;
    void SetLeftTyped(std::optional<int32_t> twips);

    TFirstLineKind FirstKind() const;
    // The magnitude "a&t:" shows; blank for none or unset.
    std::optional<int32_t> FirstShown() const;
    void SetFirstKind(TFirstLineKind kind, std::optional<int32_t> magnitude);
    void SetFirstTyped(std::optional<int32_t> magnitude);

    // Spacing before (pfSpaceBefore) or after (pfSpaceAfter) in hundredths of a point.
    std::optional<int32_t> SpaceShown(int field) const;
    void SetSpaceTyped(int field, std::optional<int32_t> hundredths);

    TLineSpacingChoice LineChoice() const;
    void SetLineChoice(TLineSpacingChoice choice);
    // The edit beside the choice, in its choice's units; blank for the fixed choices.
    std::optional<int32_t> LineShown() const;
    void SetLineTyped(std::optional<int32_t> value);

    // Every field of the copied format but style, outline level, list, list level and
    // the table and collapse fields.
    void Paste(const TParAttrs &copied);

private:
    int32_t FirstOrZero() const;

    TParAttrs attrs_;
    int32_t flags_;
};
