// SPDX-License-Identifier: MIT
// The window's error messages as the core writes them for every front end. Everyday quotes
// (Cyrillic, Hebrew, Arabic, a control character, half a character) are checked through the
// window's reader in numeric_text_tests; here are the cases only the core's own code decides: the
// cut at 40 units beside a pair of surrogates, format characters, characters outside the basic
// plane, and the exact bytes of each message.

#include "calc/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::u16string Xs(std::size_t Count)
{
    return std::u16string(Count, u'x');
}

TEST(QuotedText, CutsFormatsAndIsolates)
{
    const std::u16string Emoji = u"\U0001F600"; // two units
    const struct
    {
        const char *Name;
        std::u16string Text;
        std::u16string Quoted;
    } Cases[] = {
        {"40 units whole", Xs(40), Xs(40)},
        {"41 units cut", Xs(41), Xs(40) + u"\u2026"},
        {"a pair that ends at unit 40", Xs(38) + Emoji, Xs(38) + Emoji},
        {"a pair across the cut is left out whole", Xs(39) + Emoji, Xs(39) + u"\u2026"},
        {"half a pair at the cut", Xs(39) + u"\xD800y", Xs(39) + u"\uFFFD\u2026"},
        {"a line feed", u"1\n2", u"1\uFFFD2"},
        {"a right-to-left override is a format character", u"1\u202E2", u"1\uFFFD2"},
        {"a text cannot fake the isolation",
         u"\u2068"
         u"5",
         u"\uFFFD"
         u"5"},
        {"a format character outside the basic plane", u"5\U000E0041", u"5\uFFFD"},
        {"right to left outside the basic plane", u"5\U0001E922",
         u"\u2068"
         u"5\U0001E922\u2069"},
        {"the ellipsis inside the isolation", std::u16string(41, u'\u05D0'),
         u"\u2068" + std::u16string(40, u'\u05D0') + u"\u2026\u2069"},
    };
    for (const auto &C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const std::u16string Quoted = QuotedText(C.Text);
        EXPECT_EQ(Quoted, C.Quoted);
        EXPECT_EQ(IsIsolated(Quoted), C.Quoted.starts_with(u'\u2068'));
    }
}

TEST(NotANumberMessage, IsTheWindowsSentenceInUtf8)
{
    const struct
    {
        std::u16string Text;
        std::string Message;
    } Cases[] = {
        {u"два", "«два» не является правильным числом."},
        {u"5\U0001F600", "«5\U0001F600» не является правильным числом."},
        {u"5\xDC00", "«5\uFFFD» не является правильным числом."},
        // A left-to-right mark ahead of an isolated quote keeps the sentence left to right.
        {u"\u05E9\u05DC\u05D5\u05DD",
         "\u200E«\u2068\u05E9\u05DC\u05D5\u05DD\u2069» не является правильным числом."},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(NotANumberMessage(C.Text), C.Message);
}

TEST(FaultMessage, WordsForEachFault)
{
    const struct
    {
        TFault Fault;
        std::string Message;
    } Cases[] = {
        {TFault::None, ""},
        {TFault::InvalidOperation, "Недопустимая операция с плавающей точкой."},
        {TFault::DivisionByZero, "Деление на ноль при вычислении с плавающей точкой."},
        {TFault::Overflow, "Переполнение при вычислении с плавающей точкой."},
        {TFault::NotANumber, ""}, // the message is the text's: NotANumberMessage
    };
    for (const auto &C : Cases)
        EXPECT_EQ(FaultMessage(C.Fault), C.Message) << FaultName(C.Fault);
}

} // namespace
