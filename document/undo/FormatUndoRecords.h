#pragma once
// Undo records of character, paragraph and tab formats. They store differences only: the
// character record the attribute codes it took out of the text, the paragraph record the
// fields it changed.
#include "document/TCharAttrs.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/TOperation.h"
#include "document/undo/TSubOperation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Sets the attributes of Attrs (unset ones stay) over [start, end) of the paragraphs.
// Store: per paragraph {int32 index, int32 byte length of its entries}, then entries
// {int32 character offset, uint8 count, count x (uint8 attribute, int32 value)}.
class TFormatFontOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Execute() override;
    void Apply() override;

    std::vector<uint8_t> Removed;
    int32_t FirstPar = 0;
    int32_t StartOffset = 0;
    int32_t LastPar = 0;
    int32_t EndOffset = 0;
    TCharAttrs Attrs{};
    TCharAttrs OldAtEnd{}; // the values in effect at the end offset
    TCharAttrs AfterEnd{}; // the values the text after the range had

private:
    void PrepareParagraphs();
    // The paragraph's part of the range; false when it takes no format.
    bool PartOf(int32_t par, int32_t &start, int32_t &end) const;
    void FormatPar(int32_t par, int32_t start, int32_t end);
    void RestorePar(int32_t par, int32_t start, const uint8_t *entries, int32_t bytes);
    void RestoreAtEnd(TMemory &text, int32_t end);
    void RestoreAfterEnd(TMemory &text, int32_t end);
    bool Changes(int n) const { return Attrs[n] != kUnsetCharAttr; }
};

// Exchanges paragraph fields. Store: per paragraph {int32 index, uint8 count}, then count
// x {uint8 TParAttrsField, int32 value}; Apply swaps the stored values with the live ones.
class TFormatParsOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    // Appends an entry; nothing for no changes.
    void AddParagraph(int32_t par, const std::vector<std::pair<uint8_t, int32_t>> &changes);
    bool Empty() const { return Store.empty(); }

    std::vector<uint8_t> Store;

private:
    void ApplyEntry(int32_t par, const uint8_t *changes, int32_t count);
};

// Exchanges the document's default tab interval and, on its first run, gives the
// fragment's paragraphs a tab table through the paragraph formatting of the editing
// layer, recorded in a nested operation that later runs replay.
class TFormatTabsOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    ~TFormatTabsOperation() override;
    void Apply() override;

    // Records the paragraph format (field 17 only) into the open nested operation.
    using TabTableFormatter =
        std::function<void(TDoc &doc, const TCompoundFragment &fragment, int16_t tabTable)>;

    std::unique_ptr<TOperation> Nested;
    bool Executed = false;
    int32_t DefaultInterval = 0;
    int16_t TabTable = 0;
    std::unique_ptr<TCompoundFragment> Fragment;
    TabTableFormatter FormatTabTable;
};

// Runs a nested operation's records again: its records exchange, so this both undoes and
// redoes.
void ReplayNestedOperation(TOperation &nested);
