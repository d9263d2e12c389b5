// The web pages of the Help menu come from one authored table: a path is a page of the
// product web server, an empty entry means no page, and such a command says so instead
// of opening anything.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/program/ProgramHelp.h"

namespace {

TEST(HelpWebPages, AddressesComeFromTheTable)
{
    const AnsiString server = "https://www.quillmar.test";
    const struct
    {
        TCommandId id;
        AnsiString serverGiven;
        std::optional<AnsiString> address;
    } cases[] = {
        {100090, server, server + "/en/support.htm"},
        {kCmdHomeSite, server, server + "/"},
        {kCmdLatestNews, server, server + "/en/news"},
        {kCmdQuillTipsProductivityTips, server, server + "/en/help/quilltips.htm"},
        {kCmdLatestNews, "", AnsiString()}, // a server page needs the server
        {kCmdQuillmarOnFacebook, server, AnsiString()},
        {kCmdQuillmarOnYouTube, server, AnsiString()},
        {kCmdHelp, server, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WebPageAddress(c.id, c.serverGiven), c.address) << c.id;
}

class HelpWebPagesSession : public SessionFixture
{
protected:
    ScriptedFileDialogs dialogs;
};

TEST_F(HelpWebPagesSession, ACommandWithoutItsPageSaysSo)
{
    StartSession(dialogs);
    for (TCommandId id : {kCmdQuillmarOnX, kCmdHomeSite}) {
        messages.clear();
        ASSERT_TRUE(IsCommandEnabled(id)) << "enabled with or without the web server";
        ExecuteCommand(id);
        ASSERT_EQ(messages.size(), 1u) << id;
        EXPECT_EQ(messages[0], "No web page is set for this command.");
    }
}

} // namespace
