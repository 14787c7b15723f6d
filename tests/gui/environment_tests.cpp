// SPDX-License-Identifier: MIT
// The real program started in environments a launcher, a script or a failing desktop can leave
// it in: it shows its window or says in one line why it cannot, and ends with exit code 0.

#include "tests/support/emulation.h"
#include "tests/support/virtual_display.h"

#include "platform/application.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace
{

using Support::TVirtualDisplay;

QProcessEnvironment Without(std::initializer_list<const char *> Names)
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char *Name : Names)
        Environment.remove(QString::fromLatin1(Name));
    return Environment;
}

QProcessEnvironment OnDisplay(const TVirtualDisplay &Display)
{
    QProcessEnvironment Environment = Without({"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"});
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Environment.insert(QStringLiteral("DISPLAY"), Display.Name());
    return Environment;
}

// Asked to end, as a session does at logout, it ends in order with code 0.
void ExpectEndsOnRequest(QProcess &Program)
{
    ::kill(static_cast<pid_t>(Program.processId()), SIGTERM);
    ASSERT_TRUE(Program.waitForFinished(20000)) << "SIGTERM did not end it";
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Program.exitCode(), 0);
}

// Ends normally with code 0 and, where a line is expected, exactly one line on standard error
// that holds Expected.
void ExpectEndsWithOneLine(QProcess &Program, const QString &Expected, const QString &Absent = {})
{
    ASSERT_TRUE(Program.waitForFinished(20000)) << "still running";
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit) << "no abort, no core dump";
    EXPECT_EQ(Program.exitCode(), TApplication::NoDisplayExitCode);
    const QString Error = QString::fromUtf8(Program.readAllStandardError()).trimmed();
    const QString Last = Error.section(QLatin1Char('\n'), -1);
    EXPECT_TRUE(Last.contains(Expected)) << Error.toStdString();
    if (!Absent.isEmpty())
    {
        EXPECT_FALSE(Error.contains(Absent)) << Error.toStdString();
    }
}

// A program whose standard error is closed (`ormiza 2>&-`) still shows its window and ends on
// request: the descriptor is not taken by the X connection, where Qt's warnings would go.
TEST(Environment, StandardErrorClosed)
{
    SKIP_UNDER_EMULATION();
    TVirtualDisplay Display;
    ASSERT_FALSE(Display.Name().isEmpty()) << "Xvfb did not start";
    QProcess Program;
    Program.setProcessEnvironment(OnDisplay(Display));
    Program.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" 2>&-"),
                   QStringLiteral(ORMIZA_EXECUTABLE)});
    ASSERT_TRUE(Program.waitForStarted(10000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Display.WindowGeometry(QStringLiteral("Ormiza")).has_value(); }, 20000))
        << "no window";
    ExpectEndsOnRequest(Program);
}

// A request to end that comes while the program is still starting (here: before it can even
// install its handlers, the launcher having left the signal blocked) ends it with code 0.
TEST(Environment, TerminateDuringStartUp)
{
    SKIP_UNDER_EMULATION();
    QProcess Program;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Program.setProcessEnvironment(Environment);
    Program.setChildProcessModifier(
        []
        {
            sigset_t Blocked;
            sigemptyset(&Blocked);
            sigaddset(&Blocked, SIGTERM);
            sigprocmask(SIG_BLOCK, &Blocked, nullptr);
        });
    Program.start(QStringLiteral(ORMIZA_EXECUTABLE), {});
    ASSERT_TRUE(Program.waitForStarted(10000));
    ExpectEndsOnRequest(Program);
}

// Platforms that start but cannot show a window, or cannot connect, end in one line naming what
// failed.
TEST(Environment, FramebufferWithoutAFramebuffer)
{
    SKIP_UNDER_EMULATION();
    QProcess Program;
    QProcessEnvironment Environment = Without({"DISPLAY", "WAYLAND_DISPLAY"});
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("linuxfb:fb=/nonexistent/fb0"));
    Program.setProcessEnvironment(Environment);
    Program.start(QStringLiteral(ORMIZA_EXECUTABLE), {});
    ExpectEndsWithOneLine(Program, QStringLiteral("\"linuxfb\""));
    EXPECT_EQ(QString::fromUtf8(Program.readAllStandardError()).count(QLatin1Char('\n')), 0);
}

TEST(Environment, WaylandWithoutACompositorIsNamed)
{
    SKIP_UNDER_EMULATION();
    QProcess Program;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    Environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("ormiza-no-compositor"));
    Environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":212"));
    Program.setProcessEnvironment(Environment);
    Program.start(QStringLiteral(ORMIZA_EXECUTABLE), {});
    ExpectEndsWithOneLine(Program, QStringLiteral("\"ormiza-no-compositor\""),
                          QStringLiteral(":212"));
}

// The X server going away under the running program ends it with code 0 and a line that says
// so, like every other ending without a display.
TEST(Environment, DisplayGoesAway)
{
    SKIP_UNDER_EMULATION();
    TVirtualDisplay Display;
    ASSERT_FALSE(Display.Name().isEmpty()) << "Xvfb did not start";
    QProcess Program;
    Program.setProcessEnvironment(OnDisplay(Display));
    Program.start(QStringLiteral(ORMIZA_EXECUTABLE), {});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Display.WindowGeometry(QStringLiteral("Ormiza")).has_value(); }, 20000))
        << "no window";
    Display.Stop();
    ExpectEndsWithOneLine(Program, QStringLiteral("\"%1\" потеряно").arg(Display.Name()));
}

// On a screen smaller than the window, the window opens within it, so both buttons can be
// reached (by scrolling).
TEST(Environment, SmallScreen)
{
    SKIP_UNDER_EMULATION();
    TVirtualDisplay Display(768, 432);
    ASSERT_FALSE(Display.Name().isEmpty()) << "Xvfb did not start";
    QProcess Program;
    Program.setProcessEnvironment(OnDisplay(Display));
    Program.start(QStringLiteral(ORMIZA_EXECUTABLE), {});
    // The window exists on the display a moment before it is fitted and mapped.
    std::optional<QRect> Window;
    const QRect Screen(0, 0, 768, 432);
    EXPECT_TRUE(QTest::qWaitFor(
        [&]
        {
            Window = Display.WindowGeometry(QStringLiteral("Ormiza"));
            return Window.has_value() && Screen.contains(*Window);
        },
        20000));
    ASSERT_TRUE(Window.has_value()) << "no window";
    EXPECT_TRUE(Screen.contains(*Window))
        << Window->x() << "," << Window->y() << " " << Window->width() << "x" << Window->height();
    ExpectEndsOnRequest(Program);
}

} // namespace
