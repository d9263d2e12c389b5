#pragma once
// RTF writer tests: documents built by hand or read from RTF, saved to memory with the
// real writer and read back with the real reader.
#include "SaveTestSupport.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "files/rtf/RtfWriter.h"

class RtfWriterTest : public SaveTest
{
protected:
    RtfWriterTest() { RegisterRtfWriter(); }
    ~RtfWriterTest() override { RegisterWriter(weRtf, nullptr); }

    // The next main paragraph: the document's first while it is empty.
    static TPar &AddPar(TDoc &doc)
    {
        TPar *par = doc.ParagraphAt(doc.MainCount() - 1);
        if (par->Length() != 0)
            par = &doc.AppendParagraph(spMain, NewPar(doc));
        par->Attrs() = DefaultParAttrs();
        return *par;
    }
    static TPar &AddTextPar(TDoc &doc, std::u16string_view text)
    {
        TPar &par = AddPar(doc);
        par.AppendText(text);
        return par;
    }
    static void EndPar(TPar &par) { par.AppendCode(icSpecialChar, scParMark); }

    static std::string Save(TDoc &doc, uint8_t flags = 0)
    {
        TMemory target;
        TDocSavingOptions options;
        options.Target = kSaveToMemory;
        options.TargetBuffer = &target;
        options.Range = MainTextRange(doc);
        options.Flags = static_cast<uint8_t>(flags | SaveFlagCopy);
        EXPECT_TRUE(SaveDocument(doc, options));
        return {reinterpret_cast<const char *>(target.Data()), static_cast<size_t>(target.Size())};
    }
    // What follows the header tables of a fragment save.
    static std::string FragmentBody(TDoc &doc)
    {
        const std::string out = Save(doc, SaveFlagNoInformation);
        const std::string end = "\\listoverridetable}";
        return out.substr(out.find(end) + end.size());
    }

    // What follows the body's format reset: \pard\plain with the default font and size
    // (the font only when the font table holds it) and the delimiting space.
    static std::string TextAfterReset(const std::string &body)
    {
        size_t at = body.find("\\fs24");
        if (body.rfind("\\pard\\plain", 0) != 0 || at == std::string::npos)
            return body;
        at += 5;
        return body.substr(body[at] == ' ' ? at + 1 : at);
    }

    std::unique_ptr<TDoc> Load(const std::string &rtf)
    {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(rtf.data()),
                     static_cast<int32_t>(rtf.size()));
        EXPECT_TRUE(LoadDocument(*doc, options));
        return doc;
    }
};
