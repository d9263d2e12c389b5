/*
 * Gathers in one call what the options need to know about the machine, the user and the current
 * date.
 */
#include "foundation/settings/OptionSections.h"

#include "foundation/languages/LanguageTags.h"
#include "platform/DesktopColorScheme.h"
#include "platform/ScreenInfo.h"
#include "platform/UserAccount.h"

#include <QDate>
#include <QLocale>

namespace {

constexpr int32_t kDaysPerYear = 365;
constexpr int32_t kDaysPerMonth = 31;

} // namespace

TOptionsEnvironment CurrentOptionsEnvironment()
{
    const platform::ScreenInfo screen = platform::PrimaryScreenInfo();
    const QDate date = QDate::currentDate();
    TOptionsEnvironment environment;
    environment.screenWidth = screen.width;
    environment.screenHeight = screen.height;
    environment.screenDpi = screen.dpi;
    environment.metric = QLocale::system().measurementSystem() == QLocale::MetricSystem;
    environment.userName = GetWindowsUserName();
    // Not a true day count: every month counts as 31 days, so 28 February to 1 March is a step of
    // 4 (62 + 28 = 90, 93 + 1 = 94).
    environment.today = date.year() * kDaysPerYear + date.month() * kDaysPerMonth + date.day();
    const int32_t language =
        LanguageIdFromTag(QLocale::system().name().replace(u'_', u'-').toStdString());
    // An unknown tag gives 0, and the struct's own default language then stays.
    if (language != 0)
        environment.userLanguage = language;
    environment.systemDark = platform::DesktopPrefersDarkColors();
    return environment;
}
