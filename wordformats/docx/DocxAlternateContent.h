#pragma once
// Markup compatibility: each "mc:AlternateContent" of a parsed part gives way to the
// content of the one branch the reader takes, so that the rest of the reader sees plain
// markup and never reads two forms of the same thing.
class TXML;

// Replaces every "mc:AlternateContent" under root by the children of its taken branch:
// a "mc:Fallback" that holds a VML text box; else the first "mc:Choice" whose required
// namespaces are all ones the reader reads; else the "mc:Fallback"; else nothing.
void DocxResolveAlternateContent(TXML *root);
