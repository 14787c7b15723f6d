// SPDX-License-Identifier: MIT
#include "calc/decimal_text.h"

#include "calc/float_env.h"

#if ORMIZA_PORTABLE_EXTENDED
#include "calc/portable_extended.h"

#include <cfloat>

// The value read travels to the rounding to single as a long double, so it must fit one exactly.
static_assert(LDBL_MANT_DIG >= TPortableExtended::Precision && LDBL_MAX_EXP >= 16384 &&
                  LDBL_MIN_EXP - LDBL_MANT_DIG <= -16445,
              "long double cannot hold every x87 extended value");
#endif

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>

namespace
{

// The C library's number conversions follow LC_NUMERIC, which a GUI program sets from the
// environment; every conversion here runs in the C locale, whatever the user's.
#ifdef _WIN32
// Windows programs keep the C locale unless they ask for another (Qt does not); a thread that
// has its own locale gets the C one for the conversion's length.
class TCLocaleScope
{
public:
    TCLocaleScope()
        : FPreviousMode(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)),
          FPrevious(std::setlocale(LC_NUMERIC, nullptr))
    {
        std::setlocale(LC_NUMERIC, "C");
    }
    ~TCLocaleScope()
    {
        std::setlocale(LC_NUMERIC, FPrevious.c_str());
        _configthreadlocale(FPreviousMode);
    }
    TCLocaleScope(const TCLocaleScope &) = delete;
    TCLocaleScope &operator=(const TCLocaleScope &) = delete;

private:
    int FPreviousMode;
    std::string FPrevious;
};

[[maybe_unused]] long double StrtoldInC(const char *Text)
{
    const TCLocaleScope CNumbers;
    return std::strtold(Text, nullptr);
}
#else
locale_t CLocale()
{
    static const locale_t Locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return Locale;
}

class TCLocaleScope
{
public:
    TCLocaleScope() : FPrevious(uselocale(CLocale())) {}
    ~TCLocaleScope() { uselocale(FPrevious); }
    TCLocaleScope(const TCLocaleScope &) = delete;
    TCLocaleScope &operator=(const TCLocaleScope &) = delete;

private:
    locale_t FPrevious;
};

[[maybe_unused]] long double StrtoldInC(const char *Text)
{
    return strtold_l(Text, nullptr, CLocale());
}
#endif

// The UTF-8 sequences of the blanks beyond ASCII (see TrimBlanks).
constexpr std::string_view WideBlanks[] = {"\u0085", "\u00A0", "\u1680", "\u2000", "\u2001",
                                           "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
                                           "\u2007", "\u2008", "\u2009", "\u200A", "\u2028",
                                           "\u2029", "\u202F", "\u205F", "\u3000"};

// The length of the blank Text starts with (or ends with, AtEnd), 0 if none.
std::size_t BlankLength(std::string_view Text, bool AtEnd)
{
    if (Text.empty())
        return 0;
    const char C = AtEnd ? Text.back() : Text.front();
    if (C == ' ' || (C >= '\t' && C <= '\r'))
        return 1;
    if (static_cast<unsigned char>(C) < 0x80)
        return 0;
    for (std::string_view Blank : WideBlanks)
        if (AtEnd ? Text.ends_with(Blank) : Text.starts_with(Blank))
            return Blank.size();
    return 0;
}

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// 10^0 .. 10^27: every one is exact in the 64-bit significand (5^27 < 2^63).
constexpr int MaxExactPower = 27;

long double PowerOfTen(int N)
{
    static const auto Table = []
    {
        struct
        {
            long double P[MaxExactPower + 1];
        } T{};
        long double P = 1;
        for (int I = 0; I <= MaxExactPower; ++I, P *= 10)
            T.P[I] = P;
        return T;
    }();
    return Table.P[N];
}

// A significand that fits 64 bits and a power of ten that is exact give the correctly rounded
// value with one multiplication or division, provided the unit rounds to nearest at 64 bits. The
// check costs one store of the control word and keeps this exact under any other setting.
bool FastPathHolds()
{
#if ORMIZA_PORTABLE_EXTENDED
    return false; // long double is not the x87 unit's 64-bit arithmetic here
#else
    const std::uint16_t Word = CurrentControlWord();
    return (Word & 0x0300) == 0x0300 && (Word & 0x0C00) == 0;
#endif
}

} // namespace

std::string_view TrimBlanks(std::string_view Text) noexcept
{
    while (const std::size_t Length = BlankLength(Text, false))
        Text.remove_prefix(Length);
    while (const std::size_t Length = BlankLength(Text, true))
        Text.remove_suffix(Length);
    return Text;
}

