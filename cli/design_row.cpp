// SPDX-License-Identifier: MIT
#include "cli/design_row.h"

#include "platform/decimal_text.h"
#include "platform/errors.h"
#include "platform/float_env.h"
#include "platform/numeric_text.h"

#include <QString>

#include <algorithm>
#include <charconv>

namespace
{

constexpr TDecimalSeparator Point{".", true};

bool IsBlank(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\v' || C == '\f' || C == '\r';
}

bool IsAscii(std::string_view Text)
{
    return std::all_of(Text.begin(), Text.end(),
                       [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

} // namespace

TFault ReadInput(std::string_view Text, float &Value)
{
    long double Wide = 0;
    if (IsAscii(Text))
    {
        while (!Text.empty() && IsBlank(Text.front()))
            Text.remove_prefix(1);
        while (!Text.empty() && IsBlank(Text.back()))
            Text.remove_suffix(1);
        if (!ReadDecimal(Text, Point, Wide))
            return TFault::NotANumber;
    }
    else
    {
        // Other blanks than ASCII ones are the window's to define: take its reader whole.
        try
        {
            Wide = StrToFloat(QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())),
                              Point);
        }
        catch (const EConvertError &)
        {
            return TFault::NotANumber;
        }
    }
    try
    {
        Value = RoundToSingle(Wide);
    }
    catch (const EMathError &)
    {
        return TFault::Overflow;
    }
    return TFault::None;
}

TOutcome CalculateDesign(const TFilterInputs &Inputs, std::optional<TSeries> Series)
{
    TOutcome Outcome;
    try
    {
        Outcome.Results = CalculateFilter(Inputs);
        if (Series)
            Outcome.Standard = CalculateStandardParts(Inputs, Outcome.Results, *Series);
    }
    catch (const EInvalidOp &)
    {
        Outcome.Fault = TFault::InvalidOperation;
    }
    catch (const EZeroDivide &)
    {
        Outcome.Fault = TFault::DivisionByZero;
    }
    catch (const EOverflow &)
    {
        Outcome.Fault = TFault::Overflow;
    }
    return Outcome;
}

void AppendShortest(std::string &Out, float Value)
{
    char Buffer[32];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    Out.append(Buffer, Result.ptr);
}

void AppendCsvResultHeader(std::string &Out, bool WithStandard)
{
    for (const auto &Field : ResultFields)
        Out.append(",").append(Field.Name);
    if (WithStandard)
        for (const auto &Field : StandardFields)
            Out.append(",").append(Field.Name);
    Out.append(",fault");
}

void AppendCsvResults(std::string &Out, const TOutcome &Outcome, bool WithStandard)
{
    if (Outcome.Fault != TFault::None)
    {
        Out.append(ResultCount + (WithStandard ? StandardCount : 0), ',');
        Out.append(",").append(FaultName(Outcome.Fault));
        return;
    }
    for (const auto &Field : ResultFields)
    {
        Out.push_back(',');
        AppendShortest(Out, Outcome.Results.*Field.Member);
    }
    if (WithStandard)
        for (const auto &Field : StandardFields)
        {
            Out.push_back(',');
            AppendShortest(Out, Outcome.Standard.*Field.Member);
        }
    Out.push_back(',');
}

void AppendJsonString(std::string &Out, std::string_view Text)
{
    QByteArray Clean;
    if (!IsAscii(Text))
    {
        // A round trip through UTF-16 replaces every malformed sequence with U+FFFD.
        Clean = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())).toUtf8();
        Text = std::string_view(Clean.constData(), static_cast<std::size_t>(Clean.size()));
    }
    Out.push_back('"');
    for (char C : Text)
    {
        if (C == '"' || C == '\\')
            Out.push_back('\\');
        if (static_cast<unsigned char>(C) < 0x20)
        {
            static constexpr char Hex[] = "0123456789abcdef";
            Out.append("\\u00");
            Out.push_back(Hex[(C >> 4) & 0xF]);
            Out.push_back(Hex[C & 0xF]);
            continue;
        }
        Out.push_back(C);
    }
    Out.push_back('"');
}

void AppendJsonResults(std::string &Out, const TOutcome &Outcome, bool WithStandard)
{
    const bool Calculated = Outcome.Fault == TFault::None;
    auto Member = [&](std::string_view Name, float Value)
    {
        Out.append(",\"").append(Name).append("\":");
        if (Calculated)
            AppendShortest(Out, Value);
        else
            Out.append("null");
    };
    for (const auto &Field : ResultFields)
        Member(Field.Name, Outcome.Results.*Field.Member);
    if (WithStandard)
        for (const auto &Field : StandardFields)
            Member(Field.Name, Outcome.Standard.*Field.Member);
    Out.append(",\"fault\":");
    if (Calculated)
        Out.append("null");
    else
        Out.append("\"").append(FaultName(Outcome.Fault)).append("\"");
    Out.append("}\n");
}
