// SPDX-License-Identifier: MIT
#include "platform/startup.h"

#include "platform/application.h"

#include <QByteArray>
#include <QString>

#include <QGuiApplication>

#include <cerrno> // program_invocation_name
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#ifdef ORMIZA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <locale.h>
#include <malloc.h>
#endif

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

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

#ifdef _WIN32
// The executable's name without its folder and ".exe".
std::string ModuleShortName()
{
    char Path[MAX_PATH] = "ormiza.exe";
    GetModuleFileNameA(nullptr, Path, MAX_PATH);
    std::string Name(Path);
    Name.erase(0, Name.find_last_of("\\/") + 1);
    if (Name.size() > 4 && Name.ends_with(".exe"))
        Name.resize(Name.size() - 4);
    return Name;
}
char *ProgramPath()
{
    static char Fallback[] = "ormiza";
    return __argv != nullptr && __argv[0] != nullptr ? __argv[0] : Fallback;
}
#else
char *ProgramPath()
{
    return program_invocation_name;
}
#endif

// The program takes nothing from its command line, Qt's options included: Qt sees only the
// program's name.
int GArgumentCount = 1;
char *GArguments[] = {ProgramPath(), nullptr};

struct THeldMessage
{
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};

std::vector<THeldMessage> *GHeldMessages = nullptr;

QByteArray ProgramPrefix()
{
    return QByteArray(ProgramShortName()) + ": ";
}

QByteArray PlatformLine(const QByteArray &Platform)
{
    return ProgramPrefix() + "не удалось запустить графическую платформу \"" + Platform +
           "\". Cannot start the graphics platform \"" + Platform + "\".";
}

// The Wayland connection Qt tries: the one named, or the compositor's default name.
QByteArray WaylandName()
{
    const QByteArray Wayland = qgetenv("WAYLAND_DISPLAY");
    return Wayland.isEmpty() ? QByteArrayLiteral("wayland-0") : Wayland;
}

// One line, in Russian and in English, in place of Qt's plugin diagnostics and the abort that
// follows them. It names what Qt tried first: a platform asked for by name, else the X display,
// else the Wayland one.
QByteArray NoDisplayLine()
{
    const QByteArray Platform = qgetenv("QT_QPA_PLATFORM");
#ifdef _WIN32
    // No display server to name: only the platform can fail to start.
    return PlatformLine(Platform.isEmpty() ? QByteArrayLiteral("windows") : Platform);
#endif
    // "wayland;xcb" tries Wayland first, and "xcb:option" is still xcb.
    const QByteArray First = Platform.split(';').first().split(':').first().trimmed();
    const QByteArray Display = qgetenv("DISPLAY");
    const QByteArray Wayland = qgetenv("WAYLAND_DISPLAY");
    if (!First.isEmpty() && First != "xcb" && !First.startsWith("wayland"))
        return PlatformLine(Platform);
    if (First.startsWith("wayland") || (First.isEmpty() && Display.isEmpty() && !Wayland.isEmpty()))
        return ProgramPrefix() + "не удалось подключиться к дисплею Wayland \"" + WaylandName() +
               "\". Cannot connect to the Wayland display \"" + WaylandName() + "\".";
    if (Display.isEmpty())
        return ProgramPrefix() + "нет дисплея для окна программы (не задан DISPLAY). "
                                 "No display to show the window on (DISPLAY is not set).";
    return ProgramPrefix() + "не удалось подключиться к дисплею \"" + Display +
           "\". Cannot connect to display \"" + Display + "\".";
}

[[noreturn]] void EndWithLine(const QByteArray &Line)
{
    std::fprintf(stderr, "%s\n", Line.constData());
    std::fflush(stderr);
    std::_Exit(TApplication::NoDisplayExitCode);
}

void HoldStartupMessage(QtMsgType Type, const QMessageLogContext &Context, const QString &Text)
{
    if (Type == QtFatalMsg)
        EndWithLine(NoDisplayLine());
    GHeldMessages->push_back({Type, QByteArray(Context.category), Text});
}

#ifndef _WIN32
// The line for a display that goes away while the program runs, made before it is needed: when
// it is, Qt is in no state to be asked anything.
QByteArray GDisplayLostLine;
bool GLoopRunning = false;

// Qt's X11 platform ends the process with exit(1) when the connection to the X server breaks.
// The program ends with exit code 0 however it ends, and says so in one line like the other
// endings without a display; Qt's own diagnostic line stays before it.
//
// Qt announces the break with a warning just before it calls exit(): the program ends there,
// before exit() runs the destructors of Qt's static objects, some of which may wait on the dead
// connection. Should a Qt version word the warning differently, the handler run by exit() still
// ends the program the same way.
void EndAfterLostDisplay()
{
    if (GLoopRunning)
        EndWithLine(GDisplayLostLine);
}

// What handled Qt's messages before (Qt's default handler if nothing else).
QtMessageHandler GOuterHandler = nullptr;