std::string UngroupedDigits(std::string_view Text, std::string_view Group)
{
    std::string Plain;
    Plain.reserve(Text.size());
    std::size_t I = 0;
    constexpr std::string_view UnicodeMinus = "\u2212";
    if (Text.starts_with(UnicodeMinus))
        I = UnicodeMinus.size();
    else if (!Text.empty() && (Text.front() == '-' || Text.front() == '+'))
        I = 1;
    Plain.append(Text.substr(0, I));

    // The integer part: digits, and group separators only between groups of three.
    std::size_t End = I;
    while (End < Text.size())
    {
        if (IsDigit(Text[End]))
            ++End;
        else if (!Group.empty() && Text.substr(End).starts_with(Group))
            End += Group.size();
        else
            break;
    }
    const std::string_view Integer = Text.substr(I, End - I);
    bool Grouped = !Group.empty() && Integer.find(Group) != std::string_view::npos;
    if (Grouped)
    {
        // Every group but the first has three digits; the first one, one to three.
        std::size_t Start = 0;
        for (bool First = true; Grouped; First = false)
        {
            const std::size_t Next = Integer.find(Group, Start);
            const std::size_t Size =
                (Next == std::string_view::npos ? Integer.size() : Next) - Start;
            Grouped = First ? Size >= 1 && Size <= 3 : Size == 3;
            if (Next == std::string_view::npos)
                break;
            Start = Next + Group.size();
        }
    }
    if (Grouped)
    {
        for (std::size_t J = 0; J < Integer.size();)
            if (Integer.substr(J).starts_with(Group))
                J += Group.size();
            else
                Plain.push_back(Integer[J++]);
    }
    else
        Plain.append(Integer);
    Plain.append(Text.substr(End));
    return Plain;
}

bool ScanDecimal(std::string_view Text, TDecimalSeparator Separator, TDecimalParts &Parts) noexcept
{
    const char *const End = Text.data() + Text.size();
    const char *P = Text.data();
    Parts = {};
    constexpr std::string_view UnicodeMinus = "\u2212";
    // Reads an optional sign at P; true for a minus.
    auto Sign = [&]
    {
        if (P < End && (*P == '+' || *P == '-'))
            return *P++ == '-';
        if (P < End && *P == UnicodeMinus.front() &&
            std::string_view(P, static_cast<std::size_t>(End - P)).starts_with(UnicodeMinus))
        {
            P += UnicodeMinus.size();
            return true;
        }
        return false;
    };
    Parts.Negative = Sign();
    auto Digits = [&]
    {
        const char *const Begin = P;
        while (P < End && IsDigit(*P))
            ++P;
        return std::string_view(Begin, static_cast<std::size_t>(P - Begin));
    };
    Parts.Integer = Digits();
    if (P < End)
    {
        std::size_t SeparatorLength = 0;
        if (!Separator.Decimal.empty() &&
            std::string_view(P, static_cast<std::size_t>(End - P)).starts_with(Separator.Decimal))
            SeparatorLength = Separator.Decimal.size();
        else if (Separator.PointToo && *P == '.')
            SeparatorLength = 1;
        if (SeparatorLength > 0)
        {
            P += SeparatorLength;
            Parts.Fraction = Digits();
        }
    }
    if (Parts.Integer.empty() && Parts.Fraction.empty())
        return false;
    if (P < End && (*P == 'e' || *P == 'E'))
    {
        ++P;
        Parts.ExponentNegative = Sign();
        const std::string_view Written = Digits();
        if (Written.empty())
            return false;
        Parts.ExponentDigits = Written;
        for (char C : Written)
        {
            if (Parts.Exponent < 100000)
                Parts.Exponent = Parts.Exponent * 10 + (C - '0');
            else
                Parts.ExponentFits = false;
        }
        if (Parts.ExponentNegative)
            Parts.Exponent = -Parts.Exponent;
    }
    return P == End;
}

