/*
 * Runs SaveDocument against files in the scratch folder and against memory, then checks what a
 * save can touch: the bytes on disk, the state of the document, and what the services and boxes
 * were told. A test registers a writer, often one made by Writes, and takes its options from
 * FileOptions. Failures are provoked by a file-size limit, by write protection, by a removed
 * folder or by the writer itself. Since files start out holding "old", reading that back shows
 * that a failed save did not touch them.
 */
#include "SaveTestSupport.h"
#include "embedded/UITextIds.h"

#include "../platform/ScopedFileSizeLimit.h"
#include "document/TInlineCode.h"
#include "files/FileFailures.h"
#include "files/SaveStateFlags.h"
#include "files/SavingDriver.h"
#include "files/WriterToolkit.h"
#include "tests/support/WriteProtection.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// Writes the bytes through the toolkit, as every writer does.
SaveTest::Writer Writes(std::string bytes)
{
    // The bytes are captured by value, so the writer can outlive the argument and produce the same
    // output again when a save is retried.
    return [bytes](TSaveContext &context) -> uint8_t {
        try {
            SaverWriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()), context);
            SaverWriteBuffer(context);
            return kSaveSucceeded;
        } catch (const WriterFailure &) {
            // WriterFailure alone becomes a return value; any other exception passes through to
            // the driver.
            return kSaveFailed;
        }
    };
}

class SavingDriverTest : public SaveTest
{
protected:
    // A modified document bound to a file that holds "old".
    TDoc &DocumentOnFile(const std::string &name)
    {
        TDoc &doc = NewDoc();
        // Repeated calls with one name put "old" back and bind a fresh document, which the
        // table-driven tests rely on between rows. A subfolder in the name must exist already,
        // because WriteFile creates none.
        WriteFile(PathOf(name), "old");
        doc.SetPath(platform::Utf8ToWide(PathOf(name)));
        // A completed save to the file clears this flag and the modified state, so setting both
        // lets a test tell such a save from one that left the document alone.
        doc.SetStateFlag(sfNeverSaved, true);
        doc.SetModified(true);
        return doc;
    }

    TDocSavingOptions FileOptions(const TDoc &doc, int32_t format = dfRtf)
    {
        // With neither a target nor a file name set, the save goes to the document's own path. The
        // format does not follow the file's extension: it is RTF unless the caller passes another.
        TDocSavingOptions options;
        options.Format = format;
        options.Range = MainTextRange(doc);
        options.RetryWriting = RetryInBox;
        return options;
    }
};

TEST_F(SavingDriverTest, SavingToMemoryAppendsAndLeavesTheDocumentAlone)
{
    UseWriter(weRtf, Writes("{\\rtf1}"));
    TDoc &doc = NewDoc();
    doc.SetModified(true);
    host.options.UserName = u"Ann";
    TMemory target;
    // Content already in the buffer must survive, so the expected result is "x" followed by the
    // writer's bytes.
    target.AppendAnsiString("x");
    TDocSavingOptions options = FileOptions(doc);
    options.Target = kSaveToMemory;
    options.TargetBuffer = &target;

    EXPECT_TRUE(SaveDocument(doc, options));
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(target.Data()), target.Size()),
              "x{\\rtf1}");
    // Bytes in memory do not make the document saved, so it stays modified and there is no recent
    // file and no progress. The name of the last saver is still taken from the user options.
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.LastSavedBy, u"Ann");
    EXPECT_TRUE(services.recent.empty());
    EXPECT_TRUE(services.captions.empty());
    EXPECT_FALSE(doc.StateFlag(sfSaving));
}

