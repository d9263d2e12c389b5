// AutoCorrect in a document window of the running program: keys typed into the window,
// with the program's options and AutoCorrect lists. Sentences do not end after the
// abbreviations of the text's language, and the case commands agree.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "docwindow/TDocForm.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QTest>

namespace {

constexpr int32_t kDefaultSwitches = 0x1BFF;

class TypedAutoCorrectTest : public HotKeySessionFixture
{
protected:
    void SetUp() override
    {
        answer = 1;
        StartSession(dialogs_);
        Options().Flags = kDefaultSwitches;
    }
    void TearDown() override
    {
        Options() = saved_;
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
    std::u16string Text(int32_t par) const
    {
        const TPar &p = *doc_->ParagraphAt(par);
        std::u16string text;
        for (int32_t i = 0; i + 1 < p.Length(); ++i)
            text += p.CharAt(i);
        return text;
    }

    ScriptedFileDialogs dialogs_;
    TAutocorrectOptions saved_ = Options();
    TDoc *doc_ = nullptr;
    TDocForm *form_ = nullptr;
    int opened_ = 0;
};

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
