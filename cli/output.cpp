// SPDX-License-Identifier: MIT
#include "cli/output.h"

#include "calc/columns.h"
#include "calc/csv_fields.h"

#include <QString>

#include <algorithm>

namespace
{

// Lets the common all-ASCII text skip the UTF-16 round trip.
bool IsAscii(std::string_view Text)
{
    return std::all_of(Text.begin(), Text.end(),
                       [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

} // namespace

void AppendJsonString(std::string &Out, std::string_view Text)
{
    QByteArray Clean;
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

// Each member starts with a comma because the input members are already written. On a fault every
// result is null and fault holds the fault's name; otherwise fault is null.
void AppendJsonResults(std::string &Out, const TOutcome &Outcome, bool WithStandard)
{
    const bool Calculated = Outcome.Fault == TFault::None;
    ForEachValueColumn(Outcome, WithStandard,
                       [&](std::string_view Name, float Value, std::string_view, int)
                       {
                           Out.append(",\"").append(Name).append("\":");
                           if (Calculated)
                               AppendShortest(Out, Value);
                           else
                               Out.append("null");
                       });
    Out.append(",\"").append(FaultColumn).append("\":");
    if (Calculated)
        Out.append("null");
    else
        Out.append("\"").append(FaultName(Outcome.Fault)).append("\"");
    Out.append("}");
}
