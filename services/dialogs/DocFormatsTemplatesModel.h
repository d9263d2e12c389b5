#pragma once
// The fields and rules of the "Document Formats & Templates" dialog: the savable formats
// with their templates and the default format of new documents, on a copy of the
// options record that OK hands back.
#include "services/templates/Templates.h"

#include <cstdint>
#include <functional>
#include <vector>

// What the rules tell and ask the user, in the model's words; the view shows it.
struct DocFormatsTemplatesQuestions
{
    // The selected format's template file is missing.
    std::function<void(const AnsiString &failure)> reportMissing;
    // Lets the user choose a template: name in and out, false when cancelled.
    std::function<bool(WideString &name)> chooseTemplate;
};

class DocFormatsTemplatesModel
{
public:
    explicit DocFormatsTemplatesModel(const TDefDocTemplates &templates);

    const TDefDocTemplates &Result() const { return templates_; }
    // The display names of the savable formats, for the format list and the drop-down.
    static std::vector<AnsiString> FormatNames();

    int32_t SelectedFormat() const { return selected_; } // index into FormatNames
    // Shows the format's template; names the full path when that file is missing.
    void SelectFormat(int32_t index, const DocFormatsTemplatesQuestions &questions);
    const WideString &TemplateText() const { return templates_.Template[selected_]; }
    // Lets the user choose another template for the selected format.
    void ChangeTemplate(const DocFormatsTemplatesQuestions &questions);

    // The drop-down's position of the default format; -1 when it is no savable format.
    int32_t DefaultFormatIndex() const;
    void SetDefaultFormatIndex(int32_t index);

private:
    TDefDocTemplates templates_;
    int32_t selected_ = 0;
};