void WatchForLostDisplay(QtMsgType Type, const QMessageLogContext &Context, const QString &Text)
{
    GOuterHandler(Type, Context, Text);
    if (GLoopRunning && Type == QtWarningMsg &&
        Text.startsWith(QLatin1String("The X11 connection broke")))
        EndWithLine(GDisplayLostLine);
}

#endif

// Reads the system's font configuration (fontconfig's configuration files and font caches) on a
// second thread while Qt connects to the display and loads its platform plugin, which need no
// fonts; otherwise the first text the window lays out reads it, on the way to the first paint.
// Qt asks fontconfig for it through the same call, which only reads it the first time, and
// fontconfig lets threads race to read it. Destroying the reader waits for the thread.
class TFontConfigurationReader
{
public:
    TFontConfigurationReader()
    {
#ifdef ORMIZA_FONTCONFIG
        // fontconfig reads the environment as it goes, without the lock Qt takes to change it, and
        // Qt takes these two out of the environment while it starts. Launched with either, the
        // program reads the configuration as before, on the way to its first text.
        if (qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID") ||
            qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"))
            return;
        // One heap for all of the program's threads: a heap of its own for this short-lived
        // thread (and for each of Qt's) would add to the program's memory for nothing.
        mallopt(M_ARENA_MAX, 1);
        try
        {
            FReader = std::thread(ReadConfiguration);
        }
        catch (...)
        {
            // No thread to spare: Qt reads the configuration itself when it needs it.
        }
#endif
    }
    ~TFontConfigurationReader()
    {
        if (FReader.joinable())
            FReader.join();
    }
    TFontConfigurationReader(const TFontConfigurationReader &) = delete;
    TFontConfigurationReader &operator=(const TFontConfigurationReader &) = delete;

private:
#ifdef ORMIZA_FONTCONFIG
    // Meanwhile Qt sets the process's locale to the user's. The thread reads in a C locale of its
    // own, so that no number in the configuration is read while the locale changes; fontconfig
    // reads its numbers with a point whatever the locale, so they read the same.
    static void ReadConfiguration()
    {
        const locale_t Classic = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        if (Classic == locale_t(nullptr))
            return;
        uselocale(Classic);
        FcInit();
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(Classic);
    }
#endif

    std::thread FReader;
};

} // namespace

// Qt reports a platform it cannot start as a fatal error and aborts; its messages are held back
// until it is known whether the start worked, and passed on if so.
std::unique_ptr<QApplication> StartGui()
{
    const TFontConfigurationReader Fonts;
    std::vector<THeldMessage> Held;
    GHeldMessages = &Held;
    const QtMessageHandler Previous = qInstallMessageHandler(HoldStartupMessage);
    auto Gui = std::make_unique<TGuardedGui>(GArgumentCount, GArguments);
    qInstallMessageHandler(Previous);
    GHeldMessages = nullptr;
    // A platform that starts without a screen (the framebuffer one without a framebuffer) would
    // abort when the first window is made. The line stands for Qt's messages about it.
    if (QGuiApplication::primaryScreen() == nullptr)
        EndWithLine(PlatformLine(QGuiApplication::platformName().toUtf8()));
    for (const THeldMessage &Message : Held)
        qt_message_output(Message.Type,
                          QMessageLogContext(nullptr, 0, nullptr, Message.Category.constData()),
                          Message.Text);
    return Gui;
}

const char *ProgramShortName()
{
#ifdef _WIN32
    static const std::string Name = ModuleShortName();
    return Name.c_str();
#else
    return program_invocation_short_name;
#endif
}

void KeepStandardStreamsOpen()
{
#ifdef _WIN32
    // A window program on Windows has no descriptors for others to take.
#else
    // Descriptors 0 to 2 that the launcher closed would be taken by the next files the program
    // opens, the connection to the X server among them, and Qt's warnings would be written
    // into it. Each closed one is given /dev/null instead (open takes the lowest free number).
    int Descriptor;
    do
        Descriptor = open("/dev/null", O_RDWR);
    while (Descriptor >= 0 && Descriptor <= 2);
    if (Descriptor > 2)
        close(Descriptor);
#endif
}

void EnterMessageLoop()
{
    // Windows' display does not go away under a running program.
#ifndef _WIN32
    static const bool Registered = []
    {
        GOuterHandler = qInstallMessageHandler(WatchForLostDisplay);
        return std::atexit(EndAfterLostDisplay) == 0;
    }();
    (void)Registered;
    const QString Platform = QGuiApplication::platformName();
    const QByteArray Name =
        Platform.startsWith(QLatin1String("wayland")) ? WaylandName() : qgetenv("DISPLAY");
    GDisplayLostLine = ProgramPrefix() + "соединение с дисплеем \"" + Name +
                       "\" потеряно, программа завершена. The connection to display \"" + Name +
                       "\" was lost; the program has ended.";
    GLoopRunning = true;
#endif
}

void LeaveMessageLoop()
{
#ifndef _WIN32
    GLoopRunning = false;
#endif
}
