// The clip commands on a running session: Insert clip from the command, a drop and the
// completion's replacement; Delete clip asking first and moving to the next clip; Edit clip
// refusing files the desktop would run; and links made by the add-to-favourites command.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/edit/ClipCommands.h"
#include "app/commands/file/FavoriteCommands.h"
#include "app/wiring/ProgramClipNameCompletion.h"
#include "app/wiring/ProgramDocDragDrop.h"
#include "app/wiring/ProgramFormatDialogHost.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/TPar.h"
#include "editing/paste/Paste.h"
#include "foundation/DispatcherFlags.h"
#include "foundation/Shortcuts.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/keyboard/VirtualKeys.h"
#include "services/Favorites.h"
#include "services/cliplibrary/ClipDrag.h"
#include "services/cliplibrary/ClipLibrary.h"
#include "services/cliplibrary/ClipLibraryRoot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class ClipCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs);
        saved = GetOptionsHolder().ClipLib;
        GetOptionsHolder().ClipLib.RecentClip.clear();
        library = U(ClipLibraryRoot());
    }
    void TearDown() override
    {
        GetOptionsHolder().ClipLib = saved;
        SessionFixture::TearDown();
    }
    WideString Clip(const std::string &relative, const std::string &bytes)
    {
        fs::create_directories(fs::path(library + relative).parent_path());
        WriteFile(library + relative, bytes);
        GetClipLibrary().Rescan();
        return W(library + relative);
    }
    WideString &Current() { return GetOptionsHolder().ClipLib.RecentClip; }

    ScriptedFileDialogs dialogs;
    TClipLibraryOptions saved;
    std::string library;
};

TEST_F(ClipCommandsTest, InsertClipTakesTheCurrentClipFromTheCommandAndFromADrop)
{
    TDoc &doc = OpenRtf(dialogs, "letter.rtf", "Dear");
    doc.Caret = {0, 4};
    EXPECT_FALSE(IsCommandEnabled(kCmdInsertClip)) << "no current clip";
    Current() = Clip("Texts/sign.rtf", "{\\rtf1\\ansi , yours\\par}");
    EXPECT_TRUE(IsCommandEnabled(kCmdInsertClip));
    ExecuteCommand(kCmdInsertClip);
    EXPECT_EQ(FirstParagraphText(doc).substr(0, 11), "Dear, yours");

    // A clip dragged from the page offers nothing but its type; the drop inserts it.
    ProgramDocDragDrop dragDrop;
    std::unique_ptr<QMimeData> data(NewClipDragData());
    const DropOffer offer = dragDrop.ReadOffer(*data);
    EXPECT_TRUE(offer.clip);
    EXPECT_FALSE(offer.pastable);
    doc.Caret = {0, 0};
    dragDrop.Drop(doc, *data, offer, false);
    EXPECT_EQ(FirstParagraphText(doc).substr(0, 7), ", yours") << "inserted at the drop";
    EXPECT_NE(FirstParagraphText(doc).substr(0, 4), "Dear");

    fs::remove(U(Current()));
    EXPECT_FALSE(IsCommandEnabled(kCmdInsertClip)) << "the clip is gone";
}

TEST_F(ClipCommandsTest, DeleteClipAsksAndMovesToTheNextClip)
{
    const WideString a = Clip("Texts/a.rtf", "{\\rtf1 a\\par}");
    const WideString b = Clip("Texts/b.rtf", "{\\rtf1 b\\par}");
    const WideString c = Clip("Texts/c.rtf", "{\\rtf1 c\\par}");
    Current() = b;
    answer = mrNo;
    ExecuteClipCommand(nullptr, kCmdDeleteClip);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Are you sure that you want to delete the \"b\" clip?");
    EXPECT_TRUE(FileExists(b));

    answer = mrYes;
    ExecuteClipCommand(nullptr, kCmdDeleteClip);
    EXPECT_FALSE(FileExists(b));
    EXPECT_EQ(Current(), c) << "the clip after it";
    GetClipLibrary().Rescan();
    ExecuteClipCommand(nullptr, kCmdDeleteClip);
    EXPECT_EQ(Current(), a) << "the last clip's neighbour is the one before";
    EXPECT_TRUE(FileExists(a));
}

TEST_F(ClipCommandsTest, CopyToClipboardOffersOnlyPlainDataForTextClips)
{
    const struct
    {
        const char *clip, *bytes;
        bool rtf;
    } cases[] = {{"Texts/plain.txt", "plain words", false},
                 {"Texts/rich.rtf", "{\\rtf1\\ansi {\\b rich} words\\par}", true}};
    for (const auto &c : cases) {
        QGuiApplication::clipboard()->clear();
        Current() = Clip(c.clip, c.bytes);
        ExecuteClipCommand(nullptr, kCmdCopyToClipboard);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr) << c.clip;
        EXPECT_TRUE(data->text().endsWith("words")) << c.clip << " without the last mark";
        EXPECT_EQ(data->hasFormat("text/rtf"), c.rtf) << c.clip;
        if (!c.rtf)
            EXPECT_FALSE(data->hasHtml()) << c.clip;
    }
}