namespace
{

// No decimal needs more significant digits than this to decide how it rounds to the 64-bit
// significand. The point where two neighbouring extended values meet, or where they end at zero
// or at infinity, has at most 11,516 of them (an odd multiple of 2^-16446 below 2^-16380: 5^16446
// has 11,495 digits, the multiple 21 more). Past those digits, those that follow can only say
// whether the number lies above what came before, so one digit 1 stands for them all.
constexpr std::size_t DecidingDigits = 12000;

// A text with more significant digits than that is written, after Text's sign, as
// "0.<the first DecidingDigits>[1]e<exponent>" into Ascii, and true is returned. Some C libraries
// (MinGW's) take time that grows with the square of the digits: a million pasted into a field
// would hold the window for half a minute.
bool CutToDecidingDigits(const TDecimalParts &Parts, std::string &Ascii)
{
    if (Parts.Integer.size() + Parts.Fraction.size() <= DecidingDigits || !Parts.ExponentFits)
        return false;
    const auto NonZero = [](char C) { return C != '0'; };
    // The digits from the first one that is not zero, and where the point stands among them.
    std::string_view Digits = Parts.Integer;
    std::string_view Fraction = Parts.Fraction;
    auto Point = static_cast<long long>(Parts.Integer.size());
    const auto First = std::find_if(Digits.begin(), Digits.end(), NonZero);
    if (First != Digits.end())
    {
        Point -= First - Digits.begin();
        Digits.remove_prefix(static_cast<std::size_t>(First - Digits.begin()));
    }
    else
    {
        const auto FirstInFraction = std::find_if(Fraction.begin(), Fraction.end(), NonZero);
        Point = -(FirstInFraction - Fraction.begin());
        Fraction.remove_prefix(static_cast<std::size_t>(FirstInFraction - Fraction.begin()));
        Digits = {};
    }
    if (Digits.size() + Fraction.size() <= DecidingDigits)
        return false;
    Ascii.append("0.");
    const std::size_t FromInteger = std::min(Digits.size(), DecidingDigits);
    Ascii.append(Digits.substr(0, FromInteger));
    Ascii.append(Fraction.substr(0, DecidingDigits - FromInteger));
    const bool Beyond =
        std::any_of(Digits.begin() + static_cast<std::ptrdiff_t>(FromInteger), Digits.end(),
                    NonZero) ||
        std::any_of(Fraction.begin() + static_cast<std::ptrdiff_t>(DecidingDigits - FromInteger),
                    Fraction.end(), NonZero);
    if (Beyond)
        Ascii.push_back('1');
    Ascii.append("e").append(std::to_string(Point + Parts.Exponent));
    return true;
}

} // namespace

bool ReadDecimal(std::string_view Text, TDecimalSeparator Separator, long double &Value) noexcept
{
    TDecimalParts Parts;
    if (!ScanDecimal(Text, Separator, Parts))
        return false;

    // Up to 19 significant digits make the quick path's significand.
    std::uint64_t Significand = 0;
    int Digits = 0;           // significant digits gathered
    int FractionGathered = 0; // fraction digits gathered into Significand
    bool Fits = true;
    auto Gather = [&](std::string_view Written, bool Fraction)
    {
        for (char C : Written)
        {
            if (Digits == 0 && C == '0')
            {
                FractionGathered += Fraction ? 1 : 0; // a leading zero after the point still scales
                continue;
            }
            if (Digits == 19)
            {
                Fits = false; // the C library takes it
                return;
            }
            Significand = Significand * 10 + static_cast<std::uint64_t>(C - '0');
            ++Digits;
            FractionGathered += Fraction ? 1 : 0;
        }
    };
    Gather(Parts.Integer, false);
    if (Fits)
        Gather(Parts.Fraction, true);

    if (Fits && Parts.ExponentFits && FastPathHolds())
    {
        const int Scale = Parts.Exponent - FractionGathered;
        if (Significand == 0 || (Scale >= -MaxExactPower && Scale <= MaxExactPower))
        {
            long double Magnitude = static_cast<long double>(Significand);
            if (Significand != 0 && Scale > 0)
                Magnitude = Magnitude * PowerOfTen(Scale);
            else if (Significand != 0 && Scale < 0)
                Magnitude = Magnitude / PowerOfTen(-Scale);
            Value = Parts.Negative ? -Magnitude : Magnitude;
            return true;
        }
    }

    // Everything else goes to the C library (MPFR where there is no x87 unit), in the C grammar.
    std::string Ascii;
    if (Parts.Negative)
        Ascii.push_back('-');
    if (!CutToDecidingDigits(Parts, Ascii))
    {
        Ascii.append(Parts.Integer);
        if (!Parts.Fraction.empty())
            Ascii.append(".").append(Parts.Fraction);
        if (!Parts.ExponentDigits.empty())
            Ascii.append(Parts.ExponentNegative ? "e-" : "e").append(Parts.ExponentDigits);
    }
#if ORMIZA_PORTABLE_EXTENDED
    // strtold rounds to whatever long double is (113 bits on aarch64), and rounding that on to
    // single can differ from the x87 result beside a midpoint between two singles.
    const TPortableExtended Result = TPortableExtended::FromDecimal(Ascii.c_str());
    if (IsInfinite(Result))
        return false; // beyond the extended range
    Value = Result.ToLongDouble();
#else
    const long double Result = StrtoldInC(Ascii.c_str());
    if (std::isinf(Result))
        return false; // beyond the extended range
    Value = Result;
#endif
    return true;
}

