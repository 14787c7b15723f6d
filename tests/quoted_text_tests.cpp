// SPDX-License-Identifier: MIT
// The core quotes texts for the programs written with Qt too, and it must judge every character
// as Qt does. Its character classes come from a table written once from Qt's (the unicode_ranges
// target, tools/write_unicode_ranges.cpp): here the table meets Qt's own tables on every code
// point, so with a Qt of another Unicode version this fails until the table is written again.

#include "calc/character_classes.h"
#include "text/quoted_text.h"

#include <QChar>
#include <QString>

#include <gtest/gtest.h>

namespace
{

TEST(CharacterClasses, AgreeWithQtOnEveryCodePoint)
{
    for (char32_t Code = 0; Code <= 0x10FFFF; ++Code)
    {
        const QChar::Category Category = QChar::category(Code);
        const QChar::Direction Direction = QChar::direction(Code);
        const bool ControlOrFormat =
            Category == QChar::Other_Control || Category == QChar::Other_Format;
        const bool RightToLeft =
            Direction == QChar::DirR || Direction == QChar::DirAL || Direction == QChar::DirAN;
        ASSERT_EQ(IsControlOrFormat(Code), ControlOrFormat)
            << std::hex << std::uppercase << "U+" << static_cast<unsigned>(Code)
            << ": build unicode_ranges";
        ASSERT_EQ(IsRightToLeft(Code), RightToLeft)
            << std::hex << std::uppercase << "U+" << static_cast<unsigned>(Code)
            << ": build unicode_ranges";
    }
}

// The QString version hands the core's quote over unit for unit: a UTF-16 decoder would take a
// leading U+FFFE, a noncharacter a quote shows as it is, for a byte-swapped byte-order mark.
TEST(QuotedText, QtVersionKeepsEveryUnit)
{
    const QString Swapped = QString(QChar(0xFFFE)) + QStringLiteral("12");
    EXPECT_EQ(QuotedText(Swapped), Swapped);
    EXPECT_EQ(QuotedText(QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD")),
              QString::fromUtf8("\u2068\u05E9\u05DC\u05D5\u05DD\u2069"));
}

} // namespace
