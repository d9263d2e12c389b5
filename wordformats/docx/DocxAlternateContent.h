#pragma once
// Markup compatibility: each "mc:AlternateContent" of a parsed part gives way to the
// content of the one branch the reader takes, so that the rest of the reader sees plain
// markup and never reads two forms of the same thing.
#include <span>
#include <vector>

class TXML;

// Replaces every "mc:AlternateContent" under root by the children of its taken branch:
// a "mc:Fallback" that holds a VML text box; else the first "mc:Choice" whose required
// namespaces are all ones the reader reads; else the "mc:Fallback"; else nothing.
void DocxResolveAlternateContent(TXML *root);
// The elements that stand for one element of a streamed list once its alternate content
// is resolved as above: the element itself, or for an "mc:AlternateContent" the children
// of its taken branch. ancestors are the elements around it, the root first, for the
// prefixes they declare. Nothing is released: the branch stays in the element.
std::vector<TXML *> DocxResolvedElements(TXML &element, std::span<TXML *const> ancestors);
