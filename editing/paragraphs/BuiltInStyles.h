#pragma once
// Built-in styles that generated content needs (TOC, Index, Index Heading), given to a
// document that lacks them: from template documents first, then from the default style
// set.
#include "document/styles/TStyle.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <memory>
#include <vector>

class TDoc;
class TStyleList;

// The styles of a template document, kept open while the holder lives.
class TemplateStyles
{
public:
    virtual ~TemplateStyles() = default;
    virtual const TStyleList &Styles() const = 0;
};

// Opens template documents for their styles. Optional: the null object opens none, so
// styles come from the default style set alone.
class TemplateStyleSource
{
public:
    virtual ~TemplateStyleSource() = default;
    // The template of the document's format; nil for a template itself or none.
    virtual std::unique_ptr<TemplateStyles> OpenFormatTemplate(const TDoc &) { return nullptr; }
    // The template of that name (a bare name lies in the Templates folder).
    virtual std::unique_ptr<TemplateStyles> OpenTemplate(const WideString &) { return nullptr; }
};

ServiceSlot<TemplateStyleSource> &TemplateStyleSourceSlot();
TemplateStyleSource &GetTemplateStyleSource();

// A template to take styles from; with replace, its styles are taken even where the
// document has them.
struct StyleTemplate
{
    const TStyleList *Styles = nullptr;
    bool Replace = false;
};

// Adds those of the styles the document lacks (and those a replacing template has) as one
// style-list change: from the templates in order, the rest from the default style set;
// nothing when there is nothing to add.
void ImportBuiltInStyles(TDoc &doc, const std::vector<TBuiltInStyleId> &ids,
                         const std::vector<StyleTemplate> &templates = {});
// The same with the template of the document's format.
void ImportBuiltInStylesFromFormatTemplate(TDoc &doc, const std::vector<TBuiltInStyleId> &ids);
