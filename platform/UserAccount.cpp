/*
 * Looks up the real user id in the account database and converts the login name to UTF-16.
 */
#include "platform/UserAccount.h"

#include "platform/Unicode.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

WideString GetWindowsUserName()
{
    constexpr size_t kMaxNameLength = 256;
    constexpr size_t kRecordBufferSize = 16384;
    std::vector<char> buffer(kRecordBufferSize);
    passwd record{};
    passwd *found = nullptr;
    // A missing account returns 0 with found left null, so both are tested; the name's characters
    // lie in buffer.
    if (getpwuid_r(getuid(), &record, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_name == nullptr)
        return {};
    WideString name = platform::Utf8ToWide(found->pw_name);
    if (name.size() > kMaxNameLength)
        name.resize(kMaxNameLength);
    return name;
}
