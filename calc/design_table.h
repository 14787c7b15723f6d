// SPDX-License-Identifier: MIT
#pragma once

// The design, row by row: each of the twelve inputs and thirteen results once, with the record
// member that holds it, the name scripts and files use, the window's Russian caption and unit,
// and the window's control that shows it. Every front end, test and tool loops over these rows;
// the counts follow from them.
//
// The window's own declaration (ui/ormiza.ui) stays the file a form designer edits, and it says
// the captions and control names again; one test reads the window and checks it against these
// rows, so the two cannot drift apart unnoticed.

#include "calc/filter_calculation.h"

#include <array>
#include <optional>
#include <string_view>

struct TDesignInput
{
    std::string_view Name;         // as scripts and files name it: the record member's name
    float TFilterInputs::*Member;  //
    std::string_view Caption;      // the caption the window shows, character for character
    std::string_view Unit;         // the unit as read, with the degree sign the window raises
    std::string_view Field;        // the window's field the value is typed into
    std::string_view CaptionLabel; // the window's label that shows the caption
};

struct TDesignResult
{
    std::string_view Name;
    float TFilterResults::*Member;
    std::string_view Caption; // the window's caption, the unit after its last ", "
    std::string_view Unit;
    int Decimals;           // the window shows the value in fixed notation with these decimals
    std::string_view Label; // the window's label that shows the value
    std::string_view CaptionLabel;
};

// In the order the window reads its fields, top to bottom.
inline constexpr std::array<TDesignInput, 12> DesignInputs{{
    {"Uo1max", &TFilterInputs::Uo1max,
     "Амплитуда пульсации первой гармоники на входе фильтра, Uo1max, В", "В", "Edit1", "Label2"},
    {"Uo1mOut", &TFilterInputs::Uo1mOut,
     "Амплитуда пульсации первой гармоники на выходе фильтра, Uo1mвых, В", "В", "Edit2", "Label3"},
    {"UceMin", &TFilterInputs::UceMin, "Минимальное напряжение коллектор-эмиттер VT1, Uкэ, В", "В",
     "Edit3", "Label4"},
    {"TambMax", &TFilterInputs::TambMax, "Максимальная окружающая температура, tокр.max,   C", "°C",
     "Edit4", "Label5"},
    {"Uo", &TFilterInputs::Uo, "Напряжение на выходе фильтра, Uo, В", "В", "Edit5", "Label7"},
    {"Io", &TFilterInputs::Io, "Ток нагрузки, Io, A", "A", "Edit7", "Label8"},
    {"Fp", &TFilterInputs::Fp, "Частота пульсации, fп, Гц", "Гц", "Edit8", "Label9"},
    {"H21e", &TFilterInputs::H21e, "h21э транзистора VT1, раз", "раз", "Edit9", "Label10"},
    {"H11b", &TFilterInputs::H11b, "h11б транзистора VT1, Ом", "Ом", "Edit10", "Label11"},
    {"TjOverMax", &TFilterInputs::TjOverMax,
     "Максимальная температура перегрева транзистора VT1, tпер.max,  C", "°C", "Edit12", "Label13"},
    {"RthJa", &TFilterInputs::RthJa, "Rт.переход-среда,  С/Вт", "°С/Вт", "Edit13", "Label15"},
    {"H22e", &TFilterInputs::H22e, "h22э транзистора VT1, Cm", "Cm", "Edit14", "Label28"},
}};

// In the order of the calculation, which is the order of the window's result labels.
inline constexpr std::array<TDesignResult, 13> DesignResults{{
    {"Qreq", &TFilterResults::Qreq, "Заданный коэффициент сглаживания, qз, ед.", "ед.", 1, "L1",
     "Label18"},
    {"Uin", &TFilterResults::Uin, "Напряжение на входе фильтра, Uв, В", "В", 1, "L2", "Label19"},
    {"UceAllowed", &TFilterResults::UceAllowed,
     "Допустимое напряжение коллектор-эмиттер транзистора VT1, Uкэ, В", "В", 0, "L3", "Label20"},
    {"IcAllowed", &TFilterResults::IcAllowed, "Допустимый ток коллектора транзистора VT1, Iк, А",
     "А", 2, "L4", "Label21"},
    {"PcMax", &TFilterResults::PcMax, "Pкmax на коллекторе транзистора VT1, Вт", "Вт", 2, "L5",
     "Label22"},
    {"Pc", &TFilterResults::Pc, "Мощность, рассеиваемая коллектором транзистора VT1, Рк, Вт", "Вт",
     2, "L6", "Label23"},
    {"IbMilli", &TFilterResults::IbMilli, "Ток базы транзистора VT1, Iб, мА", "мА", 2, "L7",
     "Label24"},
    {"RbKilo", &TFilterResults::RbKilo, "Сопротивление резистора Rб, кОм", "кОм", 2, "L8",
     "Label25"},
    {"CbMicro", &TFilterResults::CbMicro, "Ёмкость конденсатора Cб, мкФ", "мкФ", 0, "L9",
     "Label26"},
    {"H11e", &TFilterResults::H11e, "h11э транзистора VT1, Ом", "Ом", 2, "L10", "Label27"},
    {"Qcalc", &TFilterResults::Qcalc, "Рассчитанный коэффициент сглаживания, q, ед", "ед", 1, "L11",
     "Label29"},
    {"Rout", &TFilterResults::Rout, "Выходное сопротивление фильтра, Rвых, Ом", "Ом", 2, "L12",
     "Label30"},
    {"Efficiency", &TFilterResults::Efficiency, "КПД фильтра, %", "%", 1, "L13", "Label31"},
}};

inline constexpr int InputCount = static_cast<int>(DesignInputs.size());
inline constexpr int ResultCount = static_cast<int>(DesignResults.size());

// A row for every member: a member added to a record without its row stops the build here.
static_assert(sizeof(TFilterInputs) == DesignInputs.size() * sizeof(float), "a row per input");
static_assert(sizeof(TFilterResults) == DesignResults.size() * sizeof(float), "a row per result");

// The position of the input that scripts call Name, if there is one.
constexpr std::optional<int> InputIndex(std::string_view Name)
{
    for (int I = 0; I < InputCount; ++I)
        if (DesignInputs[static_cast<std::size_t>(I)].Name == Name)
            return I;
    return std::nullopt;
}
