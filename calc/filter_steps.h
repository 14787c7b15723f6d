// SPDX-License-Identifier: MIT
#pragma once

// The thirteen steps of the calculation, written once and evaluated in whichever extended
// arithmetic the build uses (calc/extended.h): the x87 unit's long double, or TPortableExtended
// on MPFR where there is no x87 unit. Tests evaluate them in both and compare.
//
// The arithmetic every result depends on:
// - each step is evaluated in the extended format (64-bit significand, round to nearest), in the
//   order and grouping written below, and rounded to single precision at its end; later steps
//   read the stored single, never the wider value;
// - 0.7, 6.2831854 and 12.5663708 are double constants widened exactly; 1, 0.5, 2, 100, 1000 and
//   1000000 are exact in any format;
// - a square root takes its argument rounded to double and is kept at extended width;
// - a fault stops the calculation at the operation where it arises: 0/0 (or any operation with
//   no numeric result) is an invalid operation, x/0 a division by zero, and a step result that
//   does not fit a single an overflow. Nothing is returned after a fault.
//
// An extended type TExt provides: conversion from int, float and double (exact); + - * / rounded
// as the x87 unit rounds them, giving infinities and not-a-numbers without faults; IsNaN,
// IsZero, RootOfDouble and ToSingle (calc/x87_extended.h shows them for long double); and
// EnterExtended(TExt *), which returns whatever must stay alive on the thread while it
// calculates.

#include "calc/filter_calculation.h"
#include "calc/single_rounding.h"
#include "calc/x87_extended.h"

template <class TExt> class TFilterSteps
{
public:
    static TFilterResults Calculate(const TFilterInputs &In)
    {
        [[maybe_unused]] const auto Scope = EnterExtended(static_cast<TExt *>(nullptr));
        const TExt Point7(0.7);       // the double nearest 0.7
        const TExt TwoPi8(6.2831854); // 2*pi to eight digits, as a double
        // Steps 11 and 12 use 12.5663708 as well: twice the previous decimal, as a double.
        static_assert(12.5663708 == 2.0 * 6.2831854);

        TFilterResults R;

        // 1. Required smoothing factor.
        R.Qreq = RoundToSingle(Div(X(In.Uo1max), X(In.Uo1mOut)));

        // 2. Input voltage: (Uo + UceMin) + Uo1max.
        R.Uin = RoundToSingle(Add(Add(X(In.Uo), X(In.UceMin)), X(In.Uo1max)));

        // 3. Permissible collector-emitter voltage, 1.3 * Uin written as (Uin - Uin * 0.7) + Uin.
        //    The double 0.7 lies below 0.7, which decides ties in the rounding to single.
        R.UceAllowed = RoundToSingle(Add(Sub(X(R.Uin), Mul(X(R.Uin), Point7)), X(R.Uin)));

        // 4. Permissible collector current.
        R.IcAllowed = RoundToSingle(Mul(2, X(In.Io)));

        // 5. Maximum collector dissipation the thermal data allow.
        R.PcMax = RoundToSingle(Div(Sub(X(In.TjOverMax), X(In.TambMax)), X(In.RthJa)));

        // 6. Collector dissipation.
        R.Pc = RoundToSingle(Mul(Sub(X(R.Uin), X(In.Uo)), X(In.Io)));

        // 7. Base current in mA.
        R.IbMilli = RoundToSingle(Mul(Div(X(In.Io), X(In.H21e)), 1000));

        // 8. Base resistor in kOhm: volts over milliamperes.
        R.RbKilo = RoundToSingle(Div(Add(Sub(X(R.Uin), X(In.Uo)), X(In.Uo1max)), X(R.IbMilli)));

        // 9. Base capacitor in uF.
        R.CbMicro = RoundToSingle(
            Div(Mul(Mul(2, X(R.Qreq)), 1000), Mul(Mul(TwoPi8, X(In.Fp)), X(R.RbKilo))));

        // 10. Common-emitter input resistance.
        R.H11e = RoundToSingle(Mul(Add(1, X(In.H21e)), X(In.H11b)));

        // 11 and 12. What the filter achieves with the base resistor and capacitor just sized.
        const TAchievedFilter Achieved = CalculateAchieved(In, R, R.RbKilo, R.CbMicro);
        R.Qcalc = Achieved.Qcalc;
        R.Rout = Achieved.Rout;

        // 13. Efficiency in percent.
        R.Efficiency = RoundToSingle(Mul(Div(X(In.Uo), X(R.Uin)), 100));

        return R;
    }

    // Steps 11 and 12 alone, with the base resistor RbKilo and capacitor CbMicro.
    static TAchievedFilter CalculateAchieved(const TFilterInputs &In, const TFilterResults &Earlier,
                                             float RbKilo, float CbMicro)
    {
        [[maybe_unused]] const auto Scope = EnterExtended(static_cast<TExt *>(nullptr));
        const TExt TwoPi8(6.2831854);
        const TExt FourPi9(12.5663708);
        TAchievedFilter Out;

        // 11. Achieved smoothing factor. Each square is the product of two evaluations of the
        //     same expression, which equals the expression times itself.
        {
            const TExt A1 = Div(Mul(X(Earlier.H11e), X(In.H22e)), Add(1, X(In.H21e)));
            const TExt A = Mul(A1, A1);
            const TExt W = Mul(Mul(Mul(Mul(X(In.Fp), 0.5), FourPi9), X(RbKilo)), X(CbMicro));
            const TExt B = Mul(W, W);
            const TExt S = Add(A, Div(1000000, B));
            const TExt RootS = Root(S);
            Out.Qcalc = RoundToSingle(Div(Div(X(In.Uo), X(Earlier.Uin)), RootS));
        }

        // 12. Output resistance.
        {
            const TExt Rr = Div(1000000, Mul(Mul(Mul(TwoPi8, X(In.Fp)), X(CbMicro)), X(In.H21e)));
            const TExt S = Add(Mul(Rr, Rr), Mul(X(In.H11b), X(In.H11b)));
            Out.Rout = RoundToSingle(Root(S));
        }

        return Out;
    }

private:
    static TExt X(float Value) { return TExt(Value); }

    [[noreturn]] [[gnu::cold]] [[gnu::noinline]] static void RaiseDivisionByZero(TExt Dividend)
    {
        if (IsZero(Dividend) || IsNaN(Dividend))
            throw EInvalidOp();
        throw EZeroDivide();
    }

    [[noreturn]] [[gnu::cold]] [[gnu::noinline]] static void RaiseInvalid() { throw EInvalidOp(); }

    // With finite inputs sums and products cannot leave the extended range; only infinities that
    // cancel (inf - inf, 0 * inf) give no number, and that is an invalid operation.
    static TExt Checked(TExt Value)
    {
        if (IsNaN(Value)) [[unlikely]]
            RaiseInvalid();
        return Value;
    }

    static TExt Add(TExt A, TExt B) { return Checked(A + B); }
    static TExt Sub(TExt A, TExt B) { return Checked(A - B); }
    static TExt Mul(TExt A, TExt B) { return Checked(A * B); }

    static TExt Div(TExt Dividend, TExt Divisor)
    {
        if (IsZero(Divisor)) [[unlikely]]
            RaiseDivisionByZero(Dividend);
        return Checked(Dividend / Divisor);
    }

    static TExt Root(TExt Value) { return Checked(RootOfDouble(Value)); }
};
