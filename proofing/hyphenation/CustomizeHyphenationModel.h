#pragma once
// The Customize Hyphenation dialog's working copy of a language's hyphenated words: the
// forms sorted by their hyphen-free words, the pattern being typed, which row it selects,
// and what "&Add"/"&Replace" and "&Delete" do. OK writes the copy back to the language.
#include "proofing/hyphenation/TLangHyphData.h"

#include <cstdint>
#include <vector>

// Blanks removed, soft hyphens made "-", doubled hyphens collapsed, hyphens at both ends
// dropped: "com--bi" + soft hyphen + "na-tion-" gives "com-bi-na-tion".
WideString NormalizeHyphPattern(std::u16string_view text);

class CustomizeHyphenationModel
{
public:
    explicit CustomizeHyphenationModel(const TLangHyphData &data);

    // The forms, one a row.
    const std::vector<WideString> &Forms() const { return forms_; }
    int32_t Selected() const { return selected_; }

    // The pattern edit's text changed: the row of the same word (any case) is selected.
    void SetPattern(const WideString &text);
    const WideString &Pattern() const { return pattern_; }
    // Not empty, and no row holds exactly that form.
    bool AddEnabled() const;
    // "&Replace" rather than "&Add": the selected row has the pattern's word (any case).
    bool Replaces() const;
    bool DeleteEnabled() const { return selected_ >= 0; }
    // OK asks first whether to close without adding the pattern.
    bool AsksBeforeClosing() const { return AddEnabled(); }

    void AddOrReplace();
    // Selects the row now at its place (the previous one at the end); the pattern shows it.
    void Delete();
    // The lines of a file replace the list; the pattern is emptied.
    void Load(const std::vector<WideString> &lines);
    void Apply(TLangHyphData &data) const { data.SetUserForms(forms_); }

private:
    void Sort();
    // The row whose word equals the word (any case), -1 none.
    int32_t RowOf(std::u16string_view word) const;

    std::vector<WideString> forms_;
    WideString pattern_;
    int32_t selected_ = -1;
};
