// SPDX-License-Identifier: MIT
#include "ui/ormiza.h"

#include "calc/filter_calculation.h"
#include "calc/single_rounding.h"
#include "platform/application.h"
#include "platform/numeric_text.h"

TOrmiza *Ormiza = nullptr;

TOrmiza::TOrmiza(TComponent *Owner) : TForm(Owner)
{
    setupUi(this);
}

TOrmiza::TOrmiza(TComponent *Owner, int Dummy) : TForm(Owner, Dummy) {}

TOrmiza::~TOrmiza() = default;

// Calculate. The fields are read top to bottom and all of them are converted before anything is
// calculated, and everything is calculated before the first result is written: a bad field or a
// fault in the calculation leaves every result as it was. Errors go to the caller, which reports
// them.
void TOrmiza::BitBtn1Click(TObject *)
{
    // A field's value: its text read at extended precision, then rounded to single like every
    // step of the calculation. An error in reading it is the field's, and its report leads back
    // there.
    const auto Field = [](TEdit *Edit)
    {
        const TErrorSource Source(Edit);
        return RoundToSingle(StrToFloat(Edit->Text()));
    };
    TFilterInputs Inputs;
    Inputs.Uo1max = Field(Edit1);
    Inputs.Uo1mOut = Field(Edit2);
    Inputs.UceMin = Field(Edit3);
    Inputs.TambMax = Field(Edit4);
    Inputs.Uo = Field(Edit5);
    Inputs.Io = Field(Edit7);
    Inputs.Fp = Field(Edit8);
    Inputs.H21e = Field(Edit9);
    Inputs.H11b = Field(Edit10);
    Inputs.TjOverMax = Field(Edit12);
    Inputs.RthJa = Field(Edit13);
    Inputs.H22e = Field(Edit14);

    const TFilterResults Results = CalculateFilter(Inputs);

    L1->SetCaption(FloatToStrF(Results.Qreq, ffFixed, 8, 1));
    L2->SetCaption(FloatToStrF(Results.Uin, ffFixed, 8, 1));
    L3->SetCaption(FloatToStrF(Results.UceAllowed, ffFixed, 8, 0));
    L4->SetCaption(FloatToStrF(Results.IcAllowed, ffFixed, 8, 2));
    L5->SetCaption(FloatToStrF(Results.PcMax, ffFixed, 8, 2));
    L6->SetCaption(FloatToStrF(Results.Pc, ffFixed, 8, 2));
    L7->SetCaption(FloatToStrF(Results.IbMilli, ffFixed, 8, 2));
    L8->SetCaption(FloatToStrF(Results.RbKilo, ffFixed, 8, 2));
    L9->SetCaption(FloatToStrF(Results.CbMicro, ffFixed, 8, 0));
    L10->SetCaption(FloatToStrF(Results.H11e, ffFixed, 8, 2));
    L11->SetCaption(FloatToStrF(Results.Qcalc, ffFixed, 8, 1));
    L12->SetCaption(FloatToStrF(Results.Rout, ffFixed, 8, 2));
    L13->SetCaption(FloatToStrF(Results.Efficiency, ffFixed, 8, 1));
}

// Exit.
void TOrmiza::BitBtn2Click(TObject *)
{
    Application->Terminate();
}
