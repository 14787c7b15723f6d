// SPDX-License-Identifier: MIT
#include "calc/csv_fields.h"

#include "calc/columns.h"
#include "calc/shortest_single.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>

void AppendShortest(std::string &Out, float Value)
{
#if defined(__cpp_lib_to_chars)
    char Buffer[32];
    // std::to_chars with no format gives the shortest text that reads back to the same float; 32
    // bytes exceed the longest such text, so the call never fails and ptr marks the end.
    Out.append(Buffer, std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr);
#else
    // The web edition's standard library has to_chars for integers only.
    Out += ShortestSingle(Value);
#endif
}

void AppendCsvResultHeader(std::string &Out, bool WithStandard, char Separator)
{
    // The default outcome only serves to walk the columns, and its values and captions are
    // ignored, so the header lists the same columns in the same order as every row.
    ForEachValueColumn(TOutcome{}, WithStandard,
                       [&](std::string_view Name, float, std::string_view, int)
                       { Out.append(1, Separator).append(Name); });
    Out.append(1, Separator).append(FaultColumn);
}

void AppendCsvResults(std::string &Out, const TOutcome &Outcome, bool WithStandard, char Separator)
{
    // A faulted design still gets every separator but leaves each value field empty, so the row
    // keeps the header's field count.
    const bool Calculated = Outcome.Fault == TFault::None;
    ForEachValueColumn(Outcome, WithStandard,
                       [&](std::string_view, float Value, std::string_view, int)
                       {
                           Out.push_back(Separator);
                           if (!Calculated)
                               return;
                           // Only the number just appended has its point turned into a comma. With
                           // ';', for example, 0.5 is written as ";0,5".
                           const std::size_t Start = Out.size();
                           AppendShortest(Out, Value);
                           if (Separator != ',')
                               std::replace(Out.begin() + static_cast<std::ptrdiff_t>(Start),
                                            Out.end(), '.', ',');
                       });
    Out.append(1, Separator).append(FaultName(Outcome.Fault));
}
