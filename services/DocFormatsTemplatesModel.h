#pragma once
// The fields and rules of the "Document Formats & Templates" dialog: the savable formats
// with their templates and the default format of new documents, on a copy of the
// options record that OK hands back.
#include "services/Templates.h"

#include <cstdint>
#include <vector>

class DocFormatsTemplatesModel
{
public:
    explicit DocFormatsTemplatesModel(const TDefDocTemplates &templates);

    const TDefDocTemplates &Result() const { return templates_; }
    // The display names of the savable formats, for the format list and the drop-down.
    static std::vector<AnsiString> FormatNames();

    int32_t SelectedFormat() const { return selected_; } // index into FormatNames
    // Shows the format's template; names the full path when that file is missing.
    void SelectFormat(int32_t index);
    const WideString &TemplateText() const { return templates_.Template[selected_]; }
    // Lets the user choose another template for the selected format.
    void ChangeTemplate();

    // The drop-down's position of the default format; -1 when it is no savable format.
    int32_t DefaultFormatIndex() const;
    void SetDefaultFormatIndex(int32_t index);

private:
    TDefDocTemplates templates_;
    int32_t selected_ = 0;
};
