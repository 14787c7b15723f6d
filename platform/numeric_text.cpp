// SPDX-License-Identifier: MIT
#include "platform/numeric_text.h"

#include "calc/decimal_text.h"
#include "calc/errors.h"
#include "calc/messages.h"

#include <QLocale>

#include <algorithm>
#include <string>
#include <string_view>

namespace
{

// The words are the core's, so that the web edition says the same.
[[noreturn]] void RaiseNotANumber(const QString &S)
{
    const QStringView Text(S);
    throw EConvertError(NotANumberMessage(
        std::u16string_view(Text.utf16(), static_cast<std::size_t>(Text.size()))));
}

struct TSeparators
{
    QString Decimal;
    bool PointToo; // '.' is read as the decimal separator as well
    QChar Group;   // digits grouped with it are read, or null where that could be misread
};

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
    const QByteArray Trimmed = QStringView(S).trimmed().toUtf8();
    const QByteArray Group =
        Separator.Group.isNull() ? QByteArray() : QString(Separator.Group).toUtf8();
    // The grammar, the grouping rule and the rounding are the core's; only the separators are
    // the user's.
    const std::string Plain = UngroupedDigits(
        std::string_view(Trimmed.constData(), static_cast<std::size_t>(Trimmed.size())),
        std::string_view(Group.constData(), static_cast<std::size_t>(Group.size())));
    long double Value = 0;
    if (!ReadDecimal(Plain, Core, Value))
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
