/*
 * Keeps one program-wide set of HTML export settings and lets a scope object swap another set in
 * and out.
 */
#include "files/html/HtmlExportSettings.h"

#include <utility>

THtmlExportSettings &HtmlExportSettings()
{
    static THtmlExportSettings settings;
    return settings;
}

HtmlExportScope::HtmlExportScope(THtmlExportSettings settings)
    : saved_(std::exchange(HtmlExportSettings(), std::move(settings)))
{
}

// Nested scopes have to end in reverse order, since each restores what it found.
HtmlExportScope::~HtmlExportScope()
{
    HtmlExportSettings() = std::move(saved_);
}
