#pragma once
// Lengths are twips (1/1440 inch); the interface shows and accepts them as integer
// hundredths of the user's measurement unit.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

enum class TMeasureUnit : uint8_t
{
    Centimetre = 0,
    Inch = 1,
    Point = 2,
    Pica = 3,
    Millimetre = 4,
};

// The unit the interface shows lengths in. The program installs the unit its options
// chose; the null object (tools, tests that install none) answers inches.
class MeasureUnitSource
{
public:
    virtual ~MeasureUnitSource() = default;
    virtual TMeasureUnit DisplayUnit() const { return TMeasureUnit::Inch; }
};

// One unit for as long as it is installed.
class FixedMeasureUnit final : public MeasureUnitSource
{
public:
    explicit FixedMeasureUnit(TMeasureUnit unit) : unit_(unit) {}
    TMeasureUnit DisplayUnit() const override { return unit_; }

private:
    TMeasureUnit unit_;
};

ServiceSlot<MeasureUnitSource> &MeasureUnitSourceSlot();

// The installed source's unit.
TMeasureUnit CurrentMeasureUnit();

int32_t TwipsToCmHundredths(int32_t twips);
int32_t TwipsToInchHundredths(int32_t twips);
int32_t TwipsToPicaHundredths(int32_t twips);
int32_t TwipsToMmHundredths(int32_t twips);

int32_t CmHundredthsToTwips(int32_t hundredths);
int32_t InchHundredthsToTwips(int32_t hundredths);
int32_t PointHundredthsToTwips(int32_t hundredths);
int32_t PicaHundredthsToTwips(int32_t hundredths);
int32_t MmHundredthsToTwips(int32_t hundredths);

int32_t TwipsToUnitHundredths(int32_t twips, TMeasureUnit unit);
int32_t UnitHundredthsToTwips(int32_t hundredths, TMeasureUnit unit);
int32_t TwipsToUnitHundredths(int32_t twips);
int32_t UnitHundredthsToTwips(int32_t hundredths);

// The text written after a value in the unit: " cm", the inch mark, " pt", " pi", " mm".
AnsiString GetUnitSuffix(TMeasureUnit unit);
AnsiString GetUnitSuffix();

// The length in the unit followed by its suffix: up to two decimals for centimetres,
// inches and picas, whole numbers for points and millimetres.
AnsiString FormatMeasure(int32_t twips, TMeasureUnit unit);
AnsiString FormatMeasure(int32_t twips);
