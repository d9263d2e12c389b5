/*
 * Reports the input method's locale as a tag with a hyphen, unless a live override supplies the
 * tag instead.
 */
#include "platform/keyboard/InputLocale.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

#include <utility>

namespace platform {

namespace {

// Not owned: the override registers itself when constructed and clears this when destroyed.
ScopedInputLocaleOverride *inputLocaleOverride = nullptr;

} // namespace

AnsiString InputLocaleTag()
{
    if (inputLocaleOverride)
        return inputLocaleOverride->Tag;
    if (!qGuiApp)
        return {};
    const QLocale locale = QGuiApplication::inputMethod()->locale();
    // Qt's C locale carries no language, so it counts as none named.
    if (locale.language() == QLocale::C)
        return {};
    return locale.name().replace(u'_', u'-').toStdString(); // "ru_RU"
}

ScopedInputLocaleOverride::ScopedInputLocaleOverride(AnsiString tag) : Tag(std::move(tag))
{
    inputLocaleOverride = this;
}

ScopedInputLocaleOverride::~ScopedInputLocaleOverride()
{
    inputLocaleOverride = nullptr;
}

} // namespace platform
