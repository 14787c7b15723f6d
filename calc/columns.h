// SPDX-License-Identifier: MIT
#pragma once

// The columns written after a design's inputs, in every format: the thirteen results of the
// design table, then, when a series is asked for, the standard parts, then the fault. A column
// added here reaches every CSV header and row (calc/csv_fields.h), ormiza-calc's JSON members and
// its one-design table.

#include "calc/design.h"
#include "calc/design_table.h"

#include <array>
#include <string_view>

struct TStandardColumn
{
    std::string_view Name;
    float TStandardParts::*Member;
    std::string_view Caption; // "%1" stands for the series name; the unit after the last ", "
    int Decimals;             // -1: the shortest exact text, as a standard value is written
};

inline constexpr std::array<TStandardColumn, 4> StandardColumns{{
    {"RbStandard", &TStandardParts::RbStandard, "Стандартный резистор Rб из ряда %1, кОм", -1},
    {"CbStandard", &TStandardParts::CbStandard, "Стандартный конденсатор Cб из ряда %1, мкФ", -1},
    {"QcalcStandard", &TStandardParts::QcalcStandard,
     "Коэффициент сглаживания со стандартными Rб и Cб, q, ед", 1},
    {"RoutStandard", &TStandardParts::RoutStandard,
     "Выходное сопротивление со стандартными Rб и Cб, Rвых, Ом", 2},
}};

static_assert(sizeof(TStandardParts) == StandardColumns.size() * sizeof(float),
              "a column per standard part");

// The name of the last column, which holds the fault's name (empty when the design calculated).
inline constexpr std::string_view FaultColumn = "fault";

// The value columns in order: Visit(Name, Value, Caption, Decimals) for each. Caption and
// Decimals are the one-design table's (Caption with "%1" for the series name).
template <class TVisit>
void ForEachValueColumn(const TOutcome &Outcome, bool WithStandard, TVisit &&Visit)
{
    for (const TDesignResult &Row : DesignResults)
        Visit(Row.Name, Outcome.Results.*Row.Member, Row.Caption, Row.Decimals);
    if (WithStandard)
        for (const TStandardColumn &Column : StandardColumns)
            Visit(Column.Name, Outcome.Standard.*Column.Member, Column.Caption, Column.Decimals);
}
