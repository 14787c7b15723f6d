// SPDX-License-Identifier: MIT
#include "cli/design_row.h"

#include "calc/single_rounding.h"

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

// These are exactly the characters isspace matches in the C locale, so no locale setting changes
// what is trimmed.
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

// ASCII blanks are trimmed and the rest is read as a decimal with a point. Only a failed read of
// text with bytes beyond ASCII gets a second try, through StrToFloat on the untrimmed text.
// Anything RoundToSingle throws is reported as Overflow.
TFault ReadInput(std::string_view Text, float &Value)
{
    long double Wide = 0;
    std::string_view Trimmed = Text;
    while (!Trimmed.empty() && IsBlank(Trimmed.front()))
        Trimmed.remove_prefix(1);
    while (!Trimmed.empty() && IsBlank(Trimmed.back()))
        Trimmed.remove_suffix(1);
    if (!ReadDecimal(Trimmed, Point, Wide))
    {
        if (IsAscii(Text))
            return TFault::NotANumber;
        // Blanks beyond ASCII are the window's to define: take its reader whole.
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

// Each of the three math exceptions becomes its fault, and any other exception leaves the
// function. If only the standard parts fail, Results keeps what CalculateFilter returned even
// though Fault is set.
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

// Takes the shortest round-trip digits that scientific to_chars gives and lays them out in fixed
// notation, unless that would be longer; it returns the end of the text and writes no terminator.
// For 1.5e-05, fixed needs 8 characters against 7, so scientific is kept; for 0.00015 both take 7,
// so fixed is written.
char *WriteShortest(char *Out, float Value)
{
    char Scientific[32];
    const char *const End = std::to_chars(Scientific, Scientific + sizeof Scientific, Value,
                                          std::chars_format::scientific)
                                .ptr;
    // "-d.ddde+XX": sign, digits around the point, exponent.
    char *const Start = Out;
    const char *P = Scientific;
    if (*P == '-')
        *Out++ = *P++;
    char Digits[12];
    int Count = 0;
    for (; *P != 'e'; ++P)
        if (*P != '.')
            Digits[Count++] = *P;
    const char *const ExponentText = P; // "e+XX"
    int Exponent = 0;
    for (const char *Q = P + 2; Q < End; ++Q)
        Exponent = Exponent * 10 + (*Q - '0');
    if (P[1] == '-')
        Exponent = -Exponent;
    // The point is written only when there is more than one digit: "1e+02" is 5 characters and
    // "1.5e+02" is 7.
    const int ScientificLength = Count + (Count > 1 ? 1 : 0) + static_cast<int>(End - ExponentText);
    // With a non-negative exponent, fixed needs Exponent + 1 places or all the digits, plus a
    // point if digits remain. With a negative one it needs "0.", then -Exponent - 1 zeros, then
    // the digits.
    const int FixedLength = Exponent >= 0 ? std::max(Count, Exponent + 1) + (Count > Exponent + 1)
                                          : 1 - Exponent + Count;
    // Out is already past the sign, so the copy starts after it.
    if (FixedLength > ScientificLength)
        return std::copy(static_cast<const char *>(Scientific) + (Scientific[0] == '-'), End, Out);
    // Fixed notation with zeros after the digits: the library writes the integer's exact digits
    // instead, which are as short and nearer. Rare (10^9 and above), so let it.
    if (Exponent >= Count)
        return std::to_chars(Start, Start + 16, Value).ptr;
    // For 12.5 the digits are 125 and the exponent is 1, so this writes "12" and then ".5".
    if (Exponent >= 0)
    {
        for (int I = 0; I <= Exponent; ++I)
            *Out++ = I < Count ? Digits[I] : '0';
        if (Count > Exponent + 1)
        {
            *Out++ = '.';
            Out = std::copy(Digits + Exponent + 1, Digits + Count, Out);
        }
        return Out;
    }
    *Out++ = '0';
    *Out++ = '.';
    // For 0.00015 the exponent is -4, which puts three zeros after "0.".
    for (int I = -1; I > Exponent; --I)
        *Out++ = '0';
    return std::copy(Digits, Digits + Count, Out);
}

void AppendShortest(std::string &Out, float Value)
{
    char Buffer[32];
    Out.append(Buffer, WriteShortest(Buffer, Value));
}

// Each name follows a comma, so the caller's passed-through columns come first with no trailing
// comma. The fault column always ends the header.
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
        // A faulted row keeps the header's shape: one empty field per result column, which is 13
        // or 17 commas, then the fault's name.
        Out.append(ResultCount + (WithStandard ? StandardCount : 0), ',');
        Out.append(",").append(FaultName(Outcome.Fault));
        return;
    }
    // Written in place: a comma and at most 15 characters per value ("-1.17549435e-38"), then the
    // empty fault field's comma. One resize instead of an append per value.
    constexpr std::size_t MaxField = 16;
    const std::size_t Old = Out.size();
    // The buffer is sized for the standard parts even when they are not written, 17 × 16 + 1
    // bytes. P stays valid because nothing resizes Out until the trim below.
    Out.resize(Old + (ResultCount + StandardCount) * MaxField + 1);
    char *P = Out.data() + Old;
    auto Put = [&](float Value)
    {
        *P++ = ',';
        P = WriteShortest(P, Value);
    };
    for (const auto &Field : ResultFields)
        Put(Outcome.Results.*Field.Member);
    if (WithStandard)
        for (const auto &Field : StandardFields)
            Put(Outcome.Standard.*Field.Member);
    *P++ = ',';
    Out.resize(static_cast<std::size_t>(P - Out.data()));
}

void AppendJsonString(std::string &Out, std::string_view Text)
{
    QByteArray Clean;
    // Only non-ASCII text needs the Qt pass. Bytes of 0x80 and above are then copied as they are,
    // because the control test below reads them as unsigned.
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

// Each member starts with a comma, so the object must already be open with a member in it. A
// faulted outcome gets null for every value and its fault's name as a string; a good one gets its
// values and a null fault.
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
