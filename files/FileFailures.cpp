/*
 * Turns a failed write into a message for the user. The sentence naming the file is formatted
 * first and then becomes the first argument of a second text, chosen by the system error, that
 * gives the cause.
 */
#include "files/FileFailures.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"

#include <cerrno>
#include <cstring>

namespace {

WideString CauseArgument(int systemError)
{
    return platform::Utf8ToWide(std::strerror(systemError));
}

} // namespace

UserMessage FileWriteFailure(int32_t textId, const WideString &fileName, int systemError)
{
    const WideString message =
        platform::Utf8ToWide(FormatUIText(textId, {platform::WideToUtf8(fileName)}));
    switch (systemError) {
    case EACCES:
    case EPERM:
        return {kTextYouDoNotHavePermissionTo, {message}};
    case ENOENT:
    case ENOTDIR:
        // The second argument is the file's folder, shown without its trailing separator.
        return {kTextTheFolderDoesNotExist,
                {message, ExcludeTrailingBackslash(ExtractFilePath(fileName))}};
    case ENOSPC:
    case EDQUOT:
        return {kTextThereIsNotEnoughFreeSpace, {message}};
    case EROFS:
        return {kTextTheDiskIsReadOnly, {message}};
    default:
        // An error without a text of its own is described in the system's words.
        return {kTextTheSystemReported, {message, CauseArgument(systemError)}};
    }
}

AnsiString FailureText(const UserMessage &failure)
{
    // Arguments are kept as wide strings, while the formatter takes UTF-8.
    std::vector<AnsiString> args;
    for (const WideString &arg : failure.args)
        args.push_back(platform::WideToUtf8(arg));
    return FormatUIText(failure.textId, args);
}
