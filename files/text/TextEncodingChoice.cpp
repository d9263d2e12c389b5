/*
 * Keeps one encoding and path pair in the shared dialog memory, so a new encoding replaces the one
 * before.
 */
#include "files/text/TextEncodingChoice.h"

#include "files/DialogMemory.h"

void ForgetTextEncodingChoice()
{
    RememberedDialogs().TextConversion = {};
}

int32_t RememberedTextEncoding(const WideString &path)
{
    const TextConversionMemory &last = RememberedDialogs().TextConversion;
    // A stored teUnknown is answered as teUnknown whatever the path.
    return last.Encoding != teUnknown && path == last.Path ? last.Encoding : int32_t(teUnknown);
}

void RememberTextEncoding(int32_t encoding, const WideString *path)
{
    TextConversionMemory &last = RememberedDialogs().TextConversion;
    last.Encoding = encoding;
    if (path)
        last.Path = *path;
}
