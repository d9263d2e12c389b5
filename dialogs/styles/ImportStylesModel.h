#pragma once
// The Import Styles dialog's rules without its window: the sources (as Apply Document
// Template lists them), the chosen one's styles to check, and the OK check; and the import
// itself into an edited style list, which gives imported styles that carry a list a copy
// of that list made for the target document.
#include "dialogs/styles/TemplateSources.h"

#include <cstdint>
#include <functional>
#include <vector>

class StyleClashQuestion;
class TFormatStyleListInfo;

// What OK tells the user, in the model's words; the view shows it.
struct ImportStylesQuestions
{
    // Why OK cannot close: no style is checked.
    std::function<void(const AnsiString &refusal)> refuse;
};

class ImportStylesModel
{
public:
    // The source chosen last in this run is chosen again, else the first.
    ImportStylesModel(const TDoc &active, TemplateSources &sources);
    ~ImportStylesModel();
    ImportStylesModel(const ImportStylesModel &) = delete;
    ImportStylesModel &operator=(const ImportStylesModel &) = delete;

    const std::vector<TTemplateSourceLine> &Lines() const { return lines_; }
    int32_t Chosen() const { return chosen_; }
    // Opens the source and lists its styles, all unchecked.
    void Choose(int32_t line);
    // The display names of the chosen source's styles.
    const std::vector<WideString> &StyleNames() const { return names_; }
    void SetChecked(int32_t row, bool checked);
    std::vector<int32_t> CheckedIndices() const;
    // Some style must be checked (the refusal is told); the source is then remembered.
    bool CheckOk(const ImportStylesQuestions &questions);
    // The chosen source's document, kept open until the model goes.
    const TDoc *Source() const { return source_; }

private:
    void ReleaseSource();

    TemplateSources &sources_;
    std::vector<TTemplateSourceLine> lines_;
    int32_t chosen_ = -1;
    TDoc *source_ = nullptr;
    std::vector<WideString> names_;
    std::vector<bool> checked_;
};

// Copies the source's styles of indices (with their base and next styles) into the edited
// list, asking question on name clashes (none: same names are replaced). Each source list
// an imported style refers to is copied into doc once and the style refers to the copy.
// Returns the first imported index in the list, -1 when nothing was imported.
int32_t ImportStylesInto(TFormatStyleListInfo &info, TDoc &doc, const TDoc &source,
                         const std::vector<int32_t> &indices, StyleClashQuestion *question);
