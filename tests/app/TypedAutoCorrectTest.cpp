// AutoCorrect in a document window of the running program: keys typed into the window
// and Enter through its hot key, with the program's options, list gallery and AutoCorrect
// lists. A paragraph typed as a bulleted or numbered item becomes one, sentences do not
// end after the abbreviations of the text's language, and the case commands agree.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "tests/support/HexText.h"

#include "app/wiring/ProgramListGallery.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/shapes/TShape.h"
#include "docwindow/TDocForm.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/TPNGImage.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/autocorrect/AutocorrectEngine.h"
#include "sideboard/lists/ListKinds.h"
#include "sideboard/lists/TListGallery.h"

#include <QTest>

namespace {

constexpr int32_t kDefaultSwitches = 0x1BFF;
constexpr int32_t kAllBulletStarts = 0x1F;

class TypedAutoCorrectTest : public HotKeySessionFixture
{
protected:
    void SetUp() override
    {
        answer = 1;
        StartSession(dialogs_);
        InstallProgramListGallery();
        Options().Flags = kDefaultSwitches;
        Options().AutoBullets = kAllBulletStarts;
    }
    void TearDown() override
    {
        Options() = saved_;
        RemoveProgramListGallery();
        SessionFixture::TearDown();
    }

    static TAutocorrectOptions &Options() { return GetOptionsHolder().Autocorrect; }

    // A document of the RTF body (one paragraph when empty) in its window, focused.
    TDoc &Open(const std::string &body)
    {
        doc_ = &OpenRtf(dialogs_, "typed" + std::to_string(++opened_) + ".rtf", body);
        form_ = dynamic_cast<TDocForm *>(doc_->Window());
        EXPECT_NE(form_, nullptr);
        form_->setFocus();
        return *doc_;
    }
    void Type(const char *keys) { QTest::keyClicks(form_, QString::fromUtf8(keys)); }
    void Enter() { QTest::keyClick(form_, Qt::Key_Return); }
    void CaretAtEnd(int32_t par)
    {
        doc_->Caret.Par = par;
        doc_->Caret.Offset = doc_->ParagraphAt(par)->Length() - 1;
    }
    std::u16string Text(int32_t par) const
    {
        const TPar &p = *doc_->ParagraphAt(par);
        std::u16string text;
        for (int32_t i = 0; i + 1 < p.Length(); ++i)
            text += p.CharAt(i);
        return text;
    }
    ObjectHandle ListOf(int32_t par) const { return doc_->ParagraphAt(par)->Attrs().List; }

