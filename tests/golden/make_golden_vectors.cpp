// SPDX-License-Identifier: MIT
// Writes the golden vectors with the x87 unit, whatever extended type the build calculates in:
//   filter_vectors.txt.gz  inputs and results (or the fault) of generated calculations;
//   number_texts.txt       decimal texts and the singles they give, singles and the texts the
//                          window writes for them.
// make-golden-vectors.sh builds and runs it; the committed files are its output.

#include "golden_file.h"
#include "input_source.h"

#include "tests/support/faults.h"

#include "calc/errors.h"
#include "calc/filter_steps.h"
#include "calc/float_env.h"
#include "calc/single_rounding.h"
#include "platform/numeric_text.h"

#include <mpfr.h>
#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

static_assert(ORMIZA_HAVE_X87_EXTENDED, "golden vectors are made by the x87 unit");

namespace
{

constexpr int CaseCount = 100000;
constexpr std::uint64_t Seed = 0x474F4C44454E31ull;

void WriteFilterVectors(const std::string &Path)
{
    gzFile Out = gzopen(Path.c_str(), "wb9");
    if (Out == nullptr)
    {
        std::perror(Path.c_str());
        std::exit(1);
    }
    gzputs(Out, "# Golden vectors of the filter calculation, made by the x87 unit with\n"
                "# tests/golden/make-golden-vectors.sh. Each line: the twelve input bit patterns\n"
                "# in field order, ':', then the thirteen result bit patterns in result order or\n"
                "# the fault (invalid-operation, division-by-zero, overflow).\n");
    reference::InputSource Source(Seed);
    int Faults = 0;
    for (int I = 0; I < CaseCount; ++I)
    {
        golden::Case C;
        C.Inputs = Source.Next();
        C.Outcome = Support::CalculateWith(TFilterSteps<long double>::Calculate, C.Inputs);
        Faults += C.Outcome.Kind != Support::Fault::None;
        gzputs(Out, (golden::Line(C) + '\n').c_str());
    }
    if (gzclose(Out) != Z_OK)
        std::exit(1);
    std::printf("%s: %d cases, %d with a fault\n", Path.c_str(), CaseCount, Faults);
}

std::string Bits(float F)
{
    char Text[12];
    std::snprintf(Text, sizeof Text, "%08X",
                  static_cast<unsigned>(std::bit_cast<std::uint32_t>(F)));
    return Text;
}

// What a field's text gives the calculation, as the window takes it.
std::string Reading(const std::string &Text)
{
    try
    {
        return Bits(RoundToSingle(StrToFloat(QString::fromStdString(Text))));
    }
    catch (const EOverflow &)
    {
        return "overflow";
    }
    catch (const EConvertError &)
    {
        return "refused";
    }
}

void WriteNumberTexts(const std::string &Path)
{
    std::ofstream Out(Path);
    Out << "# Number texts, made by the x87 unit with tests/golden/make-golden-vectors.sh in the "
           "C\n"
           "# locale (other locales write their own decimal separator).\n"
           "# read TEXT RESULT: the single a field's text gives, or overflow, or refused;\n"
           "# write BITS DIGITS TEXT: the text a result label shows for a single.\n";
    std::mt19937_64 Engine(Seed + 1);
    const auto Below = [&](std::uint64_t N) { return Engine() % N; };
    int Count = 0;

    // Decimals a hair beside the midpoint of two neighbouring singles, closer than half a unit of
    // the 64-bit significand: read at 64 bits they land on the midpoint itself and the tie goes
    // to the even single, where a wider reading would go to the nearer one. Some lie a little
    // farther off, or on the midpoint exactly.
    mpfr_t Near;
    mpfr_init2(Near, 256);
    for (int I = 0; I < 3000; ++I)
    {
        const float Low =
            std::bit_cast<float>(static_cast<std::uint32_t>(0x00800000u + Below(0x7E000000u)));
        const double Mid =
            (static_cast<double>(Low) + static_cast<double>(std::nextafter(Low, INFINITY))) /
            2;                                                                    // exact
        const long Distance = std::ilogb(Mid) - 66 + static_cast<long>(Below(5)); // 2^-66..2^-62
        mpfr_set_d(Near, Mid, MPFR_RNDN);
        if (Below(5) != 0)
        {
            mpfr_t Offset;
            mpfr_init2(Offset, 64);
            mpfr_set_si_2exp(Offset, Below(2) != 0 ? 1 : -1, Distance, MPFR_RNDN);
            mpfr_add(Near, Near, Offset, MPFR_RNDN); // exact at 256 bits
            mpfr_clear(Offset);
        }
        char Text[96];
        mpfr_snprintf(Text, sizeof Text, "%.*Re", 25 + static_cast<int>(Below(20)), Near);
        Out << "read " << Text << ' ' << Reading(Text) << '\n';
        ++Count;
    }
    mpfr_clear(Near);
    // Decimals as people type them, across the single range and past both its ends.
    for (int I = 0; I < 3000; ++I)
    {
        const int Digits = 1 + static_cast<int>(Below(9));
        std::string Text = Below(5) == 0 ? "-" : "";
        for (int D = 0; D < Digits; ++D)
            Text += static_cast<char>('0' + Below(10));
        if (Below(2) != 0)
            Text.insert(Text.size() - Below(static_cast<std::uint64_t>(Digits)), ".");
        if (Below(3) != 0)
            Text += "e" + std::to_string(static_cast<int>(Below(100)) - 55);
        if (Below(50) == 0)
            Text += "e4950"; // beyond the extended range, or a malformed exponent
        Out << "read " << Text << ' ' << Reading(Text) << '\n';
        ++Count;
    }
    // Results as the labels show them: ordinary values, exact ties at the last decimal, values
    // too wide for eight digits, and tiny ones.
    for (int I = 0; I < 6000; ++I)
    {
        float Value = 0;
        switch (Below(4))
        {
        case 0: // an exact tie at 0, 1 or 2 decimals: k/8 for odd k
            Value = static_cast<float>(2 * Below(4000) + 1) / 8.0f;
            break;
        case 1: // anything finite
            do
                Value = std::bit_cast<float>(static_cast<std::uint32_t>(Engine()));
            while (!std::isfinite(Value));
            break;
        default: // values a design gives, from 1e-4 to 1e7
            Value = static_cast<float>(
                std::pow(10.0, static_cast<double>(Engine() >> 11) * 0x1p-53 * 11 - 4));
            break;
        }
        if (Below(6) == 0)
            Value = -Value;
        const int Digits = static_cast<int>(Below(3));
        Out << "write " << Bits(Value) << ' ' << Digits << ' '
            << FloatToStrF(Value, ffFixed, 8, Digits).toStdString() << '\n';
        ++Count;
    }
    std::printf("%s: %d texts\n", Path.c_str(), Count);
}

} // namespace

int main(int Argc, char **Argv)
{
    if (Argc != 2)
    {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", Argv[0]);
        return 2;
    }
    LoadFloatingPointEnvironment();
    const std::string Directory = Argv[1];
    WriteFilterVectors(Directory + "/filter_vectors.txt.gz");
    WriteNumberTexts(Directory + "/number_texts.txt");
    return 0;
}
