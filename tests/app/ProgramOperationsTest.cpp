// The operation handlers of the running program: each code runs the handler its editing
// routine registers, whatever the program registers after it.
#include "OneLineDocumentFixture.h"

#include "document/OperationDispatcher.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/undo/EditStateFlags.h"
#include "editing/fields/FieldOperations.h"

namespace {

using ProgramOperationsTest = OneLineDocumentFixture;

TEST_F(ProgramOperationsTest, EveryCodeHasAHandler)
{
    for (int32_t code = 0; code <= kLastOperationCode; ++code)
        EXPECT_TRUE(HasOperationHandler(static_cast<TOperationCode>(code))) << "code " << code;
}

// Typing at a range marker puts a new marker behind the typed character this way.
TEST_F(ProgramOperationsTest, InsertingAFieldPutsItAtTheCaretAndLeavesTheLanguageAlone)
{
    const int32_t language = FormatOf(0, 3)[caLanguage];
    ObjectHandle field = doc->AddField(std::make_unique<TField>(fkCode));
    ResetFragment(doc->Selection());
    doc->Caret = {0, 3, 0, 0};
    ASSERT_TRUE(Perform(*doc, TInsertFieldRequest{field}));
    doc->SetStateFlag(sfFieldPositionsStale, true);
    TTextRange range;
    ASSERT_TRUE(GetFieldRange(*doc, field, range));
    EXPECT_EQ(range.Start.Offset, 3);
    EXPECT_EQ(FormatOf(0, 3)[caLanguage], language);
}

} // namespace
