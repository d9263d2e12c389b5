#pragma once
// Fills an empty document from a file or a memory block: opens the file, reads it through
// one buffered reader, takes or detects the format, runs the format's reader and
// completes the last paragraph.
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/TDocOpeningOptions.h"
#include "files/FileResult.h"
#include "platform/StringTypes.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

// The questions a load may need answered on its way, asked by the caller that shows
// messages. Without them a file that cannot be opened fails with the message that says
// so, and a file that is not valid in the format given is not read.
struct LoadQuestions
{
    // The file cannot be opened (kTextCannotOpenFile): true to try again.
    AskRetry retryOpening;
    // The file is not valid in the format given: true to detect its real format.
    std::function<bool(const AnsiString &question)> detectRealFormat;
};

// Succeeded when a reader ran and succeeded. A document that could not be read fails with
// the message that tells why (its format cannot be read yet, the file is empty or
// damaged, reading failed); there is none when a question ended the load. Writes the
// format read (-1 when the file was not recognised) and the main-text paragraph count
// back into options. A file that may be read but not written opens read-only. A fault of
// the program itself is not caught here: it is no property of the file.
[[nodiscard]] FileResult LoadDocument(TDoc &doc, TDocOpeningOptions &options,
                                      const LoadQuestions &questions = {});

// A document without a window filled from the file at path, its format detected (or the
// one given) and no question asked; null when the load fails. The state flags are set
// before loading.
std::unique_ptr<TDoc> LoadFileWithoutWindow(const WideString &path, int32_t format = dfDetect,
                                            std::initializer_list<TStateFlag> flags = {});

// The name of a format in messages, "Rich Text Format" .. "Plain Text".
std::string_view DocFormatName(int32_t format);
