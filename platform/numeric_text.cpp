// SPDX-License-Identifier: MIT
#include "platform/numeric_text.h"

#include "platform/decimal_text.h"
#include "platform/errors.h"

#include <QLocale>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace
{

// glibc's number conversions follow LC_NUMERIC, which QApplication sets from the environment;
// every conversion here runs in the C locale and puts the user's separator in itself.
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

bool HoldsRightToLeft(const QString &S)
{
    return std::any_of(S.begin(), S.end(),
                       [](QChar C)
                       {
                           const QChar::Direction D = C.direction();
                           return D == QChar::DirR || D == QChar::DirAL || D == QChar::DirAN;
                       });
}

// The text as the error message quotes it: long texts shortened, control characters and halves
// of characters (unpaired surrogates) shown as U+FFFD, and a quote with right-to-left
// characters isolated so that it cannot reorder the message around it. Such a quote is also
// preceded by a left-to-right mark: a message box decides a paragraph's direction by its first
// strong character without looking past isolation marks, and a message that begins with the
// quote would be laid out right to left as a whole. Other quotes go without these marks:
// invisible, they would only come along when the message is copied.
QString QuoteForMessage(const QString &S)
{
    constexpr qsizetype MaxShown = 40;
    QString Shown;
    qsizetype I = 0;
    for (; I < S.size() && I < MaxShown; ++I)
    {
        const QChar C = S.at(I);
        const bool Paired = C.isHighSurrogate() && I + 1 < S.size() && S.at(I + 1).isLowSurrogate();
        if (Paired && I + 1 == MaxShown)
            break; // a whole character or none
        if (Paired)
        {
            Shown += C;
            Shown += S.at(++I);
        }
        else if (C.isSurrogate() || C.category() == QChar::Other_Control ||
                 C.category() == QChar::Other_Format)
            Shown += QChar(0xFFFD);
        else
            Shown += C;
    }
    if (I < S.size())
        Shown += QChar(0x2026); // ellipsis
    if (HoldsRightToLeft(Shown))
        return QString(QChar(0x200E)) + QChar(0x00AB) + QChar(0x2068) + Shown + QChar(0x2069) +
               QChar(0x00BB);
    return QChar(0x00AB) + Shown + QChar(0x00BB);
}

[[noreturn]] void RaiseNotANumber(const QString &S)
{
    const QString Message =
        QString::fromUtf8("%1 не является правильным числом.").arg(QuoteForMessage(S));
    throw EConvertError(Message.toStdString());
}

struct TSeparators
{
    QString Decimal;
    bool PointToo; // '.' is read as the decimal separator as well
    QChar Group;   // digits grouped with it are read, or null where that could be misread
};

constexpr char16_t UnicodeMinus = 0x2212;

bool IsAsciiDigit(QChar C)
{
    return C >= QLatin1Char('0') && C <= QLatin1Char('9');
}

// Numbers pasted from datasheets and documents: the minus sign written as U+2212, and the digits
// of the integer part grouped by three with the locale's own group separator, where that is a
// space of some kind (Russian, French) and so cannot be taken for a decimal separator. Both
// become their plain forms; a group of the wrong size, or a separator anywhere but between groups
// of the integer part, is left in place for the grammar to refuse.
QString PlainNumber(QStringView S, QChar Group)
{
    QString Plain;
    Plain.reserve(S.size());
    qsizetype I = 0;
    if (I < S.size() &&
        (S[I] == UnicodeMinus || S[I] == QLatin1Char('-') || S[I] == QLatin1Char('+')))
    {
        Plain += S[I] == UnicodeMinus ? QChar(QLatin1Char('-')) : S[I];
        ++I;
    }

    // The integer part: digits, and group separators only between groups of three.
    qsizetype End = I;
    while (End < S.size() && (IsAsciiDigit(S[End]) || (!Group.isNull() && S[End] == Group)))
        ++End;
    const QStringView Integer = S.sliced(I, End - I);
    bool Grouped = !Group.isNull() && Integer.contains(Group);
    if (Grouped)
    {
        const QList<QStringView> Groups = Integer.split(Group);
        Grouped = Groups.front().size() >= 1 && Groups.front().size() <= 3 &&
                  std::all_of(Groups.begin() + 1, Groups.end(),
                              [](QStringView G) { return G.size() == 3; });
    }
    for (QChar C : Integer)
        if (!(Grouped && C == Group))
            Plain += C;

    // The rest, with a minus sign also where the exponent's sign stands.
    for (I = End; I < S.size(); ++I)
    {
        const bool AfterExponentMark =
            I > 0 && (S[I - 1] == QLatin1Char('e') || S[I - 1] == QLatin1Char('E'));
        Plain += S[I] == UnicodeMinus && AfterExponentMark ? QChar(QLatin1Char('-')) : S[I];
    }
    return Plain;
}

// A point is accepted beside the user's separator, except where the locale groups digits with a
// point: there "1.000" means a thousand, and reading it as one would be silently wrong.
TSeparators Separators()
{
    const QLocale Locale = QLocale::system();
    const QString Group = Locale.groupSeparator();
    const bool SpaceGroup = Group.size() == 1 && Group.at(0).isSpace();
    return {Locale.decimalPoint(), Group != QStringLiteral("."),
            SpaceGroup ? Group.at(0) : QChar()};
}

} // namespace

