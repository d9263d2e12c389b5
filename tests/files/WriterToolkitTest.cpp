/*
 * Checks the routines that savers share: buffered output to a file or to memory, what happens when
 * a write fails, enciphering, progress and captions, and the scan for the colours, lists and
 * headers a document really uses. The output tests push bytes in with the SaverWrite calls, where
 * they wait in the context's buffer until SaverWriteBuffer passes them on; a file is compared only
 * after File->Commit(). The scanning tests build a small document by hand, run one collector over
 * it and compare its result.
 */
#include "SaveTestSupport.h"
#include "embedded/UITextIds.h"

#include "../platform/ScopedFileSizeLimit.h"
#include "document/TBorderSet.h"
#include "document/TInlineCode.h"
#include "document/styles/TStyle.h"
#include "document/tables/TTableRow.h"
#include "files/SaveStateFlags.h"
#include "files/UsedFormatting.h"
#include "files/UsedLists.h"
#include "files/WriterToolkit.h"
#include "foundation/colors/HighlightColors.h"

namespace {

class WriterToolkitTest : public SaveTest
{
protected:
    // A file-target context writing to a fresh file through its own save buffer.
    TSaveContext &FileContext(TDoc &doc, const std::string &name)
    {
        TDocSavingOptions options;
        options.RetryWriting = RetryInBox;
        // Assigning here destroys the context of an earlier call, so a reference returned before
        // must not be used afterwards. A test that needs several contexts takes them one after
        // another.
        context = std::make_unique<TSaveContext>(doc, options);
        context->SaveBuffer = TMemory::WithSize(kSaveBufferSize);
        context->FileName = platform::Utf8ToWide(PathOf(name));
        context->File = std::make_unique<platform::AtomicFileWriter>(PathOf(name));
        EXPECT_TRUE(context->File->Open());
        return *context;
    }

