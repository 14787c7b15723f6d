// SPDX-License-Identifier: MIT
#include "calc/messages.h"

#include "calc/character_classes.h"

namespace
{

// Stands in the quote for any unpaired surrogate and for any control or format character.
constexpr char16_t Replacement = 0xFFFD;
constexpr char16_t Ellipsis = 0x2026;
constexpr char16_t FirstStrongIsolate = 0x2068;
constexpr char16_t PopDirectionalIsolate = 0x2069;

bool IsHighSurrogate(char32_t Unit)
{
    return Unit >= 0xD800 && Unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t Unit)
{
    return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

char32_t Combined(char16_t High, char16_t Low)
{
    // Each half carries ten bits. For example, High 0xD83D and Low 0xDE00 give 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600.
    return 0x10000 + ((High - 0xD800u) << 10) + (Low - 0xDC00u);
}

void AppendUtf8(std::string &Out, char32_t Code)
{
    const auto Byte = [&Out](char32_t Bits) { Out += static_cast<char>(Bits); };
    // The byte count follows the code point's range. For example, U+00AB becomes 0xC0 | (0xAB >>
    // 6) = 0xC2, then 0x80 | 0x2B = 0xAB.
    if (Code < 0x80)
        Byte(Code);
    else if (Code < 0x800)
    {
        Byte(0xC0 | Code >> 6);
        Byte(0x80 | (Code & 0x3F));
    }
    else if (Code < 0x10000)
    {
        Byte(0xE0 | Code >> 12);
        Byte(0x80 | ((Code >> 6) & 0x3F));
        Byte(0x80 | (Code & 0x3F));
    }
    else
    {
        // Combined never exceeds 0x10FFFF, so four bytes are enough for any code reaching this
        // branch.
        Byte(0xF0 | Code >> 18);
        Byte(0x80 | ((Code >> 12) & 0x3F));
        Byte(0x80 | ((Code >> 6) & 0x3F));
        Byte(0x80 | (Code & 0x3F));
    }
}

// Half a character, which a quote never holds, would be written as U+FFFD.
std::string Utf8(std::u16string_view Text)
{
    std::string Out;
    for (std::size_t I = 0; I < Text.size(); ++I)
    {
        char32_t Code = Text[I];
        // A high half counts only when a low half follows it. A low half met first, or a high half
        // at the end, becomes U+FFFD.
        if (IsHighSurrogate(Code) && I + 1 < Text.size() && IsLowSurrogate(Text[I + 1]))
        {
            Code = Combined(Text[I], Text[I + 1]);
            ++I;
        }
        else if (IsHighSurrogate(Code) || IsLowSurrogate(Code))
            Code = Replacement;
        AppendUtf8(Out, Code);
    }
    return Out;
}

} // namespace

std::u16string QuotedText(std::u16string_view Text)
{
    // Counts UTF-16 units, not characters, so a text of pairs shows at most 20 characters.
    constexpr std::size_t MaxShown = 40;
    std::u16string Shown;
    bool RightToLeft = false;
    std::size_t I = 0;
    while (I < Text.size())
    {
        // Characters are classified whole: a pair of surrogates is one code point, outside the
        // basic plane, where there are format and right-to-left characters too.
        const bool Paired =
            IsHighSurrogate(Text[I]) && I + 1 < Text.size() && IsLowSurrogate(Text[I + 1]);
        const std::size_t Units = Paired ? 2 : 1;
        if (I + Units > MaxShown)
            break; // a whole character or none
        const char32_t Code = Paired ? Combined(Text[I], Text[I + 1]) : Text[I];
        // Code can be a surrogate only when Paired is false, that is, for an unpaired half.
        if (IsHighSurrogate(Code) || IsLowSurrogate(Code) || IsControlOrFormat(Code))
            Shown += Replacement;
        else
        {
            Shown.append(Text.substr(I, Units));
            // Only kept characters set RightToLeft. A replaced one never causes isolation.
            RightToLeft = RightToLeft || IsRightToLeft(Code);
        }
        I += Units;
    }
    // The ellipsis appears only when units were left out.
    if (I < Text.size())
        Shown += Ellipsis;
    if (RightToLeft)
        return FirstStrongIsolate + Shown + PopDirectionalIsolate;
    return Shown;
}

bool IsIsolated(std::u16string_view Quoted)
{
    // Only the first unit is tested, because QuotedText puts the isolate there or nowhere.
    return Quoted.starts_with(FirstStrongIsolate);
}

std::string NotANumberMessage(std::u16string_view Text)
{
    const std::u16string Quoted = QuotedText(Text);
    // The left-to-right mark keeps the Russian sentence reading left to right when it begins
    // with an isolated right-to-left quote.
    std::string Message = IsIsolated(Quoted) ? "\u200E«" : "«";
    // The quote's halves were already replaced, so the U+FFFD path in Utf8 does not fire here.
    Message += Utf8(Quoted);
    Message += "» не является правильным числом.";
    return Message;
}

std::string FaultMessage(TFault Fault)
{
    switch (Fault)
    {
    case TFault::InvalidOperation:
        return "Недопустимая операция с плавающей точкой.";
    case TFault::DivisionByZero:
        return "Деление на ноль при вычислении с плавающей точкой.";
    case TFault::Overflow:
        return "Переполнение при вычислении с плавающей точкой.";
    case TFault::None:
    case TFault::NotANumber:
        break;
    }
    // Reached for None and NotANumber, whose empty result tells the caller to use another message.
    return {};
}
