#include "files/rtf/RtfWriterMarkers.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "files/TDocSavingOptions.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfWriterFormats.h"
#include "files/rtf/RtfWriterPrimitives.h"

#include <algorithm>

namespace {

constexpr uint8_t kFieldTypeSymbol = 57;

bool IsDateType(uint8_t type)
{
    return type == 21 || type == 22 || type == 23 || type == 31 || type == 32;
}

// Nothing for a font the font table does not hold.
void WriteFont(TRtfWriterState &state, int32_t font)
{
    const int32_t number = RtfFontNumber(state, font, state.CodePageIndex);
    if (number < 0)
        return;
    RtfWriteWordInt(state, RtfKeyword("f"), number);
    state.CurrentChars[caFont] = font;
}

void BeginField(TRtfWriterState &state, const TField &field, const TCharAttrs &after)
{
    RtfPushFormat(state);
    RtfWriteLiteral(state, "{");
    RtfOpenGroupWord(state, RtfKeyword("field"));
    RtfOpenDestination(state, RtfKeyword("fldinst"));
    RtfWriteLiteral(state, "{");
    const TCharAttrs before = state.CurrentChars;
    WriteFont(state, before[caFont]);
    if (IsDateType(field.Type) && after[caLanguage] != before[caLanguage])
        RtfWriteWordInt(state, RtfKeyword("lang"), after[caLanguage]);
    RtfWriteEscapedText(state, u" " + field.CodeText + u" ");
    RtfWriteLiteral(state, "}}");
    RtfOpenGroupWord(state, RtfKeyword("fldrslt"));
    RtfWriteLiteral(state, "{");
    WriteFont(state, after[caFont]);
    state.SuppressText = field.Type == kFieldTypeSymbol;
}

void EndField(TRtfWriterState &state)
{
    state.SuppressText = false;
    RtfWriteLiteral(state, "}}}}");
    RtfPopFormat(state);
}

bool IsWrittenBookmark(const TField &field)
{
    return field.Kind == fkBookmark && !(field.Flags & kBookmarkHidden);
}

void EndMarker(TRtfWriterState &state, const TField &field)
{
    if (field.Kind == fkCode)
        EndField(state);
    else
        RtfWriteStarTextGroup(state, RtfKeyword("bkmkend"), field.CodeText);
}

} // namespace

void RtfWriteMarker(TRtfWriterState &state, uint8_t code, ObjectHandle marker,
                    const TCharAttrs &after)
{
    if (state.Context.Options.Flags & SaveFlagTextOnly)
        return;
    const TField *field = state.Context.Doc.Field(marker);
    if (!field || (field->Kind != fkCode && !IsWrittenBookmark(*field)))
        return;
    std::vector<ObjectHandle> &open = state.OpenMarkers;
    if (code == icFieldBegin) {
        if (field->Kind == fkCode)
            BeginField(state, *field, after);
        else
            RtfWriteStarTextGroup(state, RtfKeyword("bkmkstart"), field->CodeText);
        open.push_back(marker);
        return;
    }
    auto it = std::find(open.rbegin(), open.rend(), marker);
    if (it == open.rend())
        return;
    open.erase(std::next(it).base());
    EndMarker(state, *field);
}

void RtfCloseOpenMarkers(TRtfWriterState &state)
{
    while (!state.OpenMarkers.empty()) {
        const ObjectHandle marker = state.OpenMarkers.back();
        state.OpenMarkers.pop_back();
        EndMarker(state, *state.Context.Doc.Field(marker));
    }
}
