// The documents selected together on the document bar as one: Combine Into One Document
// and the Word Count of the selected documents, through the command manager.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/file/SelectedDocumentsCommands.h"
#include "app/dialogs/StatisticsBox.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/fields/FieldNames.h"
#include "files/DocumentDump.h"
#include "foundation/FileFacts.h"
#include "foundation/text/NumberFormatting.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the commands on small RTF files opened through the session's open command and then named to
// the dispatcher as selected together. Results are read where the commands leave them: the
// combined document as the dispatcher's newest, the statistics as the text and caption recorded by
// the fixture's message box. Documents are indexed in opening order, so the indexes in the tests
// depend on what was opened before. The format line's helper is called directly with a count for
// each format.
class SelectedDocumentsCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    TDoc &Open(const std::string &name, const std::string &body)
    {
        return OpenRtf(dialogs_, name, body);
    }
    // Keeps only the code parts of hyperlink fields, in the order the registry lists them; a
    // handle that gives no field is passed over.
    static std::vector<std::string> LinkCodes(const TDoc &doc)
    {
        std::vector<std::string> codes;
        for (ObjectHandle handle : doc.FieldRegistry().Fields())
            if (const TField *field = doc.Field(handle);
                field && field->Kind == fkCode && field->Type == ftHyperlink)
                codes.push_back(platform::WideToUtf8(field->CodeText));
        return codes;
    }
    // The target goes in as raw RTF, so the caller supplies the quotes and doubles a switch's
    // backslash, which RTF would otherwise read as a control word.
    static std::string Link(const std::string &target, const std::string &text)
    {
        return "{\\field{\\*\\fldinst HYPERLINK " + target + "}{\\fldrslt " + text + "}}";
    }

    // Passed to the session by reference; TearDown drops the session before this member is
    // destroyed.
    ScriptedFileDialogs dialogs_;
};

TEST_F(SelectedDocumentsCommandsTest, CombiningMakesOneNewDocumentWhoseLinksStayInside)
{
    TDoc &first = Open("first.rtf", "{\\*\\bkmkstart top}First{\\*\\bkmkend top} " +
                                        Link("\"second.rtf\" \\\\l \"end\"", "to second"));
    const std::string outside = root_ + "/outside.rtf";
    // Three links with different fates: a full file path to a bookmark of a combined document, a
    // bookmark of a document left out, and a combined document named without a bookmark.
    TDoc &second =
        Open("second.rtf",
             "Second " + Link("\"file://" + root_ + "/first.rtf\" \\\\l \"top\"", "back") + " " +
                 Link("\"" + outside + "\" \\\\l \"far\"", "away") + " " +
                 Link("\"first.rtf\"", "whole") + "{\\*\\bkmkstart end}.{\\*\\bkmkend end}");
    TDoc &third = Open("third.rtf", "Third");
    EXPECT_FALSE(IsCommandEnabled(kCmdCombineDocuments)) << "nothing selected together";
    // The reverse of the opening order, so the expected text shows which order the command
    // follows.
    Dispatcher().SetSelectedTogether({&second, &first});
    ASSERT_TRUE(IsCommandEnabled(kCmdCombineDocuments));

    ExecuteCommand(kCmdCombineDocuments);
    // Three sources and the new document, which takes the last index, 3.
    ASSERT_EQ(Dispatcher().DocumentCount(), 4);
    TDoc &combined = *Dispatcher().Document(3);
    EXPECT_EQ(Dispatcher().ActiveDocument(), &combined);
    // In the selection's order; the new document's own empty paragraph stays last.
    EXPECT_EQ(DumpDocumentText(combined), "Second back away whole.\nFirst to second\n\n");
    EXPECT_EQ(LinkCodes(combined),
              (std::vector<std::string>{"HYPERLINK \\l \"top\"",
                                        "HYPERLINK \"" + outside + "\" \\l \"far\"",
                                        "HYPERLINK \"first.rtf\"", "HYPERLINK \\l \"end\""}))
        << "only links to a bookmark of a combined document point inside";
    EXPECT_EQ(combined.History().Count(), 0) << "nothing to undo in the new document";
    EXPECT_TRUE(combined.StateFlag(sfNeverSaved));
    for (TDoc *source : {&first, &second, &third})
        EXPECT_FALSE(source->Modified()) << platform::WideToUtf8(source->Path());
    EXPECT_EQ(LinkCodes(first).front(), "HYPERLINK \"second.rtf\" \\l \"end\"")
        << "the sources keep their links";
}

TEST_F(SelectedDocumentsCommandsTest, WordCountAddsUpTheWholeTextsOfTheSelectedDocuments)
{
    // The totals add up as 2 + 3 + 1 = 6 words and 10 + 18 + 4 = 32 characters, 35 with the three
    // spaces. The paragraphs are 1 + 2, and the new document's empty one makes 4.
    TDoc &first = Open("first.rtf", "Alpha beta.");
    TDoc &second = Open("second.rtf", "Gamma delta epsilon.\\par Zeta");
    Open("third.rtf", "Not counted");
    ExecuteCommand(kCmdCreateANewDocument);
    TDoc &fresh = *Dispatcher().Document(3);
    // With all three in draft view the message starts at the words, without a line for pages.
    for (TDoc *doc : {&first, &second, &fresh})
        doc->SetViewMode(vmDraft);
    first.Selection().SetRange(0, 0, 0, 5);
    Dispatcher().SetSelectedTogether({&first, &second, &fresh});

    ExecuteCommand(kCmdSelectedDocumentsStatistics);
    ASSERT_EQ(messages.size(), 1u);
    const int64_t size = GetFileSizeByName(first.Path()) + GetFileSizeByName(second.Path());
    EXPECT_EQ(messages[0], "Words: 6\rSentences: 3\rChar. (without spaces): 32\r"
                           "Char. (with spaces): 35\rParagraphs: 4\rLines: 4\rFootnotes: 0\r"
                           "Endnotes: 0\rTables: 0\rPictures: 0\r\r\rFile size: " +
                               FormatIntSpaced(size) + " bytes\rFormat: Rich Text Format")
        << "the selection in the first is set aside; the new document adds no bytes";
    EXPECT_EQ(captions[0], "Selected Documents Statistics");
    ASSERT_EQ(first.Selection().Count(), 1);
    EXPECT_EQ(first.Selection().GetRange(0)->End.Offset, 5) << "the selection comes back";

    // A document in the print layout adds its pages, and the line says so.
    second.SetViewMode(vmPrintLayout);
    ExecuteCommand(kCmdSelectedDocumentsStatistics);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].rfind("Pages: 1\rWords: 6\r", 0), 0u) << messages[1];
}

TEST_F(SelectedDocumentsCommandsTest, TheFormatLineNamesOneFormatOrCountsEach)
{
    // Each position in counts stands for one format, and the text names formats in that order. A
    // single non-zero position gives the bare name, even for 3 documents; with several, each name
    // carries its own count.
    struct Case
    {
        std::vector<int32_t> counts;
        const char *text;
    } cases[] = {
        {{3, 0, 0, 0, 0, 0, 0}, "Rich Text Format"},
        {{0, 0, 0, 0, 0, 0, 2}, "Plain Text"},
        {{1, 0, 2, 0, 0, 0, 1}, "Rich Text Format (1), MS Word DOCX (2), Plain Text (1)"},
        {{0, 0, 0, 1, 1, 0, 0}, "OpenDocument ODF (1), Encrypted Document (1)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SelectedFormatsText(c.counts), c.text);
}

} // namespace
