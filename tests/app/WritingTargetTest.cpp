// The writing target: the dialog's rules (what it shows, when the base is taken again),
// and the counts reaching a target, which fires its event once and then reads as reached.
#include "tests/app/ScriptedFileDialogs.h"
#include "tests/app/SessionFixture.h"

#include "app/dialogs/WritingTarget.h"
#include "app/shell/statusbar/StatusBarCounts.h"
#include "app/shell/statusbar/StatusPanelTexts.h"
#include "forms/TUpDownEdit.h"
#include "foundation/ProgramEvents.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

constexpr int32_t kDefaultAmount = 700;
// The id the last test expects in the sink once the target is reached.
constexpr int32_t kTargetReachedEvent = 15000;

// Handed to Result as the source of the document's counts. Each kind gives a different number, so
// the base in a result shows which kind was asked for: 1001 comes from wtCharsWithSpaces, 1000
// from wtCharsWithoutSpaces.
int32_t CountOfKind(int32_t kind)
{
    return 1000 + kind; // a recognisable count per kind
}

TEST(WritingTargetModelTest, WithoutATargetTheDefaultsShowAndTheEditIsOff)
{
    // Empty fields mean the document has no target, so amount and kind come from the two defaults
    // that follow.
    TWritingTargetModel model({}, kDefaultAmount, wtCharsWithSpaces);
    EXPECT_FALSE(model.Checked);
    EXPECT_FALSE(model.EditEnabled());
    EXPECT_EQ(model.Amount, kDefaultAmount);
    EXPECT_EQ(model.Kind, wtCharsWithSpaces);
    EXPECT_EQ(model.Result(CountOfKind).amount, 0) << "unchecked: no target";

    model.Checked = true;
    const TWritingTargetFields set = model.Result(CountOfKind);
    EXPECT_EQ(set, (TWritingTargetFields{kDefaultAmount, wtCharsWithSpaces, 1001}))
        << "a new target counts from the document's count now";
}

TEST(WritingTargetModelTest, OnlyANewKindStartsTheProgressAfresh)
{
    // The fields are amount, kind and base. The base of 120 cannot be mistaken for a fresh count,
    // as CountOfKind starts at 1000.
    const TWritingTargetFields current{500, wtWords, 120};
    TWritingTargetModel amountOnly(current, kDefaultAmount, wtCharsWithoutSpaces);
    EXPECT_TRUE(amountOnly.Checked);
    EXPECT_EQ(amountOnly.Amount, 500);
    EXPECT_EQ(amountOnly.Kind, wtWords) << "the document's kind, not the default";
    amountOnly.Amount = 900;
    EXPECT_FALSE(amountOnly.RestartsProgress());
    EXPECT_EQ(amountOnly.Result(CountOfKind), (TWritingTargetFields{900, wtWords, 120}));

    // Here the kind changes and the amount does not: 500 stays, while the base moves from 120 to
    // the new kind's count, 1000 + 0.
    TWritingTargetModel otherKind(current, kDefaultAmount, wtWords);
    otherKind.Kind = wtCharsWithoutSpaces;
    EXPECT_TRUE(otherKind.RestartsProgress());
    EXPECT_EQ(otherKind.Result(CountOfKind),
              (TWritingTargetFields{500, wtCharsWithoutSpaces, 1000}));
}

TEST(WritingTargetModelTest, AmountRange)
{
    TWritingTargetModel model({}, kDefaultAmount, wtWords);
    // Both limits belong to the range: 10 and 1000000 pass, and one step beyond either fails.
    for (const auto &[amount, valid] : std::vector<std::pair<int32_t, bool>>{
             {9, false}, {10, true}, {1000000, true}, {1000001, false}}) {
        model.Amount = amount;
        EXPECT_EQ(model.AmountValid(), valid) << amount;
    }
}

TEST(WritingTargetModelTest, TheFormEnablesTheEditAndListWithTheBox)
{
    EnsureGuiApp();
    TWritingTargetModel model({}, kDefaultAmount, wtWords);
    // The form works on the caller's model, so the click below can be read back from
    // model.Checked.
    TTargetForm form(model);
    EXPECT_FALSE(form.ChkBx->isChecked());
    EXPECT_FALSE(form.Edt->isEnabled());
    EXPECT_FALSE(form.CmbBx->isEnabled());
    EXPECT_EQ(form.Edt->Value(), kDefaultAmount);
    // The list's position is compared with the kind's own value, so the entries must keep the
    // order of the kinds.
    EXPECT_EQ(form.CmbBx->currentIndex(), wtWords);
    form.ChkBx->click();
    EXPECT_TRUE(model.Checked);
    EXPECT_TRUE(form.Edt->isEnabled());
    EXPECT_TRUE(form.CmbBx->isEnabled());
}

// Counts the events it is told of.
class EventCounter : public ProgramEventSink
{
public:
    void FireEvent(int32_t id) override { fired.push_back(id); }
    std::vector<int32_t> fired;
};

class WritingTargetCountTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    ScriptedFileDialogs dialogs_;
};

TEST_F(WritingTargetCountTest, ReachingTheTargetFiresItsEventOnce)
{
    EventCounter events;
    // Declared after the counter, so it goes out of scope before the counter it refers to.
    ScopedService<ProgramEventSink> installed(ProgramEventSlot(), events);
    TDoc &doc = OpenRtf(dialogs_, "target.rtf", "one two three four five six");
    doc.WritingTarget = 10;
    doc.WritingTargetType = wtWords;
    // Progress is the count less this base: 6 - 0 = 6 words, short of the 10 wanted, so no event
    // is due.
    doc.WritingTargetRelTo = 0;
    TStatusBarCounts counts;
    counts.CountStep(doc);
    EXPECT_EQ(counts.TargetProgress(doc), 6);
    EXPECT_TRUE(events.fired.empty());

    // Now 6 - (-4) = 10, exactly the amount, which already counts as reached.
    doc.WritingTargetRelTo = -4; // four words fewer when the target was set
    // The target fields are set directly on the document, so Forget comes before each new count
    // that follows such a change.
    counts.Forget(doc);
    counts.CountStep(doc);
    EXPECT_EQ(counts.TargetProgress(doc), kWritingTargetReached);
    EXPECT_EQ(events.fired, std::vector<int32_t>{kTargetReachedEvent});
    counts.Forget(doc);
    // Progress may be negative, 6 - 20 = -14, and falling back below the target adds no second
    // event.
    doc.WritingTargetRelTo = 20;
    counts.CountStep(doc);
    EXPECT_EQ(counts.TargetProgress(doc), -14) << "shorter than when the target was set";
    EXPECT_EQ(events.fired.size(), 1u);
}

} // namespace
