// SPDX-License-Identifier: MIT
#pragma once

// The names the command line, CSV and JSON use for the inputs and results (the record members),
// and how the one-design table shows each result: the window's caption, unit and decimals.

#include "calc/filter_calculation.h"
#include "calc/standard_parts.h"

#include <array>
#include <optional>
#include <string_view>

inline constexpr int InputCount = 12;
inline constexpr int ResultCount = 13;
inline constexpr int StandardCount = 4;

struct TInputField
{
    std::string_view Name;
    float TFilterInputs::*Member;
};

inline constexpr std::array<TInputField, InputCount> InputFields{{
    {"Uo1max", &TFilterInputs::Uo1max},
    {"Uo1mOut", &TFilterInputs::Uo1mOut},
    {"UceMin", &TFilterInputs::UceMin},
    {"TambMax", &TFilterInputs::TambMax},
    {"Uo", &TFilterInputs::Uo},
    {"Io", &TFilterInputs::Io},
    {"Fp", &TFilterInputs::Fp},
    {"H21e", &TFilterInputs::H21e},
    {"H11b", &TFilterInputs::H11b},
    {"TjOverMax", &TFilterInputs::TjOverMax},
    {"RthJa", &TFilterInputs::RthJa},
    {"H22e", &TFilterInputs::H22e},
}};

struct TResultField
{
    std::string_view Name;
    float TFilterResults::*Member;
    std::string_view Caption; // as the window shows it, unit after the last ", "
    int Decimals;             // as the window shows the value
};

// The window's captions live in its form, which only QtWidgets reads; the command line must run
// without it, so they are written once more here and a test compares the two.
inline constexpr std::array<TResultField, ResultCount> ResultFields{{
    {"Qreq", &TFilterResults::Qreq, "Заданный коэффициент сглаживания, qз, ед.", 1},
    {"Uin", &TFilterResults::Uin, "Напряжение на входе фильтра, Uв, В", 1},
    {"UceAllowed", &TFilterResults::UceAllowed,
     "Допустимое напряжение коллектор-эмиттер транзистора VT1, Uкэ, В", 0},
    {"IcAllowed", &TFilterResults::IcAllowed, "Допустимый ток коллектора транзистора VT1, Iк, А",
     2},
    {"PcMax", &TFilterResults::PcMax, "Pкmax на коллекторе транзистора VT1, Вт", 2},
    {"Pc", &TFilterResults::Pc, "Мощность, рассеиваемая коллектором транзистора VT1, Рк, Вт", 2},
    {"IbMilli", &TFilterResults::IbMilli, "Ток базы транзистора VT1, Iб, мА", 2},
    {"RbKilo", &TFilterResults::RbKilo, "Сопротивление резистора Rб, кОм", 2},
    {"CbMicro", &TFilterResults::CbMicro, "Ёмкость конденсатора Cб, мкФ", 0},
    {"H11e", &TFilterResults::H11e, "h11э транзистора VT1, Ом", 2},
    {"Qcalc", &TFilterResults::Qcalc, "Рассчитанный коэффициент сглаживания, q, ед", 1},
    {"Rout", &TFilterResults::Rout, "Выходное сопротивление фильтра, Rвых, Ом", 2},
    {"Efficiency", &TFilterResults::Efficiency, "КПД фильтра, %", 1},
}};

struct TStandardField
{
    std::string_view Name;
    float TStandardParts::*Member;
    std::string_view Caption; // "%1" stands for the series name
    int Decimals;             // -1: the shortest exact text, as a standard value is written
};

inline constexpr std::array<TStandardField, StandardCount> StandardFields{{
    {"RbStandard", &TStandardParts::RbStandard, "Стандартный резистор Rб из ряда %1, кОм", -1},
    {"CbStandard", &TStandardParts::CbStandard, "Стандартный конденсатор Cб из ряда %1, мкФ", -1},
    {"QcalcStandard", &TStandardParts::QcalcStandard,
     "Коэффициент сглаживания со стандартными Rб и Cб, q, ед", 1},
    {"RoutStandard", &TStandardParts::RoutStandard,
     "Выходное сопротивление со стандартными Rб и Cб, Rвых, Ом", 2},
}};

// The index of an input named Name, if there is one.
std::optional<int> InputIndex(std::string_view Name);

// The fault a calculation ended in, as CSV and JSON name it.
enum class TFault
{
    None,
    InvalidOperation,
    DivisionByZero,
    Overflow,
    NotANumber
};

std::string_view FaultName(TFault Fault);
