// SPDX-License-Identifier: MIT
// Start-up and shutdown: the guarded sequence of the entry function, and the real executable.

#include "app/run_application.h"
#include "gui_fixture.h"
#include "platform/termination_signals.h"
#include "tests/support/emulation.h"

#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <csignal>
#include <fstream>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace
{

class Startup : public testing::Test
{
protected:
    void SetUp() override { RecordReports(App, Reports); }

    TApplication App;
    std::vector<TReport> Reports;
};

TEST_F(Startup, ExitEndsTheProgramWithCodeZero)
{
    QString Title;
    QTimer::singleShot(0,
                       [&]
                       {
                           ASSERT_NE(Ormiza, nullptr);
                           Title = App.Title();
                           QTest::mouseClick(Ormiza->BitBtn2, Qt::LeftButton);
                       });
    EXPECT_EQ(RunApplication(Ormiza), 0);
    EXPECT_EQ(Title, QStringLiteral("Ormiza"));
    EXPECT_EQ(App.HelpFile, QStringLiteral("Ormiza"));
    // Wayland desktops match the window to its desktop entry, and so to its icon, by this name.
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(ORMIZA_APP_ID));
    EXPECT_EQ(App.MainForm(), Ormiza);
    EXPECT_TRUE(Reports.empty());
}

TEST_F(Startup, ClosingTheWindowEndsTheProgramWithCodeZero)
{
    QTimer::singleShot(0, [&] { Ormiza->close(); });
    EXPECT_EQ(RunApplication(Ormiza), 0);
    EXPECT_TRUE(Reports.empty());
}

#ifdef _WIN32
// Ctrl+C or Ctrl+Break in the console the program runs in ends it as closing its window does,
// with exit code 0, and not through Windows' default of ending the process at once. The event
// comes before the window exists, as when it is pressed during start-up (the program's main
// catches it first thing), and reaches every process of a console: the test makes one for itself.
void ExpectConsoleEventEndsTheProgram(DWORD Event, TOrmiza *&Window,
                                      const std::vector<TReport> &Reports)
{
    CatchTerminationSignals();
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    // A process started in a new process group has Ctrl+C ignored until it asks for it.
    ASSERT_TRUE(SetConsoleCtrlHandler(nullptr, FALSE));
    if (!GenerateConsoleCtrlEvent(Event, 0))
    {
        FreeConsole();
        GTEST_SKIP() << "this console gives the event to no process (wine's, for Ctrl+Break)";
    }
    bool Overdue = false;
    QTimer::singleShot(20000,
                       [&]
                       {
                           Overdue = true;
                           Window->close();
                       });
    EXPECT_EQ(RunApplication(Window), 0);
    EXPECT_FALSE(Overdue) << "the console's event did not end the program";
    EXPECT_TRUE(Reports.empty());
    FreeConsole();
}

TEST_F(Startup, ConsoleCtrlCEndsTheProgramWithCodeZero)
{
    ExpectConsoleEventEndsTheProgram(CTRL_C_EVENT, Ormiza, Reports);
}

TEST_F(Startup, ConsoleCtrlBreakEndsTheProgramWithCodeZero)
{
    ExpectConsoleEventEndsTheProgram(CTRL_BREAK_EVENT, Ormiza, Reports);
}
#endif

TEST_F(Startup, AFailedCalculateNeverEndsTheLoop)
{
    std::size_t ReportsBeforeExit = 0;
    QTimer::singleShot(0,
                       [&]
                       {
                           QTest::mouseClick(Ormiza->BitBtn1,
                                             Qt::LeftButton); // all zeros: invalid operation
                           QTest::mouseClick(Ormiza->BitBtn1, Qt::LeftButton);
                           ReportsBeforeExit = Reports.size();
                           EXPECT_TRUE(Ormiza->isVisible());
                           Ormiza->close();
                       });
    EXPECT_EQ(RunApplication(Ormiza), 0);
    EXPECT_EQ(ReportsBeforeExit, 2u);
}

// Forms whose creation fails, as a damaged declaration would.
struct TFailingForm : TForm
{
    explicit TFailingForm(TComponent *Owner) : TForm(Owner)
    {
        throw EConvertError("Неверное описание формы");
    }
};

struct TForeignFailureForm : TForm
{
    explicit TForeignFailureForm(TComponent *Owner) : TForm(Owner)
    {
        throw std::runtime_error("not an Exception");
    }
};

