/*
 * Finds an icon for a clip path and keeps the result in a map, so the icon theme is not asked
 * again for the same key.
 */
#include "services/cliplibrary/TClipIconCache.h"

#include "foundation/FolderPaths.h"
#include "platform/TextCase.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

QIcon IconOfKind(const QString &file)
{
    // By name only: the content of a clip is not read for its icon.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    // The platform's plain file icon is the last resort when the theme has neither name.
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileIconProvider::File);
    return icon;
}

} // namespace

QIcon TClipIconCache::GetIcon(const WideString &path)
{
    const WideString extension = LowerFileExtension(path);
    const bool ownPicture = extension == u".ico";
    // Two ".ico" files get an entry each, while all ".rtf" clips share the one under ".rtf".
    const WideString key = ownPicture ? platform::LowerCaseText(path) : extension;
    if (auto it = icons_.find(key); it != icons_.end())
        return it->second;
    const QString file = QString::fromStdU16String(path);
    QIcon icon = ownPicture ? QIcon(file) : IconOfKind(file);
    // The fallback is cached as well.
    if (icon.isNull())
        icon = IconOfKind(file);
    icons_[key] = icon;
    return icon;
}
