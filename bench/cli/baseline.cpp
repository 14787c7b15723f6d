// SPDX-License-Identifier: MIT
// The yardstick for ormiza-calc's batch speed: the straightforward single-threaded loop anyone
// would write first (strtold each field, CalculateFilter, printf("%.9g") each result), and the
// generator of the benchmark's input.
//
//   cli_baseline FILE          calculate FILE (a header, then the twelve inputs in record order)
//   cli_baseline --generate N  write N realistic designs as such a file to standard output

#include "calc/design_table.h"
#include "calc/filter_calculation.h"
#include "calc/float_env.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace
{

int Generate(long long Count)
{
    for (const TDesignInput &Row : DesignInputs)
        std::printf("%s%.*s", &Row == DesignInputs.data() ? "" : ",",
                    static_cast<int>(Row.Name.size()), Row.Name.data());
    std::printf("\n");
    // One value a column, in the design table's order.
    static_assert(InputCount == 12, "a range of values for every input");
    std::mt19937_64 Random(60063);
    auto Pick = [&](int Low, int High)
    { return Low + static_cast<int>(Random() % static_cast<unsigned>(High - Low + 1)); };
    for (long long I = 0; I < Count; ++I)
        std::printf("%d.%d,0.0%02d,%d.%d,%d,%d,0.%02d,%d,%d,0.%d,%d,%d,0.000%d\n", Pick(1, 3),
                    Pick(0, 9), Pick(1, 50), Pick(1, 4), Pick(0, 9), Pick(20, 60), Pick(5, 48),
                    Pick(10, 99), Pick(1, 4) * 50, Pick(20, 300), Pick(2, 9), Pick(100, 150),
                    Pick(20, 100), Pick(1, 9));
    return 0;
}

int Calculate(const char *Path)
{
    std::FILE *In = std::fopen(Path, "r");
    if (In == nullptr)
        return 1;
    char *Line = nullptr;
    std::size_t Capacity = 0;
    if (getline(&Line, &Capacity, In) < 0) // the header
        return 1;
    for (const TDesignResult &Row : DesignResults)
        std::printf("%.*s,", static_cast<int>(Row.Name.size()), Row.Name.data());
    std::printf("fault\n");
    while (getline(&Line, &Capacity, In) > 0)
    {
        float Fields[InputCount];
        char *P = Line;
        for (float &Field : Fields)
        {
            char *End = nullptr;
            Field = static_cast<float>(std::strtold(P, &End));
            P = *End == ',' ? End + 1 : End;
        }
        TFilterInputs Inputs;
        std::memcpy(&Inputs, Fields, sizeof Inputs);
        try
        {
            const TFilterResults R = CalculateFilter(Inputs);
            const float *Results = &R.Qreq;
            for (int I = 0; I < ResultCount; ++I)
                std::printf("%.9g,", static_cast<double>(Results[I]));
            std::printf("\n");
        }
        catch (const EMathError &)
        {
            std::printf("%s", std::string(ResultCount, ',').append("fault\n").c_str());
        }
    }
    std::free(Line);
    std::fclose(In);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    LoadFloatingPointEnvironment();
    if (argc == 3 && std::strcmp(argv[1], "--generate") == 0)
        return Generate(std::atoll(argv[2]));
    if (argc == 2)
        return Calculate(argv[1]);
    std::fprintf(stderr, "usage: cli_baseline FILE | --generate N\n");
    return 2;
}
