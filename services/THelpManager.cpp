#include "services/THelpManager.h"

#include "embedded/HelpIndex.h"
#include "foundation/ProgramEventIds.h"
#include "foundation/ProgramEvents.h"
#include "foundation/text/PackedTextTable.h"
#include "platform/Clock.h"
#include "platform/Unicode.h"

#include <string>

namespace {

constexpr size_t kMaxTopicLength = 255;

std::string_view HelpIndexTable()
{
    static const std::string table = PackTextTable(ParseLocalizedTextTable(embedded::HelpIndex()));
    return table;
}

} // namespace

AnsiString HelpTopicOf(int32_t helpId)
{
    return GetResourceTextById(HelpIndexTable(), helpId, ptNone).substr(0, kMaxTopicLength);
}

THelpManager::THelpManager(Services services) : services_(std::move(services)) {}

void THelpManager::ShowHelp(int32_t helpId)
{
    const AnsiString topic = HelpTopicOf(helpId);
    if (!topic.empty())
        OpenTopic(topic);
}

void THelpManager::ShowContents()
{
    OpenTopic({});
}

AnsiString THelpManager::TopicAddress(const AnsiString &topic) const
{
    const char *language = services_.frenchPack && services_.frenchPack() ? "fr" : "en";
    return services_.baseAddress() + "/" + language + "/help/" + topic;
}

void THelpManager::OpenTopic(const AnsiString &topic)
{
    if (!Available())
        return;
    const int64_t now = platform::ProgramClock().NowMs();
    if (lastOpened_ && now - *lastOpened_ < kHelpPageIntervalMs)
        return;
    const Status opened = OpenUrlOrFile(platform::Utf8ToWide(TopicAddress(topic)), services_.links);
    if (!opened && services_.showFailure)
        services_.showFailure(opened.message());
    FireProgramEvent(evHelp);
    lastOpened_ = now;
}

void THelpManager::OpenHelpTopic(uint32_t helpContext)
{
    ShowHelp(static_cast<int32_t>(helpContext));
}
