// The expression calculator: the grammar on its own, then on a document's selection and
// around its caret.
#include "TextOpsFixture.h"

#include "document/selection/SelectionQueries.h"
#include "editing/Calculation.h"
#include "platform/Unicode.h"

#include <string>

namespace {

// Checks the calculator in two layers: ExpressionCalculator on plain strings, then the functions
// that feed it from a document. The string tests compare formatted results, or the message,
// position and length of an error. The document tests select text or place the caret, run the
// calculation and check the result or the selection it leaves. These two helpers convert between
// the UTF-8 of the test tables and the calculator's UTF-16.
std::u16string U(const std::string &text)
{
    return platform::Utf8ToWide(text);
}

std::string A(const std::u16string &text)
{
    return platform::WideToUtf8(text);
}

TEST(ExpressionCalculator, EvaluatesAndFormats)
{
    // A percentage is taken of the left operand: in 100 + 10% it is 10, giving 110, and in 200 /
    // 10% it is 20, giving 10. Adjoining brackets multiply, so 2(3)(4) is 24, and a leading slash
    // divides 1, so /4 is 0.25.
    struct Case
    {
        const char *text;
        const char *result;
        // Applies to the output: a single comma or point is read as the decimal mark whichever is
        // set here.
        char16_t separator = u'.';
    } cases[] = {
        {"2 + 3 * 4", "14"},
        {"(2+3)*4", "20"},
        {"2(3)(4)", "24"},
        {"2(3+4)", "14"},
        {"-5 + 2", "-3"},
        {"100 + 10%", "110"},
        {"100 - 10%", "90"},
        {"200 * 10%", "4000"}, // the factor becomes 20 first, as intended
        {"200 / 10%", "10"},
        {"/4", "0.25"},
        {"12 : 4 · 2", "6"},
        {"1.5E+3", "1500"},
        {"2e3", "2000"},
        {"1,5", "1.5"},
        {"1.5", "1.5"},
        {"1.5", "1,5", u','},
        {"12.50", "12.50"},
        {"0.125", "0.125"},
        {"5 euros + 3 euros", "8 €"},
        {"usd 4", "USD4"},
        {"3 dollars", "$3"},
        {"$2 + 1", "$3"},
        {"7 EUR", "7 EUR"},
        {"£5", "£5"},
        {"5¥", "5¥"},
        {"1e10 + 1e10", "2.000000e+10"},
        {"1/3", "0.333333"},
    };
    for (const Case &c : cases) {
        ExpressionCalculator calculator(c.separator);
        long double value = 0;
        CalcError error;
        ASSERT_TRUE(calculator.TryEvaluate(U(c.text), value, error))
            << c.text << ": " << error.Message;
        // Only the value is passed in, so the currency and the decimals to keep come from the
        // calculator's last evaluation. It must be the same object, and each case needs a new one.
        EXPECT_EQ(A(calculator.FormatResult(value)), c.result) << c.text;
    }
}

TEST(ExpressionCalculator, ReportsTheFaultyPart)
{
    const std::string longNumber(70, 'x');
    // The position and length mark the part to blame: the zero of "10 / 0" is at 5 with length 1.
    // Something missing has length 0. An overflow covers the whole expression, 15 characters for
    // the product and 100000 + 1 + 100000 for the nested brackets, which must end in an error
    // instead of exhausting the stack.
    struct Case
    {
        std::string text;
        std::string message;
        int32_t position;
        int32_t length;
    } cases[] = {
        {"10 / 0", "division by zero", 5, 1},
        {"1,234.5", "invalid number \"1,234.5\"", 0, 7},
        {"1.5Ex", "invalid number \"Ex\"", 3, 2},
        {"(2+3", "closing bracket \")\" expected", 4, 0},
        {"2 +", "expression expected", 3, 0},
        {"  ", "expression expected", 2, 0},
        {"1 + " + longNumber, "invalid number \"" + std::string(64, 'x') + "...\"", 4, 70},
        {"1e5000", "overflow", 0, 6},
        {"1e4000 * 1e4000", "overflow", 0, 15},
        {std::string(100000, '(') + "1" + std::string(100000, ')'), "overflow", 0, 200001},
        {"((1)", "closing bracket \")\" expected", 3, 0},
    };
    for (const Case &c : cases) {
        ExpressionCalculator calculator(u'.');
        long double value = 0;
        CalcError error;
        // The text is cut to 20 characters because one case is 200001 long.
        EXPECT_FALSE(calculator.TryEvaluate(U(c.text), value, error)) << c.text.substr(0, 20);
        EXPECT_EQ(error.Message, c.message) << c.text.substr(0, 20);
        EXPECT_EQ(error.Position, c.position) << c.text.substr(0, 20);
        EXPECT_EQ(error.Length, c.length) << c.text.substr(0, 20);
    }
}

class CalculationTest : public TextOpsTest
{
};

TEST_F(CalculationTest, AddsUpTheSelectedParagraphs)
{
    // Each paragraph is calculated alone and the results are added: 12.50 and 7.25 give 19.75.
    // Offsets 7 to 12 cut "4 * 2" out of its words. A code such as {26=15} takes up one position,
    // so "4*2" with it ends at 4.
    struct Case
    {
        const char *name;
        std::vector<std::string> pars;
        TTextRange selected;
        const char *result;
    } cases[] = {
        {"two decimals kept", {"12.50{23=2}", "7.25{23=2}"}, {{0, 0}, {1, 4}}, "19.75"},
        {"two lines", {"10{23=2}", "5{23=2}"}, {{0, 0}, {1, 1}}, "15"},
        {"part of a paragraph", {"Total: 4 * 2 units{23=2}"}, {{0, 7}, {0, 12}}, "8"},
        {"empty line skipped", {"1{23=2}", "{23=2}", "2{23=2}"}, {{0, 0}, {2, 1}}, "3"},
        {"optional hyphen as a blank", {"4{26=15}*2{23=2}"}, {{0, 0}, {0, 4}}, "8"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Pars(c.pars);
        Select(c.selected.Start.Par, c.selected.Start.Offset, c.selected.End.Par,
               c.selected.End.Offset);
        const CalculationOutcome outcome = CalculateSelection(*doc, u'.');
        EXPECT_TRUE(outcome.Ok) << c.name << ": " << outcome.Error.Message;
        EXPECT_EQ(A(outcome.Result), c.result) << c.name;
    }
}

TEST_F(CalculationTest, AnErrorSelectsItsPartAndLeavesTheTextAlone)
{
    Pars({"1{23=2}", "10 / 0{23=2}"});
    Select(0, 0, 1, 6);
    const std::vector<std::string> before = Texts();
    const CalculationOutcome outcome = CalculateSelection(*doc, u'.');
    ASSERT_FALSE(outcome.Ok);
    SelectCalculationError(*doc, outcome);
    EXPECT_EQ(Texts(), before);
    const TTextRange &selected = *doc->Selection().GetRange(0);
    // The error position is mapped back to its paragraph: the zero is character 5 of the second
    // one. The caret goes to the start of the faulty part, not its end.
    EXPECT_TRUE(PosEqual(selected.Start, {1, 5}));
    EXPECT_TRUE(PosEqual(selected.End, {1, 6}));
    EXPECT_TRUE(PosEqual(doc->Caret, {1, 5}));
}

TEST_F(CalculationTest, FindsTheLongestExpressionAroundTheCaret)
{
    // "12 + 30 euros" is 13 characters from 9, hence the end at 22; the currency word belongs to
    // the expression and "today" does not. A colon can divide, but the one after Ratio is left out
    // of the selection.
    struct Case
    {
        const char *name;
        std::string text;
        int32_t caret;
        bool found;
        int32_t start = 0;
        int32_t end = 0;
    } cases[] = {
        {"sum with currency", "Total is 12 + 30 euros today", 14, true, 9, 22},
        {"start past a colon", "Ratio: 3/4", 8, true, 7, 10},
        {"words only", "nothing to add here", 5, false},
        {"window of 32 before", std::string(40, ' ') + "1+2", 41, true, 40, 43},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par(c.text + "{23=2}");
        Caret(0, c.caret);
        EXPECT_EQ(FindExpressionAtCaret(*doc, u'.'), c.found) << c.name;
        if (!c.found) {
            // A failed search must leave nothing selected, so there is no range to compare below.
            EXPECT_FALSE(HasSelection(*doc)) << c.name;
            continue;
        }
        const TTextRange &selected = *doc->Selection().GetRange(0);
        EXPECT_EQ(selected.Start.Offset, c.start) << c.name;
        EXPECT_EQ(selected.End.Offset, c.end) << c.name;
    }
}

} // namespace
