/*
 * Checks how a per-document list is packed into a single INI value and unpacked again. A test
 * fills a list, Stored writes it through a TIniFile and returns the raw text, and ReadBack plants
 * such text in a fresh INI file and reads it into a new list. The value is the hex form of a zlib
 * block holding the entries one after another, so tests can either inflate it and compare bytes,
 * or deflate hand-made bytes and see what the reader accepts. Files live in the scratch folder,
 * because whether a document exists decides if its entry survives.
 */
#include "foundation/settings/TPerDocumentList.h"

#include "ScratchFolders.h"
#include "foundation/TMemory.h"
#include "foundation/archives/ZlibBlocks.h"
#include "foundation/settings/TIniFile.h"

#include <gtest/gtest.h>

namespace {

// The tests use this day number, 739876, only through differences such as kToday - 180, so what
// matters is that records and Write count from the same day.
constexpr int32_t kToday = 2026 * 365 + 12 * 31 + 14;

class TPerDocumentListTest : public ScratchFolders
{
protected:
    // A document file that exists, so that its entry is kept.
    WideString Document(const std::string &name)
    {
        std::string path = Make("docs") + "/" + name;
        WriteFile(path, "{\\rtf1}");
        return W(path);
    }

    // Builds a 12-byte record: two int32 values, then the day at offset 8. The length is passed
    // explicitly because the bytes include zeros, which would end a C string early.
    static AnsiString WritingRecord(int32_t day)
    {
        TMemory record;
        record.AppendInt32Pair(500, 60);
        record.AppendInt32(day);
        return AnsiString(reinterpret_cast<const char *>(record.Data()), 12);
    }

    // The value the list writes, as stored in the file ("" when none).
    std::string Stored(const TPerDocumentList &list, const char *key)
    {
        // Write mode is on, and the section has to be selected before the list writes its key.
        TIniFile file(W(root_ + "/out.ini"), true);
        file.SelectSection("General");
        list.Write(file, key, kToday);
        EXPECT_TRUE(file.Save());
        std::string text = ReadFile(root_ + "/out.ini");
        // The result runs from just after the equals sign to the end of the file, so callers cut
        // it at the first carriage return to get the value alone.
        size_t at = text.find(std::string(key) + "=");
        return at == std::string::npos ? "" : text.substr(at + strlen(key) + 1);
    }

    // Puts the value into the file text by hand instead of through TIniFile, so damaged values
    // reach Read exactly as given.
    TPerDocumentList ReadBack(TPerDocumentListKind kind, const std::string &value, const char *key)
    {
        WriteFile(root_ + "/in.ini", "[General]\r\n" + std::string(key) + "=" + value + "\r\n");
        TIniFile file(W(root_ + "/in.ini"), false);
        file.SelectSection("General");
        TPerDocumentList list(kind);
        list.Read(file, key);
        return list;
    }

