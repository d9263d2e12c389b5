#include "services/dispatcher/DocumentCaption.h"

#include "document/TDoc.h"
#include "files/LoadStateFlags.h"
#include "files/SaveStateFlags.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"

namespace {

constexpr int32_t kCopyCaptionText = 265;
constexpr int32_t kReadOnlyCaptionText = 269;
constexpr int32_t kRestoredCaptionText = 272;

} // namespace

WideString DocumentCaption(const TDoc &doc)
{
    const AnsiString path = platform::WideToUtf8(doc.GetFilePath());
    int32_t marked = 0;
    if (doc.StateFlag(sfOpenedFromCopy))
        marked = kCopyCaptionText;
    else if (doc.StateFlag(sfReadOnly))
        marked = kReadOnlyCaptionText;
    else if (doc.StateFlag(sfReopenedSafeCopy))
        marked = kRestoredCaptionText;
    return platform::Utf8ToWide(marked != 0 ? FormatUIText(marked, {path}) : path);
}
