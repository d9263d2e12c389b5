#include "AppTestFixture.h"

#include "app/EnabledRuleContext.h"
#include "app/EnabledStateRules.h"

namespace {

class FakeFacts : public TCommandFacts
{
public:
    bool ShapesSelected(const TDoc &) const override { return pictures > 0; }
    int32_t PicturesSelected(const TDoc &) const override { return pictures; }
    bool OnlyRowEndsSelected(const TDoc &) const override { return rowEnds; }
    bool HasSelection(const TDoc &) const override { return selection; }
    bool ModifiedOrNeverSaved(const TDoc &) const override { return modified; }
    bool CanUndo(const TDoc &) const override { return canUndo; }
    bool CanRedo(const TDoc &) const override { return canRedo; }
    bool ClipboardPasteable() const override { return true; }
    int32_t OpenDocumentCount() const override { return documents; }

    int32_t pictures = 0;
    bool rowEnds = false;
    bool selection = false;
    bool modified = false;
    bool canUndo = false;
    bool canRedo = false;
    int32_t documents = 0;
};

struct TCase
{
    TCommandId id;
    bool enabled;
    uint8_t reason; // when disabled
};

class EnabledStateRulesTest : public AppTestFixture
{
protected:
    EnabledStateRulesTest() { InstallEnabledStateRules(GetCommandManager()); }

    void WithDocument()
    {
        GetCommandManager().PushCommandTargetDoc(&NewDoc());
        facts.documents = 1;
    }

    void Check(std::initializer_list<TCase> cases, const char *situation)
    {
        TCommandManager &manager = GetCommandManager();
        for (const TCase &c : cases) {
            EXPECT_EQ(manager.IsCommandEnabled(c.id), c.enabled) << situation << ": " << c.id;
            if (!c.enabled) {
                EXPECT_EQ(manager.LastDisabledReason(), c.reason) << situation << ": " << c.id;
            }
        }
    }

    FakeFacts facts;
    ScopedService<const TCommandFacts> installedFacts{CommandFactsSlot(), facts};
};

TEST_F(EnabledStateRulesTest, WithoutADocumentOnlyCommandsThatNeedNoneAreEnabled)
{
    Check({{100, true, 0},     {120, true, 0},    {640, true, 0},     {1003, true, 0},
           {180, false, 0},    {121, false, 0},   {810, false, 0},    {220, false, 2},
           {1420, false, 0},   {3370, true, 0},   {3640, false, 0},   {3840, false, 0},
           {3460, false, 18},  {6400, true, 0},   {7000, true, 0},    {6000, false, 0},
           {6140, true, 0},    {9000, false, 0},  {12600, true, 0},   {12120, false, 0},
           {16119, true, 0},   {15000, false, 0}, {15830, false, 70}, {90000, false, 0},
           {90400, false, 27}, {100000, true, 0}, {101220, true, 0}},
          "no document");
}

TEST_F(EnabledStateRulesTest, ASelectedPictureLeavesOnlyTheCommandsThatApplyToObjects)
{
    WithDocument();
    facts.pictures = 1;
    Check({{3200, true, 0},
           {3640, true, 0},
           {3641, true, 0},
           {3740, true, 0},
           {3420, true, 0},
           {3340, true, 0},
           {3700, true, 0},
           {15000, true, 0},
           {15045, true, 0},
           {9330, true, 0},
           {3980, false, 104},
           {3500, false, 104},
           {3002, false, 104},
           {800, false, 104},
           {9080, false, 104},
           {12120, false, 104},
           {15900, false, 104},
           {16110, false, 104}},
          "picture selected");
}

TEST_F(EnabledStateRulesTest, HistoryAndSavedStateGiveTheirReasons)
{
    WithDocument();
    Check({{3840, false, 5},
           {3880, false, 5},
           {3860, false, 6},
           {3900, false, 6},
           {180, false, 1},
           {3420, false, 7},
           {3500, false, 7},
           {3920, false, 7},
           {15000, false, 83},
           {15910, false, 82}},
          "fresh saved document");
    facts.canUndo = true;
    facts.canRedo = true;
    facts.modified = true;
    facts.selection = true;
    Check({{3840, true, 0}, {3860, true, 0}, {180, true, 0}, {3420, true, 0}, {3500, true, 0}},
          "changed document with a selection");
}

TEST_F(EnabledStateRulesTest, TheFormatBrushAndRowEndsDisableTheirCommands)
{
    WithDocument();
    GetCommandManager().SetMouseMode(mmFormatBrush);
    Check({{706, false, 21},
           {3510, false, 21},
           {9020, false, 21},
           {9080, true, 0},
           {12020, false, 21},
           {12120, true, 0},
           {15800, false, 21}},
          "format brush");
    GetCommandManager().SetMouseMode(mmNormal);
    facts.rowEnds = true;
    facts.selection = true;
    Check({{3360, false, 8},
           {3420, false, 8},
           {12120, false, 8},
           {9080, false, 8},
           {9600, true, 0},
           {3640, true, 0}},
          "only row ends selected");
}

TEST_F(EnabledStateRulesTest, WindowCommandsFollowTheOpenDocuments)
{
    WithDocument();
    facts.documents = 3;
    Check({{90105, true, 0},
           {90107, true, 0},
           {90108, false, 101},
           {90400, true, 0},
           {1420, true, 0},
           {90060, false, 80},
           {90080, false, 81}},
          "three documents");
}

} // namespace