TEST_F(ClipCommandsTest, EditClipNeverRunsAProgram)
{
    const WideString script = Clip("Tools/run.sh", "#!/bin/sh\necho hi\n");
    fs::permissions(U(script), fs::perms::owner_all);
    Current() = script;
    ExecuteClipCommand(nullptr, kCmdEditClip);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Unable to launch editor for clip \"run\".");
}

TEST_F(ClipCommandsTest, TheFavouritesCommandLinksTheFileAndMarksTheMenu)
{
    const std::string doc = root_ + "/report.rtf";
    WriteFile(doc, "{\\rtf1 r\\par}");
    GetCommandManager().RunState() &= ~kRunRebuildFavorites;
    TAddToFavorites_Options options{W(doc), u"Work"};
    ExecuteCommandWithParam(kCmdAddToFavoritesData, &options);
    EXPECT_EQ(ResolveShortcut(FavoritesFolder() + u"Work/report.rtf.lnk"), W(doc));
    EXPECT_NE(GetCommandManager().RunState() & kRunRebuildFavorites, 0u);
}

// "*sig" typed with the option on lists the "signature" clip; Enter puts the clip in place
// of the typed text, and one undo brings the typed text back; Esc deletes what was typed.
TEST_F(ClipCommandsTest, TypedClipNamesAreReplacedByTheClipAsOneUndoStep)
{
    Clip("Texts/signature.rtf", "{\\rtf1\\ansi Best regards\\par}");
    GetOptionsHolder().ClipLib.Flags = 4;
    ProgramClipNameCompletion completion;
    TDoc &doc = OpenRtf(dialogs, "mail.rtf", "Hi *sig");
    doc.Caret = {0, 7};
    completion.Typed(doc, area_, QRect(100, 100, 1, 16));
    ASSERT_TRUE(completion.KeyDown(doc, 0, platform::VK_RETURN));
    EXPECT_EQ(FirstParagraphText(doc).substr(0, 15), "Hi Best regards");
    EXPECT_EQ(Current(), W(library + "Texts/signature.rtf"));
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(FirstParagraphText(doc), "Hi *sig");

    doc.Caret = {0, 7};
    completion.Typed(doc, area_, QRect(100, 100, 1, 16));
    ASSERT_TRUE(completion.KeyDown(doc, 0, platform::VK_ESCAPE));
    EXPECT_EQ(FirstParagraphText(doc), "Hi ");
    EXPECT_FALSE(completion.KeyDown(doc, 0, platform::VK_RETURN)) << "the list is gone";

    GetOptionsHolder().ClipLib.Flags = 0;
    doc.Caret = {0, 3};
    completion.Typed(doc, area_, QRect(100, 100, 1, 16));
    EXPECT_FALSE(completion.KeyDown(doc, 0, platform::VK_RETURN)) << "the option is off";
}

// A clip takes the font, size and language of the text it joins, and the attributes it
// leaves at the default; its own bold stays. A clip of "Symbols" keeps its font, and with
// Ctrl held the clip keeps everything.
TEST_F(ClipCommandsTest, AnInsertedClipTakesTheFormatAtTheCaret)
{
    const struct
    {
        const char *what, *clip;
        uint32_t held; // program-wide flags set around the command
        const char16_t *font;
        int32_t size, language, italic;
    } cases[] = {
        {"adapted", "Texts/yours.rtf", 0, u"Courier New", 36, 1031, 1},
        {"from Symbols", "Symbols/yours.rtf", 0, u"Arial", 36, 1031, 1},
        {"Ctrl held", "Texts/yours.rtf", ddfCtrlHeldForClip, u"Arial", 20, 1033, 0},
    };
    int opened = 0;
    for (const auto &c : cases) {
        TDoc &doc = OpenRtf(dialogs, "letter" + std::to_string(++opened) + ".rtf",
                            "{\\fonttbl{\\f0 Times New Roman;}{\\f1 Courier New;}}"
                            "\\f1\\fs36\\lang1031\\i Dear");
        Current() = Clip(c.clip, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                                 "\\f0\\fs20\\lang1033\\b yours\\par}");
        doc.Caret = {0, 4};
        {
            DispatcherFlagScope held(c.held);
            ExecuteCommand(kCmdInsertClip);
        }
        TPar &par = *doc.ParagraphAt(0);
        ASSERT_EQ(FirstParagraphText(doc).substr(FirstParagraphText(doc).size() - 5), "yours")
            << c.what;
        TCharAttrs pasted;
        par.GetCharFormatAt(par.Length() - 1, pasted);
        EXPECT_EQ(pasted[caFont], int32_t(FontManager().FindFont(c.font))) << c.what;
        EXPECT_EQ(pasted[caSize], c.size) << c.what;
        EXPECT_EQ(pasted[caLanguage], c.language) << c.what;
        EXPECT_EQ(pasted[caItalic], c.italic) << c.what;
        EXPECT_EQ(pasted[caBold], 1) << c.what << ": its own bold";
        EXPECT_EQ(DocDispatcherFlags() & (ddfPastingOwnContent | ddfSymbolsClip), 0u) << c.what;
    }
}

