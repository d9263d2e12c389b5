#include "foundation/text/UnicodeBlocks.h"

#include "foundation/text/UITextCatalogue.h"

#include <algorithm>
#include <iterator>

namespace {

struct UnicodeBlock
{
    uint16_t first;
    uint16_t last;
    int32_t nameTextId;
};

// Sorted and without overlaps, for the binary search.
constexpr UnicodeBlock kBlocks[] = {
    {0x0020, 0x007F, 316}, // Basic Latin
    {0x0080, 0x00FF, 317}, // Latin-1
    {0x0100, 0x017F, 318}, // Latin Extended-A
    {0x0180, 0x024F, 319}, // Latin Extended-B
    {0x0250, 0x02AF, 320}, // IPA Extensions
    {0x02B0, 0x02FF, 321}, // Spacing Modifier Letters
    {0x0300, 0x036F, 322}, // Combining Diacritical Marks
    {0x0370, 0x03FF, 323}, // Greek and Coptic
    {0x0400, 0x04FF, 324}, // Cyrillic
    {0x0500, 0x052F, 325}, // Cyrillic Supplementary
    {0x0530, 0x058F, 326}, // Armenian
    {0x0590, 0x05FF, 327}, // Hebrew
    {0x0600, 0x06FF, 328}, // Arabic
    {0x0700, 0x074F, 329}, // Syriac
    {0x0750, 0x077F, 330}, // Arabic Supplement
    {0x0780, 0x07BF, 331}, // Thaana
    {0x0900, 0x097F, 332}, // Devanagari
    {0x0980, 0x09FF, 333}, // Bengali
    {0x0A00, 0x0A7F, 334}, // Gurmukhi
    {0x0A80, 0x0AFF, 335}, // Gujarati
    {0x0B00, 0x0B7F, 336}, // Oriya
    {0x0B80, 0x0BFF, 337}, // Tamil
    {0x0C00, 0x0C7F, 338}, // Telugu
    {0x0C80, 0x0CFF, 339}, // Kannada
    {0x0D00, 0x0D7F, 340}, // Malayalam
    {0x0D80, 0x0DFF, 341}, // Sinhala
    {0x0E00, 0x0E7F, 342}, // Thai
    {0x0E80, 0x0EFF, 343}, // Lao
    {0x0F00, 0x0FFF, 344}, // Tibetan
    {0x1000, 0x109F, 345}, // Myanmar
    {0x10A0, 0x10FF, 346}, // Georgian
    {0x1100, 0x11FF, 347}, // Hangul Jamo
    {0x1200, 0x137F, 348}, // Ethiopic
    {0x1380, 0x139F, 349}, // Ethiopic Supplement
    {0x13A0, 0x13FF, 350}, // Cherokee
    {0x1400, 0x167F, 351}, // Unified Canadian Aboriginal Syllabics
    {0x1680, 0x169F, 352}, // Ogham
    {0x16A0, 0x16FF, 353}, // Runic
    {0x1700, 0x171F, 354}, // Tagalog
    {0x1720, 0x173F, 355}, // Hanunoo
    {0x1740, 0x175F, 356}, // Buhid
    {0x1760, 0x177F, 357}, // Tagbanwa
    {0x1780, 0x17FF, 358}, // Khmer
    {0x1800, 0x18AF, 359}, // Mongolian
    {0x1900, 0x194F, 360}, // Limbu
    {0x1950, 0x197F, 361}, // Tai Le
    {0x1980, 0x19DF, 362}, // New Tai Lue
    {0x19E0, 0x19FF, 363}, // Khmer Symbols
    {0x1A00, 0x1A1F, 364}, // Buginese
    {0x1D00, 0x1D7F, 365}, // Phonetic Extensions
    {0x1D80, 0x1DBF, 366}, // Phonetic Extensions Supplement
    {0x1DC0, 0x1DFF, 367}, // Combining Diacritical Marks Supplement
    {0x1E00, 0x1EFF, 368}, // Latin Extended Additional
    {0x1F00, 0x1FFF, 369}, // Greek Extended
    {0x2000, 0x206F, 370}, // General Punctuation
    {0x2070, 0x209F, 371}, // Superscripts and Subscripts
    {0x20A0, 0x20CF, 372}, // Currency Symbols
    {0x20D0, 0x20FF, 373}, // Combining Diacritical Marks for Symbols
    {0x2100, 0x214F, 374}, // Letterlike Symbols
    {0x2150, 0x218F, 375}, // Number Forms
    {0x2190, 0x21FF, 376}, // Arrows
    {0x2200, 0x22FF, 377}, // Mathematical Operators
    {0x2300, 0x23FF, 378}, // Miscellaneous Technical
    {0x2400, 0x243F, 379}, // Control Pictures
    {0x2440, 0x245F, 380}, // Optical Character Recognition
    {0x2460, 0x24FF, 381}, // Enclosed Alphanumerics
    {0x2500, 0x257F, 382}, // Box Drawing
    {0x2580, 0x259F, 383}, // Block Elements
    {0x25A0, 0x25FF, 384}, // Geometric Shapes
    {0x2600, 0x26FF, 385}, // Miscellaneous Symbols
    {0x2700, 0x27BF, 386}, // Dingbats
    {0x27C0, 0x27EF, 387}, // Miscellaneous Mathematical Symbols-A
    {0x27F0, 0x27FF, 388}, // Supplemental Arrows-A
    {0x2800, 0x28FF, 389}, // Braille Patterns
    {0x2900, 0x297F, 390}, // Supplemental Arrows-B
    {0x2980, 0x29FF, 391}, // Miscellaneous Mathematical Symbols-B
    {0x2A00, 0x2AFF, 392}, // Supplemental Mathematical Operators
    {0x2B00, 0x2BFF, 393}, // Miscellaneous Symbols and Arrows
    {0x2C00, 0x2C5F, 394}, // Glagolitic
    {0x2C80, 0x2CFF, 395}, // Coptic
    {0x2D00, 0x2D2F, 396}, // Georgian Supplement
    {0x2D30, 0x2D7F, 397}, // Tifinagh
    {0x2D80, 0x2DDF, 398}, // Ethiopic Extended
    {0x2E00, 0x2E7F, 717}, // Supplemental Punctuation
    {0x2E80, 0x2EFF, 718}, // CJK Radicals Supplement
    {0x2F00, 0x2FDF, 719}, // Kangxi Radicals
    {0x2FF0, 0x2FFF, 720}, // Ideographic Description Characters
    {0x3000, 0x303F, 721}, // CJK Symbols and Punctuation
    {0x3040, 0x309F, 722}, // Hiragana
    {0x30A0, 0x30FF, 723}, // Katakana
    {0x3100, 0x312F, 724}, // Bopomofo
    {0x3130, 0x318F, 725}, // Hangul Compatibility Jamo
    {0x3190, 0x319F, 726}, // Kanbun
    {0x31A0, 0x31BF, 727}, // Bopomofo Extended
    {0x31C0, 0x31EF, 728}, // CJK Strokes
    {0x31F0, 0x31FF, 729}, // Katakana Phonetic Extensions
    {0x3200, 0x32FF, 730}, // Enclosed CJK Letters and Months
    {0x3300, 0x33FF, 731}, // CJK Compatibility
    {0x3400, 0x4DBF, 732}, // CJK Unified Ideographs Extension A
    {0x4DC0, 0x4DFF, 733}, // Yijing Hexagram Symbols
    {0x4E00, 0x9FFF, 734}, // CJK Unified Ideographs
    {0xA000, 0xA48F, 735}, // Yi Syllables
    {0xA490, 0xA4CF, 736}, // Yi Radicals
    {0xA700, 0xA71F, 737}, // Modifier Tone Letters
    {0xA800, 0xA82F, 738}, // Syloti Nagri
    {0xAC00, 0xD7AF, 739}, // Hangul Syllables
    {0xD800, 0xDB7F, 740}, // High Surrogates
    {0xDB80, 0xDBFF, 741}, // High Private Use Surrogates
    {0xDC00, 0xDFFF, 742}, // Low Surrogates
    {0xE000, 0xF8FF, 743}, // Private Use Area
    {0xF900, 0xFAFF, 744}, // CJK Compatibility Ideographs
    {0xFB00, 0xFB4F, 745}, // Alphabetic Presentation Forms
    {0xFB50, 0xFDFF, 746}, // Arabic Presentation Forms-A
    {0xFE00, 0xFE0F, 747}, // Variation Selectors
    {0xFE10, 0xFE1F, 748}, // Vertical Forms
    {0xFE20, 0xFE2F, 749}, // Combining Half Marks
    {0xFE30, 0xFE4F, 750}, // CJK Compatibility Forms
    {0xFE50, 0xFE6F, 751}, // Small Form Variants
    {0xFE70, 0xFEFF, 752}, // Arabic Presentation Forms-B
    {0xFF00, 0xFFEF, 753}, // Halfwidth and Fullwidth Forms
};

} // namespace

int32_t FindUnicodeBlock(uint32_t code)
{
    const auto *end = std::end(kBlocks);
    const auto *block =
        std::lower_bound(std::begin(kBlocks), end, code,
                         [](const UnicodeBlock &b, uint32_t c) { return b.last < c; });
    if (block == end || block->first > code)
        return kNoUnicodeBlock;
    return int32_t(block - std::begin(kBlocks));
}

std::string_view UnicodeBlockName(int32_t index)
{
    return index >= 0 && size_t(index) < std::size(kBlocks)
               ? std::string_view(GetUIText(kBlocks[index].nameTextId))
               : std::string_view();
}
