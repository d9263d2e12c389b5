#include "files/write/WriteReader.h"

#include "document/TInlineCode.h"
#include "document/shapes/TShape.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "files/text/TextEncodings.h"
#include "files/write/WriteFileImage.h"
#include "files/write/WriteFontTable.h"
#include "files/write/WritePicture.h"
#include "files/write/WriteProperties.h"
#include "files/write/WritePropertyPages.h"

#include <array>

namespace {

constexpr size_t kFcMacOffset = 14;
constexpr size_t kPnParaOffset = 18;
constexpr size_t kPnFfntbOffset = 28;
constexpr size_t kPnMacOffset = 96;
constexpr uint8_t kTab = 9;
constexpr uint8_t kLf = 10;
constexpr uint8_t kFormFeed = 12;
constexpr uint8_t kCr = 13;
constexpr uint8_t kFirstTextByte = 32;

// The state of one read: the position in the text and the character and paragraph runs
// it lies in.
class WriteTextReader
{
public:
    WriteTextReader(TLoadContext &context, const WriteFileImage &image, uint32_t fcMac,
                    uint32_t firstParaPage, std::vector<WriteFont> fonts)
        : context_(context), image_(image), fcMac_(fcMac),
          charPages_(image, (fcMac + kWritePageSize - 1) / kWritePageSize),
          paraPages_(image, firstParaPage), fonts_(std::move(fonts))
    {
        SetDefaultCharAttrsWithFont(chars_);
        SetDefaultParAttrs(pars_);
    }

    void Run()
    {
        NextParaRun();
        NextCharRun();
        StartParagraph();
        while (pos_ < fcMac_ && !ended_) {
            const uint8_t byte = image_.Byte(pos_);
            if (byte == kCr) {
                EndParagraph();
                continue;
            }
            if (byte == kTab)
                LoaderAppendSpecialChar(scTab, context_);
            else if (byte == kFormFeed)
                LoaderAppendSpecialChar(scPageBreak, context_);
            else if (byte >= kFirstTextByte)
                LoaderAppendChar(CodePageDecodeTable(encoding_)[byte], context_);
            // A lone LF and other control bytes are left out.
            ++pos_;
            CatchUpCharRuns(true);
        }
        context_.Par->Attrs() = pars_;
    }

private:
    void NextCharRun()
    {
        const std::optional<WritePropertyRun> run = charPages_.Next();
        if (!run) {
            charsEnd_ = fcMac_; // no more runs: the properties hold to the end
            ended_ = ended_ || charPages_.Stalled();
            return;
        }
        charsEnd_ = run->FcLim;
        if (run->Bfprop == charsBfprop_)
            return;
        charsBfprop_ = run->Bfprop;
        int32_t codePage = CodePageOfEncoding(encoding_);
        if (run->Bfprop == kDefaultProperties) {
            SetDefaultCharAttrsWithFont(chars_);
            codePage = kWriteDefaultCodePage;
        }
        ApplyWriteChp(MakeWriteChp(run->Fprop), fonts_, chars_, codePage);
        encoding_ = EncodingOfCodePage(codePage);
    }

    void NextParaRun()
    {
        const std::optional<WritePropertyRun> run = paraPages_.Next();
        if (!run) {
            parsEnd_ = fcMac_;
            ended_ = ended_ || paraPages_.Stalled();
            return;
        }
        parsEnd_ = run->FcLim;
        if (run->Bfprop == parsBfprop_)
            return;
        parsBfprop_ = run->Bfprop;
        pap_ = MakeWritePap(run->Fprop);
        pars_ = WriteParAttrs(pap_);
    }

    // Takes the character runs up to the position; appends their attributes when asked.
    void CatchUpCharRuns(bool appendCodes)
    {
        if (pos_ < charsEnd_ || charsEnd_ >= fcMac_)
            return;
        while (pos_ >= charsEnd_ && charsEnd_ < fcMac_)
            NextCharRun();
        if (appendCodes)
            AppendCharFormatCodes(context_.Par->MutableText(), chars_, nullptr);
    }

    // Paragraph runs may cover several paragraphs: the next run is taken once the
    // position has passed the current one.
    void CatchUpParaRuns()
    {
        while (pos_ >= parsEnd_ && parsEnd_ < fcMac_)
            NextParaRun();
    }

