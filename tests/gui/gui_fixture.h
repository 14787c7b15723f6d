// SPDX-License-Identifier: MIT
#pragma once

// A fresh main window per test, owned by its own application object, with every error report
// recorded instead of shown.

#include "tests/support/float_environment.h"
#include "tests/support/window.h"

#include "calc/errors.h"
#include "platform/application.h"
#include "ui/ormiza.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

using namespace Support;

// Once the message loop runs, waits for the message box a report brings up, lets Read look at it
// and closes it as a click on its button would.
inline void ReadNextMessageBox(std::function<void(QMessageBox &)> Read)
{
    QTimer::singleShot(0,
                       [Read = std::move(Read)]
                       {
                           ASSERT_TRUE(QTest::qWaitFor(
                               [] { return QApplication::activeModalWidget() != nullptr; }));
                           auto *Box =
                               qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                           ASSERT_NE(Box, nullptr);
                           Read(*Box);
                           Box->accept();
                       });
}

class OrmizaWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        App.Initialize();
        RecordReports(App, Reports);
        App.CreateForm(Ormiza);
        W = Ormiza;
    }

    // What Run does before it dispatches messages.
    void Show()
    {
        W->show();
        W->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(W));
    }

    std::array<TEdit *, InputCount> Fields() const { return FieldsOf(W); }
    std::array<TLabel *, ResultCount> Results() const { return LabelsOf(W); }
    std::vector<QString> ResultTexts() const { return Support::ResultTexts(W); }
    std::vector<QString> FieldTexts() const { return Support::FieldTexts(W); }
    void TypeWorkedExample() const { Support::TypeWorkedExample(W); }
    void ClickCalculate() { QTest::mouseClick(W->BitBtn1, Qt::LeftButton); }

    TApplication App;
    TOrmiza *W = nullptr;
    std::vector<TReport> Reports;
};
