// SPDX-License-Identifier: MIT
#include "cli/sweep.h"

#include "calc/decimal_text.h"
#include "cli/usage_error.h"
#include "text/quoted_text.h"

#include <QCoreApplication>

namespace
{

// The size is passed as well, so the view's bytes need no terminating null.
QString Q(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Turns a refusal into a translated message. Name is the input, Written is the whole text given
// for it, and Refusal.Item and Detail carry the offending item or a derived number. Kind None
// falls through to an empty string.
QString Message(std::string_view Name, std::string_view Written, const TSweepRefusal &Refusal)
{
    using TKind = TSweepRefusalKind;
    switch (Refusal.Kind)
    {
    case TKind::None:
        break;
    case TKind::NoValue:
        return QCoreApplication::translate("ormiza-calc", "%1=: no value").arg(Q(Name));
    case TKind::NotANumber:
        return QCoreApplication::translate("ormiza-calc", "%1: \"%2\" is not a number")
            .arg(Q(Name), QuotedText(Q(Refusal.Item)));
    // The item's blanks are trimmed for this message; most other messages quote Written as given.
    case TKind::TooSmallForSingle:
        return QCoreApplication::translate(
                   "ormiza-calc",
                   "%1=%2: the value is too small for single precision, where it would be 0")
            .arg(Q(Name), Q(TrimBlanks(Refusal.Item)));
    case TKind::BeyondSingleRange:
        return QCoreApplication::translate("ormiza-calc",
                                           "%1=%2: the value is beyond the single-precision range")
            .arg(Q(Name), Q(Refusal.Item));
    // For example, C=1,5 gives the suggestions C=1.5 and C="1, 5": the trimmed text with the comma
    // made a point, and with a blank added after it.
    case TKind::DecimalCommaNumber:
        return QCoreApplication::translate("ormiza-calc",
                                           "%1=%2: numbers take a decimal point here (%1=%3); for "
                                           "a list, put a blank after "
                                           "the comma (%1=\"%4\")")
            .arg(Q(Name), Q(Written),
                 Q(TrimBlanks(Written)).replace(QLatin1Char(','), QLatin1Char('.')),
                 Q(TrimBlanks(Written)).replace(QLatin1Char(','), QStringLiteral(", ")));
    case TKind::ListAndRange:
        return QCoreApplication::translate(
                   "ormiza-calc",
                   "%1=%2: give either a list (a,b,c) or a range (start:stop:step), not both")
            .arg(Q(Name), Q(Written));
    case TKind::EmptyListItem:
        return QCoreApplication::translate("ormiza-calc", "%1=%2: an item of the list is empty")
            .arg(Q(Name), Q(Written));
    case TKind::NotThreeRangeParts:
        return QCoreApplication::translate("ormiza-calc",
                                           "%1=%2: a range is start:stop:step, three numbers")
            .arg(Q(Name), Q(Written));
    case TKind::TooManyDigits:
        return QCoreApplication::translate(
                   "ormiza-calc", "%1=%2: the range needs more than %3 digits to step exactly")
            .arg(Q(Name), Q(Written))
            .arg(MaxRangeDigits);
    case TKind::ZeroStep:
        return QCoreApplication::translate("ormiza-calc", "%1=%2: the step is zero")
            .arg(Q(Name), Q(Written));
    case TKind::NegativeStep:
        return QCoreApplication::translate("ormiza-calc", "%1=%2: the step is negative")
            .arg(Q(Name), Q(Written));
    case TKind::StopBelowStart:
        return QCoreApplication::translate("ormiza-calc", "%1=%2: the stop is below the start")
            .arg(Q(Name), Q(Written));
    case TKind::StepDoesNotDivide:
        return QCoreApplication::translate(
                   "ormiza-calc",
                   "%1=%2: the step does not divide stop - start; the last whole step ends at %3")
            .arg(Q(Name), Q(Written), Q(Refusal.Detail));
    case TKind::TooManyValues:
        return QCoreApplication::translate(
                   "ormiza-calc",
                   "%1=%2: the range has %3 values, more than the limit of %4 designs")
            .arg(Q(Name), Q(Written), Q(Refusal.Detail))
            .arg(MaxDesigns);
    }
    return {};
}

} // namespace

// Fills the object through ReadSweepValues. Any refusal throws, so a constructed TInputValues
// always holds values that were read without a refusal.
TInputValues::TInputValues(std::string_view Name, std::string_view Written, bool DecimalCommaLocale)
{
    const TSweepRefusal Refusal = ReadSweepValues(Written, *this, DecimalCommaLocale);
    if (Refusal.Kind != TSweepRefusalKind::None)
        throw TUsageError{Message(Name, Written, Refusal)};
}

// Multiplies the inputs' value counts in base 10^9 limbs, so that the exact product can be written
// however large it is.
std::int64_t DesignCount(const std::vector<TSweptInput> &Inputs, std::string &Exact)
{
    // The message gives the exact count, which passes 10^38 (twelve counts of up to 10^8 make
    // 96 digits) and so __int128: base 10^9 digits, least significant first.
    std::vector<std::uint64_t> Limbs{1};
    // With no inputs the product stays 1. With counts of up to 10^8, Limb * Count + Carry stays
    // below 2^64.
    for (const auto &Input : Inputs)
    {
        std::uint64_t Carry = 0;
        for (auto &Limb : Limbs)
        {
            const std::uint64_t Product =
                Limb * static_cast<std::uint64_t>(Input.Values.Count()) + Carry;
            Limb = Product % 1000000000u;
            Carry = Product / 1000000000u;
        }
        // A carry left after the top limb becomes new limbs, lowest first.
        while (Carry != 0)
        {
            Limbs.push_back(Carry % 1000000000u);
            Carry /= 1000000000u;
        }
    }
    // The top limb is written without padding and every lower limb as nine digits. For example,
    // limbs {5, 2} give "2000000005".
    Exact = std::to_string(Limbs.back());
    for (std::size_t I = Limbs.size() - 1; I-- > 0;)
    {
        const std::string Part = std::to_string(Limbs[I]);
        Exact += std::string(9 - Part.size(), '0') + Part;
    }
    // More than one limb means the count reached 10^9. That count returns -1, as does a one-limb
    // count above MaxDesigns.
    if (Limbs.size() > 1 || static_cast<std::int64_t>(Limbs[0]) > MaxDesigns)
        return -1;
    return static_cast<std::int64_t>(Limbs[0]);
}
