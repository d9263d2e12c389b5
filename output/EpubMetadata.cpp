// The book's information as the ePub's metadata writes it: the author's file-as name, the
// language code, the title page's label, and the checks of the date and the custom data.
#include "output/EpubWriter.h"

#include <QString>
#include <QXmlStreamReader>

#include <map>
#include <vector>

// Puts the surname first for sorting: "First Middle Last" becomes "Last, First Middle". Spaces and
// commas both separate words, and runs of them produce no empty words.
WideString AuthorFileAs(std::u16string_view author)
{
    std::vector<WideString> words;
    WideString word;
    for (char16_t c : author) {
        if (c == u' ' || c == u',') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    // An author made of separators alone, or an empty one, comes back unchanged; the code below
    // needs at least one word.
    if (words.empty())
        return WideString(author);
    if (words.size() == 1)
        return words.front();
    auto upper = [](const WideString &w) {
        return QString::fromStdU16String(w).toUpper().toStdU16String();
    };
    // Joins a particle La or Le, in any case, to the last word, so "First La Last" gives "La Last,
    // First". Three words are required, so that a given name remains in front.
    if (words.size() >= 3) {
        const WideString particle = upper(words[words.size() - 2]);
        if (particle.size() == 2 && particle[0] == u'L' &&
            (particle[1] == u'A' || particle[1] == u'E')) {
            words[words.size() - 2] += u" " + words.back();
            words.pop_back();
        }
    }
    // The surname is the last word unless that is a suffix such as Jr or III, compared in upper
    // case. Then it is the word before, and the suffix stays among the other names: "First Last
    // Jr" gives "Last, First Jr".
    size_t surname = words.size() - 1;
    const WideString last = upper(words.back());
    if (words.size() >= 2 && (last == u"JR" || last == u"JR." || last == u"II" || last == u"III"))
        surname = words.size() - 2;
    WideString result = words[surname] + u", ";
    bool firstWritten = false;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i == surname)
            continue;
        if (firstWritten)
            result += u" ";
        result += words[i];
        firstWritten = true;
    }
    return result;
}

// The low ten bits of a Windows language identifier hold the primary language, so regional
// variants share an entry: 1033 & 0x3FF is 9, "en". A language not in the table also gives "en".
AnsiString EpubLanguageCode(int32_t language)
{
    static const std::map<int32_t, const char *> codes = {
        {3, "ca"},  {6, "da"},  {41, "fa"}, {17, "ja"}, {55, "ka"}, {118, "la"}, {79, "sa"},
        {73, "ta"}, {33, "id"}, {89, "sd"}, {35, "be"}, {7, "de"},  {13, "he"},  {97, "ne"},
        {74, "te"}, {54, "af"}, {2, "bg"},  {26, "sh"}, {30, "th"}, {4, "zh"},   {11, "fi"},
        {57, "hi"}, {42, "vi"}, {63, "kk"}, {47, "mk"}, {27, "sk"}, {34, "uk"},  {8, "el"},
        {86, "gl"}, {76, "ml"}, {19, "nl"}, {21, "pl"}, {36, "sl"}, {69, "bn"},  {9, "en"},
        {75, "kn"}, {80, "mn"}, {56, "fo"}, {18, "ko"}, {20, "no"}, {24, "ro"},  {28, "sq"},
        {1, "ar"},  {12, "fr"}, {78, "mr"}, {72, "or"}, {31, "tr"}, {32, "ur"},  {77, "as"},
        {5, "cs"},  {10, "es"}, {15, "is"}, {96, "ks"}, {62, "ms"}, {37, "et"},  {16, "it"},
        {39, "lt"}, {22, "pt"}, {68, "tt"}, {45, "eu"}, {71, "gu"}, {14, "hu"},  {25, "ru"},
        {38, "lv"}, {29, "sv"}, {65, "sw"}, {43, "hy"}, {64, "ky"}, {44, "az"},  {67, "uz"}};
    const auto found = codes.find(language & 0x3FF);
    return found == codes.end() ? AnsiString("en") : AnsiString(found->second);
}

// Masks off the region as EpubLanguageCode does, so 2055 becomes 7 and gets the German word.
// Languages without a case get the English one.
WideString TitlePageWord(int32_t language)
{
    switch (language & 0x3FF) {
    case 7:
        return u"Titelblatt";
    case 10:
        return u"T\u00edtulo p\u00e1gina";
    case 12:
        return u"Page titre";
    case 16:
        return u"Titolo pagina";
    case 19:
        return u"Titelblad";
    case 20:
        return u"Tittelblad";
    case 22:
        return u"P\u00e1gina de t\u00edtulo";
    case 29:
        return u"Titel siden";
    default:
        return u"Title page";
    }
}

// Accepts a year, a year and month, or a full date, each part in digits with hyphens between.
bool IsValidEbookDate(std::u16string_view date)
{
    WideString text(date);
    // Fills in missing parts: "2001" grows to "2001-01-01" and "2001-05" to "2001-05-01". Other
    // short lengths overshoot, as 3 characters grow to 12, and fail the length test.
    while (text.size() < 10)
        text += u"-01";
    // The length is tested first because the fixed positions read here and by number() exist only
    // in a text of 10 characters.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    // Takes digits alone, so a sign or a space inside a part makes the whole date fail.
    auto number = [&](size_t from, size_t count, int32_t &value) {
        value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < u'0' || text[i] > u'9')
                return false;
            value = value * 10 + (text[i] - u'0');
        }
        return true;
    };
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    return number(0, 4, year) && number(5, 2, month) && number(8, 2, day) && year >= 1 &&
           year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool IsAcceptableCustomData(std::u16string_view data)
{
    // The wrapper gives the fragment a single root, so several sibling elements parse, and it
    // declares the dc and opf prefixes the fragment may use. Its own start tag brings depth to 1,
    // hence the tests for depth > 1 below.
    const QString wrapped = QStringLiteral("<qmr-custom xmlns=\"http://www.idpf.org/2007/opf\" "
                                           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                                           "xmlns:opf=\"http://www.idpf.org/2007/opf\">") +
                            QString::fromStdU16String(WideString(data)) +
                            QStringLiteral("</qmr-custom>");
    QXmlStreamReader reader(wrapped);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView prefix = reader.prefix();
            if (depth > 1 && !prefix.isEmpty() && prefix != u"dc" && prefix != u"opf")
                return false;
            // Elements of the data may not declare namespaces, which keeps dc and opf bound as the
            // wrapper declares them.
            if (depth > 1 && !reader.namespaceDeclarations().isEmpty())
                return false;
            // The xml prefix is allowed on attributes in addition, since XML predefines it, as in
            // xml:lang.
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                const QStringView attrPrefix = attribute.prefix();
                if (!attrPrefix.isEmpty() && attrPrefix != u"dc" && attrPrefix != u"opf" &&
                    attrPrefix != u"xml")
                    return false;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Depth 1 lies between the top elements of the data, where just white space may stand;
            // loose text there is refused, while text inside an element is fine.
            if (depth == 1 && !reader.isWhitespace())
                return false;
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
            return false;
        default:
            break;
        }
    }
    // Malformed XML ends the loop early, because atEnd() is also true after an error, so the error
    // has to be asked for here.
    return !reader.hasError();
}
