// SPDX-License-Identifier: MIT
#include "platform/startup.h"

#include "platform/application.h"

#include <QByteArray>
#include <QString>

#include <cerrno> // program_invocation_name
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace
{

// Qt's own event dispatch, with one last net: an error that got past the handlers' guards is
// reported here instead of unwinding further through Qt.
class TGuardedGui : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *Receiver, QEvent *Event) override
    {
        try
        {
            return QApplication::notify(Receiver, Event);
        }
        catch (...)
        {
            ReportEscapedError(std::current_exception());
            return true;
        }
    }
};

// The program takes nothing from its command line, Qt's options included: Qt sees only the
// program's name.
int GArgumentCount = 1;
char *GArguments[] = {program_invocation_name, nullptr};

struct THeldMessage
{
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};

std::vector<THeldMessage> *GHeldMessages = nullptr;

// One line, in Russian and in English, in place of Qt's plugin diagnostics and the abort that
// follows them.
QByteArray NoDisplayLine()
{
    const QByteArray Platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray Display = qgetenv("DISPLAY");
    const QByteArray Wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray Program = QByteArray(program_invocation_short_name) + ": ";
    if (!Platform.isEmpty() && !Platform.startsWith("xcb") && !Platform.startsWith("wayland"))
        return Program + "не удалось запустить графическую платформу \"" + Platform +
               "\". Cannot start the graphics platform \"" + Platform + "\".";
    if (Display.isEmpty() && Wayland.isEmpty())
        return Program +
               "нет дисплея для окна программы (не заданы DISPLAY и WAYLAND_DISPLAY). "
               "No display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set).";
    const QByteArray Name = Display.isEmpty() ? Wayland : Display;
    return Program + "не удалось подключиться к дисплею \"" + Name +
           "\". Cannot connect to display \"" + Name + "\".";
}

void HoldStartupMessage(QtMsgType Type, const QMessageLogContext &Context, const QString &Text)
{
    if (Type == QtFatalMsg)
    {
        std::fprintf(stderr, "%s\n", NoDisplayLine().constData());
        std::fflush(stderr);
        std::_Exit(TApplication::NoDisplayExitCode);
    }
    GHeldMessages->push_back({Type, QByteArray(Context.category), Text});
}

} // namespace

// Qt reports a platform it cannot start as a fatal error and aborts; its messages are held back
// until it is known whether the start worked, and passed on if so.
std::unique_ptr<QApplication> StartGui()
{
    std::vector<THeldMessage> Held;
    GHeldMessages = &Held;
    const QtMessageHandler Previous = qInstallMessageHandler(HoldStartupMessage);
    auto Gui = std::make_unique<TGuardedGui>(GArgumentCount, GArguments);
    qInstallMessageHandler(Previous);
    GHeldMessages = nullptr;
    for (const THeldMessage &Message : Held)
        qt_message_output(Message.Type,
                          QMessageLogContext(nullptr, 0, nullptr, Message.Category.constData()),
                          Message.Text);
    return Gui;
}
