// SPDX-License-Identifier: MIT
#pragma once

// The application object: it sets up the GUI, owns the forms, runs the message loop and reports
// errors. There is one per program, reachable as Application while it exists.

#include "calc/errors.h"
#include "platform/classes.h"
#include "platform/forms.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QApplication;

class TApplication : public TComponent
{
    Q_OBJECT

public:
    TApplication();
    ~TApplication() override;
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Brings up the GUI (unless it is up already). The command line is not passed on: the
    // program reads none. Without a display to show windows on, the process ends here with one
    // line on standard error and exit code NoDisplayExitCode.
    void Initialize();
    // Like every other way the program ends, this one ends with exit code 0; the line on
    // standard error is the report.
    static constexpr int NoDisplayExitCode = 0;

    // Stored for a help request; nothing in the program makes one.
    QString HelpFile;

    QString Title() const { return FTitle; }
    void SetTitle(const QString &Value);

    // Creates a form owned by the application and stores it in Reference; the first form
    // created is the main form. The application keeps Reference's address and sets it to null
    // when it destroys the form, at its own destruction: Reference must outlive the application
    // object (the global window reference does).
    template <class TFormClass> void CreateForm(TFormClass *&Reference)
    {
        auto Form = std::make_unique<TFormClass>(this);
        Reference = Form.get();
        AddForm(std::move(Form), [&Reference] { Reference = nullptr; });
    }

    TForm *MainForm() const { return FMainForm; }

    // Shows the main form and dispatches messages until Terminate. An error that escapes a
    // handler is reported and the loop goes on.
    void Run();
    // Ends the message loop (or keeps Run from starting one).
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Reports an error to the user: by default a modal message box with the title and the
    // error's message; without a GUI, a line on standard error. If the error came from a field
    // (see TErrorSource), the focus then returns to that field with its text selected, so the
    // user sees which of the fields to mend.
    void ShowException(const Exception &E);
    // The field the next reported error came from; TErrorSource sets it, a button's click clears
    // it before the click's handler runs.
    void SetErrorSource(QLineEdit *Field) { FErrorSource = Field; }
    // Reports an error that escaped a handler, after resetting the floating-point unit so that
    // no fault state of one command reaches the next. Anything that is not an Exception is
    // reported as one with its std::exception text, or an empty message.
    void HandleException(std::exception_ptr Error) noexcept;

    // Replaces the message box of ShowException (tests record the reports instead).
    using TExceptionReport = std::function<void(const Exception &)>;
    void SetExceptionReport(TExceptionReport Report) { FExceptionReport = std::move(Report); }

private:
    void AddForm(std::unique_ptr<TForm> Form, std::function<void()> ForgetReference);
    void Report(const Exception &E);

    // A form and how to clear the reference CreateForm filled.
    struct TOwnedForm
    {
        std::unique_ptr<TForm> Form;
        std::function<void()> ForgetReference;
    };

    TApplication *FPrevious;
    std::unique_ptr<QApplication> FOwnedGui;
    std::unique_ptr<QObject> FSignalNotifier; // acts on termination requests
    QString FTitle;
    std::vector<TOwnedForm> FForms; // in order of creation
    TForm *FMainForm = nullptr;
    bool FTerminated = false;
    TExceptionReport FExceptionReport;
    QPointer<QLineEdit> FErrorSource;
};

extern TApplication *Application;

// The words the window shows for an error (before the report adds its full stop): a
// floating-point fault's in Russian, from its kind; any other error's own message.
QString ErrorMessage(const Exception &E);

// Marks the scope in which a field's text is read and converted: an error that leaves the scope
// came from that field, and its report leads the user back to it.
class TErrorSource
{
public:
    explicit TErrorSource(QLineEdit *Field)
        : FField(Field), FUncaughtBefore(std::uncaught_exceptions())
    {
    }
    ~TErrorSource()
    {
        if (std::uncaught_exceptions() > FUncaughtBefore && Application != nullptr)
            Application->SetErrorSource(FField);
    }
    TErrorSource(const TErrorSource &) = delete;
    TErrorSource &operator=(const TErrorSource &) = delete;

private:
    QLineEdit *FField;
    int FUncaughtBefore;
};

// What a request to end from outside does (a termination signal, a console's Ctrl+C): closes
// the main window as its close box does, or ends the message loop if the window is not shown.
void EndOnRequest();

// For the places where Qt hands control to our code: reports an error that must not travel
// into Qt's frames, through Application when there is one.
void ReportEscapedError(std::exception_ptr Error) noexcept;
