// What the composed program turns into notifications and update marks: the files it could
// open only for reading, the document fragments of a missing font, and a language pack
// the update information lists in a newer version.
#include "tests/app/ComposedProgram.h"
#include "tests/support/LoopbackHttpServer.h"

#include "app/program/ProgramLanguagePack.h"
#include "app/shell/statusbar/ProgramNotifications.h"
#include "document/DocSearchStates.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TDocSearchState.h"
#include "foundation/archives/DownloadFile.h"
#include "foundation/archives/TZipFile.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/languages/LanguagePack.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/updates/Notifications.h"
#include "services/updates/UpdateCheck.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TFindPanelModel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

class NotificationRaisersTest : public ComposedProgram
{
protected:
    void TearDown() override
    {
        UnloadUILanguagePack();
        UITextCatalogue().BindBuiltInTexts();
        ComposedProgram::TearDown();
    }

    static TNotificationCenter &Center() { return GetNotificationCenter(); }

    // A pack of that version, written as the program writes archives.
    std::string LanguagePack(const std::string &version)
    {
        const std::string folder = Make("packsource") + "/";
        WriteFile(folder + "Version.txt", version);
        WriteFile(folder + "General.txt", "145 Warnung\n");
        const std::string archive = root_ + "/pack" + version + ".zip";
        TZipFile zip;
        EXPECT_TRUE(zip.CreateArchive(W(archive)));
        EXPECT_TRUE(zip.AddFile(W(folder + "Version.txt"), u"Version.txt"));
        EXPECT_TRUE(zip.AddFile(W(folder + "General.txt"), u"General.txt"));
        EXPECT_TRUE(zip.Finish());
        return ReadFile(archive);
    }

    // The shown notifications of the kind, after the queue was shown.
    static std::vector<const TNotification *> ShownOfKind(uint8_t kind)
    {
        Center().ShowQueuedNotifications();
        std::vector<const TNotification *> found;
        for (const auto &n : Center().Shown())
            if (n->kind == kind)
                found.push_back(n.get());
        return found;
    }
};

// The idle step reports the dispatcher's list once a run, with the user data folder, and
// empties it each time.
TEST_F(NotificationRaisersTest, FilesDeniedWritingAreReportedOnceARun)
{
    std::vector<WideString> &denied = GetDocDispatcher().AccessDenied();
    denied = {u"/shared/letters/a.rtf", u"/shared/b\u0001.rtf"};
    NotificationIdleStep(0);
    EXPECT_TRUE(denied.empty());
    std::vector<const TNotification *> shown = ShownOfKind(nkDeniedAccess);
    ASSERT_EQ(shown.size(), 1u);
    const QString text = shown.front()->text;
    EXPECT_TRUE(text.contains(QStringLiteral("denied access to the following files")));
    EXPECT_TRUE(text.contains(QStringLiteral("/shared/letters/a.rtf")));
    EXPECT_TRUE(text.contains(QStringLiteral("/shared/b .rtf")))
        << "a control character of a name opens no mark-up";
    EXPECT_TRUE(text.contains(QString::fromStdU16String(GetProgramFolder(kUserDataFolder))));
    EXPECT_EQ(shown.front()->optionalMessage, 45);

    denied = {u"/shared/c.rtf"};
    NotificationIdleStep(0);
    EXPECT_TRUE(denied.empty());
    EXPECT_EQ(ShownOfKind(nkDeniedAccess).size(), 1u);
}

// A file the user may read but not write, though its mode lets its group write it, lands on
// the list; one made read-only on purpose does not.
TEST_F(NotificationRaisersTest, OpeningAFileWritingIsDeniedPutsItOnTheList)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write every file";
    const std::string denied = Make("docs") + "/denied.txt";
    const std::string readOnly = root_ + "/docs/read-only.txt";
    WriteFile(denied, "text");
    WriteFile(readOnly, "text");
    ASSERT_EQ(::chmod(denied.c_str(), S_IRUSR | S_IWGRP), 0);
    ASSERT_EQ(::chmod(readOnly.c_str(), S_IRUSR), 0);
    TDocDispatcher &dispatcher = GetDocDispatcher();
    ASSERT_TRUE(dispatcher.OpenDocument(W(denied), dfText, ofDefault));
    ASSERT_TRUE(dispatcher.OpenDocument(W(readOnly), dfText, ofDefault));
    EXPECT_EQ(dispatcher.AccessDenied(), std::vector<WideString>{W(denied)});
}