    // Owns the context that FileContext returns by reference, which keeps it alive until the next
    // call or the end of the test.
    std::unique_ptr<TSaveContext> context;
};

TEST_F(WriterToolkitTest, MemoryTargetAppendsLittleEndianAndOnlySingleUnitsClearTheDelimiter)
{
    TMemory target;
    TDocSavingOptions options;
    options.Target = kSaveToMemory;
    options.TargetBuffer = &target;
    TSaveContext memory(NewDoc(), options);

    // The flag is set by hand before each kind of write: a block of bytes leaves it standing,
    // while a single byte or word clears it.
    memory.DelimiterPending = true;
    SaverWriteBytes("ab", 2, memory);
    EXPECT_TRUE(memory.DelimiterPending);
    SaverWriteByte('c', memory);
    EXPECT_FALSE(memory.DelimiterPending);
    memory.DelimiterPending = true;
    // The low byte goes first: 0x4241 is stored as 0x41, 0x42, which reads "AB" at the end of the
    // expected string.
    SaverWriteWord(0x4241, memory);
    EXPECT_FALSE(memory.DelimiterPending);
    SaverWriteBuffer(memory);

    EXPECT_EQ(std::string(reinterpret_cast<const char *>(target.Data()), target.Size()), "abcAB");
    // Five bytes reached the target, yet the count stays 0: BytesWritten does not count output to
    // memory.
    EXPECT_EQ(memory.BytesWritten, 0);
}

TEST_F(WriterToolkitTest, BlockLongerThanTheBufferFlushesFirstAndGrowsTheBufferOnce)
{
    // The ten digits are still in the buffer when the block arrives. They are flushed first to
    // keep the order, so BytesWritten is 10, and the buffer then grows to exactly 70000 and holds
    // the whole block unwritten until the next flush.
    TSaveContext &file = FileContext(NewDoc(), "big.bin");
    SaverWriteBytes("0123456789", 10, file);
    std::string block(70000, 'x');
    SaverWriteBytes(block.data(), 70000, file);

    EXPECT_EQ(file.BytesWritten, 10);
    EXPECT_EQ(file.BytesInBuffer, 70000);
    EXPECT_EQ(file.SaveBuffer->Size(), 70000);

    SaverWriteBuffer(file);
    ASSERT_TRUE(file.File->Commit());
    EXPECT_EQ(ReadFile(PathOf("big.bin")), "0123456789" + block);
}

// The save's question decides; without one the failure is kept for the save's result.
TEST_F(WriterToolkitTest, FailedWriteAsksRetryOrCancelAndRaises)
{
    // One failure: whether a question can be put, the answer the box would give, and the
    // RetryRequested expected. The last case has mrRetry ready but expects false, since an answer
    // nobody was asked for must not count.
    struct Case
    {
        const char *name;
        bool asked;
        int32_t answer;
        bool retry;
    };
    const Case cases[] = {
        {"cancel", true, mrCancel, false},
        {"retry", true, mrRetry, true},
        {"nobody to ask", false, mrRetry, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSaveContext &file = FileContext(NewDoc(), "fail.bin");
        if (!c.asked)
            file.Options.RetryWriting = nullptr;
        boxes = 0;
        answers = {[&] { return c.answer; }};
        // The block is buffered before the limit is set, so the failure comes from the flush: 5000
        // bytes cannot go into a file held to 1000. The limit ends with each round, before the
        // next file is opened.
        std::string block(5000, 'x');
        SaverWriteBytes(block.data(), 5000, file);
        ScopedFileSizeLimit limit(1000);
        EXPECT_THROW(SaverWriteBuffer(file), SaveWriteFailed);
        EXPECT_EQ(file.RetryRequested, c.retry);
        EXPECT_EQ(boxes, c.asked ? 1 : 0);
        // A failure is either put to the user or kept in WriteFailure, not both.
        ASSERT_EQ(file.WriteFailure.has_value(), !c.asked);
        if (file.WriteFailure) {
            EXPECT_EQ(file.WriteFailure->textId, kTextTheSystemReported);
        }
    }
}

TEST_F(WriterToolkitTest, EncryptedFormatIsNeverWrittenWithoutItsCipher)
{
    // EncipherBuffer is left unset, so the flush has to throw rather than let the plain bytes
    // through.
    TSaveContext &file = FileContext(NewDoc(), "secret.cod");
    file.Options.Format = dfEncrypted;
    SaverWriteBytes("plain text", 10, file);
    EXPECT_THROW(SaverWriteBuffer(file), SaveWriteFailed);
}

TEST_F(WriterToolkitTest, EncryptedFormatEnciphersAllButTheFirstHeader)
{
    TSaveContext &file = FileContext(NewDoc(), "secret.cod");
    file.Options.Format = dfEncrypted;
    // Enciphers in place and keeps the length, so each byte that passes through it shows up as one
    // star.
    file.EncipherBuffer = [](TSaveContext &, uint8_t *data, int32_t n) {
        std::fill(data, data + n, '*');
    };
    std::string header(kEncryptedHeaderSize, 'h');
    SaverWriteBytes(header.data(), kEncryptedHeaderSize, file);
    SaverWriteBytes("abc", 3, file);
    // The first flush holds the header and "abc", and only the last three bytes are enciphered.
    // The second holds "de" and skips nothing, which makes five stars: the header is left out once
    // per file, not once per flush.
    SaverWriteBuffer(file);
    SaverWriteBytes("de", 2, file);
    SaverWriteBuffer(file);
    ASSERT_TRUE(file.File->Commit());
    EXPECT_EQ(ReadFile(PathOf("secret.cod")), header + "*****");
}

TEST_F(WriterToolkitTest, ProgressShowsEvery256ParagraphsOfAFileSaveOnly)
{
    std::vector<int32_t> shown;
    // Nothing below passes this object on, so the calls can reach it only through what
    // constructing its base sets up; it must therefore exist before the first report.
    struct Progress : RecordingSavingServices
    {
        explicit Progress(std::vector<int32_t> &s) : shown(s) {}
        void SetProgressPosition(int32_t p) override { shown.push_back(p); }
        std::vector<int32_t> &shown;
    } progress(shown);
    TSaveContext &file = FileContext(NewDoc(), "p.bin");
    for (int32_t p : {1, 256, 300, 512}) {
        file.ProgressPosition = p;
        ReportSaveProgress(file);
    }
    // The position is still 512, a multiple of 256 that was just shown, so only the change of
    // target can keep a third entry out.
    file.Options.Target = kSaveToMemory;
    ReportSaveProgress(file);
    EXPECT_EQ(shown, (std::vector<int32_t>{256, 512}));
}

TEST_F(WriterToolkitTest, StatusCaptionNamesTheDocumentOrTheSourceOfABackup)
{
    TDoc &doc = NewDoc();
    doc.SetPath(u"/docs/letter.rtf");
    doc.AppendParagraph(spMain, NewPar(doc));
    TSaveContext &file = FileContext(doc, "x.rtf");
    MakeRange(0, 0, 1, 0, file.Options.Range);
    file.Options.SourceFileName = u"/docs/source.rtf";
    ShowSaveStatus(file);
    doc.SetStateFlag(sfWritingBackup, true);
    ShowSaveStatus(file);
    // Cleared before the next flag is set, so that the third caption depends on the safe copy flag
    // alone.
    doc.SetStateFlag(sfWritingBackup, false);
    doc.SetStateFlag(sfWritingSafeCopy, true);
    ShowSaveStatus(file);
    EXPECT_EQ(services.captions,
              (std::vector<WideString>{u"Saving document \"/docs/letter.rtf\" ...",
                                       u"Creating backup for \"/docs/source.rtf\" ...",
                                       u"Creating a Safe Copy for \"/docs/source.rtf\" ..."}));
    // The new document's own paragraph and the appended one make two, and the range runs from
    // paragraph 0 to 1.
    EXPECT_EQ(services.progressMax, 2);
}

TEST_F(WriterToolkitTest, UsedColoursStartWithAutomaticAndKeepFirstMetOrder)
{
    TDoc &doc = NewDoc();
    TSaveContext &file = FileContext(doc, "c.rtf");
    MarkUsedFormatting(file);
    EXPECT_EQ(file.UsedColors, std::vector<uint32_t>{kAutomaticColor});

    // Automatic and the second 0x0000FF are already listed and add nothing, so only two new
    // colours follow the first entry.
    TPar &par = *doc.ParagraphAt(0);
    par.AppendCode(caColor, 0x0000FF);
    par.AppendText(u"red");
    par.AppendCode(caHighlight, kAutomaticColor);
    par.AppendCode(caUnderlineColor, 0x00FF00);
    par.AppendCode(caColor, 0x0000FF);
    par.AppendCode(caBold, 0x00FFFF); // not a colour
    MarkUsedFormatting(file);
    EXPECT_EQ(file.UsedColors, (std::vector<uint32_t>{kAutomaticColor, 0x0000FF, 0x00FF00}));
}

// Each source gets its own colour, numbered in the order expected. The paragraph's border colour
// comes before its text colour although it is set later here, so the order is that of the scan.
TEST_F(WriterToolkitTest, UsedColoursComeFromStylesThenTablesThenParagraphs)
{
    TDoc &doc = NewDoc();
    TSaveContext &file = FileContext(doc, "c.rtf");
    auto style = std::make_unique<TStyle>(&doc.Styles());
    style->CharAttrs[caHighlight] = 0x111111;
    doc.Styles().AddStyle(std::move(style));
    auto row = std::make_unique<TTableRow>();
    InitTableRow(*row);
    row->CellCount = 1;
    for (TBorderLine &line : row->Cells[0].Borders)
        line.Color = kAutoColor;
    row->Cells[0].Background = 0x222222;
    TPar &par = *doc.ParagraphAt(0);
    par.AppendCode(caColor, 0x444444);
    // The row belongs to the document; the code in the paragraph carries only its handle, through
    // which the scan gets to the cell colours.
    par.AppendCode(icRowEnd, doc.AddTableRow(std::move(row)));
    TBorderSet borders;
    ResetBorderSet(borders);
    borders.Lines[bsTop].Type = 1;
    borders.Lines[bsTop].Color = 0x333333;
    borders.Lines[bsLeft].Color = 0x555555; // no line: not used
    par.Attrs().BorderSet = static_cast<int16_t>(InternBorderSet(borders));

    MarkUsedFormatting(file);
    EXPECT_EQ(file.UsedColors,
              (std::vector<uint32_t>{kAutomaticColor, 0x111111, 0x222222, 0x333333, 0x444444}));
}

// The style is scanned first and names the later list; the result keeps the order of the
// document's list table. An unused list and one deleted since a paragraph named it stay out.
TEST_F(WriterToolkitTest, UsedListsAreThoseStylesAndParagraphsNameInListOrder)
{
    TDoc &doc = NewDoc();
    const ObjectHandle byParagraphs = doc.AddList(std::make_unique<TAutoList>());
    doc.AddList(std::make_unique<TAutoList>());
    const ObjectHandle byStyle = doc.AddList(std::make_unique<TAutoList>());
    const ObjectHandle deleted = doc.AddList(std::make_unique<TAutoList>());
    auto style = std::make_unique<TStyle>(&doc.Styles());
    SetParAttr(style->ParAttrs, pfList, byStyle);
    doc.Styles().AddStyle(std::move(style));
    SetParAttr(doc.ParagraphAt(0)->Attrs(), pfList, byParagraphs);
    SetParAttr(doc.AppendParagraph(spMain, NewPar(doc)).Attrs(), pfList, deleted);
    SetParAttr(doc.AppendParagraph(spMain, NewPar(doc)).Attrs(), pfList, byParagraphs);
    // Deleted only after a paragraph has named it, so that paragraph keeps a handle to a list that
    // is gone, and the collector has to leave it out.
    doc.DeleteList(deleted);

    TSaveContext &file = FileContext(doc, "lists.rtf");
    EXPECT_EQ(CollectUsedLists(file), (std::vector<ObjectHandle>{byParagraphs, byStyle}));
    EXPECT_EQ(file.UsedListCount, 2);
}

TEST_F(WriterToolkitTest, OnlyAHeaderOfOneEmptyParagraphWithoutShapesIsLeftOut)
{
    TDoc &doc = NewDoc();
    TSaveContext &file = FileContext(doc, "h.rtf");
    // Builds a header as one paragraph: field begin, the content from fill, a paragraph mark,
    // field end. All three headers share the spHeadersFooters part, so each is told apart by its
    // marker alone.
    auto header = [&](const std::function<void(TPar &)> &fill) {
        ObjectHandle marker = doc.AddField(std::make_unique<TField>(fkHeaderFooter));
        TPar &par = doc.AppendParagraph(spHeadersFooters, NewPar(doc));
        par.AppendCode(icFieldBegin, marker);
        fill(par);
        par.AppendCode(icSpecialChar, scParMark);
        par.AppendCode(icFieldEnd, marker);
        // The codes were appended directly to the paragraph, so field positions worked out earlier
        // no longer hold.
        doc.SetStateFlag(sfFieldPositionsStale, true);
        return marker;
    };
    ObjectHandle empty = header([](TPar &) {});
    ObjectHandle text = header([](TPar &par) { par.AppendText(u"Title"); });
    // The shape field encloses no text, so a check for text alone would take this header for empty
    // and the shape would be lost.
    ObjectHandle shape = header([&](TPar &par) {
        ObjectHandle field = doc.AddField(std::make_unique<TField>(fkShape));
        par.AppendCode(icFieldBegin, field);
        par.AppendCode(icFieldEnd, field);
    });
    EXPECT_TRUE(IsEmptyHeaderFooter(empty, file));
    EXPECT_FALSE(IsEmptyHeaderFooter(text, file));
    EXPECT_FALSE(IsEmptyHeaderFooter(shape, file));
}

} // namespace
