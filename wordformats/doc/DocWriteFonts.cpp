/*
 * Works out which fonts the saved document needs, numbers them and serialises them as the font
 * table block. DocAssignFontNumbers gathers font handles from styles, note reference formats, list
 * labels, paragraph codes and symbol fields, then fills FontNumbers (handle to number) and
 * FontTable (name and charset byte) side by side, so that a font's number is its row in the table.
 * DocSymbolFontNumber reads the first and DocWriteFontTable the second, so both need the
 * assignment to have run. List fonts are found through writer.Lists, which has to be filled before
 * that.
 */
#include "wordformats/doc/DocWriteFonts.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/styles/TStyle.h"
#include "foundation/fonts/TFontManager.h"
#include "wordformats/doc/DocFib.h"

#include <set>

namespace {

constexpr int32_t kRegistryCharset = 1;
constexpr int32_t kSymbolCharset = 2;
constexpr uint8_t kAnsiChs = 0;
constexpr uint8_t kSymbolChs = 2;
constexpr uint8_t kFixedFfnBytes = 41; // cbFfnM1 of an empty name
// (255 - 41) / 2 = 107 units, and 41 + 2 * 107 is exactly 255, the largest value the size byte
// holds.
constexpr size_t kMaxFaceLength = (0xFF - kFixedFfnBytes) / 2;
constexpr size_t kPanoseAndSignature = 10 + 24;

void Use(std::set<ObjectHandle> &used, int32_t font)
{
    if (font != kUnsetCharAttr && font > 0)
        used.insert(static_cast<ObjectHandle>(font));
}

void UseListFonts(const TDocWriter &writer, std::set<ObjectHandle> &used)
{
    for (ObjectHandle handle : writer.Lists)
        if (const TAutoList *list = writer.Doc.List(handle))
            for (int32_t level = 0; level < list->UsedLevelCount(); ++level)
                Use(used, list->Levels[level].LabelFormat[caFont]);
}

// UseSymbolFonts and DocSymbolFontNumber both look a face up here, so the handle that gets a
// number and the handle searched for later come from the same face and charset.
ObjectHandle SymbolFont(std::u16string_view face)
{
    return FontManager().GetFont(face, kRegistryCharset);
}

// Fonts named only in a SYMBOL field's code.
void UseSymbolFonts(const TDoc &doc, const TPar &par, std::set<ObjectHandle> &used)
{
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(par.Text(), pos, item)) {
        const TField *field =
            item.IsCode && item.Code == icFieldBegin ? doc.Field(item.Value) : nullptr;
        if (field == nullptr || field->Kind != fkCode || field->Type != ftSymbol)
            continue;
        WideString face;
        ParseSymbolCode(field->CodeText, face, IsRegisteredSymbolFont);
        if (!face.empty())
            used.insert(SymbolFont(face));
    }
}

// The set drops repeated fonts and yields handles in ascending order, so the numbers do not depend
// on where in the document a font is met first.
std::set<ObjectHandle> UsedFonts(const TDocWriter &writer)
{
    const TDoc &doc = writer.Doc;
    std::set<ObjectHandle> used;
    Use(used, DefaultFontHandle());
    for (int32_t s = 0; s < doc.Styles().Count(); ++s)
        Use(used, doc.Styles()[s].CharAttrs[caFont]);
    Use(used, doc.FootnoteReferenceFormat[caFont]);
    Use(used, doc.EndnoteReferenceFormat[caFont]);
    UseListFonts(writer, used);
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        int32_t pos = 0;
        ParTextItem item;
        while (NextTextItem(par.Text(), pos, item))
            if (item.IsCode && item.Code == caFont)
                Use(used, static_cast<int32_t>(item.Value));
        UseSymbolFonts(doc, par, used);
    }
    return used;
}

// The number is the row count before the row is added: with two rows present the next font gets 2.
// A handle already in the map would keep its old number and still gain a row, so the loop over the
// used fonts checks for it first.
void AddFont(TDocWriter &writer, ObjectHandle handle, const WideString &name, bool symbol)
{
    writer.FontNumbers.emplace(handle, static_cast<int32_t>(writer.FontTable.size()));
    writer.FontTable.emplace_back(name, symbol ? kSymbolChs : kAnsiChs);
}

} // namespace

void DocAssignFontNumbers(TDocWriter &writer)
{
    writer.FontNumbers.clear();
    writer.FontTable.clear();
    // Without a font manager there are no handles to number, so the table gets its two fixed rows
    // and FontNumbers stays empty.
    if (!FontManagerExists()) {
        writer.FontTable = {{u"Times New Roman", kAnsiChs}, {u"Symbol", kSymbolChs}};
        return;
    }
    TFontManager &fonts = FontManager();
    AddFont(writer, fonts.GetFont(u"Times New Roman", kRegistryCharset), u"Times New Roman", false);
    AddFont(writer, fonts.GetFont(u"Symbol", kSymbolCharset), u"Symbol", true);
    for (ObjectHandle handle : UsedFonts(writer)) {
        const TRegFont *font = fonts.Font(handle);
        // Handles the manager does not know are skipped, as are the two fixed fonts when the
        // document uses them too.
        if (font && !writer.FontNumbers.count(handle))
            AddFont(writer, handle, font->name, font->charSet == kSymbolCharset || font->symbol);
    }
}

void DocWriteFontTable(TDocWriter &writer)
{
    std::string table;
    PutWord(table, static_cast<uint32_t>(writer.FontTable.size()));
    PutWord(table, 0);
    for (const auto &[fullName, chs] : writer.FontTable) {
        // A longer name would wrap the one-byte size.
        const WideString name = fullName.substr(0, kMaxFaceLength);
        // The size leaves out its own byte: "Arial" gives 41 + 2 * 5 = 51 for an entry of 52
        // bytes.
        PutByte(table, kFixedFfnBytes + 2 * name.size());
        PutByte(table, 0);
        PutWord(table, 0);
        PutByte(table, chs);
        PutByte(table, 0);
        table.append(kPanoseAndSignature, '\0');
        for (char16_t unit : name)
            PutWord(table, unit);
        // The terminating zero is already counted in kFixedFfnBytes.
        PutWord(table, 0);
    }
    DocWriteTableBlock(writer, DocFibBlockOffset(fbSttbfFfn), table);
}

int32_t DocSymbolFontNumber(const TDocWriter &writer, std::u16string_view face)
{
    const auto it = writer.FontNumbers.find(SymbolFont(face));
    return it == writer.FontNumbers.end() ? -1 : it->second;
}
