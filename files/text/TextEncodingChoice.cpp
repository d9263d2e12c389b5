#include "files/text/TextEncodingChoice.h"

#include "files/text/TextEncodings.h"

namespace {

int32_t lastEncoding = teUnknown;
WideString lastPath;

} // namespace

void ForgetTextEncodingChoice()
{
    lastEncoding = teUnknown;
    lastPath.clear();
}

int32_t RememberedTextEncoding(const WideString &path)
{
    return lastEncoding != teUnknown && path == lastPath ? lastEncoding : int32_t(teUnknown);
}

void RememberTextEncoding(int32_t encoding, const WideString *path)
{
    lastEncoding = encoding;
    if (path)
        lastPath = *path;
}
