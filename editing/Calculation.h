#pragma once
// The Calculate command's work on a document: the selected paragraphs' parts evaluated
// and added up, and the search for the longest calculable text around the caret. The
// command in the program shows the outcome and writes the result.
#include "document/TTextPos.h"
#include "editing/ExpressionCalculator.h"

class TDoc;

struct CalculationOutcome
{
    bool Ok = false;
    WideString Result; // the formatted sum
    CalcError Error;   // offsets in the paragraph of ErrorPar
    int32_t ErrorPar = 0;
};

// Every selected range's paragraphs, each part without its mark, soft hyphens as blanks.
// The document is not changed.
CalculationOutcome CalculateSelection(TDoc &doc, char16_t decimalSeparator);

// Selects the longest calculable run of up to 64 characters around the caret in its
// paragraph; false (nothing changed) when there is none.
bool FindExpressionAtCaret(TDoc &doc, char16_t decimalSeparator);

// Selects the error part of an outcome with the caret at its start.
void SelectCalculationError(TDoc &doc, const CalculationOutcome &outcome);
