// The status bar's Reset writing time and Reset all writing times through the command
// manager: the counters of one document or of all start again, and the per-file
// statistics that would bring them back go.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/CommandNames.h"
#include "app/core/RunningSession.h"
#include "document/TDoc.h"
#include "foundation/settings/FileStatisticsTable.h"
#include "platform/ServiceSlot.h"

namespace {

// The writing facts the two commands' rules ask, answered from the documents' counters
// and the statistics as the status bar shows them.
class WritingFacts : public DocumentCommandFacts
{
public:
    int64_t WritingTime(const TDoc &doc) const override { return int64_t(doc.EditingTime); }
    bool WritingStatisticsAvailable() const override
    {
        for (const TDoc *doc : OpenDocumentList())
            if (doc->EditingTime != 0)
                return true;
        return !GetFileStatisticsTable().Records().empty();
    }
};

class WritingTimeCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        facts_.emplace(CommandFactsSlot(), writingFacts_);
        GetFileStatisticsTable().Clear();
    }
    void TearDown() override
    {
        GetFileStatisticsTable().Clear();
        facts_.reset();
        SessionFixture::TearDown();
    }

    // A document with writing behind it and its file's statistics record.
    TDoc &WrittenDocument(const std::string &file)
    {
        TDoc &doc = OpenRtf(dialogs_, file, "Text");
        doc.EditingTime = 90000;
        doc.TypedCharacters = 120;
        doc.StoreEditingTime();
        return doc;
    }

    ScriptedFileDialogs dialogs_;
    WritingFacts writingFacts_;
    std::optional<ScopedService<const TCommandFacts>> facts_;
};

TEST_F(WritingTimeCommandsTest, ResetWritingTimeStartsTheTargetDocumentAgain)
{
    TDoc &other = WrittenDocument("other.rtf");
    TDoc &target = WrittenDocument("target.rtf");
    ASSERT_EQ(GetCommandTargetDoc(), &target);
    ASSERT_TRUE(ExecuteCommand(kCmdResetWritingTime)) << GetDisabledReasonText();
    EXPECT_EQ(target.EditingTime, 0);
    EXPECT_EQ(target.TypedCharacters, 0);
    EXPECT_EQ(GetFileStatisticsTable().Find(target.Path()), nullptr);
    EXPECT_EQ(other.EditingTime, 90000) << "the other document keeps its time";
    EXPECT_NE(GetFileStatisticsTable().Find(other.Path()), nullptr);
    EXPECT_FALSE(IsCommandEnabled(kCmdResetWritingTime)) << "nothing left to reset";
}

TEST_F(WritingTimeCommandsTest, ResetAllWritingTimesStartsEveryDocumentAgain)
{
    TDoc &first = WrittenDocument("first.rtf");
    TDoc &second = WrittenDocument("second.rtf");
    GetFileStatisticsTable().FindOrAdd(W(root_ + "/closed.rtf")).Seconds = 30;
    ASSERT_TRUE(ExecuteCommand(kCmdResetAllWritingTimes)) << GetDisabledReasonText();
    for (const TDoc *doc : {&first, &second}) {
        EXPECT_EQ(doc->EditingTime, 0);
        EXPECT_EQ(doc->TypedCharacters, 0);
    }
    EXPECT_TRUE(GetFileStatisticsTable().Records().empty()) << "closed files' records too";
    EXPECT_FALSE(IsCommandEnabled(kCmdResetAllWritingTimes));
}

} // namespace