    ScriptedFileDialogs dialogs_;
    TAutocorrectOptions saved_ = Options();
    TDoc *doc_ = nullptr;
    TDocForm *form_ = nullptr;
    int opened_ = 0;
};

// The level text of the gallery's default bulleted list.
WideString DefaultBullet()
{
    TListGallery &gallery = ProgramListGallery();
    return gallery.List(gallery.DefaultList(lkSimpleBulleted)).Levels[0].LevelText;
}

TEST_F(TypedAutoCorrectTest, AnItemTypedAsABulletOrANumberBecomesAListItemOnEnter)
{
    struct Case
    {
        const char *name;
        const char *keys;
        int32_t switches, bulletStarts;
        const char16_t *text; // the first paragraph's after Enter
        bool listed;
        TNumberFormat format = nfFirstBullet; // nfFirstBullet: any bullet
        WideString levelText = {};            // empty: the gallery's bullet
        int32_t start = 1;
    };
    const int32_t noLists = kDefaultSwitches & ~acfNumberedLists;
    const int32_t noAsterisk = kAllBulletStarts & ~acbAsterisk;
    // The item's first word starts a sentence, so it takes a capital as well.
    const Case cases[] = {
        {"asterisk", "* one", kDefaultSwitches, kAllBulletStarts, u"One", true, nfFirstBullet, u""},
        // The replace list has made the hyphen a dash before Enter.
        {"dash", "- one", kDefaultSwitches, kAllBulletStarts, u"One", true, nfFirstBullet,
         u"\u2013"},
        {"greater-than", "> one", kDefaultSwitches, kAllBulletStarts, u"One", true, nfFirstBullet,
         u"\u00D8"},
        {"number", "1. one", kDefaultSwitches, kAllBulletStarts, u"One", true, nfDecimal,
         WideString{u'\0', u'.'}},
        {"letter", "b) two", kDefaultSwitches, kAllBulletStarts, u"Two", true, nfLowerLetter,
         WideString{u'\0', u')'}, 2},
        {"lists switched off", "* one", noLists, kAllBulletStarts, u"* One", false},
        {"asterisk not a bullet start", "* one", kDefaultSwitches, noAsterisk, u"* One", false},
        {"no gap after the bullet", "*one", kDefaultSwitches, kAllBulletStarts, u"*one", false},
        {"no gap after the number", "1.one", kDefaultSwitches, kAllBulletStarts, u"1.one", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Options().Flags = c.switches;
        Options().AutoBullets = c.bulletStarts;
        TDoc &doc = Open("\\lang1033 ");
        Type(c.keys);
        const std::u16string typed = Text(0);
        Enter();
        ASSERT_EQ(doc.ParagraphCount(), 2);
        const ObjectHandle list = ListOf(0);
        EXPECT_EQ(list > 0, c.listed);
        EXPECT_EQ(Text(0), c.text);
        if (!c.listed)
            continue;
        EXPECT_EQ(ListOf(1), list) << "the new paragraph goes on with the list";
        EXPECT_EQ(doc.Caret.Par, 1);
        EXPECT_EQ(doc.Caret.Offset, 0);
        const TListLevel &level = doc.List(list)->Levels[0];
        EXPECT_EQ(level.LevelText, c.levelText.empty() ? DefaultBullet() : c.levelText);
        if (c.format == nfFirstBullet) {
            EXPECT_TRUE(doc.List(list)->IsBulletLevel(0));
        } else {
            EXPECT_EQ(level.NumberFormat, c.format);
            EXPECT_EQ(level.StartNumber, c.start);
        }
        if (c.levelText == u"\u00D8") {
            EXPECT_EQ(level.LabelFormat[caFont], FontManager().WingdingsFont());
        } else if (c.levelText == u"\u2013") {
            EXPECT_EQ(level.LabelFormat[caFont], kUnsetCharAttr);
        }
        // One undo takes the list back and leaves the typed label.
        ExecuteCommand(kCmdUndo);
        EXPECT_LE(ListOf(0), 0);
        EXPECT_EQ(Text(0), typed);
    }
}

// An inline picture of at most an inch a side before the text becomes the list's picture
// bullet; a larger one stays in the text.
TEST_F(TypedAutoCorrectTest, ASmallPictureBeforeTheTextBecomesThePictureBullet)
{
    const std::string png = HexText(TPNGImage(TBitmap(3, 3, TPixelFormat::Bits24)).SaveToBytes());
    struct Case
    {
        const char *name;
        int32_t side; // twips
        bool listed;
    };
    for (const Case &c : {Case{"small", 300, true}, Case{"too large", 2000, false}}) {
        SCOPED_TRACE(c.name);
        const std::string side = std::to_string(c.side);
        TDoc &doc = Open("\\lang1033 {\\pict\\pngblip\\picwgoal" + side + "\\pichgoal" + side +
                         " " + png + "} one");
        CaretAtEnd(0);
        Enter();
        const ObjectHandle list = ListOf(0);
        ASSERT_EQ(list > 0, c.listed);
        if (!c.listed)
            continue;
        EXPECT_EQ(Text(0), u"One");
        const TListLevel &level = doc.List(list)->Levels[0];
        ASSERT_NE(doc.Shape(level.PictureBullet), nullptr);
        EXPECT_EQ(doc.Shape(level.PictureBullet)->ScaledSize().first, c.side);
        EXPECT_EQ(level.LabelFormat[caSize], kUnsetCharAttr);
    }
}

// A later number goes on with the list above only when it is the next number there; a
// bullet of the same kind takes the list the document has.
TEST_F(TypedAutoCorrectTest, ATypedNumberContinuesTheListItFollowsOn)
{
    TDoc &doc = Open("\\lang1033 1. one\\par Middle\\par 3. three\\par 9. nine\\par "
                     "* first\\par Between\\par * second");
    CaretAtEnd(0);
    Enter();
    Type("two"); // the second item: the new paragraph is in the list
    const ObjectHandle numbers = ListOf(0);
    ASSERT_GT(numbers, 0);
    CaretAtEnd(3);
    Enter();
    EXPECT_EQ(Text(3), u"Three");
    EXPECT_EQ(ListOf(3), numbers);
    CaretAtEnd(5);
    Enter();
    EXPECT_EQ(Text(5), u"Nine");
    const ObjectHandle restarted = ListOf(5);
    ASSERT_GT(restarted, 0);
    EXPECT_NE(restarted, numbers);
    EXPECT_EQ(doc.List(restarted)->Levels[0].StartNumber, 9);
    CaretAtEnd(7);
    Enter();
    CaretAtEnd(10);
    Enter();
    EXPECT_EQ(Text(10), u"Second");
    EXPECT_GT(ListOf(7), 0);
    EXPECT_EQ(ListOf(10), ListOf(7)) << "an equal list is taken, not a new one";
}

// Typed words after an abbreviation of the text's language's list start no sentence.
TEST_F(TypedAutoCorrectTest, SentencesGoOnAfterTheAbbreviationsOfTheTextsLanguage)
{
    struct Case
    {
        const char *name;
        const char *language;
        const char *keys;
        const char16_t *typed;
    };
    const Case cases[] = {
        {"English abbreviation", "\\lang1033 ", "x approx. three ", u"X approx. three "},
        {"title", "\\lang1033 ", "x dr. who ", u"X dr. who "},
        {"sentence end", "\\lang1033 ", "x end. next ", u"X end. Next "},
        {"French abbreviation in English", "\\lang1033 ", "x env. three ", u"X env. Three "},
        {"French abbreviation", "\\lang1036 ", "x env. trois ", u"X env. trois "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.language);
        Type(c.keys);
        EXPECT_EQ(Text(0), c.typed);
    }
}

TEST_F(TypedAutoCorrectTest, SentenceCaseKeepsASentenceWholeAfterAnAbbreviation)
{
    Open("\\lang1033 THE DR. WHO CAME. IT RAN.");
    DocSelection(*doc_).SetSelection(0, 0, 0, doc_->ParagraphAt(0)->Length() - 1, 0);
    ExecuteCommand(kCmdChangeCaseSentences);
    EXPECT_EQ(Text(0), u"The dr. who came. It ran.");
}

} // namespace
