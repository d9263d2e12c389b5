#pragma once
// The plain-text reader: a file or memory block becomes paragraphs at its line ends. It
// tells the encoding (byte-order marks, the UTF-8 test, UTF-16 by its zero bytes, a guess
// among the Windows code pages, and the user's answer in the "File Conversion" dialog)
// and records the encoding and the line-end style in the document, so that Save writes
// the file back the same way.
struct TLoadContext;

// False when the user cancelled the dialog (the context's load-cancelled mark is set).
// A failed read of the source throws the toolkit's LoaderReadError.
bool ReadPlainText(TLoadContext &context);
