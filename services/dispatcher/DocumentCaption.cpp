/*
 * Builds a window's caption from the document's path with at most one marking: the copy flag wins
 * over read-only, and read-only over a restored safe copy. An unmarked document shows the bare
 * path.
 */
#include "services/dispatcher/DocumentCaption.h"

#include "document/TDoc.h"
#include "embedded/UITextIds.h"
#include "files/LoadStateFlags.h"
#include "files/SaveStateFlags.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"

namespace {

} // namespace

WideString DocumentCaption(const TDoc &doc)
{
    const AnsiString path = platform::WideToUtf8(doc.GetFilePath());
    int32_t marked = 0;
    if (doc.StateFlag(sfOpenedFromCopy))
        marked = kTextCopy;
    else if (doc.StateFlag(sfReadOnly))
        marked = kTextReadOnly;
    else if (doc.StateFlag(sfReopenedSafeCopy))
        marked = kTextRestored;
    return platform::Utf8ToWide(marked != 0 ? FormatUIText(marked, {path}) : path);
}