namespace
{

// Significant digits of a plain decimal text such as "-0.00123" (leading zeros do not count).
int SignificantDigits(const char *Text)
{
    int Count = 0;
    bool Started = false;
    for (const char *P = Text; *P != '\0'; ++P)
    {
        if (*P < '0' || *P > '9')
            continue;
        if (*P != '0')
            Started = true;
        if (Started)
            ++Count;
    }
    return Count;
}

bool AllZero(const std::string &Text)
{
    return std::none_of(Text.begin(), Text.end(), [](char C) { return C >= '1' && C <= '9'; });
}

// "d.ddddE+XX" of a magnitude: Precision significant digits, at least ExponentDigits exponent
// digits.
std::string ExponentText(long double Magnitude, int Precision, int ExponentDigits)
{
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.*Le", Precision - 1, Magnitude);
    std::string Text(Buffer);
    const std::size_t E = Text.find('e');
    const char Sign = Text[E + 1];
    std::string Exponent = Text.substr(E + 2);
    Exponent.erase(0, std::min(Exponent.find_first_not_of('0'), Exponent.size() - 1));
    if (static_cast<int>(Exponent.size()) < ExponentDigits)
        Exponent.insert(0, static_cast<std::size_t>(ExponentDigits) - Exponent.size(), '0');
    return Text.substr(0, E) + 'E' + Sign + Exponent;
}

// Fixed notation of a magnitude rounded once, at whichever is coarser: Digits decimals or
// Precision significant digits. Returns false when the integer part needs more than Precision
// digits.
bool FixedText(long double Magnitude, int Precision, int Digits, std::string &Out)
{
    if (Magnitude >= 1e21L) // more integer digits than any precision allows
        return false;
    char Buffer[128];
    std::snprintf(Buffer, sizeof Buffer, "%.*Lf", Digits, Magnitude);
    if (SignificantDigits(Buffer) <= Precision)
    {
        Out = Buffer;
        return true;
    }
    std::snprintf(Buffer, sizeof Buffer, "%.*Le", Precision - 1, Magnitude);
    const std::string Text(Buffer);
    const std::size_t E = Text.find('e');
    const int Exponent = std::atoi(Text.c_str() + E + 1);
    if (Exponent + 1 > Precision)
        return false;
    std::string Mantissa;
    for (std::size_t I = 0; I < E; ++I)
        if (Text[I] >= '0' && Text[I] <= '9')
            Mantissa += Text[I];
    std::string IntegerPart;
    std::string Fraction;
    if (Exponent >= 0)
    {
        IntegerPart = Mantissa.substr(0, static_cast<std::size_t>(Exponent) + 1);
        Fraction = Mantissa.substr(static_cast<std::size_t>(Exponent) + 1);
    }
    else
    {
        IntegerPart = "0";
        Fraction = std::string(static_cast<std::size_t>(-Exponent - 1), '0') + Mantissa;
    }
    // The precision rounding is the coarser one here, so the fraction never exceeds Digits.
    Fraction.resize(static_cast<std::size_t>(Digits), '0');
    Out = Digits > 0 ? IntegerPart + '.' + Fraction : IntegerPart;
    return true;
}

// Writes a value through Magnitude, which makes the text of its magnitude; the sign goes in front
// where a digit other than zero shows.
template <class TMagnitudeText> std::string Signed(long double Value, TMagnitudeText Magnitude)
{
    if (std::isnan(Value))
        return "NAN";
    if (std::isinf(Value))
        return Value < 0 ? "-INF" : "INF";
    const TCLocaleScope CNumbers;
    std::string Text = Magnitude(std::fabs(Value));
    if (std::signbit(Value) && !AllZero(Text))
        Text.insert(0, 1, '-');
    return Text;
}

} // namespace

std::string FixedDecimal(long double Value, int Precision, int Digits)
{
    Precision = std::clamp(Precision, 1, 21);
    Digits = std::clamp(Digits, 0, 18);
    return Signed(Value,
                  [&](long double Magnitude)
                  {
                      std::string Text;
                      if (!FixedText(Magnitude, Precision, Digits, Text))
                          Text = ExponentText(Magnitude, Precision, 2);
                      return Text;
                  });
}

std::string ExponentDecimal(long double Value, int Precision, int ExponentDigits)
{
    Precision = std::clamp(Precision, 1, 21);
    ExponentDigits = std::clamp(ExponentDigits, 0, 4);
    return Signed(Value, [&](long double Magnitude)
                  { return ExponentText(Magnitude, Precision, ExponentDigits); });
}
