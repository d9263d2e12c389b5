/*
 * Decides what happens to a link target and hands it to the matching service. OpenUrlOrFile trims
 * the text and sorts it into file, mail or web address; OpenFile and OpenWebAddress then try their
 * services in a fixed order. The outcome is a Status, where Ok also covers a user who declined, so
 * a refusal brings up no error.
 */
#include "foundation/OpenUrlOrFile.h"

#include "embedded/UITextIds.h"
#include "foundation/DocumentExtensions.h"
#include "foundation/FolderPaths.h"
#include "foundation/Shell.h"
#include "foundation/Urls.h"
#include "platform/Desktop.h"
#include "platform/Unicode.h"

#include <QUrl>

#include <algorithm>
#include <array>

namespace {

// Changes A to Z only, by adding 32, and leaves other letters alone; that is enough for comparing
// schemes and extensions.
WideString Lower(std::u16string_view text)
{
    WideString lower(text);
    for (WideChar &c : lower)
        if (c >= u'A' && c <= u'Z')
            c += 32;
    return lower;
}

// Only the file name is lowered, so the list entries must be in lower case and include the dot.
// "A.DOCX" matches .docx but not .doc, because the end of the name is compared.
bool HasExtension(const WideString &path, const std::u16string_view *begin,
                  const std::u16string_view *end)
{
    WideString name = Lower(ExtractFileName(path));
    return std::any_of(begin, end,
                       [&name](std::u16string_view ext) { return name.ends_with(ext); });
}

constexpr std::array<std::u16string_view, 7> kDocuments = {u".rtf", u".doc", u".docx", u".odt",
                                                           u".cod", u".wri", u".txt"};

bool HasDocumentExtension(const WideString &path)
{
    return HasExtension(path, kDocuments.data(), kDocuments.data() + kDocuments.size());
}

// Files with these extensions skip the question in OpenFile. The test for programs has already run
// by then.
bool IsSafeFileExtension(const WideString &path)
{
    static constexpr std::array<std::u16string_view, 10> kSafe = {
        u".htm", u".html", u".xml", u".php", u".wav", u".wmv", u".avi", u".mp3", u".mpg", u".mpeg"};
    return HasExtension(path, kSafe.data(), kSafe.data() + kSafe.size());
}

// An empty std::function would throw when called; here it reads as false.
bool Ask(const std::function<bool(const WideString &)> &service, const WideString &argument)
{
    return service && service(argument);
}

// url is what gets opened and shown is what the failure message names. They differ for files,
// where the user sees the plain path and not the encoded URL.
Status OpenOnDesktop(const LinkOpeningServices &services, const WideString &url, int32_t failure,
                     const WideString &shown)
{
    if (Ask(services.openOnDesktop, url))
        return Status::Ok();
    return Status::Fail(failure, {shown});
}

// The order matters: an already open document is activated before the file could be opened a
// second time, and the program test comes before the question, so answering Yes can't override it.
Status OpenFile(const WideString &path, const LinkOpeningServices &services)
{
    if (Ask(services.activateOpenDocument, path))
        return Status::Ok();
    bool picture = Ask(services.isPictureFile, path);
    // An empty openInProgram stands for the option being off, and the file goes on to the desktop
    // steps.
    if (services.openInProgram && (HasDocumentExtension(path) || picture)) {
        services.openInProgram(path);
        return Status::Ok();
    }
    if (Ask(services.mightRunAsProgram, path))
        return Status::Fail(kTextUnableToOpen, {path});
    if (!picture && !IsSafeFileExtension(path) &&
        !(services.confirm &&
          services.confirm(UserMessage{kTextOpeningFilesFromTheInternetOr, {path}})))
        return Status::Ok();
    WideString url = platform::Utf8ToWide(QUrl::fromLocalFile(QString::fromStdU16String(path))
                                              .toString(QUrl::FullyEncoded)
                                              .toStdString());
    return OpenOnDesktop(services, url, kTextUnableToOpen, path);
}

// Undoes the percent encoding as well, so %20 in the link becomes a space in the path.
WideString LocalFileOf(const WideString &fileUrl)
{
    QString path = QUrl(QString::fromStdU16String(fileUrl)).toLocalFile();
    return platform::Utf8ToWide(path.toStdString());
}

Status OpenWebAddress(const WideString &target, const LinkOpeningServices &services)
{
    WideString url = EnsureUrlScheme(target);
    // An address that still starts with www would have no scheme for the tests below, so it gets
    // http.
    if (Lower(url).starts_with(u"www"))
        url.insert(0, u"http://");
    TURLComponents parts;
    ParseUrl(url, parts);
    WideString scheme = Lower(parts.Scheme);
    if (scheme == u"http" || scheme == u"https") {
        if (Ask(services.openOnDesktop, url))
            return Status::Ok();
        // Done before returning the failure, so that the user can paste the address elsewhere.
        if (services.copyToClipboard)
            services.copyToClipboard(url);
        return Status::Fail(kTextErrorLaunchingWebBrowserToOpen, {url});
    }
    if (scheme == u"mailto")
        return OpenOnDesktop(services, url, kTextErrorLaunchingMailClient, url);
    // Schemes other than http, https and mailto need a Yes; without a confirm service nothing is
    // opened.
    if (!(services.confirm &&
          services.confirm(UserMessage{kTextOpeningFilesFromTheInternetOr, {url}})))
        return Status::Ok();
    return OpenOnDesktop(services, url, kTextUnableToOpen, url);
}

} // namespace

// The remaining members stay empty, and the caller fills in those that need the program, such as
// confirm and openInProgram.
LinkOpeningServices DesktopLinkOpening()
{
    LinkOpeningServices services;
    services.openOnDesktop = ShellOpen;
    services.mightRunAsProgram = [](const WideString &path) {
        return platform::MightRunAsProgram(LocalPath(path));
    };
    return services;
}

Status OpenUrlOrFile(const WideString &target, const LinkOpeningServices &services)
{
    WideString text = target;
    text.erase(0, std::min(text.size(), text.find_first_not_of(u' ')));
    // For a target of spaces only, the line above has emptied the text; npos + 1 then wraps to 0
    // and erasing from 0 is harmless.
    text.erase(text.find_last_not_of(u' ') + 1);
    // Tested before LooksLikeUrl so that file links take the file path with its checks.
    if (Lower(text).starts_with(u"file:"))
        return OpenFile(LocalFileOf(text), services);
    if (!LooksLikeUrl(text))
        return OpenFile(text, services);
    // An @ alone means mail. With // present it belongs to a web address, for instance as part of
    // its path.
    bool mail = text.find(u'@') != WideString::npos && text.find(u"//") == WideString::npos;
    if (!mail)
        return OpenWebAddress(text, services);
    if (!Lower(text).starts_with(u"mailto:"))
        text.insert(0, u"MAILTO:");
    return OpenOnDesktop(services, text, kTextErrorLaunchingMailClient, text);
}

// Compares the whole extension including its dot: ".DOCX" is found, "docx" is not.
bool IsDocumentExtension(std::u16string_view ext)
{
    const WideString lower = Lower(ext);
    return std::find(kDocuments.begin(), kDocuments.end(), lower) != kDocuments.end();
}
