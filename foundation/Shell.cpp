#include "foundation/Shell.h"

#include "foundation/FolderPaths.h"
#include "platform/Desktop.h"
#include "platform/Unicode.h"

#include <QUrl>

namespace {

// "http:", "mailto:" and the like: letters before a colon, more than one (so a drive
// letter is not taken for a scheme).
bool HasScheme(const WideString &text)
{
    size_t colon = text.find(u':');
    if (colon == WideString::npos || colon < 2)
        return false;
    for (size_t i = 0; i < colon; ++i) {
        WideChar c = text[i];
        bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter &&
            !(i > 0 && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.')))
            return false;
    }
    return true;
}

} // namespace

bool ShellOpen(const WideString &fileOrUrl)
{
    QString text = QString::fromStdU16String(fileOrUrl);
    QUrl url = HasScheme(fileOrUrl) ? QUrl(text) : QUrl::fromLocalFile(text);
    if (url.isLocalFile() && platform::MightRunAsProgram(url.toLocalFile().toStdString()))
        return false;
    return platform::OpenUrlOnDesktop(url.toString(QUrl::FullyEncoded).toStdString());
}

bool ShowInExplorer(const WideString &path)
{
    return platform::ShowItemInFileManager(LocalPath(path));
}
