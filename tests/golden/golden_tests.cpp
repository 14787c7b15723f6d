// SPDX-License-Identifier: MIT
// The golden vectors, made by the x87 unit, against this build's own arithmetic: the same
// results and the same faults on every processor.

#include "golden_file.h"

#include "calc/errors.h"
#include "calc/filter_calculation.h"
#include "calc/float_env.h"
#include "calc/single_rounding.h"
#include "platform/numeric_text.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <zlib.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

std::string Path(const char *Name)
{
    return std::string(ORMIZA_GOLDEN_DIR) + '/' + Name;
}

std::string Hex(float F)
{
    char Text[12];
    std::snprintf(Text, sizeof Text, "%08X",
                  static_cast<unsigned>(std::bit_cast<std::uint32_t>(F)));
    return Text;
}

// Every vector through the calculation, on the calling thread, after loading the program's
// floating-point environment as every calculating thread does.
void CheckCalculationVectors()
{
    LoadFloatingPointEnvironment();
    gzFile In = gzopen(Path("filter_vectors.txt.gz").c_str(), "rb");
    ASSERT_NE(In, nullptr) << Path("filter_vectors.txt.gz");
    char Buffer[512];
    int Cases = 0;
    int Mismatches = 0;
    int Line = 0;
    while (gzgets(In, Buffer, sizeof Buffer) != nullptr)
    {
        ++Line;
        std::string Text(Buffer);
        if (!Text.empty() && Text.back() == '\n')
            Text.pop_back();
        if (Text.empty() || Text[0] == '#')
            continue;
        const std::optional<golden::Case> Case = golden::Parse(Text);
        ASSERT_TRUE(Case.has_value()) << "line " << Line << " does not parse: " << Text;
        ++Cases;
        const Support::TCalculation Actual = Support::Calculate(Case->Inputs);
        if (Support::SameBits(Case->Outcome, Actual))
            continue;
        if (++Mismatches <= 10)
            ADD_FAILURE() << "line " << Line << ": " << Text << "\n  this build gives "
                          << golden::Line({Case->Inputs, Actual});
    }
    gzclose(In);
    std::printf("golden vectors: %d cases, %d mismatches\n", Cases, Mismatches);
    EXPECT_GE(Cases, 100000);
    EXPECT_EQ(Mismatches, 0);
}

TEST(GoldenVectors, CalculationGivesTheX87Results)
{
    CheckCalculationVectors();
}

#ifdef _WIN32
// Windows starts a thread made by CreateThread (and so by _beginthreadex, std::thread and Qt's
// threads) with the x87 unit at 53-bit precision, whatever the thread that made it had: the
// environment the thread loads must make it calculate as the main thread does.
TEST(GoldenVectors, CalculationOnAThreadStartedByCreateThread)
{
    struct TWork
    {
        unsigned short StartControlWord = 0;
    } Work;
    const auto Run = [](LPVOID Data) -> DWORD
    {
        unsigned short Word = 0;
        asm volatile("fnstcw %0" : "=m"(Word));
        static_cast<TWork *>(Data)->StartControlWord = Word;
        CheckCalculationVectors();
        return 0;
    };
    HANDLE Thread = CreateThread(nullptr, 0, Run, &Work, 0, nullptr);
    ASSERT_NE(Thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(Thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(Thread);
    std::printf("the thread started with x87 control word 0x%04X\n", Work.StartControlWord);
}
#endif

// The text in the locale the test runs in: its own decimal separator for the point.
QString Local(const std::string &Text)
{
    QString S = QString::fromStdString(Text);
    S.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return S;
}

std::string Reading(const QString &Text)
{
    try
    {
        return Hex(RoundToSingle(StrToFloat(Text)));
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

TEST(GoldenVectors, NumberTextsReadAndWriteAsOnTheX87)
{
    LoadFloatingPointEnvironment();
    std::ifstream In(Path("number_texts.txt"));
    ASSERT_TRUE(In) << Path("number_texts.txt");
    std::string Text;
    int Reads = 0;
    int Writes = 0;
    int Mismatches = 0;
    while (std::getline(In, Text))
    {
        if (Text.empty() || Text[0] == '#')
            continue;
        std::istringstream Line(Text);
        std::string Kind;
        Line >> Kind;
        std::string Got;
        std::string Expected;
        if (Kind == "read")
        {
            std::string Decimal;
            Line >> Decimal >> Expected;
            Got = Reading(Local(Decimal));
            ++Reads;
        }
        else
        {
            ASSERT_EQ(Kind, "write") << Text;
            std::string Pattern;
            int Digits = 0;
            Line >> Pattern >> Digits >> Expected;
            const float Value =
                std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(Pattern, nullptr, 16)));
            Got = FloatToStrF(Value, ffFixed, 8, Digits).toStdString();
            Expected = Local(Expected).toStdString();
            ++Writes;
        }
        if (Got != Expected && ++Mismatches <= 10)
            ADD_FAILURE() << Text << "\n  this build gives " << Got;
    }
    std::printf("number texts: %d read, %d written, %d mismatches\n", Reads, Writes, Mismatches);
    EXPECT_GT(Reads, 0);
    EXPECT_GT(Writes, 0);
    EXPECT_EQ(Mismatches, 0);
}

} // namespace
