#pragma once
// Link targets and the style of a link whose text is not formatted as links are.
#include "document/TCharAttrs.h"
#include "files/html/THtmlWriteState.h"

// The href value, escaped for the attribute: web addresses get a scheme, "#" targets
// stay, file targets are taken relative to the document's folder.
AnsiString HtmlLinkTarget(const THtmlWriteState &state, const WideString &target);
// " style=\"...\"" when the run's colour, underline or strike differ from what links
// show; empty otherwise.
AnsiString HtmlLinkStyle(const TCharAttrs &run, uint32_t linkColor, int32_t linkUnderline);
