// SPDX-License-Identifier: MIT
// The program's error reports: a field that is not a number, Calculate clicked, the report shown
// by the application object in its message box.

#include "report_memory.h"

#include "calc/float_env.h"
#include "platform/application.h"
#include "ui/ormiza.h"

#include <QTest>

int main(int Argc, char **Argv)
{
    LoadFloatingPointEnvironment();
    const int Count = ReportCount(Argc, Argv);
    TApplication Program;
    Program.Initialize();
    Program.SetTitle(QStringLiteral("Ormiza"));
    Program.CreateForm(Ormiza);
    Ormiza->show();
    if (!QTest::qWaitForWindowExposed(Ormiza))
        return 1;
    Ormiza->Edit1->SetText(QStringLiteral("x"));
    return MeasureReports("ormiza", Count,
                          [] { QTest::mouseClick(Ormiza->BitBtn1, Qt::LeftButton); });
}
