// SPDX-License-Identifier: MIT
#pragma once

// The program's one window: the design inputs, the results, the circuit picture and the two
// commands. Everything it shows is declared in ormiza.ui; the class adds the two commands.

#include "platform/classes.h"
#include "platform/controls.h"
#include "platform/forms.h"

#include "ui_ormiza.h"

// The controls come from the declaration (Ui::TORMIZA), one member per control, named as there.
// Which field holds which input and which label shows which result is written once, in the
// design table (calc/design_table.h): Edit1 to Edit14 are the inputs, L1 to L13 the results.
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
