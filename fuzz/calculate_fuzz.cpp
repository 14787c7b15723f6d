// SPDX-License-Identifier: MIT
// The whole Calculate path with twelve arbitrary field texts: a click either writes the thirteen
// labels with what the calculation gives for those texts, or reports one error and leaves every
// label and field as it was.

#include "tests/support/filter_table.h"
#include "tests/support/float_environment.h"
#include "tests/support/window.h"

#include "calc/errors.h"
#include "calc/filter_calculation.h"
#include "calc/single_rounding.h"
#include "platform/application.h"
#include "platform/numeric_text.h"
#include "ui/ormiza.h"

#include <QApplication>
#include <QTest>

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

namespace
{

TApplication *App = nullptr;
int Reports = 0;

// The oracle: the same texts through the conversions and the calculation directly.
std::optional<std::array<QString, ResultCount>>
Expected(const std::array<QString, InputCount> &Texts)
{
    try
    {
        TFilterInputs In{};
        for (std::size_t I = 0; I < Support::Inputs.size(); ++I)
            In.*Support::Inputs[I].Member = RoundToSingle(StrToFloat(Texts[I]));
        const TFilterResults R = CalculateFilter(In);
        std::array<QString, ResultCount> Shown;
        for (std::size_t I = 0; I < Support::Results.size(); ++I)
            Shown[I] = FloatToStrF(R.*Support::Results[I].Member, ffFixed, 8,
                                   Support::Results[I].Decimals);
        return Shown;
    }
    catch (const Exception &)
    {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Support::PrepareHeadless();
    App = new TApplication; // lives as long as the process
    App->Initialize();
    App->SetExceptionReport([](const Exception &) { ++Reports; });
    App->CreateForm(Ormiza);
    Ormiza->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    FuzzedDataProvider Provider(Data, Size);
    const auto Fields = Support::FieldsOf(Ormiza);
    const auto Labels = Support::LabelsOf(Ormiza);
    std::array<QString, InputCount> Texts;
    for (std::size_t I = 0; I < InputCount; ++I)
    {
        const std::string Bytes = Provider.ConsumeRandomLengthString(512);
        Texts[I] = QString::fromUtf8(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
        Fields[I]->setText(Texts[I]);
        Texts[I] = Fields[I]->text(); // what the field holds is what Calculate reads
    }
    std::array<QString, ResultCount> Before;
    for (std::size_t I = 0; I < ResultCount; ++I)
        Before[I] = Labels[I]->Caption();
    const int ReportsBefore = Reports;

    QTest::mouseClick(Ormiza->BitBtn1, Qt::LeftButton);

    for (std::size_t I = 0; I < InputCount; ++I)
        if (Fields[I]->text() != Texts[I])
            std::abort(); // a command never changes a field
    const auto Want = Expected(Texts);
    if (Want)
    {
        if (Reports != ReportsBefore)
            std::abort();
        for (std::size_t I = 0; I < ResultCount; ++I)
            if (Labels[I]->Caption() != (*Want)[I])
                std::abort();
    }
    else
    {
        if (Reports != ReportsBefore + 1)
            std::abort();
        for (std::size_t I = 0; I < ResultCount; ++I)
            if (Labels[I]->Caption() != Before[I])
                std::abort();
    }
    if (!Support::StartupEnvironmentLoaded())
        std::abort();
    return 0;
}
