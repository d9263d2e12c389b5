#pragma once
// The readers the loading driver can run, by format. The RTF and plain-text readers are
// built in; the reader of a format from a higher layer registers itself at start-up. A
// file in a format without a reader is refused with the message that says so.
#include <cstdint>

struct TLoadContext;

// Fills the document from the loader's context; false when the read failed. What the
// input does not allow, a reader reports by throwing ReaderFailure.
using TReaderProc = bool (*)(TLoadContext &context);

// nullptr unregisters the format's reader.
void RegisterReader(int32_t format, TReaderProc reader);
// nullptr when the format has none.
TReaderProc RegisteredReader(int32_t format);
