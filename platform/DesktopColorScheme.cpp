/*
 * Asks the settings portal over the session bus for the colour scheme and reduces the answer to
 * yes, no or unknown. The call blocks the thread for up to a second.
 */
#include "platform/DesktopColorScheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace platform {

namespace {

constexpr int kReplyTimeoutMs = 1000;
constexpr uint kPrefersDark = 1; // 0 no preference, 2 prefers light

// The portal wraps the value in one or two variants, depending on the method.
QVariant Unwrap(QVariant value)
{
    // Peels variants until something else is left, so the nesting depth does not matter.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

std::optional<bool> DesktopPrefersDarkColors()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    const QDBusMessage reply = bus.call(call, QDBus::Block, kReplyTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool ok = false;
    const uint scheme = Unwrap(reply.arguments().first()).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    // Both 0 and 2 give false, which differs from nullopt: the desktop answered, but did not ask
    // for dark.
    return scheme == kPrefersDark;
}

} // namespace platform
