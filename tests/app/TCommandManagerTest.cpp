/*
 * Checks how the command manager sends a command id to the code that runs it, and when it calls a
 * command disabled and why. The fixture fills the band executors and data-value handlers with
 * recorders, so a test issues ids and compares the list of what ran. The target document, the
 * selection and the activity count come from one settable object that plays three service roles.
 * Documents are bare addresses here, so nothing that looks inside one may be called on them.
 */
#include "app/core/TCommandManager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace {

// Documents are only handed around here, never looked into; the storage is aligned for any
// object, as a reference to it must be.
TDoc *FakeDoc(std::max_align_t &storage)
{
    // Only the address counts: two storages give two different documents, and converting the same
    // storage again gives an equal pointer.
    return reinterpret_cast<TDoc *>(&storage);
}

// The target and its selection as the test sets them; counts the command runs.
class SettableCommandServices final : public CommandTargetSource,
                                      public CommandSelectionQueries,
                                      public CommandRunSurroundings
{
public:
    TDoc *ActiveDocument() override { return active; }
    bool ShapesSelected(TDoc &) override { return shapes; }
    bool OnlyRowEndsSelected(TDoc &) override { return rowEnds; }
    void CollectFieldsInSelection(TDoc &) override {}
    void ClosePopupLists() override {}
    void EndHighlightRestore(TDoc &) override {}
    void NoteActivity() override { ++activity; }

    // Null stands for no open document, the state each test starts in.
    TDoc *active = nullptr;
    bool shapes = false;
    bool rowEnds = false;
    // Raised once per noted activity, so it can be compared with the number of ids issued.
    int activity = 0;
};

class CommandManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The band number is captured by value because the executor runs long after the loop has
        // ended. Returning true reports the command as run.
        for (int band = 0; band < kCommandBandCount; ++band)
            manager_.SetBandExecutor(static_cast<TCommandBand>(band), [this, band](TCommandId id) {
                ran_.emplace_back(band, id);
                return true;
            });
        for (int subBand = 0; subBand < kParamSubBandCount; ++subBand)
            manager_.SetParamHandler(subBand, [this, subBand](TCommandId id, void *data) {
                // Sub-bands are recorded from 100 up, which keeps them apart from the band numbers
                // in the same list.
                ran_.emplace_back(100 + subBand, id);
                // Keeps the latest pointer only, enough to see that the caller's value arrives
                // unchanged.
                data_ = data;
            });
        // One object fills the first three roles. The fourth service is left out.
        manager_.SetServices({&services_, &services_, &services_, nullptr});
    }

    TCommandManager manager_;
    std::vector<std::pair<int, TCommandId>> ran_;
    void *data_ = nullptr;
    SettableCommandServices services_;
};

TEST_F(CommandManager, IdsReachTheExecutorOfTheirBand)
{
    // The first sixteen ids are the two ends of eight bands. The other nine lie just outside a
    // band, in the 150000s, or at zero and below, and must reach no executor.
    for (TCommandId id : {100,   2999,   3000,   5999,   6000,   8999,   9000,   11999, 12000,
                          14999, 15000,  17999,  90000,  92999,  100000, 102999, 99,    18000,
                          89999, 103000, 150100, 150101, 150230, 0,      -3})
        manager_.Execute(id);
    EXPECT_EQ(ran_, (std::vector<std::pair<int, TCommandId>>{{cbFile, 100},
                                                             {cbFile, 2999},
                                                             {cbEdit, 3000},
                                                             {cbEdit, 5999},
                                                             {cbView, 6000},
                                                             {cbView, 8999},
                                                             {cbParagraph, 9000},
                                                             {cbParagraph, 11999},
                                                             {cbFont, 12000},
                                                             {cbFont, 14999},
                                                             {cbObject, 15000},
                                                             {cbObject, 17999},
                                                             {cbWindow, 90000},
                                                             {cbWindow, 92999},
                                                             {cbHelp, 100000},
                                                             {cbHelp, 102999}}));
    EXPECT_EQ(services_.activity, 25) << "activity is noted whether a command ran or not";
}

