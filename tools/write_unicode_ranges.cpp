// SPDX-License-Identifier: MIT
// Writes calc/unicode_ranges.h: the code points the core's messages treat apart (control and
// format characters, and right-to-left ones), as ranges read from Qt's own character tables. The
// core has no Qt, yet it must classify every character exactly as the window's Qt does, or the
// window, ormiza-calc and the web edition would quote the same text differently. Run it (the
// unicode_ranges target) after moving to a Qt with another Unicode version and commit the result;
// a test compares the table with Qt for every code point and fails until then.
//
//   ormiza_write_unicode_ranges SOURCE_DIR

#include <QChar>
#include <QtGlobal>

#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

struct TRange
{
    char32_t First;
    char32_t Last;
};

constexpr char32_t LastCodePoint = 0x10FFFF;

std::vector<TRange> RangesOf(const std::function<bool(char32_t)> &Member)
{
    std::vector<TRange> Ranges;
    for (char32_t Code = 0; Code <= LastCodePoint; ++Code)
    {
        if (!Member(Code))
            continue;
        if (!Ranges.empty() && Ranges.back().Last + 1 == Code)
            Ranges.back().Last = Code;
        else
            Ranges.push_back({Code, Code});
    }
    return Ranges;
}

std::string Hex(char32_t Code)
{
    char Text[16];
    std::snprintf(Text, sizeof Text, "0x%04X", static_cast<unsigned>(Code));
    return Text;
}

// One range a line, kept so from clang-format: a new Unicode version then shows in the diff as
// the ranges it adds or moves.
void WriteTable(std::ostream &Out, const char *Comment, const char *Name,
                const std::vector<TRange> &Ranges)
{
    Out << "\n// " << Comment << " (" << Ranges.size() << " ranges).\n"
        << "// clang-format off\n"
        << "inline constexpr TCodePointRange " << Name << "[] = {\n";
    for (const TRange &Range : Ranges)
        Out << "    {" << Hex(Range.First) << ", " << Hex(Range.Last) << "},\n";
    Out << "};\n"
        << "// clang-format on\n";
}

std::string Header()
{
    const auto ControlOrFormat = RangesOf(
        [](char32_t Code)
        {
            const QChar::Category Category = QChar::category(Code);
            return Category == QChar::Other_Control || Category == QChar::Other_Format;
        });
    const auto RightToLeft = RangesOf(
        [](char32_t Code)
        {
            const QChar::Direction Direction = QChar::direction(Code);
            return Direction == QChar::DirR || Direction == QChar::DirAL ||
                   Direction == QChar::DirAN;
        });
    std::ostringstream Out;
    Out << "// SPDX-License-Identifier: MIT\n"
        << "// Written by tools/write_unicode_ranges.cpp from the character tables of Qt "
        << qVersion() << ",\n"
        << "// so that the core classifies characters as the window does. Do not edit: build the\n"
        << "// unicode_ranges target, which rewrites this file.\n"
        << "#pragma once\n"
        << "\n"
        << "// Code points First to Last, both included.\n"
        << "struct TCodePointRange\n"
        << "{\n"
        << "    char32_t First;\n"
        << "    char32_t Last;\n"
        << "};\n";
    WriteTable(Out, "General category Cc (control) or Cf (format)", "ControlOrFormatRanges",
               ControlOrFormat);
    WriteTable(Out, "Bidirectional class R, AL or AN: characters that lay text out right to left",
               "RightToLeftRanges", RightToLeft);
    return Out.str();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: ormiza_write_unicode_ranges SOURCE_DIR\n");
        return 2;
    }
    try
    {
        const std::string Path = std::string(argv[1]) + "/calc/unicode_ranges.h";
        const std::string Text = Header();
        std::ofstream Out(Path, std::ios::binary);
        Out << Text;
        Out.close();
        if (!Out)
            throw std::runtime_error("cannot write " + Path);
        std::printf("wrote %s (%zu bytes)\n", Path.c_str(), Text.size());
        return 0;
    }
    catch (const std::exception &Error)
    {
        std::fprintf(stderr, "ormiza_write_unicode_ranges: %s\n", Error.what());
        return 1;
    }
}