long double StrToFloat(const QString &S)
{
    const TSeparators Separator = Separators();
    const QByteArray Decimal = Separator.Decimal.toUtf8();
    const TDecimalSeparator Core{
        std::string_view(Decimal.constData(), static_cast<std::size_t>(Decimal.size())),
        Separator.PointToo};
    const QStringView Trimmed = QStringView(S).trimmed();
    try
    {
        return StrToFloat(PlainNumber(Trimmed, Separator.Group), Core);
    }
    catch (const EConvertError &)
    {
        RaiseNotANumber(S); // quoting the text as the user wrote it
    }
}

long double StrToFloat(const QString &S, TDecimalSeparator Separator)
{
    qsizetype Begin = 0;
    qsizetype End = S.size();
    while (Begin < End && S.at(Begin).isSpace())
        ++Begin;
    while (End > Begin && S.at(End - 1).isSpace())
        --End;

    // The grammar and the rounding are the locale-free core's; only the separator is the user's.
    const QByteArray Text = QStringView(S).sliced(Begin, End - Begin).toUtf8();
    long double Value = 0;
    if (!ReadDecimal(std::string_view(Text.constData(), static_cast<std::size_t>(Text.size())),
                     Separator, Value))
        RaiseNotANumber(S);
    return Value;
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

// "d.ddddE+XX": Precision significant digits, at least ExponentDigits exponent digits.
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

// Fixed notation rounded once, at whichever is coarser: Digits decimals or Precision significant
// digits. Returns false when the integer part needs more than Precision digits.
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

QString Localise(const std::string &Text, bool Negative)
{
    QString Result;
    if (Negative && !AllZero(Text))
        Result += QLatin1Char('-');
    Result += QString::fromLatin1(Text);
    return Result.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

} // namespace

QString FloatToStrF(long double Value, TFloatFormat Format, int Precision, int Digits)
{
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    if (std::isinf(Value))
        return Value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    Precision = std::clamp(Precision, 1, 21);
    Digits = std::clamp(Digits, 0, 18);
    const TCLocaleScope CNumbers;
    const bool Negative = std::signbit(Value);
    const long double Magnitude = std::fabs(Value);
    std::string Text;
    if (Format == ffExponent)
        Text = ExponentText(Magnitude, Precision, std::min(Digits, 4));
    else if (!FixedText(Magnitude, Precision, Digits, Text))
        Text = ExponentText(Magnitude, Precision, 2);
    return Localise(Text, Negative);
}
