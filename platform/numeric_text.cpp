// SPDX-License-Identifier: MIT
#include "platform/numeric_text.h"

#include "calc/decimal_text.h"
#include "calc/errors.h"
#include "text/quoted_text.h"

#include <QLocale>

#include <algorithm>
#include <string>

namespace
{

[[noreturn]] void RaiseNotANumber(const QString &S)
{
    const QString Quoted = QuotedText(S);
    const QString Message =
        QString::fromUtf8("%1«%2» не является правильным числом.")
            .arg(IsIsolated(Quoted) ? QString(QChar(0x200E)) : QString(), Quoted);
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

// Numbers pasted from datasheets and documents: the digits of the integer part grouped by three
// with the locale's own group separator, where that is a space of some kind (Russian, French) and
// so cannot be taken for a decimal separator, become plain digits. A group of the wrong size, or a
// separator anywhere but between groups of the integer part, is left in place for the grammar to
// refuse. (The Unicode minus U+2212 the grammar reads itself.)
QString PlainNumber(QStringView S, QChar Group)
{
    QString Plain;
    Plain.reserve(S.size());
    qsizetype I = 0;
    if (I < S.size() &&
        (S[I] == UnicodeMinus || S[I] == QLatin1Char('-') || S[I] == QLatin1Char('+')))
    {
        Plain += S[I];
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

    Plain += S.sliced(End);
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
    // The grammar and the rounding are the core's; only the separators are the user's.
    const QByteArray Plain = PlainNumber(Trimmed, Separator.Group).toUtf8();
    long double Value = 0;
    if (!ReadDecimal(std::string_view(Plain.constData(), static_cast<std::size_t>(Plain.size())),
                     Core, Value))
        RaiseNotANumber(S); // quoting the text as the user wrote it
    return Value;
}

QString FloatToStrF(long double Value, TFloatFormat Format, int Precision, int Digits)
{
    // The texts are the core's, with a point; the user's separator is the only thing to put in.
    const std::string Text = Format == ffExponent
                                 ? ExponentDecimal(Value, Precision, std::min(Digits, 4))
                                 : FixedDecimal(Value, Precision, Digits);
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()))
        .replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}