    static std::string Hex(std::string_view bytes)
    {
        static const char digits[] = "0123456789abcdef";
        std::string text;
        // The unsigned type matters: as a signed char, a byte such as 0xff would shift to a
        // negative index into digits.
        for (unsigned char c : bytes)
            text += {digits[c >> 4], digits[c & 15]};
        return text;
    }
    // Takes two digits at a time and ignores an odd last one. A pair that starts with a non-hex
    // character makes std::stoi throw, so this is for values the list wrote itself.
    static std::string Unhex(const std::string &text)
    {
        std::string bytes;
        for (size_t i = 0; i + 1 < text.size(); i += 2)
            bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
        return bytes;
    }
};

TEST_F(TPerDocumentListTest, NamesSharingAStartAreFrontCodedAndReadBackWhole)
{
    TPerDocumentList list(TPerDocumentListKind::EbookMeta);
    const WideString first = Document("chapter-one-of-the-long-story-a.rtf");
    const WideString second = Document("chapter-one-of-the-long-story-b.rtf");
    list.Set({first, "meta one"});
    list.Set({second, "meta two"});

    const std::string value = Stored(list, "EbookMeta");
    const std::optional<AnsiString> block =
        InflateBlock(Unhex(value.substr(0, value.find('\r'))), 1 << 20);
    ASSERT_TRUE(block);
    // The entries go sorted: the first name whole, the second one after a character of
    // code 31 standing for its first 18 bytes.
    const std::string firstName = U(first);
    const std::string secondName = U(second);
    // The expected bytes below put the first name in front, which is right only while it sorts
    // first.
    ASSERT_LT(firstName, secondName);
    std::string expected;
    // An entry is a length byte, the name, a four-byte length with the low byte first (8 for "meta
    // one") and the data. The explicit 4 keeps the zero bytes in the string.
    expected +=
        static_cast<char>(firstName.size()) + firstName + std::string("\x08\0\0\0", 4) + "meta one";
    // The file names alone share 30 bytes, yet the code covers just 18 and the rest is repeated.
    // The length byte then counts the coded form: the code character plus what follows byte 18.
    const std::string coded = "\x1f" + secondName.substr(18);
    expected += static_cast<char>(coded.size()) + coded + std::string("\x08\0\0\0", 4) + "meta two";
    EXPECT_EQ(*block, expected);

    TPerDocumentList read =
        ReadBack(TPerDocumentListKind::EbookMeta, value.substr(0, value.find('\r')), "EbookMeta");
    EXPECT_EQ(read.Entries(), list.Entries());
}

TEST_F(TPerDocumentListTest, WritingDataOlderThanHalfAYearIsDropped)
{
    TPerDocumentList list(TPerDocumentListKind::WritingData);
    // Day 180 is the last one kept and day 181 the first one dropped. Both files exist, so age
    // alone separates them.
    list.Set({Document("a.rtf"), WritingRecord(kToday - 180)});
    list.Set({Document("b.rtf"), WritingRecord(kToday - 181)});
    list.Set({W(root_ + "/gone.rtf"), WritingRecord(kToday)}); // no file
    list.Set({u"Revove Zedu", WritingRecord(kToday)});         // no file, kept by name

    std::string value = Stored(list, "WritingData");
    value = value.substr(0, value.find('\r'));
    // Read is given no day, so the age check has to have happened while writing.
    TPerDocumentList read = ReadBack(TPerDocumentListKind::WritingData, value, "WritingData");
    ASSERT_EQ(read.Entries().size(), 2u);
    EXPECT_EQ(read.Entries()[0].path, Document("a.rtf"));
    EXPECT_EQ(read.Entries()[0].data, WritingRecord(kToday - 180));
    EXPECT_EQ(read.Entries()[1].path, u"Revove Zedu");

    TPerDocumentList stale(TPerDocumentListKind::WritingData);
    // The file exists here too; the record is dropped for its age alone, which leaves nothing to
    // write.
    stale.Set({Document("b.rtf"), WritingRecord(kToday - 400)});
    EXPECT_EQ(Stored(stale, "WritingData"), ""); // an empty list is not written
}

TEST_F(TPerDocumentListTest, ANameTooLongForItsLengthByteIsLeftOut)
{
    TPerDocumentList list(TPerDocumentListKind::EbookMeta);
    // The 200-letter folder must exist before Document writes into it. The path is split in two
    // because common file systems limit one name to 255 bytes, while the whole path must exceed
    // what a length byte can hold.
    Make("docs/" + std::string(200, 'd'));
    const WideString longName =
        Document(std::string(200, 'd') + "/" + std::string(100, 'n') + ".rtf");
    const WideString shortName = Document("short.rtf");
    list.Set({longName, "x"});
    list.Set({shortName, "y"});
    std::string value = Stored(list, "EbookMeta");
    // The long name sorts before the short one ("d" before "s"). If the short name were coded
    // against the name left out, the reader could not rebuild it.
    TPerDocumentList read =
        ReadBack(TPerDocumentListKind::EbookMeta, value.substr(0, value.find('\r')), "EbookMeta");
    ASSERT_EQ(read.Entries().size(), 1u);
    EXPECT_EQ(read.Entries()[0].path, shortName);
}

TEST_F(TPerDocumentListTest, DamagedValuesGiveEmptyLists)
{
    // The literal is split because "a" is a hex digit and would otherwise be taken into the \x05
    // escape.
    const std::string name = "\x05"
                             "a.rtf";
    // Writing data starts with a two-byte record size, low byte first, here 12. The records that
    // follow the names then carry no length of their own.
    const std::string writing = std::string("\x0c\x00", 2) + name + std::string(12, '\1');
    const std::string ebook = name + std::string("\x02\0\0\0", 4) + "ok";
    // Each case breaks one step of reading: the hex digits, the zlib block, a name length (64 with
    // 3 bytes left), a data length (0x7fffffff with 2 left), a record one byte short, a record
    // size of 4 where 12 is needed, and a size field cut to one byte.
    struct Case
    {
        const char *what;
        TPerDocumentListKind kind;
        std::string value;
    } cases[] = {
        {"not hexadecimal", TPerDocumentListKind::EbookMeta, "zz"},
        {"not a zlib block", TPerDocumentListKind::EbookMeta, Hex("plain bytes")},
        {"a cut zlib block", TPerDocumentListKind::EbookMeta,
         Hex(DeflateBlock(ebook)).substr(0, 12)},
        {"a name past the end", TPerDocumentListKind::EbookMeta,
         Hex(DeflateBlock("\x40"
                          "abc"))},
        {"data past the end", TPerDocumentListKind::EbookMeta,
         Hex(DeflateBlock(name + std::string("\xff\xff\xff\x7f", 4) + "ok"))},
        {"a cut record", TPerDocumentListKind::WritingData,
         Hex(DeflateBlock(writing.substr(0, writing.size() - 1)))},
        {"records too small", TPerDocumentListKind::WritingData,
         Hex(DeflateBlock(std::string("\x04\x00", 2) + name + "1234"))},
        {"no record size", TPerDocumentListKind::WritingData, Hex(DeflateBlock("\x0c"))},
    };
    for (const Case &c : cases) {
        const char *key = c.kind == TPerDocumentListKind::EbookMeta ? "EbookMeta" : "WritingData";
        EXPECT_TRUE(ReadBack(c.kind, c.value, key).Entries().empty()) << c.what;
    }
    // The sound forms of the same blocks are read.
    EXPECT_EQ(ReadBack(TPerDocumentListKind::EbookMeta, Hex(DeflateBlock(ebook)), "EbookMeta")
                  .Entries()
                  .size(),
              1u);
    // Guards against a reader that passes the cases above by refusing everything.
    EXPECT_EQ(ReadBack(TPerDocumentListKind::WritingData, Hex(DeflateBlock(writing)), "WritingData")
                  .Entries()
                  .size(),
              1u);
}

} // namespace
