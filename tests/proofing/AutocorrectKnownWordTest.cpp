// The rules that leave a word alone when the spell checker knows it: two initial capitals,
// Caps Lock and the missing space, each on a lexicon of our own, against a word it does not
// hold; without a spell checker no word is known.
#include "AutocorrectFixture.h"
#include "ProofingTestFiles.h"

#include "document/OperationDispatcher.h"
#include "platform/keyboard/KeyState.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/autocorrect/AutocorrectEngine.h"
#include "proofing/autocorrect/AutocorrectOperations.h"

namespace {

class AutocorrectKnownWordTest : public AutocorrectTest
{
protected:
    AutocorrectKnownWordTest()
    {
        spellFolder.Write(u"words.tlx", "CDs\nmRNA\nx.y\n");
        spellFolder.WriteConfig(u"en.asc", 1033, {u"words.tlx"});
        spelling.ScanConfigs();
        SetSpellcheckManager(&spelling);
    }
    ~AutocorrectKnownWordTest() override { SetSpellcheckManager(nullptr); }

    // One rule at offset of the first paragraph, as the whole-document run calls it.
    void RunRuleAt(int32_t offset, uint8_t rule)
    {
        TTextPos at{0, offset};
        Perform(*doc, TAutoCorrectAtPositionRequest{&at, rule});
    }

    SpellFolder spellFolder;
    TSpellcheckManager spelling{spellFolder.Folder(), {}};
};

TEST_F(AutocorrectKnownWordTest, KnownWordsKeepTheirCase)
{
    struct Case
    {
        const char *name;
        bool capsLockOn;
        std::u16string_view keys, shown;
    };
    const Case cases[] = {
        {"two capitals of a known word", false, u"x CDs ", u"X CDs "},
        {"two capitals of an unknown word", false, u"x CAts ", u"X Cats "},
        {"Caps Lock shape of a known word", true, u"x mRNA ", u"X mRNA "},
        {"Caps Lock shape of an unknown word", true, u"x dNA ", u"X Dna "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedKeyToggleOverride capsLock(c.capsLockOn);
        doc = NewDocumentWithWindow();
        Start(kEnglish);
        TypeKeys(c.keys);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(AutocorrectKnownWordTest, AKnownWordTakesNoMissingSpace)
{
    struct Case
    {
        const char *name;
        bool withChecker;
        std::string text;
        std::u16string shown;
    };
    const Case cases[] = {
        {"known word", true, "x.y", u"x.y"},
        {"unknown word", true, "w.z", u"w. z"},
        {"known word without a spell checker", false, "x.y", u"x. y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetSpellcheckManager(c.withChecker ? &spelling : nullptr);
        doc = NewDocumentWithWindow();
        Par("{22=1033}" + c.text + "{23=2}");
        RunRuleAt(2, acAddSpaces);
        EXPECT_EQ(Shown(), c.shown);
    }
}

} // namespace
