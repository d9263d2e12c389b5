#pragma once
// The reader of the clipboard's "HTML Format": CF_HTML bytes, a header of "name:value"
// lines before UTF-8 HTML. The whole document from the header's StartHTML offset on is
// converted; its SourceURL, when given, is the address relative pictures resolve against.
struct TLoadContext;

// True on success, also when there was nothing to read.
bool ReadHtml(TLoadContext &context);
