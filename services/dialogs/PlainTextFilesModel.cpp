/*
 * Splits the stored pair into a flag and a fixed choice, which Store joins again.
 */
#include "services/dialogs/PlainTextFilesModel.h"

#include "files/text/TextEncodings.h"
#include "services/dialogs/TextConversionModel.h"

// A negative encoding only sets the flag; the list then starts at teUtf8WithMark.
PlainTextFilesModel::PlainTextFilesModel(int32_t encoding, int32_t lineEnd)
    : showsDialog_(encoding < 0), listEncoding_(encoding < 0 ? int32_t(teUtf8WithMark) : encoding),
      lineEnd_(lineEnd), storedLineEnd_(lineEnd)
{
}

void PlainTextFilesModel::SelectEncoding(int32_t encoding)
{
    // An index outside the list, such as -1, leaves the earlier choice standing.
    if (encoding >= 0 && encoding < kTextEncodingCount)
        listEncoding_ = encoding;
}

void PlainTextFilesModel::SelectLineEnd(int32_t lineEnd)
{
    if (lineEnd >= 0 && lineEnd < kLineEndStyleCount)
        lineEnd_ = lineEnd;
}

void PlainTextFilesModel::Store(int32_t &encoding, int32_t &lineEnd) const
{
    encoding = showsDialog_ ? int32_t(teUnknown) : listEncoding_;
    lineEnd = showsDialog_ ? storedLineEnd_ : lineEnd_;
}
