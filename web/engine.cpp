// SPDX-License-Identifier: MIT
// The web edition's engine: the core, compiled to WebAssembly, as the page's script calls it.
// Plain C functions over numbers and UTF-8 texts in the module's memory; the page keeps no
// arithmetic of its own.

#include "calc/decimal_text.h"
#include "calc/errors.h"
#include "calc/filter_calculation.h"
#include "calc/float_env.h"
#include "calc/messages.h"
#include "calc/single_rounding.h"

#include <emscripten/emscripten.h>

#include <cstring>
#include <string>
#include <string_view>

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
        constexpr TDecimalSeparator Comma{",", true};
        const std::string Plain = UngroupedDigits(TrimBlanks(Text), "\u00A0");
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
}
