#pragma once
// The AutoCorrect Options dialog's model: the program-wide AutoCorrect switches and one
// language's settings, edited live, with its replace list shown user-added entries first
// when asked, the list following the two edits, and Cancel putting back everything as it
// was when the dialog opened.
#include "foundation/settings/OptionRecords.h"
#include "proofing/autocorrect/AutocorrectEngine.h"
#include "proofing/autocorrect/TAutocorrectLangOptions.h"

#include <cstdint>
#include <functional>
#include <vector>

// Whether an entry may join an edited list.
using StringListEntryRule = std::function<bool(const WideString &entry)>;

// Display bits of the AutoCorrect switch word that only this dialog reads.
enum : int32_t
{
    acfUserAddedFirst = 0x20000,
    acfUserAddedBold = 0x40000,
};
// The longest typed text an entry may have.
constexpr size_t kMaxReplaceTyped = 32;

class AutocorrectOptionsModel
{
public:
    // builtIn: the language's built-in replace list, to tell user-added entries.
    AutocorrectOptionsModel(TAutocorrectOptions &options, TAutocorrectLangOptions &language,
                            std::vector<WideString> builtIn);

    // The language's settings, for the dialogs that edit more of them.
    TAutocorrectLangOptions &Language() { return language_; }
    bool Switch(int32_t bit) const { return (options_.Flags & bit) != 0; }
    void SetSwitch(int32_t bit, bool on);
    // The paragraph starts that make a bulleted list ("AutoBullets").
    bool AutoBullet(int32_t bit) const { return (options_.AutoBullets & bit) != 0; }
    void SetAutoBullet(int32_t bit, bool on);
    bool ReplacesQuotes() const { return (language_.RuleFlags & acrReplaceQuotes) != 0; }
    void SetReplacesQuotes(bool on);
    int32_t QuoteStyle() const { return language_.Quotes; }
    void SetQuoteStyle(int32_t style) { language_.Quotes = static_cast<uint8_t>(style); }
    // Controls that follow a switch.
    bool ExceptionsEnabled() const { return Switch(acfSentenceCapitals); }
    bool RulesEnabled() const { return Switch(acfSmartSpaces); }
    bool QuoteStylesEnabled() const { return ReplacesQuotes(); }
    bool OrdinalsEnabled() const { return !language_.Ordinals.empty(); }
    // "Ordi&nals..." shows for ordinals kept in the settings, except for the languages whose
    // ordinals follow rules of their own.
    bool OrdinalsButtonVisible() const;

    // The lists edited in the string-list editor: a copy to edit, what may join it, and
    // the edited copy put back.
    enum class EditedList
    {
        SentenceExceptions,
        OtherExceptions,
        Ordinals,
        FileExtensions,
    };
    std::vector<WideString> ListItems(EditedList list) const;
    static StringListEntryRule EntryRuleOf(EditedList list);
    void SetListItems(EditedList list, std::vector<WideString> items);

    // The replace list in display order: indices into the language's list.
    const std::vector<int32_t> &Rows() const { return rows_; }
    TReplaceText_Pair RowPair(int32_t row) const;
    bool IsUserAdded(int32_t row) const;
    int32_t UserAddedCount() const;

    // The two edits; a row click fills both.
    const WideString &Typed() const { return typed_; }
    const WideString &Replacement() const { return replacement_; }
    void SetTyped(const WideString &text);
    void SetReplacement(const WideString &text);
    void ChooseRow(int32_t row);
    // The row the list follows the edits to; -1 for none.
    int32_t FollowedRow() const;

    bool CanAdd() const;
    bool CanReplace() const;
    bool CanRestoreDefault() const;
    void Add();
    void Replace();
    // The row to select afterwards: the same place, or the last row; -1 when empty.
    int32_t Delete(int32_t row);
    void RestoreDefault();
    // A file's lines replace the list (typed text TAB replacement).
    void LoadLines(std::vector<WideString> lines);
    // The entries in row order, for saving.
    std::vector<WideString> LinesInRowOrder() const;

    // OK while "&Add" is enabled asks first whether to close without adding.
    bool AsksBeforeOk() const { return CanAdd(); }
    // Cancel: the language's settings, the switch word, the bullet starts and the file
    // extensions as they were when the dialog opened.
    void Cancel();

private:
    void Changed();
    int32_t ExactIndexOfTyped(std::u16string_view typed) const;
    bool IsBuiltIn(const WideString &entry) const;

    TAutocorrectOptions &options_;
    TAutocorrectLangOptions &language_;
    std::vector<WideString> builtIn_; // sorted
    TAutocorrectLangOptions savedLanguage_;
    TAutocorrectOptions savedOptions_;
    std::vector<int32_t> rows_;
    WideString typed_;
    WideString replacement_;
    bool typingInReplacement_ = false; // the last change came from the replacement alone
};
