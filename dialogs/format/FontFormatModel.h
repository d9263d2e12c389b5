#pragma once
// The working record of the Font Format dialog and the rules that tie its controls
// together: effects that exclude each other, embossing that needs a visible text colour,
// spacing and raise kinds that keep their magnitude, kerning that starts at the font
// size. In unset mode every attribute may stay unset (a grey box, an empty edit). The
// view shows what the model says and hands every change here.
#include "dialogs/format/CheckState.h"
#include "document/TCharAttrs.h"
#include "foundation/ValueEditRules.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

// Flags of the dialog.
enum : int32_t
{
    ffUnsetMode = 1,    // every control may stay unset
    ffNoHighlight = 4,  // the highlight box is disabled
    ffAnyHighlight = 8, // the highlight box offers "(Any)"
};

// The highlight that matches any highlight, offered with ffAnyHighlight.
constexpr int32_t kAnyHighlight = static_cast<int32_t>(0xFE000000);

// The effect check boxes.
enum class TFontCheck
{
    Bold,
    Italic,
    Strikeout,
    DoubleStrikeout,
    Superscript,
    Subscript,
    SmallCaps,
    AllCaps,
    Shadow,
    Outline,
    Emboss,
    Engrave,
};
constexpr int kFontCheckCount = 12;

// The kind boxes of spacing ("Normal", "Expanded", "Compressed") and location ("Normal",
// "Upper", "Lower"): the index of the row, or none shown.
enum class TOffsetKind
{
    None = -1,
    Normal = 0,
    Raised = 1,  // expanded or upper
    Lowered = 2, // compressed or lower
};

// The magnitudes a kind starts from when the value was 0 or unset.
constexpr int32_t kDefaultSpacingTwips = 20;
constexpr int32_t kDefaultRaisePoints = 3;
// Kerning turned on without a size starts at 10 pt.
constexpr int32_t kDefaultKerningHalfPoints = 20;

// The number rules of the edit of a numeric attribute (size, scale, spacing, raise,
// kerning). Size and kerning show points with one decimal, spacing points with two: five
// edit units per stored half-point or twip.
TValEditRules FontEditRules(TCharAttr attr);

class TFontFormatModel
{
public:
    TFontFormatModel(const TCharAttrs &attrs, int32_t flags, WideString fontName);

    const TCharAttrs &Attrs() const { return attrs_; }
    int32_t Attr(TCharAttr attr) const { return attrs_[attr]; }
    int32_t Flags() const { return flags_; }
    bool UnsetMode() const { return (flags_ & ffUnsetMode) != 0; }
    const WideString &FontName() const { return fontName_; }
    // The record handed back on OK: the language is never part of it.
    TCharAttrs Result() const;

    TCheckState CheckState(TFontCheck box) const;
    // Grey is taken only in unset mode.
    void SetCheck(TFontCheck box, TCheckState state);

    // Any attribute a value control sets directly (size, colours, underline, scale,
    // font); kUnsetCharAttr clears it (the "&Clear" pop-up or an empty edit).
    void SetValue(TCharAttr attr, int32_t value);
    void SetFont(int32_t font, const WideString &name);
    void SetFontName(const WideString &name) { fontName_ = name; }

    TOffsetKind SpacingKind() const { return KindOf(attrs_[caSpacing]); }
    TOffsetKind LocationKind() const { return KindOf(attrs_[caRaise]); }
    void SetSpacingKind(TOffsetKind kind) { SetKind(caSpacing, kind, kDefaultSpacingTwips); }
    void SetLocationKind(TOffsetKind kind) { SetKind(caRaise, kind, kDefaultRaisePoints); }
    // The edits of spacing and location: blank when 0 or unset.
    static bool OffsetBlank(int32_t value) { return value == 0 || value == kUnsetCharAttr; }

    bool KerningOn() const { return attrs_[caKerning] != 0 && attrs_[caKerning] != kUnsetCharAttr; }
    TCheckState KerningState() const;
    void SetKerning(TCheckState state);

    bool UnderlineColorEnabled() const;

    // What the edit of a numeric attribute shows (its edit units), nothing for a blank
    // edit: unset, and 0 for spacing, raise and kerning.
    std::optional<int32_t> Shown(TCharAttr attr) const;
    // A typed value in edit units; nothing (an empty edit) unsets the attribute.
    void SetEdited(TCharAttr attr, std::optional<int32_t> shown);

private:
    static TOffsetKind KindOf(int32_t value);
    void SetKind(TCharAttr attr, TOffsetKind kind, int32_t defaultMagnitude);
    void SetEffect(TCharAttr attr, int32_t value);
    void ExcludeStrike(TCharAttr other, int32_t value);
    void ExcludeCaps(TCharAttr other, int32_t value);
    void SetRelief(TCharAttr attr, int32_t value);
    void SetEmbossing(TCharAttr attr, int32_t value);

    TCharAttrs attrs_;
    int32_t flags_;
    WideString fontName_;
};
