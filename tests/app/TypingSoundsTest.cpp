// Typing, deleting and breaking lines in a document window of the running program play
// their sounds through the sound manager into the recording sound output.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "tests/support/ManualClock.h"
#include "tests/support/RecordingAudioOutput.h"
#include "tests/support/SoundFixtures.h"

#include "document/TPar.h"
#include "docwindow/TDocForm.h"
#include "foundation/ProgramEventIds.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/sounds/ProgramSoundEvents.h"
#include "services/sounds/TSoundManager.h"

#include <QTest>

using namespace sound_fixtures;

namespace {

// Key events sent to a document window travel through the program event sink to the sound events
// and the sound manager, and the recording output keeps what was started. Setup writes a sound
// scheme whose waves each carry a letter, so a test can compare what it heard as a short string.
// Time moves only when a test advances the manual clock, which decides whether an earlier sound is
// still playing.
class TypingSoundsTest : public HotKeySessionFixture
{
protected:
    void SetUp() override
    {
        answer = 1;
        StartSession(dialogs_);
        const std::string scheme = root_ + "/typing.qsn";
        WriteFile(scheme, Scheme({{"TYPE_KEY_A", TaggedWave('a')},
                                  {"TYPE_DEFAULTKEY", TaggedWave('k')},
                                  {"TYPE_SPACE", TaggedWave('s')},
                                  {"TYPE_BREAK", TaggedWave('r')},
                                  {"TYPE_CAPS_NUM_LOCK_WARNING", TaggedWave('w')},
                                  {"TYPE_ENDOFLINE_WARNING", TaggedWave('b')},
                                  {"DELETE", TaggedWave('d', 8000)}}));
        manager_.Settings().SchemeFile = W(scheme);
        const std::string name = root_ + "/doc.rtf";
        WriteFile(name, "{\\rtf1\\ansi Some text\\par}");
        // The scripted dialog answers the open command with this file, so it has to be set before
        // the command runs.
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        doc_ = Dispatcher().Document(0);
        form_ = dynamic_cast<TDocForm *>(doc_->Window());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // window without checking it.
        ASSERT_NE(form_, nullptr);
        form_->setFocus();
    }

    // The tags of the sounds started since the last call.
    std::string Heard()
    {
        std::string tags;
        // The count of sounds already reported marks where to go on; the first byte written for
        // each sound is its tag.
        for (size_t i = reported_; i < output_.sounds.size(); ++i)
            tags += output_.sounds[i]->written[0];
        reported_ = output_.sounds.size();
        return tags;
    }
    void Type(const char *text)
    {
        // Keys are sent one byte at a time, so the text must be ASCII.
        for (const char *c = text; *c; ++c) {
            QTest::keyClicks(form_, QString(QChar(*c)));
            clock_.Advance(10); // each short sound is over before the next
        }
    }

    ScriptedFileDialogs dialogs_;
    ManualClock clock_;
    RecordingAudioOutput output_;
    TSoundManager manager_;
    // The window is looked up when an event arrives, not here, since it is still null while the
    // members are built. Members are destroyed in reverse order, so the two services below go
    // before the objects they were given.
    ProgramSoundEvents events_{manager_, [this] { return form_->KeyRepeatCount > 1; }};
    ScopedService<EventSoundPlayer> player_{EventSoundSlot(), manager_};
    ScopedService<ProgramEventSink> sink_{ProgramEventSlot(), events_};
    TDoc *doc_ = nullptr;
    TDocForm *form_ = nullptr;
    size_t reported_ = 0;
};

} // namespace

TEST_F(TypingSoundsTest, KeysSoundByTheirOwnSampleOrTheKeystroke)
{
    // Both cases of the letter use the A sample, the space has its own, and b has none and falls
    // back to the default key: a, a, s, k.
    Type("aA b");
    EXPECT_EQ(Heard(), "aask");
    QTest::keyClick(form_, Qt::Key_Return);
    EXPECT_EQ(Heard(), "r");
}

TEST_F(TypingSoundsTest, SwitchingTheKeystrokeOffSilencesTyping)
{
    // Disabling the default key also silences keys with their own samples; otherwise this input
    // would give "askr".
    manager_.Settings().SetDisabled(evTypeDefaultKey, true);
    Type("a b");
    QTest::keyClick(form_, Qt::Key_Return);
    EXPECT_EQ(Heard(), "");
}

TEST_F(TypingSoundsTest, LockKeyWarningSoundsBeforeTheFirstCharacterOnly)
{
    form_->StateFlags |= dfsCapsLockPressed;
    Type("bb");
    EXPECT_EQ(Heard(), "wkk");
}

// The bell rings before the keystroke when the character after the caret ends within the
// margin bell area of the line's end; the paragraph's line here is six inches short of it.
TEST_F(TypingSoundsTest, TheMarginBellRingsNearTheLineEndOfLeftAlignedAndJustifiedText)
{
    struct Case
    {
        const char *name;
        int8_t alignment;
        // Six inches are 8640 twips: an area of 720 does not reach the caret, one of 15840 does.
        int32_t area; // twips
        const char *heard;
    } cases[] = {
        {"far from the end", alLeft, 720, "a"},
        {"within the area", alLeft, 15840, "ba"},
        {"justified", alJustify, 15840, "ba"},
        {"centred", alCentre, 15840, "a"},
    };
    const int32_t area = GetOptionsHolder().Edit.MargBellArea;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc_->ParagraphAt(0)->Attrs().Alignment = c.alignment;
        GetOptionsHolder().Edit.MargBellArea = c.area;
        // Moves the mark past earlier sounds, so only this case's key is compared.
        Heard();
        Type("a");
        EXPECT_EQ(Heard(), c.heard);
    }
    // The options outlive the test, so the saved area is put back.
    GetOptionsHolder().Edit.MargBellArea = area;
}

TEST_F(TypingSoundsTest, HeldDeleteKeepsOneSoundAndEachPressPlays)
{
    doc_->Caret.Offset = 0;
    for (int repeat = 0; repeat < 3; ++repeat) {
        // Pressing without releasing makes the later presses count as repeats of a held key.
        QTest::keyPress(form_, Qt::Key_Delete);
        clock_.Advance(30);
    }
    QTest::keyRelease(form_, Qt::Key_Delete);
    EXPECT_EQ(Heard(), "d") << "one sound while the key repeats";
    QTest::keyClick(form_, Qt::Key_Delete);
    // The clock does not move between the two clicks, so a sound that may still be playing must
    // not suppress a fresh press.
    QTest::keyClick(form_, Qt::Key_Delete);
    EXPECT_EQ(Heard(), "dd") << "single presses always play";
}
