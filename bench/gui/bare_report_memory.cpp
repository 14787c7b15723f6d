// SPDX-License-Identifier: MIT
// The same reports from a bare Qt Widgets program: a window and a critical message box over it.

#include "report_memory.h"

#include <QTest>
#include <QWidget>

int main(int Argc, char **Argv)
{
    const int Count = ReportCount(Argc, Argv);
    QApplication Gui(Argc, Argv);
    QWidget Window;
    Window.resize(771, 478);
    Window.show();
    if (!QTest::qWaitForWindowExposed(&Window))
        return 1;
    return MeasureReports("bare Qt", Count,
                          [&]
                          {
                              QMessageBox Box(QMessageBox::Critical, QStringLiteral("Ormiza"),
                                              QStringLiteral("«x» не является правильным числом."),
                                              QMessageBox::Ok, &Window);
                              Box.exec();
                          });
}
