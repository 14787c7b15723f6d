// SPDX-License-Identifier: MIT
// The web edition's engine: the core, compiled to WebAssembly, as the page's script calls it.
// Plain C functions over numbers and UTF-8 texts in the module's memory; the page keeps no
// arithmetic of its own.

#include "calc/csv_fields.h"
#include "calc/decimal_text.h"
#include "calc/design.h"
#include "calc/design_table.h"
#include "calc/errors.h"
#include "calc/filter_calculation.h"
#include "calc/float_env.h"
#include "calc/messages.h"
#include "calc/single_rounding.h"
#include "calc/standard_parts.h"
#include "calc/sweep_values.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// A field's text as the window reads it in Russian: a decimal comma or point, digits grouped with
// a no-break space.
constexpr TDecimalSeparator Comma{",", true};
constexpr std::string_view NoBreakSpace = "\u00A0";

// A field's text as ormiza-calc is given it: no groups, a decimal point. Applied to a text the
// field reading took, it names the same value, and ormiza-calc writes it back as it is.
std::string CommandLineText(std::string_view Text)
{
    std::string Plain = UngroupedDigits(TrimBlanks(Text), NoBreakSpace);
    std::replace(Plain.begin(), Plain.end(), ',', '.');
    return Plain;
}

std::string_view RefusalName(TSweepRefusalKind Kind)
{
    switch (Kind)
    {
    case TSweepRefusalKind::None:
        return "None";
    case TSweepRefusalKind::NoValue:
        return "NoValue";
    case TSweepRefusalKind::NotANumber:
        return "NotANumber";
    case TSweepRefusalKind::TooSmallForSingle:
        return "TooSmallForSingle";
    case TSweepRefusalKind::BeyondSingleRange:
        return "BeyondSingleRange";
    case TSweepRefusalKind::DecimalCommaNumber:
        return "DecimalCommaNumber";
    case TSweepRefusalKind::ListAndRange:
        return "ListAndRange";
    case TSweepRefusalKind::EmptyListItem:
        return "EmptyListItem";
    case TSweepRefusalKind::NotThreeRangeParts:
        return "NotThreeRangeParts";
    case TSweepRefusalKind::TooManyDigits:
        return "TooManyDigits";
    case TSweepRefusalKind::ZeroStep:
        return "ZeroStep";
    case TSweepRefusalKind::NegativeStep:
        return "NegativeStep";
    case TSweepRefusalKind::StopBelowStart:
        return "StopBelowStart";
    case TSweepRefusalKind::StepDoesNotDivide:
        return "StepDoesNotDivide";
    case TSweepRefusalKind::TooManyValues:
        return "TooManyValues";
    }
    return "Unknown";
}

// The last sweep, kept for the page to read.
struct TSweep
{
    std::string Csv;
    std::vector<float> Values; // per design: the swept input's single, then the results
    std::vector<unsigned char> Faults;
    std::string Problem; // a refusal's kind name, a line feed, and its detail or item
};
TSweep LastSweep;

} // namespace