TEST_F(Startup, ErrorsBeforeTheLoopAreReportedAndExitZero)
{
    TFailingForm *Failing = nullptr;
    EXPECT_EQ(RunApplication(Failing), 0);
    TForeignFailureForm *Foreign = nullptr;
    EXPECT_EQ(RunApplication(Foreign), 0);

    const std::vector<TReport> Expected = {{Fault::ConvertError, "Неверное описание формы"},
                                           {Fault::Other, ""}};
    EXPECT_EQ(Reports, Expected);
    EXPECT_EQ(App.MainForm(), nullptr) << "no window was ever shown";
}

TEST_F(Startup, TheApplicationOwnsTheWindowUntilShutdown)
{
    {
        TApplication Program;
        Program.Initialize();
        Program.CreateForm(Ormiza);
        ASSERT_NE(Ormiza, nullptr);
    }
    EXPECT_EQ(Ormiza, nullptr);
}

// ---- The real executable --------------------------------------------------------------------

#ifdef _WIN32
// Asked to close as Windows asks at logout or through taskkill: QProcess::terminate posts
// WM_CLOSE to the program's windows. Nothing receives it before the window exists, so the request
// is repeated until the program ends. It starts on Windows' own platform: an offscreen window is
// no window of Windows'.
TEST(Executable, ClosedItExitsWithCodeZero)
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess Program;
    Program.setProcessEnvironment(Environment);
    Program.start(QStringLiteral(ORMIZA_EXECUTABLE),
                  {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")});
    ASSERT_TRUE(Program.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&]
        {
            Program.terminate();
            return Program.waitForFinished(500);
        },
        60000));
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Program.exitCode(), 0) << Program.readAllStandardError().toStdString();
}
#else
// Whether the process has installed its own SIGTERM handler yet.
bool CatchesTerminate(qint64 Pid)
{
    std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(Line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

QProcessEnvironment Headless()
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return Environment;
}

// Started offscreen (with a command line it must ignore, Qt's own options included) and asked
// to close, as a session does at logout: it shuts down in order with exit code 0.
TEST(Executable, ClosedItExitsWithCodeZero)
{
    SKIP_UNDER_EMULATION();
    QProcess Program;
    Program.setProcessEnvironment(Headless());
    Program.start(QStringLiteral(ORMIZA_EXECUTABLE),
                  {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")});
    ASSERT_TRUE(Program.waitForStarted(10000));
    QTest::qWait(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CatchesTerminate(Program.processId()); }, 20000));
    QTest::qWait(200);
    ::kill(static_cast<pid_t>(Program.processId()), SIGTERM);
    ASSERT_TRUE(Program.waitForFinished(20000));
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Program.exitCode(), 0) << Program.readAllStandardError().toStdString();
}
#endif

TEST(Executable, WithoutADisplaySaysSoInOneLine)
{
    SKIP_UNDER_EMULATION();
#ifdef _WIN32
    GTEST_SKIP() << "a Windows program always has Windows' display";
#endif
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char *Name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        Environment.remove(QString::fromLatin1(Name));
    QProcess Program;
    Program.setProcessEnvironment(Environment);
    Program.start(QStringLiteral(ORMIZA_EXECUTABLE), {});
    ASSERT_TRUE(Program.waitForFinished(20000));
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit) << "no abort, no core dump";
    EXPECT_EQ(Program.exitCode(), TApplication::NoDisplayExitCode);
    const QString Error = QString::fromUtf8(Program.readAllStandardError()).trimmed();
    EXPECT_FALSE(Error.contains(QLatin1Char('\n'))) << Error.toStdString();
    EXPECT_TRUE(Error.contains(QStringLiteral("DISPLAY"))) << Error.toStdString();
}

} // namespace

namespace
{

// Without a test's hook, an error is shown in a modal box: critical, titled with the
// application's title, the message as one sentence, a floating-point fault in the window's words.
TEST(ShowException, ShowsAModalCriticalBoxWithTheTitle)
{
    TApplication Program;
    Program.Initialize();
    Program.SetTitle(QStringLiteral("Ormiza"));
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    ReadNextMessageBox(
        [&](QMessageBox &Box)
        {
            Title = Box.windowTitle();
            Text = Box.text();
            Icon = Box.icon();
        });
    Program.ShowException(EZeroDivide());
    EXPECT_EQ(Title, QStringLiteral("Ormiza"));
    EXPECT_EQ(Text, QStringLiteral("Деление на ноль при вычислении с плавающей точкой."));
    EXPECT_EQ(Icon, QMessageBox::Critical);
}

} // namespace