    // Header and footer paragraphs and picture paragraphs are stepped over.
    void SkipParagraphs()
    {
        // The runs taken lie beyond the position, so every pass moves it on.
        while (pos_ < fcMac_ && !ended_ && (IsWriteRunningHead(pap_) || IsWritePicture(pap_))) {
            if (IsWritePicture(pap_))
                AddPicture();
            pos_ = std::min(parsEnd_, fcMac_);
            CatchUpParaRuns();
        }
    }

    // A metafile picture becomes a picture shape anchored at the start of the paragraph
    // that follows; bitmaps, objects and pictures that cannot be stored are left out.
    void AddPicture()
    {
        const std::optional<WriteMetafilePicture> read = ReadWritePicture(image_, pos_, parsEnd_);
        if (!read)
            return;
        auto shape = std::make_unique<TShape>(&context_.Doc);
        TDocGraphic &picture = shape->Picture();
        picture.ImageKind = gkMetafile;
        picture.FromWindowsMetafile = true;
        picture.MappingMode = read->MappingMode;
        picture.MetafileXExtent = read->XExt;
        picture.MetafileYExtent = read->YExt;
        if (!picture.SetSourceFile({}, read->Metafile, false))
            return;
        shape->Props.NaturalWidth = read->Width;
        shape->Props.NaturalHeight = read->Height;
        shape->Props.ScaleX = read->ScaleX;
        shape->Props.ScaleY = read->ScaleY;
        const ObjectHandle handle = context_.Doc.AddShape(std::move(shape));
        context_.Par->AppendCode(icObject, static_cast<uint32_t>(handle));
    }

    // At the start of a paragraph: the paragraphs to drop are passed, and the text
    // starts with the attributes that differ from the defaults.
    void StartParagraph()
    {
        SkipParagraphs();
        CatchUpCharRuns(false);
        for (int a = kCharAttrCount - 1; a >= 0; --a)
            if (chars_[a] != context_.DefaultCharAttrs[a])
                context_.Par->AppendCode(static_cast<uint8_t>(a), static_cast<uint32_t>(chars_[a]));
    }

    void EndParagraph()
    {
        LoaderAppendSpecialChar(scParMark, context_);
        context_.Par->Attrs() = pars_;
        context_.Par = &context_.Doc.AppendParagraph(spMain, NewPar(context_.Doc));
        ++pos_;
        if (pos_ < fcMac_ && image_.Byte(pos_) == kLf)
            ++pos_;
        CatchUpParaRuns();
        StartParagraph();
    }

    static int32_t EncodingOfCodePage(int32_t codePage)
    {
        for (int32_t e = teFirstCodePage; e <= teLastCodePage; ++e)
            if (CodePageOfEncoding(e) == codePage)
                return e;
        return teWestern;
    }

    TLoadContext &context_;
    const WriteFileImage &image_;
    const uint32_t fcMac_;
    WritePropertyPages charPages_;
    WritePropertyPages paraPages_;
    const std::vector<WriteFont> fonts_;
    uint32_t pos_ = kWriteTextStart;
    uint32_t charsEnd_ = 0;
    uint32_t parsEnd_ = 0;
    // The bfprop of the current runs; none before the first run.
    int32_t charsBfprop_ = -1;
    int32_t parsBfprop_ = -1;
    WritePap pap_ = MakeWritePap({});
    TCharAttrs chars_{};
    TParAttrs pars_{};
    int32_t encoding_ = teWestern;
    bool ended_ = false;
};

} // namespace

bool ReadWriFile(TLoadContext &context)
{
    if (context.Doc.StateFlag(sfPropertiesOnly))
        return true;
    std::string storage;
    const std::optional<std::string_view> bytes = LoadWriteFileBytes(context, storage);
    if (!bytes)
        return false;
    const WriteFileImage image(*bytes);
    try {
        const uint32_t fcMac = image.Long(kFcMacOffset);
        if (fcMac > image.Size())
            return false;
        std::vector<WriteFont> fonts =
            ReadWriteFontTable(image, image.Word(kPnFfntbOffset), image.Word(kPnMacOffset));
        if (fcMac <= kWriteTextStart)
            return true;
        WriteTextReader(context, image, fcMac, image.Word(kPnParaOffset), std::move(fonts)).Run();
    } catch (const WriteFileDamaged &) {
        return false;
    }
    return true;
}
