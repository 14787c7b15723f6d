// SPDX-License-Identifier: MIT
// ormiza-calc's readers on arbitrary bytes. The first byte chooses what the rest is:
// - even: a CSV batch, run on two workers with the output thrown away; it must end, without a
//   crash or a sanitizer report, however the quotes, commas and line ends fall;
// - odd: the value of an input on the command line (a number, a list or a range); a refusal must
//   be a usage error, and every value of an accepted one must read back as the single it gives,
//   be a bare number fit for a CSV field, and come in ascending order for a range.

#include "calc/design.h"
#include "calc/float_env.h"
#include "cli/run.h"
#include "cli/sweep.h"
#include "cli/usage_error.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

int NullFd()
{
    static const int Fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    return Fd;
}

void FuzzCsv(std::string_view Data)
{
    const int Fd = memfd_create("csv", MFD_CLOEXEC);
    if (Fd < 0 || !WriteAll(Fd, Data) || ::lseek(Fd, 0, SEEK_SET) != 0)
        std::abort();
    TBatchOptions Options;
    Options.Workers = 2;
    Options.OutFd = NullFd();
    Options.ErrFd = NullFd();
    Options.Series = TSeries::E24;
    const int Status = RunCsvBatch(Fd, QStringLiteral("fuzz"), Options);
    ::close(Fd);
    if (Status != 0 && Status != 1)
        std::abort();
}

void FuzzValues(std::string_view Written)
{
    try
    {
        const TInputValues Values("Fp", Written);
        if (Values.Count() < 1)
            std::abort();
        const std::int64_t Count = Values.Count();
        std::string Text;
        float Previous = 0;
        for (std::int64_t I = 0; I < Count && I < 64; ++I)
        {
            // The first values, then the last ones of a long range.
            const std::int64_t Index = I < 32 ? I : Count - 64 + I;
            if (Index < 0 || (I >= 32 && Index < 32))
                continue;
            float Single = 0;
            Values.Value(Index, Text, Single);
            float Again = 0;
            if (ReadInput(Text, Again) != TFault::None || Again != Single)
                std::abort();
            if (Text.find_first_not_of("+-.0123456789eE") != std::string::npos)
                std::abort(); // the text goes into a CSV row: a blank or a line end would break it
            if (Values.Swept() && Written.find(':') != std::string_view::npos && I > 0 &&
                Single < Previous)
                std::abort(); // a range never steps down
            Previous = Single;
        }
    }
    catch (const TUsageError &)
    {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    LoadFloatingPointEnvironment();
    if (Size == 0)
        return 0;
    const std::string_view Rest(reinterpret_cast<const char *>(Data) + 1, Size - 1);
    if (Data[0] % 2 == 0)
        FuzzCsv(Rest);
    else
        FuzzValues(Rest);
    return 0;
}