TEST_F(SavingDriverTest, SavingToTheFileReplacesItAndMarksTheDocumentSaved)
{
    UseWriter(weRtf, Writes("{\\rtf1 new}"));
    TDoc &doc = DocumentOnFile("a.odt");
    bool savingSeen = false;
    // The flag is set only while the save runs, so it has to be sampled from inside the writer; it
    // is clear again before and after.
    UseWriter(weRtf, [&](TSaveContext &c) {
        savingSeen = doc.StateFlag(sfSaving);
        return Writes("{\\rtf1 new}")(c);
    });

    // ODT is served by the RTF writer entry: the file gets RTF bytes, yet the document remembers
    // the format that was asked for.
    EXPECT_TRUE(SaveDocument(doc, FileOptions(doc, dfOdt)));
    WideString path = doc.Path();
    EXPECT_EQ(ReadFile(PathOf("a.odt")), "{\\rtf1 new}");
    EXPECT_TRUE(savingSeen);
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.StateFlag(sfNeverSaved));
    EXPECT_EQ(doc.Format(), dfOdt);
    // The saved marker has to sit at the current history position, which is how undo knows the
    // state that matches the file.
    EXPECT_EQ(doc.History().SavedMarker, doc.History().Index());
    EXPECT_EQ(services.recent, std::vector<WideString>{path});
    EXPECT_EQ(services.rebound, std::vector<WideString>{path});
    EXPECT_EQ(services.endedFull, std::vector<bool>{true});
    EXPECT_EQ(services.captions.size(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left behind
}

TEST_F(SavingDriverTest, ACopyWritesTheFileButKeepsTheDocumentAsItWas)
{
    UseWriter(weRtf, Writes("copy"));
    TDoc &doc = DocumentOnFile("a.rtf");
    TDocSavingOptions options = FileOptions(doc);
    // The copy flag goes with a file name of its own. The document stays bound to a.rtf, still
    // modified and never saved, and the copy does not enter the recent files.
    options.Flags = SaveFlagCopy;
    options.FileName = platform::Utf8ToWide(PathOf("copy.rtf"));

    EXPECT_TRUE(SaveDocument(doc, options));
    EXPECT_EQ(ReadFile(PathOf("copy.rtf")), "copy");
    EXPECT_EQ(ReadFile(PathOf("a.rtf")), "old");
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(doc.StateFlag(sfNeverSaved));
    EXPECT_TRUE(services.recent.empty());
}

TEST_F(SavingDriverTest, AFailedWriteLeavesTheOldFileAndTheDocumentModified)
{
    std::string big(200000, 'n');
    UseWriter(weRtf, Writes(big));
    TDoc &doc = DocumentOnFile("a.rtf");
    {
        // The writer's 200000 bytes exceed the limit of 100000, so the write starts normally and
        // breaks off on the way instead of failing at creation.
        ScopedFileSizeLimit limit(100000);
        answers = {[] { return mrCancel; }};
        EXPECT_FALSE(SaveDocument(doc, FileOptions(doc)));
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(ReadFile(PathOf("a.rtf")), "old");
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(doc.StateFlag(sfNeverSaved));
    EXPECT_TRUE(services.recent.empty());
    // Progress is closed after a failure too, but reported as not full.
    EXPECT_EQ(services.endedFull, std::vector<bool>{false});
    // One entry in the folder means that the partial output was removed and a.rtf alone is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

// A save that fails names the cause the system gave, not some other program, and leaves
// the old file and the document as they were, so that the user can save elsewhere.
TEST_F(SavingDriverTest, AFailedSaveNamesItsCause)
{
    UseWriter(weRtf, Writes("{\\rtf1 new}"));
    const std::string noPermission =
        "You do not have permission to write to this file or to its folder.";
    // The first two rows differ in what is protected: in one the file inside a writable folder, in
    // the other the folder around a writable file. Either is enough to refuse the save, with the
    // same cause.
    const struct
    {
        const char *what;
        std::string file;    // of the document, which holds "old"
        std::string protect; // made unwritable for the save
        bool removeFolder;
        std::string cause;
    } cases[] = {
        {"a write-protected file", "file/a.rtf", "file/a.rtf", false, noPermission},
        {"a write-protected folder", "folder/a.rtf", "folder", false, noPermission},
        {"a folder that is gone", "gone/a.rtf", "", true,
         "The folder \"" + PathOf("gone") + "\" does not exist."},
    };
    for (const auto &c : cases) {
        std::filesystem::create_directories((folder / c.file).parent_path());
        TDoc &doc = DocumentOnFile(c.file);
        // The folder goes only after the document was bound to a file in it, as if it had vanished
        // while the document was open.
        if (c.removeFolder)
            std::filesystem::remove_all((folder / c.file).parent_path());
        std::optional<WriteProtection> protection;
        // Protection may not take hold, for instance for a user whom permissions do not bind. The
        // save would then succeed, so the test is skipped rather than failed.
        if (!c.protect.empty() && !protection.emplace(PathOf(c.protect)).Applied())
            GTEST_SKIP() << "the file system does not let the test protect a file";
        // The texts pile up over the rows, and the checks below expect exactly one from this save.
        texts.clear();
        answers = {[] { return mrCancel; }};
        EXPECT_FALSE(SaveDocument(doc, FileOptions(doc))) << c.what;
        protection.reset();
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_EQ(texts[0], "Cannot create file \"" + PathOf(c.file) + "\".\r\r" + c.cause);
        EXPECT_TRUE(doc.Modified()) << c.what;
        // In the row without a folder the old file went with it, so there is nothing to read.
        if (!c.removeFolder) {
            EXPECT_EQ(ReadFile(PathOf(c.file)), "old") << c.what;
        }
    }
}

// A write that fails on the way (here past the process's file-size limit) says what the
// system said.
TEST_F(SavingDriverTest, AFailedWriteSaysWhatTheSystemReported)
{
    UseWriter(weRtf, Writes(std::string(200000, 'n')));
    TDoc &doc = DocumentOnFile("a.rtf");
    ScopedFileSizeLimit limit(100000);
    answers = {[] { return mrCancel; }};
    EXPECT_FALSE(SaveDocument(doc, FileOptions(doc)));
    ASSERT_EQ(texts.size(), 1u);
    // The expected wording comes from strerror for EFBIG, the error of a write past the size
    // limit, so it follows the C library's text.
    EXPECT_EQ(texts[0], "Error writing file \"" + PathOf("a.rtf") +
                            "\".\r\rThe system reported: " + std::strerror(EFBIG) + ".");
}

TEST_F(SavingDriverTest, RetryAfterAFailedWriteWritesTheWholeFileAgain)
{
    std::string big(200000, 'n');
    UseWriter(weRtf, Writes(big));
    TDoc &doc = DocumentOnFile("a.rtf");
    // Held in an optional so that the answer can end the limit while the box is open, between the
    // first attempt and the second.
    std::optional<ScopedFileSizeLimit> limit(std::in_place, 100000);
    answers = {[&] {
        limit.reset(); // the user made room
        return mrRetry;
    }};

    EXPECT_TRUE(SaveDocument(doc, FileOptions(doc)));
    // Comparing all 200000 bytes shows that the second attempt began at the start: neither a
    // leftover of the first nor just its missing rest would match.
    EXPECT_EQ(ReadFile(PathOf("a.rtf")), big);
    EXPECT_FALSE(doc.Modified());
}

// The caller's question after a failed write decides how the save ends: Retry writes the
// whole file again, Cancel ends it without a message (the user has heard why), and
// without a question the save fails with the reason, for its caller to show.
TEST_F(SavingDriverTest, TheQuestionOfAFailedWriteDecidesTheResult)
{
    const std::string big(200000, 'n');
    UseWriter(weRtf, Writes(big));
    const struct
    {
        const char *name;
        bool asked;
        int32_t answer;
        bool saved;
        bool failure;
        std::string file;
    } cases[] = {
        {"retry", true, mrRetry, true, false, big},
        {"cancel", true, mrCancel, false, false, "old"},
        {"nobody to ask", false, mrRetry, false, true, "old"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TDoc &doc = DocumentOnFile("a.rtf");
        TDocSavingOptions options = FileOptions(doc);
        // Without a question the queued answer is never called, and the row's mrRetry has no
        // effect.
        if (!c.asked)
            options.RetryWriting = nullptr;
        std::optional<ScopedFileSizeLimit> limit(std::in_place, 100000);
        boxes = 0;
        answers = {[&] {
            // The limit is lifted for Cancel as well, so "old" in that row results from the answer
            // and not from a second write that failed.
            limit.reset(); // the user made room
            return c.answer;
        }};
        const FileResult result = SaveDocument(doc, options);
        // Still in force here when nobody was asked, because the answer that lifts it did not run.
        limit.reset();
        EXPECT_EQ(result.Succeeded, c.saved);
        EXPECT_EQ(boxes, c.asked ? 1 : 0);
        EXPECT_EQ(ReadFile(PathOf("a.rtf")), c.file);
        // A cancelled save has neither success nor a failure, which tells a caller to stay silent.
        // The assertion also guards the access to the failure below.
        ASSERT_EQ(result.Failure.has_value(), c.failure);
        if (c.failure) {
            EXPECT_EQ(FailureText(*result.Failure),
                      "Error writing file \"" + PathOf("a.rtf") +
                          "\".\r\rThe system reported: " + std::strerror(EFBIG) + ".");
        }
    }
}

TEST_F(SavingDriverTest, AFormatWithoutAWriterIsRefusedWithAMessage)
{
    TDoc &doc = DocumentOnFile("a.docx");
    // No writer is registered in this test, so the format has nothing to run.
    const FileResult saved = SaveDocument(doc, FileOptions(doc, dfDocx));
    EXPECT_FALSE(saved);
    ASSERT_TRUE(saved.Failure);
    // The refusal travels as a text id with the format's name as its argument, and the caller
    // turns it into a message.
    EXPECT_EQ(saved.Failure->textId, kTextThisVersionOfQuillmarDoesntSupport);
    EXPECT_EQ(saved.Failure->args, std::vector<WideString>{u"MS Word DOCX"});
    EXPECT_EQ(ReadFile(PathOf("a.docx")), "old");
    EXPECT_TRUE(doc.Modified());
}

TEST_F(SavingDriverTest, WritersArePickedByFormatAndTheHtmlFlag)
{
    std::string ran;
    auto mark = [&](const char *name) {
        // The name is copied into the writer, while the shared string is held by reference, so the
        // calls of all writers line up in one sequence.
        return [&ran, name](TSaveContext &) -> uint8_t {
            ran += name;
            return 0;
        };
    };
    UseWriter(weRtf, mark("rtf "));
    UseWriter(weDoc, mark("doc "));
    UseWriter(weDocx, mark("docx "));
    UseWriter(weHtml, mark("html "));
    UseWriter(wePlainText, mark("text "));
    TDoc &doc = NewDoc();
    TMemory target;
    for (int32_t format : {0, 1, 2, 3, 4, 5, 6, 8}) {
        for (uint8_t flags : {uint8_t{0}, uint8_t{SaveFlagHtml}}) {
            TDocSavingOptions options = FileOptions(doc, format);
            options.Target = kSaveToMemory;
            options.TargetBuffer = &target;
            options.Flags = flags;
            EXPECT_TRUE(SaveDocument(doc, options));
        }
    }
    // Read in pairs, without and with the HTML flag: formats 0, 3, 4 and 5 use the RTF writer, 1
    // the DOC writer, 2 the DOCX writer, 6 and 8 plain text. The flag overrides the format in
    // every pair.
    EXPECT_EQ(ran, "rtf html doc html docx html rtf html rtf html rtf html text html text html ");
}

TEST_F(SavingDriverTest, DocAndDocxWritersKeepTheirOwnFileUntouched)
{
    // This writer succeeds without producing a byte. The driver must not put an empty output of
    // its own in place of the document's file, but it still marks the document as saved.
    UseWriter(weDoc, [](TSaveContext &) -> uint8_t { return 0; });
    TDoc &doc = DocumentOnFile("a.doc");
    EXPECT_TRUE(SaveDocument(doc, FileOptions(doc, dfDoc)));
    EXPECT_EQ(ReadFile(PathOf("a.doc")), "old");
    EXPECT_FALSE(doc.Modified());
}

// A writer's own failure is the save's failure, told as such even when no write failed;
// a fault of the program is no failed save and goes on to the program's handler. Either
// way the old file stays as it was and no partial file is left.
TEST_F(SavingDriverTest, AWriterFailsTheSaveOnlyThroughItsOwnFailureType)
{
    struct Case
    {
        const char *name;
        Writer writer;
        bool propagates;
    };
    const Case cases[] = {
        {"writer failure thrown",
         [](TSaveContext &context) -> uint8_t {
             // Some bytes go out before the failure, so that there can be partial output to clean
             // up.
             SaverWriteBytes("half", 4, context);
             throw WriterFailure("cannot complete");
         },
         false},
        {"failure returned", [](TSaveContext &) -> uint8_t { return kSaveFailed; }, false},
        {"fault of the program",
         [](TSaveContext &context) -> uint8_t {
             SaverWriteBytes("half", 4, context);
             throw std::logic_error("fault");
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UseWriter(weRtf, c.writer);
        TDoc &doc = DocumentOnFile("a.rtf");
        if (c.propagates) {
            EXPECT_THROW((void)SaveDocument(doc, FileOptions(doc)), std::logic_error);
        } else {
            const FileResult result = SaveDocument(doc, FileOptions(doc));
            EXPECT_FALSE(result);
            ASSERT_TRUE(result.Failure.has_value()) << "a failure, not a cancel";
            // The message ends after the file name: no write failed, so there is no system error
            // to report, and the writer's own words are not shown.
            EXPECT_EQ(FailureText(*result.Failure),
                      "Error writing file \"" + PathOf("a.rtf") + "\".");
        }
        // The options do carry a retry question, but it belongs to failed writes and is not asked
        // for a writer's failure.
        EXPECT_EQ(boxes, 0);
        EXPECT_EQ(ReadFile(PathOf("a.rtf")), "old");
        EXPECT_TRUE(doc.Modified());
        // The flag must be cleared on the way out of an exception too, or the document would look
        // as if a save were still running.
        EXPECT_FALSE(doc.StateFlag(sfSaving));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST_F(SavingDriverTest, AFileInTheClipLibraryIsNotRecentButRefreshesTheLibrary)
{
    UseWriter(weRtf, Writes("clip"));
    // The folder's name is what makes the recording services take the file for a library clip.
    std::filesystem::create_directories(folder / "clips");
    TDoc &doc = DocumentOnFile("clips/c.rtf");
    EXPECT_TRUE(SaveDocument(doc, FileOptions(doc)));
    EXPECT_TRUE(services.recent.empty());
    EXPECT_EQ(services.clipRefreshes, 1);
    EXPECT_FALSE(doc.Modified());
}

TEST_F(SavingDriverTest, OnlyNotesTheRangeRefersToAreWritten)
{
    std::vector<std::pair<bool, bool>> seen;
    UseWriter(weRtf, [&](TSaveContext &c) -> uint8_t {
        seen.push_back({c.WriteFootnotes, c.WriteEndnotes});
        return 0;
    });
    TDoc &doc = NewDoc();
    doc.ParagraphAt(0)->AppendText(u"text");
    TPar &second = doc.AppendParagraph(spMain, NewPar(doc));
    ObjectHandle reference = doc.AddField(std::make_unique<TField>(fkNoteReference));
    second.AppendText(u"mo");
    // Counting each code as one position, "mo" takes 0 and 1, the begin code 2, the "1" 3 and the
    // end code 4. A range ending at 2 stops just before the reference, and one ending at 3 takes
    // in its begin code.
    second.AppendCode(icFieldBegin, reference);
    second.AppendText(u"1");
    second.AppendCode(icFieldEnd, reference);
    doc.AppendParagraph(spFootnotes, NewPar(doc)).AppendText(u"note");
    doc.AppendParagraph(spEndnotes, NewPar(doc)).AppendText(u"end");
    TMemory target;
    TDocSavingOptions options = FileOptions(doc);
    options.Target = kSaveToMemory;
    options.TargetBuffer = &target;
    struct Case
    {
        TTextRange range;
        std::pair<bool, bool> notes;
    };
    TTextRange firstPar, beforeReference, overReference;
    MakeRange(0, 0, 0, 4, firstPar);
    MakeRange(1, 0, 1, 2, beforeReference);
    MakeRange(1, 0, 1, 3, overReference);
    // Covering the begin code is enough to switch footnotes on, and only them. The whole main text
    // switches on both kinds, although its single reference would account for footnotes alone.
    for (const Case &c :
         {Case{MainTextRange(doc), {true, true}}, Case{firstPar, {false, false}},
          Case{beforeReference, {false, false}}, Case{overReference, {true, false}}}) {
        options.Range = c.range;
        ASSERT_TRUE(SaveDocument(doc, options));
        // The writer adds one pair per save, so the last one belongs to this range.
        EXPECT_EQ(seen.back(), c.notes);
    }
}

} // namespace
