// SPDX-License-Identifier: MIT
#pragma once

// Decimal text, free of Qt and of any locale: the number grammar every program reads (the caller
// says which decimal separator the text uses), and the texts values are written as.

#include <string>
#include <string_view>

struct TDecimalSeparator
{
    std::string_view Decimal; // UTF-8, e.g. "." or ","
    bool PointToo;            // '.' is read as the decimal separator as well
};

// Text (UTF-8) without the blanks around it: the ASCII blanks (tab, line feed, vertical tab,
// form feed, carriage return, space), U+0085, and every Unicode space, line and paragraph
// separator (the no-break spaces among them). These are the blanks a field may hold around its
// number in every program.
std::string_view TrimBlanks(std::string_view Text) noexcept;

// Text (UTF-8) with the digits of its integer part grouped by three with Group taken as plain
// digits: "1 000,5" becomes "1000,5". Numbers pasted from datasheets and documents are written so
// where the locale groups digits with a space of some kind (Russian, French); Group is that space
// in UTF-8, or empty where the locale's group separator could be taken for a decimal one. A group
// of the wrong size, or Group anywhere but between groups of the integer part, is left in place
// for the grammar to refuse. Text is its blanks already removed, with an optional sign ('+', '-',
// or the Unicode minus U+2212) first.
std::string UngroupedDigits(std::string_view Text, std::string_view Group);

// A decimal number as written: the digits before and after the separator and the exponent.
struct TDecimalParts
{
    bool Negative = false;
    std::string_view Integer;  // the digits before the separator, as written
    std::string_view Fraction; // the digits after it
    // The exponent written, or a number beyond +-100000 with ExponentFits false (no single or
    // extended value needs such an exponent, other than with digits that are all zero).
    int Exponent = 0;
    bool ExponentFits = true;
    bool ExponentNegative = false;
    std::string_view ExponentDigits; // as written
};

// The one scanner of the number grammar. Text (surrounding blanks already removed): an optional
// sign, digits with at most one decimal separator, an optional exponent ('e' or 'E', optional
// sign, digits), and at least one digit before the exponent. A minus sign may also be the
// Unicode minus U+2212, as numbers copied from documents and datasheets have it. Fills Parts and
// returns true, or returns false for anything else, the empty text included.
bool ScanDecimal(std::string_view Text, TDecimalSeparator Separator, TDecimalParts &Parts) noexcept;

// Scans Text and stores the decimal correctly rounded to the 64-bit significand in Value; false
// when the grammar refuses the text or the value lies beyond the extended range.
bool ReadDecimal(std::string_view Text, TDecimalSeparator Separator, long double &Value) noexcept;

// Fixed notation with a point and exactly Digits decimals (0..18), rounded once to at most
// Precision (1..21) significant digits, zeros beyond them; exponent notation ("d.dddE+XX", two
// exponent digits at least) when the integer part has more digits than Precision. A minus sign
// only where a digit other than zero is shown; "NAN", "INF", "-INF" for values that are not
// finite.
std::string FixedDecimal(long double Value, int Precision, int Digits);

// Exponent notation: one digit, a point, Precision - 1 digits (Precision 1..21), 'E', the
// exponent's sign and at least ExponentDigits (0..4) digits.
std::string ExponentDecimal(long double Value, int Precision, int ExponentDigits);
