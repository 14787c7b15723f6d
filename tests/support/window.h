// SPDX-License-Identifier: MIT
#pragma once

// The main window as the tests, benchmarks, fuzz targets and the screenshot tool drive it: its
// fields and result labels in table order, typing, the worked example, and error reports
// recorded instead of shown.

#include "tests/support/faults.h"
#include "tests/support/filter_table.h"

#include "calc/float_env.h"
#include "platform/application.h"
#include "ui/ormiza.h"

#include <QLocale>
#include <QString>
#include <QTest>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Support
{

// What every headless program of the window does first, as the program itself does: the
// floating-point environment, and the offscreen platform unless another one is asked for.
inline void PrepareHeadless()
{
    LoadFloatingPointEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The fields in the order Calculate reads them.
inline std::array<TEdit *, InputCount> FieldsOf(const TOrmiza *W)
{
    std::array<TEdit *, InputCount> Fields{};
    for (std::size_t I = 0; I < Inputs.size(); ++I)
        Fields[I] = W->FindControl<TEdit>(Inputs[I].Field);
    return Fields;
}

// The result labels in the order Calculate writes them.
inline std::array<TLabel *, ResultCount> LabelsOf(const TOrmiza *W)
{
    std::array<TLabel *, ResultCount> Labels{};
    for (std::size_t I = 0; I < Results.size(); ++I)
        Labels[I] = W->FindControl<TLabel>(Results[I].Label);
    return Labels;
}

inline std::vector<QString> FieldTexts(const TOrmiza *W)
{
    std::vector<QString> Texts;
    for (TEdit *E : FieldsOf(W))
        Texts.push_back(E->Text());
    return Texts;
}

inline std::vector<QString> ResultTexts(const TOrmiza *W)
{
    std::vector<QString> Texts;
    for (TLabel *L : LabelsOf(W))
        Texts.push_back(L->Caption());
    return Texts;
}

// A text written with '.' as the decimal separator, in the user's notation.
inline QString Local(const char *Text)
{
    QString S = QString::fromUtf8(Text);
    return S.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

// Replaces the field's text as a user does: select everything, type over it.
inline void Type(TEdit *Field, const QString &Text)
{
    QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Field, Qt::Key_Delete);
    QTest::keyClicks(Field, Text);
}

// The worked example in the user's notation, typed key by key.
inline void TypeWorkedExample(const TOrmiza *W)
{
    const auto Fields = FieldsOf(W);
    for (std::size_t I = 0; I < Inputs.size(); ++I)
        Type(Fields[I], Local(Inputs[I].ExampleText));
}

// The worked example in the user's notation, set at once.
inline void SetWorkedExample(const TOrmiza *W)
{
    const auto Fields = FieldsOf(W);
    for (std::size_t I = 0; I < Inputs.size(); ++I)
        Fields[I]->SetText(Local(Inputs[I].ExampleText));
}

// What the labels show after a Calculate of the worked example.
inline std::vector<QString> WorkedExampleResultTexts()
{
    std::vector<QString> Texts;
    for (const TResultRow &Row : Results)
        Texts.push_back(Local(Row.ExampleText));
    return Texts;
}

// An error report: its kind and its message.
struct TReport
{
    Fault Kind;
    std::string Message;
    bool operator==(const TReport &) const = default;
};

inline void PrintTo(const TReport &R, std::ostream *Out)
{
    *Out << FaultName(R.Kind) << " \"" << R.Message << "\"";
}

// From now on App's error reports are added to Reports instead of being shown.
inline void RecordReports(TApplication &App, std::vector<TReport> &Reports)
{
    App.SetExceptionReport(
        [&Reports](const Exception &E) {
            Reports.push_back({FaultOf(E), ErrorMessage(E).toStdString()});
        });
}

} // namespace Support
