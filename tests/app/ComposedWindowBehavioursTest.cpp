// Window behaviours of the composed program: the pair shown side by side scrolls together,
// an undo that leaves the edited header puts the caret back into the text, the wizard's
// text and backup pages act on the program, and the character map hides the held pointer.
#include "tests/app/ComposedProgram.h"
#include "tests/support/SoundFixtures.h"

#include "app/core/CommandIds.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/PersonalizeWizard.h"
#include "app/dialogs/TPersonalizeForm.h"
#include "app/program/ProgramSounds.h"
#include "app/shell/TMainForm.h"
#include "dialogs/insert/CharMapGrid.h"
#include "dialogs/insert/TCharMap.h"
#include "dialogs/insert/TInsertSymbolForm.h"
#include "document/TDoc.h"
#include "editing/ViewMarksHost.h"
#include "editing/text/Typing.h"
#include "files/BackupCopies.h"
#include "foundation/ProgramEventIds.h"
#include "foundation/TMemory.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

namespace {

class ComposedWindowBehavioursTest : public ComposedProgram
{
protected:
    TDoc &OpenRtf(const std::string &name, const std::string &body)
    {
        const std::string file = Make("docs") + "/" + name;
        WriteFile(file, "{\\rtf1\\ansi " + body + "}");
        TDocDispatcher &dispatcher = GetDocDispatcher();
        EXPECT_TRUE(dispatcher.OpenDocument(W(file), dfRtf, ofDefault));
        return *dispatcher.Document(dispatcher.DocumentCount() - 1);
    }
    static void Type(TDoc &doc, std::u16string_view text)
    {
        TMemory memory;
        memory.Append(text.data(), static_cast<int32_t>(text.size() * 2));
        TypeText(doc, memory, 0);
    }
};

// The active one of the pair leads; the other keeps the distance they were apart.
TEST_F(ComposedWindowBehavioursTest, ThePairSideBySideScrollsTogether)
{
    std::string lines;
    for (int i = 0; i < 300; ++i)
        lines += "Line " + std::to_string(i) + "\\par ";
    TDoc &a = OpenRtf("a.rtf", lines);
    TDoc &b = OpenRtf("b.rtf", lines);
    composition_->MainForm().resize(1000, 700);
    composition_->MainForm().show();
    a.ActivateWindow();
    ASSERT_TRUE(ExecuteCommand(kCmdViewSideBySide));
    ASSERT_TRUE(GetDocDispatcher().SideBySide().IsOn());
    const int32_t distance = b.ScrollPos().y - a.ScrollPos().y;
    a.ScrollToVertical(a.ScrollPos().y + 400);
    ASSERT_GT(a.ScrollPos().y, 0) << "the document is long enough to scroll";
    EXPECT_EQ(b.ScrollPos().y - a.ScrollPos().y, distance);

    ExecuteCommand(kCmdSynchronizedScrolling);
    const int32_t follower = b.ScrollPos().y;
    a.ScrollToVertical(a.ScrollPos().y + 200);
    EXPECT_EQ(b.ScrollPos().y, follower) << "switched off, the other one stays";
}

// An undo of typing in the footer while the header is edited ends the editing with the caret
// in the page's text, not in the footer.
TEST_F(ComposedWindowBehavioursTest, AnUndoOutOfTheEditedHeaderPutsTheCaretInTheText)
{
    TDoc &doc = OpenRtf("letter.rtf", "Body text\\par");
    composition_->MainForm().show();
    doc.ActivateWindow();
    ASSERT_TRUE(ExecuteCommand(kCmdHeaderFooter));
    Type(doc, u"Top");
    ExecuteCommand(kCmdSwitchBetweenHeaderAndFooter);
    Type(doc, u"Foot");
    ExecuteCommand(kCmdSwitchBetweenHeaderAndFooter);
    ASSERT_NE(doc.EditedHeaderFooter, kNoHandle);
    ASSERT_EQ(doc.StoryOfPar(doc.Caret.Par), spHeadersFooters);

    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(doc.EditedHeaderFooter, kNoHandle);
    EXPECT_EQ(doc.StoryOfPar(doc.Caret.Par), spMain);
    EXPECT_EQ(doc.Caret.Par, 0);
}

// The typing page offers the typewriter sounds of a scheme at hand, its sets and the typing
// animation; the backup page switches backups; Cancel gives all of them back.
TEST_F(ComposedWindowBehavioursTest, TheWizardsTextAndBackupPagesActOnTheProgram)
{
    using namespace sound_fixtures;
    std::vector<std::pair<std::string, std::optional<std::string>>> sounds = {
        {"TYPE_DEFAULTKEY", TaggedWave('k')}};
    for (const char *key : {"TW_1_KEY_01", "TW_2_KEY_01"})
        sounds.emplace_back(key, TaggedWave('t'));
    WriteFile(U(GetUserDataPath(u"Basic.qsn")), Scheme(sounds));
    TSoundManager &manager = *GetSoundManager();
    manager.Settings().SchemeFile.clear();
    manager.LoadScheme();
    TOptionsHolder &holder = GetOptionsHolder();
    const int32_t flagsDOff = holder.General.FlagsDOff;
    const int32_t loadSave = holder.LoadSave.Flags;

    {
        PersonalizeWizardModel model;
        model.ShowPosition(0);
        TPersonalizeForm form(model);
        form.ShowPage();
        ASSERT_EQ(model.Page(), ppDocumentText);
        EXPECT_TRUE(form.InfoBtn->isVisibleTo(&form));
        auto *soundBox = form.Control<QCheckBox>("SoundBx");
        auto *typewriters = form.Control<QComboBox>("TWBox");
        ASSERT_TRUE(soundBox->isEnabled()) << "a scheme with typewriters is at hand";
        EXPECT_FALSE(soundBox->isChecked());
        EXPECT_FALSE(typewriters->isEnabled());
        soundBox->click();
        EXPECT_TRUE(manager.CanPlayEvent(evTypeDefaultKey));
        EXPECT_EQ(manager.Settings().SchemeFile, u"Basic.qsn");
        ASSERT_EQ(typewriters->count(), 2);
        EXPECT_TRUE(typewriters->isEnabled());
        typewriters->setCurrentIndex(1);
        typewriters->activated(1);
        EXPECT_EQ(manager.Settings().TypewriterSet, 2);

        auto *animation = form.Control<QCheckBox>("InsCharAnimBx");
        const bool flashing = (uint32_t(flagsDOff) & kFlagsDOffFlashTyping) != 0;
        EXPECT_EQ(animation->isChecked(), flashing);
        animation->click();
        EXPECT_EQ((uint32_t(holder.General.FlagsDOff) & kFlagsDOffFlashTyping) != 0, !flashing);

        while (model.Page() != ppBackupFiles)
            form.NextBtn->click();
        auto *backups = form.Control<QCheckBox>("BackupBtn1");
        ASSERT_TRUE(backups->isEnabled());
        EXPECT_TRUE(form.Control<QPushButton>("BackupBtn2")->isEnabled());
        const bool on = (uint32_t(loadSave) & lsBackupsOn) != 0;
        EXPECT_EQ(backups->isChecked(), on);
        backups->click();
        EXPECT_EQ((uint32_t(holder.LoadSave.Flags) & lsBackupsOn) != 0, !on);
        model.Cancel();
    }
    EXPECT_TRUE(manager.Settings().SchemeFile.empty());
    EXPECT_FALSE(manager.CanPlayEvent(evTypeDefaultKey));
    EXPECT_EQ(holder.General.FlagsDOff, flagsDOff);
    EXPECT_EQ(holder.LoadSave.Flags, loadSave);
}

// Holding the button on the map hides the pointer until it is let go.
TEST_F(ComposedWindowBehavioursTest, TheCharacterMapHidesThePointerWhileTheButtonIsHeld)
{
    OpenRtf("symbols.rtf", "x\\par");
    ASSERT_TRUE(ExecuteCommand(kCmdInsertSymbol));
    TInsertSymbolForm *form = InsertSymbolWindow();
    ASSERT_NE(form, nullptr);
    TCharMap &map = *form->CharMap;
    ASSERT_FALSE(map.Grid().Empty());
    const QPoint cell(map.CellSize() + map.CellSize() / 2, map.CellSize() / 2);
    QTest::mousePress(&map, Qt::LeftButton, {}, cell);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    QTest::mouseRelease(&map, Qt::LeftButton, {}, cell);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    delete form;
}

} // namespace
