#pragma once
// Undo records of sections: page setups, property blocks, header and footer slots, note
// settings and separators, break kinds, and the copy or exchange of a section's whole
// formatting. Sections are named by handle.
#include "document/TCharAttrs.h"
#include "document/TSection.h"
#include "document/TTextPos.h"
#include "document/undo/TSubOperation.h"
#include "foundation/HandleTable.h"

#include <array>
#include <cstdint>
#include <vector>

using THeaderFooterSlots = std::array<ObjectHandle, kHeaderFooterSlotCount>;

// Swaps each listed section's page setup with the stored one.
class TChangePageParamsOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    std::vector<ObjectHandle> Sections;
    std::vector<TPageSetup> Setups; // one per section
};

// What a section-format record keeps of one section.
struct TStoredSectionFormat
{
    TSectionFormat Format;
    TNumberFormat PageNumberFormat;
    int32_t PageNumberStart;
};

// Swaps each listed section's property block or, with PageNumbersOnly, only its
// page-number settings.
class TFormatSectOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    std::vector<ObjectHandle> Sections;
    std::vector<TStoredSectionFormat> Stored; // one per section
    bool PageNumbersOnly = false;
};

// Exchanges everything that formats two sections.
class TExchangeSectFormattingOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    ObjectHandle First = kNoHandle;
    ObjectHandle Second = kNoHandle;
};

// Swaps the note settings of the sections of a range and the note-mark formats where
// they differ; Changed tells whether the last run changed anything.
class TFormatNotesOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    bool Changed = false;
    std::vector<TNoteSettings> Footnotes; // one per section of the range
    std::vector<TNoteSettings> Endnotes;
    TCharAttrs FootnoteMarks{};
    TCharAttrs EndnoteMarks{};
    TTextPos First{};
    TTextPos Last{};
};

// Swaps the document's note-separator switches.
class TNoteSeparatorOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    uint8_t Value = 0;
};

// Gives the target section the source section's formatting, header and footer slots
// included (both then refer to the same texts); undo puts the target's own back.
class TAssignSectOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Execute() override;
    void Apply() override;

    ObjectHandle Target = kNoHandle;
    ObjectHandle Source = kNoHandle;

private:
    void NoteChanged();

    TSectionFormat format_{};
    TPageSetup setup_{};
    THeaderFooterSlots slots_{};
    TNumberFormat numberFormat_ = nfDecimal;
    int32_t numberStart_ = 0;
    TNoteSettings footnotes_{};
    TNoteSettings endnotes_{};
};

// Swaps a section's six header/footer slots.
class TChangeSectHeadersOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    ObjectHandle Section = kNoHandle;
    THeaderFooterSlots Slots{};
};

// Swaps the break kind of the section that the paragraph ends.
class TChangeSectBreakOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    int32_t Par = 0;
    uint8_t Kind = 0;
};