// The paragraphs of a clip take the indents and alignment of the caret's paragraph where
// their own are the default; indents of their own stay.
TEST_F(ClipCommandsTest, AClipOfParagraphsTakesTheParagraphFormatAtTheCaret)
{
    const struct
    {
        const char *what, *paragraphs;
        int32_t firstIndent, leftIndent; // of the paragraph that ends with the clip's mark
    } cases[] = {
        {"default indents", "one\\par two\\par", -360, 720},
        {"indents of its own", "\\li1440 one\\par two\\par", 0, 1440},
    };
    int opened = 0;
    for (const auto &c : cases) {
        TDoc &doc = OpenRtf(dialogs, "indented" + std::to_string(++opened) + ".rtf",
                            "\\li720\\fi-360\\qc Dear");
        Current() = Clip("Texts/lines.rtf", std::string("{\\rtf1\\ansi ") + c.paragraphs + "}");
        doc.Caret = {0, 4};
        ExecuteCommand(kCmdInsertClip);
        const TParAttrs &first = doc.ParagraphAt(0)->Attrs();
        EXPECT_EQ(int32_t(first.FirstIndent), c.firstIndent) << c.what;
        EXPECT_EQ(int32_t(first.LeftIndent), c.leftIndent) << c.what;
        for (int32_t par = 0; par < 2; ++par)
            EXPECT_EQ(doc.ParagraphAt(par)->Attrs().Alignment, alCentre) << c.what << ", " << par;
    }
}

// The FILENAME field of a clip shows the document it went into, and a clip is no recently
// inserted document; a file inserted as such keeps the field's result and is listed.
TEST_F(ClipCommandsTest, AClipsFieldsAreUpdatedAndItIsNoRecentDocument)
{
    const WideString clip = Clip("Texts/named.rtf", "{\\rtf1\\ansi In {\\field{\\*\\fldinst "
                                                    "FILENAME}{\\fldrslt old.rtf}}\\par}");
    const struct
    {
        const char *what;
        bool asClip;
    } cases[] = {{"a clip", true}, {"an inserted file", false}};
    int opened = 0;
    for (const auto &c : cases) {
        const std::string name = "target" + std::to_string(++opened) + ".rtf";
        TDoc &doc = OpenRtf(dialogs, name, "Text");
        GetOptionsHolder().InsertDocs.SetItems({});
        doc.Caret = {0, 4};
        if (c.asClip)
            InsertClipFile(clip);
        else
            PasteFromFile(doc, clip, dfDetect);
        const std::string text = FirstParagraphText(doc);
        EXPECT_EQ(text.find(name) != std::string::npos, c.asClip) << c.what << ": " << text;
        EXPECT_EQ(text.find("old.rtf") != std::string::npos, !c.asClip) << c.what;
        const std::vector<WideString> &recent = GetOptionsHolder().InsertDocs.Items();
        EXPECT_EQ(std::find(recent.begin(), recent.end(), clip) != recent.end(), !c.asClip)
            << c.what;
    }
}

// The Symbols window's "Add to Clip Library": the character saved as an RTF clip of
// "Symbols", which becomes the current clip.
TEST_F(ClipCommandsTest, ASymbolBecomesTheCurrentClipOfSymbols)
{
    ProgramFormatDialogHost host;
    host.AddSymbolClip(u"Arial (#00038).rtf", [](TDoc &doc) {
        Perform(doc, TInsertSymbolRequest{.Character = '&', .FontName = u"Arial"});
    });
    const WideString clip = W(library + "Symbols/Arial (#00038).rtf");
    ASSERT_TRUE(FileExists(clip));
    EXPECT_EQ(Current(), clip);
    TDoc &doc = OpenRtf(dialogs, "target.rtf", "x");
    doc.Caret = {0, 0};
    ExecuteCommand(kCmdInsertClip);
    EXPECT_EQ(FirstParagraphText(doc).substr(0, 1), "&");
}

} // namespace
