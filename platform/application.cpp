// SPDX-License-Identifier: MIT
#include "platform/application.h"

#include "calc/float_env.h"
#include "calc/messages.h"
#include "platform/graphics.h"
#include "platform/startup.h"
#include "platform/termination_signals.h"
#include "platform/translations.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>
#include <string>
#include <utility>

TApplication *Application = nullptr;

namespace
{

QString WithFinalStop(QString Message)
{
    if (!Message.isEmpty() && !Message.endsWith(QLatin1Char('.')) &&
        !Message.endsWith(QLatin1Char('!')) && !Message.endsWith(QLatin1Char('?')) &&
        !Message.endsWith(QChar(0x2026)))
        Message += QLatin1Char('.');
    return Message;
}

} // namespace

QString ErrorMessage(const Exception &E)
{
    // The calculation's faults carry only their kind; their words are the window's, in Russian
    // like the rest of it, and kept in the core so that the web edition says the same.
    if (const auto *Math = dynamic_cast<const EMathError *>(&E))
    {
        std::string Words = FaultMessage(Math->Fault());
        if (!Words.empty())
        {
            if (Words.ends_with('.'))
                Words.pop_back(); // the report puts the full stop back, as on every message
            return QString::fromStdString(Words);
        }
    }
    return QString::fromUtf8(E.Message());
}

TApplication::TApplication() : FPrevious(Application)
{
    Application = this;
}

TApplication::~TApplication()
{
    // The forms go first, last created first; the GUI they stood on goes after them.
    while (!FForms.empty())
    {
        FForms.back().ForgetReference();
        if (FForms.back().Form.get() == FMainForm)
            FMainForm = nullptr;
        FForms.pop_back();
    }
    FSignalNotifier.reset();
    FOwnedGui.reset();
    Application = FPrevious;
}

void TApplication::Initialize()
{
    if (QCoreApplication::instance() == nullptr)
    {
        FOwnedGui = StartGui();
        FSignalNotifier = WatchTerminationSignals();
    }
    InstallFontSubstitutes();
    InstallPlatformTranslations();
    // The default face of controls, of error reports and hints. It is also the face the window
    // uses, so the program loads no face it does not show.
    QApplication::setFont(FontWithHeight(QFont(QStringLiteral("MS Sans Serif")), -11));
    // The message loop ends when the main form closes, not when the last window does: an error
    // report shown while the main form is hidden must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::SetTitle(const QString &Value)
{
    FTitle = Value;
    if (QCoreApplication::instance() != nullptr)
        QGuiApplication::setApplicationDisplayName(Value);
}

void TApplication::AddForm(std::unique_ptr<TForm> Form, std::function<void()> ForgetReference)
{
    if (FMainForm == nullptr)
        FMainForm = Form.get();
    FForms.push_back({std::move(Form), std::move(ForgetReference)});
}

void TApplication::Run()
{
    // From the moment the window is on the display, its loss ends the program in order.
    if (FOwnedGui)
        EnterMessageLoop();
    if (FMainForm != nullptr)
    {
        FMainForm->show();
        // Under a bare X server nothing activates a new window, and the first field would not
        // get the focus.
        FMainForm->activateWindow();
    }
    if (!FTerminated)
        QApplication::exec();
    if (FOwnedGui)
        LeaveMessageLoop();
}

void TApplication::Terminate()
{
    FTerminated = true;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::exit(0);
}

void TApplication::ShowException(const Exception &E)
{
    const QPointer<QLineEdit> Source = std::exchange(FErrorSource, nullptr);
    Report(E);
    if (Source)
    {
        Source->setFocus(Qt::OtherFocusReason);
        Source->selectAll();
    }
}

void TApplication::Report(const Exception &E)
{
    if (FExceptionReport)
    {
        FExceptionReport(E);
        return;
    }
    const QString Message = WithFinalStop(ErrorMessage(E));
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
    {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(FTitle), qUtf8Printable(Message));
        return;
    }
    QWidget *Parent = QApplication::activeWindow();
    if (Parent == nullptr && FMainForm != nullptr && FMainForm->isVisible())
        Parent = FMainForm;
    QMessageBox Box(QMessageBox::Critical, FTitle, Message, QMessageBox::Ok, Parent);
    Box.exec();
}

void TApplication::HandleException(std::exception_ptr Error) noexcept
{
    LoadFloatingPointEnvironment();
    try
    {
        try
        {
            std::rethrow_exception(Error);
        }
        catch (const Exception &E)
        {
            ShowException(E);
        }
        catch (const std::exception &E)
        {
            ShowException(Exception(E.what()));
        }
        catch (...)
        {
            ShowException(Exception(""));
        }
    }
    catch (...)
    {
        // The report itself failed (out of memory, most likely); the loop goes on regardless.
        std::fprintf(stderr, "%s: an error could not be reported\n", ProgramShortName());
    }
}

void EndOnRequest()
{
    if (Application == nullptr)
        return;
    if (Application->MainForm() != nullptr && Application->MainForm()->isVisible())
        Application->MainForm()->close();
    else
        Application->Terminate();
}

void ReportEscapedError(std::exception_ptr Error) noexcept
{
    if (Application != nullptr)
    {
        Application->HandleException(Error);
        return;
    }
    LoadFloatingPointEnvironment();
    std::fprintf(stderr, "%s: an error escaped with no application to report it\n",
                 ProgramShortName());
}