// The first link of a missing font searches every open document for text in that face and
// lists it on the Control Board's find panel.
TEST_F(NotificationRaisersTest, AMissingFontsLinkSearchesForItsFragments)
{
    const std::string file = Make("docs") + "/fonts.rtf";
    WriteFile(file, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Quillmar Absent Face;}}"
                    "\\f0 plain \\f1 missing\\f0  plain again\\par}");
    TDocDispatcher &dispatcher = GetDocDispatcher();
    ASSERT_TRUE(dispatcher.OpenDocument(W(file), dfRtf, ofDefault));
    const ObjectHandle face = FontManager().FindFont(u"Quillmar Absent Face");
    ASSERT_NE(face, kNoHandle);

    TNotification &missing =
        Center().AddNotification(nkMissingFonts, MissingFontsNotificationText({}));
    missing.fonts = {QStringLiteral("Quillmar Absent Face")};
    Center().ShowQueuedNotifications();
    ASSERT_FALSE(Center().BuildMarkup().isEmpty());
    Center().HandleNotificationLink(naShowFontFragments, 0);
    Center().PerformNotificationAction();

    const TSearchSettings &search = SearchSettings();
    EXPECT_TRUE(search.FindText.empty());
    EXPECT_TRUE(search.FindFormatOn);
    EXPECT_EQ(search.FindFormat.Chars[caFont], int32_t(face));
    EXPECT_TRUE(GetOptionsHolder().View.Board.shown);

    TFindPanelModel &panel = GetFindPanelModel();
    EXPECT_EQ(panel.Scope, fsAllDocuments);
    ASSERT_TRUE(panel.CheckPanelPattern().empty());
    while (panel.CollectStep()) {
    }
    TDoc *doc = dispatcher.ActiveDocument();
    ASSERT_NE(doc, nullptr);
    const std::vector<WideString> &hits = SearchStateOf(*doc).PanelHitTexts;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NE(hits.front().find(u"\fmissing\f"), WideString::npos) << "the hit is the word alone";
}

// The update information lists a newer version of the pack in use: the pack is marked, and
// the next start fetches it again and clears the mark.
TEST_F(NotificationRaisersTest, ANewerLanguagePackIsFetchedAgainAtTheNextStart)
{
    LoadWinInet();
    const std::string older = LanguagePack("7");
    const std::string newer = LanguagePack("8");
    const std::string installed = LocalPath(GetLanguagePackPath(u"de"));
    std::filesystem::create_directories(std::filesystem::path(installed).parent_path());
    WriteFile(installed, older);
    LoopbackHttpServer server([&](const LoopbackRequest &request) {
        LoopbackReply reply;
        if (request.path == "/update_quillmar_en.txt")
            reply.body = "[General]\r\nUpdate_Count=0\r\n[UI_LangPacks]\r\nde=8\r\nfr=9\r\n";
        else if (request.path == "/lang/de.zip")
            reply.body = newer;
        else
            reply.status = 404;
        return reply;
    });
    const std::string settings = LocalPath(GetSettingsFilePath({}));
    std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
    const std::string general =
        "[General]\nUI_Lang=de\n" + std::string(kProductWebServerKey) + "=http://" + server.Host();
    WriteFile(settings, general + "\n");
    ASSERT_TRUE(OpenSettingsFile({}));
    LoadProgramLanguagePack();
    ASSERT_EQ(LanguagePackState().version, 7);

    int32_t &flags = GetOptionsHolder().General.Flags;
    flags &= ~kLanguagePackOutdatedFlag;
    TUpdateCheck &check = GetUpdateCheck();
    check.StartUpdateCheck();
    check.ProcessUpdateInfo();
    ASSERT_EQ(check.infoState, uisRead);
    EXPECT_NE(flags & kLanguagePackOutdatedFlag, 0);

    // The flags were written at exit; the next start reads them.
    WriteFile(settings, general + "\nFlags=" + std::to_string(flags) + "\n");
    ASSERT_TRUE(OpenSettingsFile({}));
    UnloadUILanguagePack();
    LoadProgramLanguagePack();
    EXPECT_EQ(LanguagePackState().version, 8);
    EXPECT_EQ(ReadFile(installed), newer);
    KeepLanguageInEffect();
    EXPECT_EQ(flags & kLanguagePackOutdatedFlag, 0);

    // The pack is current now: the same information marks nothing.
    check.StartUpdateCheck();
    check.ProcessUpdateInfo();
    EXPECT_EQ(flags & kLanguagePackOutdatedFlag, 0);
}

} // namespace