TEST_F(CommandManager, DataValueIdsReachTheHandlerOfTheirSubBand)
{
    std::max_align_t doc{};
    // A document is needed: without one the data-value ids from 203000 on are disabled and would
    // not reach a handler.
    services_.active = FakeDoc(doc);
    int value = 7;
    // Sub-bands are 3000 ids wide from 200000, so 206100 falls in (206100 - 200000) / 3000 = 2 and
    // is recorded as 102. Id 218000 is one past the sixth sub-band and leaves no record.
    for (TCommandId id : {200000, 202999, 203000, 206100, 209050, 212200, 215000, 217999, 218000})
        manager_.ExecuteWithParam(id, &value);
    EXPECT_EQ(ran_, (std::vector<std::pair<int, TCommandId>>{{100, 200000},
                                                             {100, 202999},
                                                             {101, 203000},
                                                             {102, 206100},
                                                             {103, 209050},
                                                             {104, 212200},
                                                             {105, 215000},
                                                             {105, 217999}}));
    EXPECT_EQ(data_, &value);
}

TEST_F(CommandManager, WithoutDocumentsOnlyDocumentFreeCommandsAreEnabled)
{
    // Among the data-value ids the first sub-band, up to 202999, works without a document and the
    // next five do not. Ids outside the bands, such as 99 and 218000, count as enabled even though
    // nothing would run them.
    struct Case
    {
        TCommandId id;
        bool enabled;
    } cases[] = {
        {100, true},     {6160, true},    {150100, false}, {150101, false}, {150230, true},
        {99, true},      {200000, true},  {202999, true},  {203000, false}, {205999, false},
        {206100, false}, {209050, false}, {212100, false}, {214999, false}, {215000, false},
        {217999, false}, {218000, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(manager_.IsCommandEnabled(c.id), c.enabled) << c.id;
        // The reason is read only after a refusal, since it explains the latest disabled answer.
        if (!c.enabled) {
            EXPECT_EQ(manager_.LastDisabledReason(), kReasonNoDocument) << c.id;
        }
    }
    // A refused command never gets to its handler, so the null data is not touched.
    manager_.ExecuteWithParam(kCmdFont, nullptr);
    EXPECT_TRUE(ran_.empty()) << "a disabled command does not run";
}

TEST_F(CommandManager, DataValueRulesWithADocument)
{
    std::max_align_t doc{};
    services_.active = FakeDoc(doc);
    EXPECT_TRUE(manager_.IsCommandEnabled(203000));
    EXPECT_TRUE(manager_.IsCommandEnabled(kCmdOutlineLevel));
    // The conditions are switched on one after another, so each refusal can be traced to the one
    // just added.
    services_.rowEnds = true;
    EXPECT_FALSE(manager_.IsCommandEnabled(kCmdFont));
    EXPECT_EQ(manager_.LastDisabledReason(), kReasonOnlyRowEnds);
    EXPECT_TRUE(manager_.IsCommandEnabled(215000)) << "row ends matter to text formats only";
    services_.rowEnds = false;
    // While the format brush is on, a command stays enabled if it belongs to the brush's list.
    // kCmdStyle209050 does, as the last test in this fixture shows.
    manager_.SetMouseMode(mmFormatBrush);
    EXPECT_FALSE(manager_.IsCommandEnabled(kCmdOutlineLevel));
    EXPECT_EQ(manager_.LastDisabledReason(), kReasonFormatBrushOn);
    EXPECT_TRUE(manager_.IsCommandEnabled(kCmdStyle209050));
    // The brush is still on, yet the reason given is the selected objects, also for 209050, which
    // the brush alone lets through.
    services_.shapes = true;
    for (TCommandId id : {203000, 209050, 215000}) {
        EXPECT_FALSE(manager_.IsCommandEnabled(id)) << id;
        EXPECT_EQ(manager_.LastDisabledReason(), kReasonSelectedObjects) << id;
    }
    EXPECT_TRUE(manager_.IsCommandEnabled(kCmdZoom)) << "zoom only needs a document";
}

TEST_F(CommandManager, NestedEnabledTestsKeepTheOutermostReason)
{
    // The test for 3340 asks about 3000 from inside its own check. That inner call sets reason 5
    // one level down, and the outer level sets none, so the caller reads the starting value
    // kReasonNoDocument and not 5.
    manager_.SetBandEnabledTest(cbEdit, [this](TCommandId id) {
        if (id == 3340)
            return manager_.IsCommandEnabled(3000);
        manager_.SetDisabledReason(id == 3000 ? 5 : 7);
        return false;
    });
    EXPECT_FALSE(manager_.IsCommandEnabled(3340));
    EXPECT_EQ(manager_.LastDisabledReason(), kReasonNoDocument)
        << "the nested test wrote a deeper slot";
    // Asked directly, 3200 sets its reason at the outermost level, where the caller can read it.
    EXPECT_FALSE(manager_.IsCommandEnabled(3200));
    EXPECT_EQ(manager_.LastDisabledReason(), 7);
}

TEST_F(CommandManager, CustomisingToolbarsDisablesAllButTheToolbarOptions)
{
    manager_.SetCustomizingToolbars(true);
    // 1499 and 1507 border the permitted range 1500 to 1506. 100, 6160 and 200000 are enabled
    // without a document, so their refusal comes from the customising alone.
    for (TCommandId id : {100, 1499, 1507, 6160, 200000})
        EXPECT_FALSE(manager_.IsCommandEnabled(id)) << id;
    for (TCommandId id : {1500, 1506})
        EXPECT_TRUE(manager_.IsCommandEnabled(id)) << id;
}

TEST_F(CommandManager, TargetDocumentOverridesNest)
{
    // Three storages, so that each level of the override has an address of its own.
    std::max_align_t a{}, b{}, c{};
    services_.active = FakeDoc(a);
    EXPECT_EQ(manager_.GetCommandTargetDoc(), FakeDoc(a));
    manager_.PushCommandTargetDoc(FakeDoc(b));
    manager_.PushCommandTargetDoc(FakeDoc(c));
    EXPECT_EQ(manager_.GetCommandTargetDoc(), FakeDoc(c));
    // Each pop uncovers the document pushed before it, so pushes and pops must come in pairs.
    // After the last pop the active document counts again.
    manager_.PopCommandTargetDoc();
    EXPECT_EQ(manager_.GetCommandTargetDoc(), FakeDoc(b));
    manager_.PopCommandTargetDoc();
    EXPECT_EQ(manager_.GetCommandTargetDoc(), FakeDoc(a));
    // With no override left, the target is asked for anew at each call and follows the active
    // document, here to null.
    services_.active = nullptr;
    EXPECT_EQ(manager_.GetCommandTargetDoc(), nullptr);
}

TEST_F(CommandManager, StartStateAndMouseModeChecks)
{
    // Read before any setter has run, so these are the values a new manager starts with.
    EXPECT_EQ(manager_.RunState(), 0xE1u);
    EXPECT_EQ(manager_.PasteShapeKind(), 255);
    manager_.SetMouseMode(mmHighlight);
    // A mouse-mode command shows as checked while its mode is on, and the normal mode's command is
    // then unchecked. An id outside the bands simply answers 0.
    EXPECT_EQ(manager_.GetCommandState(kCmdHighlight), 1);
    EXPECT_EQ(manager_.GetCommandState(kCmdNormalMouseMode), 0);
    EXPECT_EQ(manager_.GetCommandState(99), 0);
    // The list mixes plain commands with data-value ones such as 209050. kCmdStyle9300 is not in
    // it, though kCmdStyle209050 is.
    for (TCommandId id :
         {kCmdFormatBrush, kCmdDashDotUnderline, kCmdFontColorValue, kCmdStyle209050})
        EXPECT_TRUE(manager_.InFormatBrushList(id)) << id;
    EXPECT_FALSE(manager_.InFormatBrushList(kCmdStyle9300));
}

} // namespace
