#pragma once
// The files the HTML writer puts beside its page. A file that cannot be written ends
// the write with failure.
#include "files/html/THtmlWriteState.h"

#include <string_view>

// name is relative to the output folder; its folders are created first.
void WriteHtmlPictureBytes(THtmlWriteState &state, const WideString &name, std::string_view bytes);
void CopyHtmlPictureFile(THtmlWriteState &state, const WideString &source, const WideString &name);
// The src of a picture file: the name, or in clipboard mode "file://" and the full path.
WideString HtmlPictureSource(const THtmlWriteState &state, const WideString &name);
