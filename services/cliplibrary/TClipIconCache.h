#pragma once
// The small icons of clip files by their kind, from the desktop's icon theme: looked up
// once per extension, except icon files, which show their own picture.
#include "platform/StringTypes.h"

#include <QIcon>

#include <map>

class TClipIconCache
{
public:
    QIcon GetIcon(const WideString &path);
    size_t Count() const { return icons_.size(); }

private:
    std::map<WideString, QIcon> icons_; // by lower-cased extension, or path for ".ico"
};
