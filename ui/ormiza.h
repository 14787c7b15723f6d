// SPDX-License-Identifier: MIT
#pragma once

// The program's one window: the design inputs, the results, the circuit picture and the two
// commands. Everything it shows is declared in ormiza.ui; the class adds the two commands.

#include "platform/classes.h"
#include "platform/controls.h"
#include "platform/forms.h"

#include "ui_ormiza.h"

// The controls come from the declaration (Ui::TORMIZA), one member per control, named as there.
// The names are fixed; what the numbered ones hold:
//
//   field   input                                 label  result
//   Edit1   Uo1max, input ripple, V               L1     Qreq, required smoothing factor
//   Edit2   Uo1mOut, output ripple wanted, V      L2     Uin, input voltage, V
//   Edit3   UceMin, least Uce of VT1, V           L3     UceAllowed, permissible Uce, V
//   Edit4   TambMax, ambient temperature, °C      L4     IcAllowed, permissible Ic, A
//   Edit5   Uo, output voltage, V                 L5     PcMax, dissipation allowed, W
//   Edit7   Io, load current, A                   L6     Pc, collector dissipation, W
//   Edit8   Fp, ripple frequency, Hz              L7     IbMilli, base current, mA
//   Edit9   H21e, current gain                    L8     RbKilo, Rб, kOhm
//   Edit10  H11b, common-base input resistance    L9     CbMicro, Cб, µF
//   Edit12  TjOverMax, overheating limit, °C      L10    H11e, input resistance, ohm
//   Edit13  RthJa, thermal resistance, °C/W       L11    Qcalc, smoothing factor achieved
//   Edit14  H22e, output conductance, S           L12    Rout, output resistance, ohm
//                                                 L13    Efficiency, %
//
// Label2 to Label31 are the captions (Label6, Label14 and Label16 the raised "o" of the degree
// signs), Image1 the circuit, StaticText1 the banner, BitBtn1 Calculate and BitBtn2 Exit.
class TOrmiza : public TForm, public Ui::TORMIZA
{
    Q_OBJECT

public slots:
    // Bound by name in the declaration.
    void BitBtn2Click(TObject *Sender);
    void BitBtn1Click(TObject *Sender);

public:
    explicit TOrmiza(TComponent *Owner);
    // Builds the window without its declaration; nothing in the program calls it.
    TOrmiza(TComponent *Owner, int Dummy);
    ~TOrmiza() override;
};

extern TOrmiza *Ormiza;
