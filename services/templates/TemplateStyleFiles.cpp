/*
 * Opens template documents through OpenTemplateDocument and wraps each in an object that exposes
 * its styles. The wrapper holds the document, so the style list is valid only while the wrapper
 * lives.
 */
#include "services/templates/TemplateStyleFiles.h"

#include "document/TDoc.h"
#include "services/templates/Templates.h"

namespace {

class OpenedTemplate : public TemplateStyles
{
public:
    explicit OpenedTemplate(TemplateDocument document) : document_(std::move(document)) {}
    const TStyleList &Styles() const override { return document_.Get()->Styles(); }

private:
    TemplateDocument document_;
};

std::unique_ptr<TemplateStyles> Opened(TemplateDocument document)
{
    // Checked here because Styles() uses the document without testing it.
    if (!document)
        return nullptr;
    return std::make_unique<OpenedTemplate>(std::move(document));
}

} // namespace

std::unique_ptr<TemplateStyles> TemplateStyleFiles::OpenFormatTemplate(const TDoc &doc)
{
    // A template is not compared with a template of its own format.
    if (doc.IsTemplate())
        return nullptr;
    return Opened(OpenTemplateDocument(GetFormatTemplateName(doc.Format())));
}

std::unique_ptr<TemplateStyles> TemplateStyleFiles::OpenTemplate(const WideString &name)
{
    return Opened(OpenTemplateDocument(name));
}
