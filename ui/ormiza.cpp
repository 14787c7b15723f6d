// SPDX-License-Identifier: MIT
#include "ui/ormiza.h"

#include "calc/design_table.h"
#include "calc/filter_calculation.h"
#include "calc/single_rounding.h"
#include "platform/application.h"
#include "platform/graphics.h"
#include "platform/numeric_text.h"

#include <array>

namespace
{

#include "ui/decoded_pictures.inc"

} // namespace

TOrmiza *Ormiza = nullptr;

TOrmiza::TOrmiza(TComponent *Owner) : TForm(Owner)
{
    // The declaration's pictures, decoded when they were drawn; their files stay in the resources
    // for Qt Designer.
    CarryDecodedPictures(CarriedPictures);
    setupUi(this);
}

TOrmiza::TOrmiza(TComponent *Owner, int Dummy) : TForm(Owner, Dummy) {}

TOrmiza::~TOrmiza() = default;

// Calculate. The fields are read top to bottom and all of them are converted before anything is
// calculated, and everything is calculated before the first result is written: a bad field or a
// fault in the calculation leaves every result as it was. Errors go to the caller, which reports
// them. Which field feeds which input, and which label shows which result with how many
// decimals, is the design table's.
void TOrmiza::BitBtn1Click(TObject *)
{
    // A field's value: its text read at extended precision, then rounded to single like every
    // step of the calculation. An error in reading it is the field's, and its report leads back
    // there.
    TFilterInputs Inputs;
    for (const TDesignInput &Row : DesignInputs)
    {
        TEdit *const Edit = FindControl<TEdit>(Row.Field);
        const TErrorSource Source(Edit);
        Inputs.*Row.Member = RoundToSingle(StrToFloat(Edit->Text()));
    }

    const TFilterResults Results = CalculateFilter(Inputs);

    std::array<TLabel *, ResultCount> Labels;
    for (std::size_t I = 0; I < Labels.size(); ++I)
        Labels[I] = FindControl<TLabel>(DesignResults[I].Label);
    for (std::size_t I = 0; I < Labels.size(); ++I)
        Labels[I]->SetCaption(
            FloatToStrF(Results.*DesignResults[I].Member, ffFixed, 8, DesignResults[I].Decimals));
}

// Exit.
void TOrmiza::BitBtn2Click(TObject *)
{
    Application->Terminate();
}
