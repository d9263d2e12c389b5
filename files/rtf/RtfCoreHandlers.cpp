// The reader core's own control words and destinations.
#include "document/TInlineCode.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfByteClasses.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"

namespace {

void OnUnicode(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &, TParAttrs &)
{
    // Read even while text is being skipped; the skip test decides just about adding it.
    const int32_t value = reader.ReadUnicodeValue(token);
    if (!reader.SkippingText())
        reader.AppendUnicode(value);
}

void OnUc(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &, TParAttrs &)
{
    // A missing or negative number counts as 0.
    reader.UcCount = std::max(RtfParamValue(token), 0);
}

// The word alone or with a non-zero number starts the skipping, \deleted0 ends it.
void OnDeleted(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &, TParAttrs &)
{
    if (RtfParamOrOne(token))
        reader.Flags |= rfSkipText;
    else
        reader.Flags &= ~rfSkipText;
}

void OnAnsiCodePage(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &, TParAttrs &)
{
    // ReadFontTable changes this value while it reads its entries and puts it back afterwards.
    reader.DocCodePage = RtfParamValue(token);
}

void OnMac(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    reader.Flags |= rfMac;
}

// Only our own clipboard data, which arrives in memory, may mark the document as the
// Revove Zedu's: a file claiming it would take over the clipboard collector's document.
void OnRevoveZedu(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    if (reader.Context.IsMemorySource())
        reader.Doc.SetStateFlag(sfRevoveZedu, true);
}

void ReadPlainGroup(RtfReader &reader, int32_t)
{
    reader.ReadGroupRest(false);
}

// Inside skipped text or a field instruction the object is passed over whole, as a field is;
// otherwise its group is read on.
void ReadObject(RtfReader &reader, int32_t)
{
    if (reader.Flags & (rfSkipText | rfFieldInstruction))
        reader.SkipToGroupEnd();
    else
        reader.ReadGroupRest(true);
}

void ReadUpr(RtfReader &reader, int32_t)
{
    reader.ReadUpr();
}

void ReadUd(RtfReader &reader, int32_t)
{
    reader.ReadUd();
}

} // namespace

void AddRtfCoreHandlers(RtfHandlerTable &table)
{
    auto &words = table.Words;
    words[RtfKeyword("u")] = OnUnicode;
    words[RtfKeyword("uc")] = OnUc;
    words[RtfKeyword("deleted")] = OnDeleted;
    words[RtfKeyword("ansicpg")] = OnAnsiCodePage;
    words[RtfKeyword("mac")] = OnMac;
    words[RtfKeyword("revovezedu")] = OnRevoveZedu;

    auto &destinations = table.Destinations;
    destinations[RtfKeyword("object")] = ReadObject;
    // LookupRtfKeyword gives -1 for an unknown word, which would index in front of the table, so a
    // word added here has to be in RtfControlWords. The same holds for the loops over destination
    // words in AddRtfDocumentHandlers.
    for (const char *word :
         {"info", "listoverridetable", "picprop", "result", "shpinst", "shppict"})
        destinations[LookupRtfKeyword(word)] = ReadPlainGroup;
    destinations[RtfKeyword("upr")] = ReadUpr;
    destinations[RtfKeyword("ud")] = ReadUd;
}
