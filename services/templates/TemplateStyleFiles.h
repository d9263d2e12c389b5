#pragma once
// Template documents opened for their styles: the template of a document's format and a
// template chosen by name, read from the Templates folder (or built in).
#include "editing/paragraphs/BuiltInStyles.h"

class TemplateStyleFiles : public TemplateStyleSource
{
public:
    std::unique_ptr<TemplateStyles> OpenFormatTemplate(const TDoc &doc) override;
    std::unique_ptr<TemplateStyles> OpenTemplate(const WideString &name) override;
};