extern "C"
{

    // Twelve inputs in field order to thirteen results in result order: 0, or the number of the
    // core's fault kind (TFault), with Results left as they were.
    EMSCRIPTEN_KEEPALIVE int OrmizaCalculate(const float *Inputs, float *Results)
    {
        LoadFloatingPointEnvironment();
        TFilterInputs In;
        std::memcpy(&In, Inputs, sizeof In);
        try
        {
            const TFilterResults Out = CalculateFilter(In);
            std::memcpy(Results, &Out, sizeof Out);
            return 0;
        }
        catch (const EMathError &E)
        {
            return static_cast<int>(E.Fault());
        }
    }

    // A field's text to its single, as the window reads it in a Russian locale: a decimal comma
    // or a point, and the integer part's digits grouped by three with a no-break space, as Russian
    // documents write them. 0 and the value, 1 for a text that is no number, 2 for a number
    // beyond the singles.
    EMSCRIPTEN_KEEPALIVE int OrmizaRead(const char *Text, float *Value)
    {
        LoadFloatingPointEnvironment();
        const std::string Plain = UngroupedDigits(TrimBlanks(Text), NoBreakSpace);
        long double Extended = 0;
        if (!ReadDecimal(Plain, Comma, Extended))
            return 1;
        try
        {
            *Value = RoundToSingle(Extended);
            return 0;
        }
        catch (const EOverflow &)
        {
            return 2;
        }
    }

    // A result as the window shows it: fixed notation with Decimals decimals (at most 8 significant
    // digits) and a decimal comma, written into Out (Size bytes with the final zero).
    EMSCRIPTEN_KEEPALIVE int OrmizaFixed(float Value, int Decimals, char *Out, int Size)
    {
        LoadFloatingPointEnvironment();
        std::string Text = FixedDecimal(Value, 8, Decimals);
        for (char &C : Text)
            if (C == '.')
                C = ',';
        if (static_cast<int>(Text.size()) >= Size)
            return -1;
        std::memcpy(Out, Text.c_str(), Text.size() + 1);
        return static_cast<int>(Text.size());
    }

    // The window's message for a field text that is no number, quoting the text as the user
    // wrote it (Units UTF-16 units at Text), as a zero-terminated UTF-8 text that stays valid
    // until the next call.
    EMSCRIPTEN_KEEPALIVE const char *OrmizaNotANumberMessage(const char16_t *Text, int Units)
    {
        static std::string Message;
        Message = NotANumberMessage(std::u16string_view(Text, static_cast<std::size_t>(Units)));
        return Message.c_str();
    }

    // The window's words for a fault of the core (TFault's number), zero-terminated UTF-8.
    EMSCRIPTEN_KEEPALIVE const char *OrmizaFaultMessage(int Fault)
    {
        static std::string Message;
        Message = FaultMessage(static_cast<TFault>(Fault));
        return Message.c_str();
    }

    // The nearest standard Rb and Cb in series number Series (TSeries's order) and what the
    // filter achieves with them, as ormiza-calc --series gives them, into Out in its column order:
    // 0, or the number of the fault.
    EMSCRIPTEN_KEEPALIVE int OrmizaStandard(const float *Inputs, int Series, float *Out)
    {
        LoadFloatingPointEnvironment();
        TFilterInputs In;
        std::memcpy(&In, Inputs, sizeof In);
        const TOutcome Outcome =
            CalculateDesign(In, AllSeries.at(static_cast<std::size_t>(Series)));
        if (Outcome.Fault == TFault::None)
            std::memcpy(Out, &Outcome.Standard, sizeof Outcome.Standard);
        return static_cast<int>(Outcome.Fault);
    }

    // The shortest text that reads back as Value, as ormiza-calc writes a standard part, with the
    // decimal comma; its length, or -1 when Size is too small.
    EMSCRIPTEN_KEEPALIVE int OrmizaShortest(float Value, char *Out, int Size)
    {
        std::string Text;
        AppendShortest(Text, Value);
        std::replace(Text.begin(), Text.end(), '.', ',');
        if (static_cast<int>(Text.size()) >= Size)
            return -1;
        std::memcpy(Out, Text.c_str(), Text.size() + 1);
        return static_cast<int>(Text.size());
    }

    // A sweep: Request holds a line "Name=Text" for each input, in the order the CSV's columns
    // take, each Text a field's (start:stop:step of three for the swept one). Makes every design,
    // the CSV ormiza-calc writes for the same inputs, and the values for the charts. Returns the
    // number of designs, or -1 - the line refused (more than MaxPoints designs refuse the range),
    // with OrmizaSweepProblem saying why.
    EMSCRIPTEN_KEEPALIVE int OrmizaSweep(const char *Request, int MaxPoints)
    {
        LoadFloatingPointEnvironment();
        LastSweep = {};
        std::vector<std::string> Names;
        std::vector<TSweepValues> Values;
        std::vector<float TFilterInputs::*> Members;
        int Swept = -1;
        std::string_view Rest(Request);
        while (!Rest.empty())
        {
            const std::size_t End = std::min(Rest.find('\n'), Rest.size());
            const std::string_view Line = Rest.substr(0, End);
            Rest.remove_prefix(std::min(End + 1, Rest.size()));
            const std::size_t Equals = Line.find('=');
            const std::optional<int> Input = InputIndex(Line.substr(0, Equals));
            if (Equals == std::string_view::npos || !Input)
                return -1 - static_cast<int>(Names.size());
            // Each number of a range as the field reading takes it, joined as ormiza-calc
            // reads a range.
            std::string Written;
            std::string_view Parts = Line.substr(Equals + 1);
            for (std::size_t Colon = 0; Colon != std::string_view::npos;)
            {
                Colon = Parts.find(':');
                Written += CommandLineText(Parts.substr(0, Colon));
                if (Colon != std::string_view::npos)
                {
                    Written += ':';
                    Parts.remove_prefix(Colon + 1);
                }
            }
            TSweepValues Taken;
            const TSweepRefusal Refusal = ReadSweepValues(Written, Taken);
            if (Refusal.Kind == TSweepRefusalKind::None && Taken.Count() > MaxPoints)
                LastSweep.Problem = "TooManyValues\n" + std::to_string(Taken.Count());
            else if (Refusal.Kind != TSweepRefusalKind::None)
                LastSweep.Problem = std::string(RefusalName(Refusal.Kind)) + '\n' +
                                    (Refusal.Detail.empty() ? Refusal.Item : Refusal.Detail);
            if (!LastSweep.Problem.empty())
                return -1 - static_cast<int>(Names.size());
            if (Taken.Swept())
                Swept = static_cast<int>(Names.size());
            Names.emplace_back(Line.substr(0, Equals));
            Values.push_back(std::move(Taken));
            Members.push_back(DesignInputs[static_cast<std::size_t>(*Input)].Member);
        }

        std::string &Csv = LastSweep.Csv;
        for (const std::string &Name : Names)
            Csv.append(&Name == &Names.front() ? "" : ",").append(Name);
        AppendCsvResultHeader(Csv, false);
        Csv += '\n';
        const std::int64_t Count = Swept < 0 ? 1 : Values[static_cast<std::size_t>(Swept)].Count();
        LastSweep.Values.reserve(static_cast<std::size_t>(Count) * (1 + ResultCount));
        LastSweep.Csv.reserve(static_cast<std::size_t>(Count) * 200);
        // The inputs that stay put, read once: their singles, and the row's text before and after
        // the swept value.
        TFilterInputs In{};
        std::string Text;
        float Single = 0;
        std::string Before;
        std::string After;
        for (std::size_t K = 0; K < Values.size(); ++K)
        {
            if (static_cast<int>(K) == Swept)
                continue;
            Values[K].Value(0, Text, Single);
            In.*Members[K] = Single;
            std::string &Part = static_cast<int>(K) < Swept ? Before : After;
            Part.append(K == 0 ? "" : ",").append(Text);
        }
        if (Swept > 0)
            Before += ',';
        for (std::int64_t I = 0; I < Count; ++I)
        {
            Csv += Before;
            float SweptSingle = 0;
            if (Swept >= 0)
            {
                Values[static_cast<std::size_t>(Swept)].Value(I, Text, SweptSingle);
                In.*Members[static_cast<std::size_t>(Swept)] = SweptSingle;
                Csv += Text;
            }
            Csv += After;
            const TOutcome Outcome = CalculateDesign(In, std::nullopt);
            AppendCsvResults(Csv, Outcome, false);
            Csv += '\n';
            LastSweep.Values.push_back(SweptSingle);
            for (const TDesignResult &Row : DesignResults)
                LastSweep.Values.push_back(Outcome.Results.*Row.Member);
            LastSweep.Faults.push_back(static_cast<unsigned char>(Outcome.Fault));
        }
        return static_cast<int>(Count);
    }

    EMSCRIPTEN_KEEPALIVE const char *OrmizaSweepCsv()
    {
        return LastSweep.Csv.data();
    }
    EMSCRIPTEN_KEEPALIVE int OrmizaSweepCsvSize()
    {
        return static_cast<int>(LastSweep.Csv.size());
    }
    EMSCRIPTEN_KEEPALIVE const float *OrmizaSweepValues()
    {
        return LastSweep.Values.data();
    }
    EMSCRIPTEN_KEEPALIVE const unsigned char *OrmizaSweepFaults()
    {
        return LastSweep.Faults.data();
    }
    EMSCRIPTEN_KEEPALIVE const char *OrmizaSweepProblem()
    {
        return LastSweep.Problem.c_str();
    }
}
