/*
 * Computes how long one property in a Word property list is, so that a walker can step from code
 * to code without understanding the operands. DocSprmSize hands the work to the Word 97 or the
 * Word 6 rule; both add the operation code to the operand, and both treat tab changes and table
 * definitions apart, because their counts don't follow the common pattern. The smallest result is
 * 1, so a walk by these sizes moves forward at each step.
 */
#include "wordformats/doc/DocSprmSize.h"

#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocSprmCodes.h"

#include <array>
#include <cstdint>

namespace {

constexpr uint8_t kWord6ChgTabs = 23;
constexpr uint8_t kWord6DefTable10 = 188;
constexpr uint8_t kWord6DefTable = 190;
// Doubles as a marker in the size table, so no fixed operand there can be 255 bytes long.
constexpr uint8_t kVariable = 0xFF;
constexpr uint8_t kChgTabsLongForm = 255;

// Operand bytes of the Word 6 codes; kVariable: a count byte follows the code.
constexpr std::array<uint8_t, 256> Word6OperandSizes()
{
    // The ranges run from 0 to 255 without gap or overlap. Codes 23, 188 and 190 are marked
    // variable here, but Word6Size handles them before it looks at the table.
    struct Range
    {
        int first;
        int last;
        uint8_t size;
    };
    constexpr Range ranges[] = {
        {0, 1, 0},       {2, 2, 2},       {3, 3, 255},     {4, 11, 1},     {12, 12, 255},
        {13, 14, 1},     {15, 15, 255},   {16, 19, 2},     {20, 20, 4},    {21, 22, 2},
        {23, 23, 255},   {24, 25, 1},     {26, 28, 2},     {29, 29, 1},    {30, 36, 2},
        {37, 37, 1},     {38, 43, 2},     {44, 44, 1},     {45, 49, 2},    {50, 51, 1},
        {52, 64, 0},     {65, 67, 1},     {68, 68, 255},   {69, 69, 2},    {70, 70, 4},
        {71, 71, 1},     {72, 72, 2},     {73, 73, 3},     {74, 74, 255},  {75, 75, 1},
        {76, 79, 0},     {80, 80, 2},     {81, 82, 255},   {83, 84, 0},    {85, 92, 1},
        {93, 93, 2},     {94, 94, 1},     {95, 95, 3},     {96, 97, 2},    {98, 98, 1},
        {99, 99, 2},     {100, 102, 1},   {103, 103, 255}, {104, 104, 1},  {105, 106, 255},
        {107, 107, 2},   {108, 108, 255}, {109, 110, 2},   {111, 116, 0},  {117, 119, 1},
        {120, 120, 255}, {121, 124, 2},   {125, 130, 0},   {131, 132, 2},  {133, 133, 255},
        {134, 135, 0},   {136, 137, 3},   {138, 139, 1},   {140, 141, 2},  {142, 143, 1},
        {144, 145, 2},   {146, 147, 1},   {148, 149, 2},   {150, 153, 1},  {154, 157, 2},
        {158, 159, 1},   {160, 161, 2},   {162, 162, 1},   {163, 163, 0},  {164, 171, 2},
        {172, 181, 0},   {182, 184, 2},   {185, 186, 1},   {187, 187, 12}, {188, 188, 255},
        {189, 189, 2},   {190, 191, 255}, {192, 192, 4},   {193, 193, 5},  {194, 194, 4},
        {195, 195, 2},   {196, 196, 4},   {197, 198, 2},   {199, 199, 5},  {200, 200, 4},
        {201, 255, 0},
    };
    std::array<uint8_t, 256> sizes{};
    for (const Range &r : ranges)
        for (int code = r.first; code <= r.last; ++code)
            sizes[code] = r.size;
    return sizes;
}

constexpr std::array<uint8_t, 256> kWord6OperandSizes = Word6OperandSizes();

// The operand of a tab change, from its first byte on: c + 1 bytes, or in the long form
// (c = 255) the deleted positions with their close ranges and the added tabs.
size_t ChgTabsOperand(const platform::LittleEndianView &v, size_t at)
{
    // In the long form the deleted count follows at once and the added count only after the
    // deleted tabs, each of which takes 4 bytes. An added tab takes 3, and the last 3 bytes of the
    // sum are c and the two counts. Two deleted and one added tab give 8 + 3 + 3 = 14.
    const uint8_t c = v.U8(at);
    if (c != kChgTabsLongForm)
        return size_t{c} + 1;
    const size_t deleted = v.U8(at + 1);
    const size_t added = v.U8(at + 2 + 4 * deleted);
    return 4 * deleted + 3 * added + 3;
}

size_t Word97Size(const platform::LittleEndianView &v, size_t at)
{
    const uint16_t sprm = v.U16(at);
    // The top three bits give operands of 1 byte (0, 1), 2 bytes (2, 4, 5), 4 bytes (3) or 3 bytes
    // (7), and each result adds 2 for the code. Only 6 falls through to the variable sizes below.
    switch (sprm >> 13) {
    case 0:
    case 1:
        return 3;
    case 2:
    case 4:
    case 5:
        return 4;
    case 3:
        return 6;
    case 7:
        return 5;
    default:
        break;
    }
    if (sprm == kSprmPChgTabs)
        return ChgTabsOperand(v, at + 2) + 2;
    // The count is 16-bit here and is one more than the bytes that follow it: a count of 10 means
    // 2 + 2 + 9 = 13 bytes in all.
    if (sprm == kSprmTDefTable10 || sprm == kSprmTDefTable)
        return size_t{v.U16(at + 2)} + 3;
    return size_t{v.U8(at + 2)} + 3;
}

size_t Word6Size(const platform::LittleEndianView &v, size_t at)
{
    const uint8_t sprm = v.U8(at);
    if (sprm == kWord6ChgTabs)
        return ChgTabsOperand(v, at + 1) + 1;
    if (sprm == kWord6DefTable10 || sprm == kWord6DefTable)
        return size_t{v.U16(at + 1)} + 2;
    const uint8_t size = kWord6OperandSizes[sprm];
    // A variable operand adds the code and its count byte to the count; a fixed one adds only the
    // code, so an operand of size 0 still gives 1.
    return size == kVariable ? size_t{v.U8(at + 1)} + 2 : size_t{size} + 1;
}

} // namespace

size_t DocSprmSize(std::string_view list, size_t at, bool word97)
{
    const platform::LittleEndianView v(list);
    return word97 ? Word97Size(v, at) : Word6Size(v, at);
}
