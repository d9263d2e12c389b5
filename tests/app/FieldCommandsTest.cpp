// The field commands run through the command manager on an opened document: a page
// number inserted at the caret, and fields updated in the selection or in the whole text.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/TCompoundFragment.h"

#include <string>

namespace {

// Runs field commands by their ids on a small RTF document and checks the paragraph text or the
// new field's code. Each test sets selection and caret together, since the commands work from
// them.
class FieldCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    TDoc &Open(const std::string &rtf) { return OpenRtf(dialogs_, "fields.rtf", rtf); }

private:
    ScriptedFileDialogs dialogs_;
};

TEST_F(FieldCommandsTest, UpdateFieldsTakesTheSelectionOrElseTheWholeText)
{
    // The stored results of 9 are out of date for a one-page document, so a field that was updated
    // reads 1 and one left alone still reads 9.
    const std::string twoCounts = "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 9}} and "
                                  "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 9}}";
    TDoc &doc = Open(twoCounts);
    doc.Selection().SetRange(0, 0, 0, 1);
    doc.Caret = {0, 1};
    ExecuteCommand(kCmdUpdateFields);
    EXPECT_EQ(FirstParagraphText(doc), "1 and 9");

    // With an empty selection both fields are updated. The undo after it returns to "1 and 9", not
    // to the opened text, so each update is a step of its own.
    doc.Selection().SetRange(0, 0, 0, 0);
    doc.Caret = {0, 0};
    ExecuteCommand(kCmdUpdateFields);
    EXPECT_EQ(FirstParagraphText(doc), "1 and 1");
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(FirstParagraphText(doc), "1 and 9");
}

TEST_F(FieldCommandsTest, PageNumberAndPageCountAreFieldsAtTheCaret)
{
    TDoc &doc = Open("Page  of ");
    // Offset 5 lies between the two spaces after "Page". The one-character page number makes the
    // nine characters ten, so offset 10 is the end of the paragraph.
    struct Case
    {
        TCommandId id;
        int32_t caret;
        const char *code;
    } cases[] = {{kCmdInsertPageNumber, 5, "PAGE"}, {kCmdInsertNumberOfPages, 10, "NUMPAGES"}};
    for (const Case &c : cases) {
        doc.Selection().SetRange(0, c.caret, 0, c.caret);
        doc.Caret = {0, c.caret};
        ASSERT_TRUE(IsCommandEnabled(c.id));
        ExecuteCommand(c.id);
        const ObjectHandle field = doc.FieldRegistry().Fields().back();
        EXPECT_EQ(doc.Field(field)->CodeText, W(c.code));
    }
    ExecuteCommand(kCmdUpdateFields);
    EXPECT_EQ(FirstParagraphText(doc), "Page 1 of 1");
}

} // namespace
