/*
 * Creates the compound file's main and table streams, runs the writer's steps in the order their
 * data needs and commits the result. The steps share one TDocWriter, whose FIB is filled in memory
 * along the way and written over the start of the main stream at the end. A failed commit is
 * reported to the save and turned into kSaveFailed.
 */
#include "wordformats/doc/DocWriter.h"

#include "document/TDoc.h"
#include "files/WriterRegistry.h"
#include "files/WriterToolkit.h"
#include "platform/AtomicFile.h"
#include "platform/Unicode.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocWriteBookmarks.h"
#include "wordformats/doc/DocWriteDocInfo.h"
#include "wordformats/doc/DocWriteFields.h"
#include "wordformats/doc/DocWriteFonts.h"
#include "wordformats/doc/DocWriteLists.h"
#include "wordformats/doc/DocWriteNotes.h"
#include "wordformats/doc/DocWritePictureBullets.h"
#include "wordformats/doc/DocWriteStyles.h"
#include "wordformats/doc/DocWriteText.h"

#include <cerrno>

namespace {

enum FibOffset : size_t
{
    foIdent = 0,
    foNFib = 2,
    foLid = 6,
    foFlags = 10,
    foNFibBack = 12,
    foFcMin = 24,
    foFcMac = 28,
    foCsw = 32,
    foCslw = 62,
    foCbMac = 64,
    foCbRgFcLcb = 152,
    foVersionWords = 1018,
    foCswNew = 1466,
    foNFibNew = 1468,
};

constexpr uint16_t kNFib = 0x00C1;
constexpr uint16_t kNFibBack = 0x0065;
constexpr uint16_t kNFibNew = 0x010C;
// 0x0200 selects the table stream and has to agree with the name WriteDocFile gives it; 0x1000 is
// the other flag.
constexpr uint16_t kFibFlags = 0x1200; // the "1Table" stream, extended characters
constexpr uint16_t kCsw = 14;
constexpr uint16_t kCslw = 22;
// 164 pairs of 8 bytes after the count at 152: 154 + 164 * 8 = 1466, which is foCswNew.
constexpr uint16_t kPairCount = 0x00A4;
constexpr uint16_t kCswNew = 2;
constexpr uint16_t kVersionWord1 = 0x0002;
constexpr uint16_t kVersionWord2 = 0x00D9;

void SetFixedFib(TDocWriter &writer)
{
    writer.SetFib16(foIdent, DocFib::kWord97Ident);
    writer.SetFib16(foNFib, kNFib);
    writer.SetFib16(foLid, DocFib::kWriterLid);
    writer.SetFib16(foFlags, kFibFlags);
    writer.SetFib16(foNFibBack, kNFibBack);
    writer.SetFib32(foFcMin, kDocTextStart);
    writer.SetFib16(foCsw, kCsw);
    writer.SetFib16(foCslw, kCslw);
    writer.SetFib16(foCbRgFcLcb, kPairCount);
    writer.SetFib16(foVersionWords, kVersionWord1);
    writer.SetFib16(foVersionWords + 2, kVersionWord2);
    writer.SetFib16(foCswNew, kCswNew);
    writer.SetFib16(foNFibNew, kNFibNew);
}

void WriteStreams(TDocWriter &writer)
{
    // Lists, bullets, fonts and styles are collected or numbered before the style sheet and text
    // that refer to them.
    DocCollectLists(writer);
    CollectPictureBullets(writer);
    DocAssignFontNumbers(writer);
    DocAssignStyleNumbers(writer);
    // A named object, so that it lives until the function ends and spans both the text and the
    // bookmark tables.
    const DocPrivateBookmarks privateBookmarks(writer);
    DocWriteStyleSheet(writer);
    DocWriteText(writer);
    writer.SetFib32(foFcMac, writer.TextEnd);
    DocWriteNotePlcfs(writer);
    DocWriteBookmarks(writer);
    DocWriteFieldPlcfs(writer);
    DocWriteLists(writer);
    DocWriteClx(writer);
    DocWriteFontTable(writer);
    DocWriteDop(writer);
    DocWriteAssociations(writer);
    DocWritePropertySets(writer);
    // Read before the seek back to 0, which would lose the position where writing ended.
    writer.SetFib32(foCbMac, static_cast<uint32_t>(writer.Main->Position()));
    writer.Main->Seek(0);
    writer.Main->Write(writer.Fib);
}

} // namespace

uint8_t WriteDocFile(TSaveContext &context)
{
    if (context.ToMemory())
        return kSaveFailed;
    TDocWriter writer(context, context.Doc);
    writer.Main = writer.Storage.CreateStream(u"WordDocument");
    writer.Table = writer.Storage.CreateStream(u"1Table");
    SetFixedFib(writer);
    WriteStreams(writer);
    const Status committed = writer.Storage.Commit(platform::WideToUtf8(context.FileName));
    if (committed)
        return kSaveSucceeded;
    ReportSaveFailure(context, committed.message());
    return kSaveFailed;
}
