// SPDX-License-Identifier: MIT
#pragma once

// A form: a top-level window whose controls keep the positions and sizes they were declared with.
// A window smaller than its controls scrolls; a larger one shows more of its own colour. A window
// declared larger than the screen opens no larger than the screen's available area.
//
// The scrolling frame is made the first time the window is smaller than its controls. Most
// windows never are, and every start-up would otherwise pay for a frame and two scroll bars.

#include "calc/errors.h"
#include "platform/classes.h"
#include "platform/graphics.h"

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <map>
#include <string>
#include <string_view>

class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
    // The window's icon file (a resource path).
    Q_PROPERTY(QString Icon READ IconFile WRITE LoadIcon)

public:
    // For a form whose class then applies its declaration (setupUi) to itself: the declaration
    // creates the controls on the form, and the form gathers them onto its client area before it
    // is first shown.
    explicit TForm(TComponent *Owner);
    // For a form built without a declaration.
    TForm(TComponent *Owner, int Dummy);
    ~TForm() override;

    TComponent *Owner() const { return FOwner; }

    // The control declared as Name, of class TControl; raises Exception when the form has none.
    // A name is looked up among the form's children once; later calls (every Calculate) find it
    // in a table.
    template <class TControl> TControl *FindControl(std::string_view Name) const
    {
        if (auto *Found = qobject_cast<TControl *>(FindNamed(Name)))
            return Found;
        throw Exception(
            QStringLiteral("На форме нет элемента %1")
                .arg(QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size())))
                .toStdString());
    }
    // The widget the controls stand on, inside the scrolling frame once there is one.
    QWidget *ClientArea() const { return FClientArea; }
    // The scrolling frame, or null while the window has never been smaller than its controls.
    QScrollArea *ScrollFrame() const { return FScrollFrame; }

    // Screen position of the window's outer top-left corner.
    int Left() const { return FLeft; }
    void SetLeft(int Value);
    int Top() const { return FTop; }
    void SetTop(int Value);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int FontHeight() const { return FFontHeight; }
    void SetFontHeight(int Value);
    QString IconFile() const { return FIconFile; }
    void LoadIcon(const QString &File);

protected:
    bool event(QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    QObject *FindNamed(std::string_view Name) const;
    void GatherControls();
    void FitOnScreen();
    void FitClientArea();
    void MakeScrollFrame();

    TComponent *FOwner;
    QWidget *FClientArea;
    QScrollArea *FScrollFrame = nullptr;
    QObjectList FFrameParts;
    bool FGathered = false;
    bool FFitted = false;
    int FLeft = 0;
    int FTop = 0;
    TColor FColor = clBtnFace;
    int FFontHeight = 0;
    QString FIconFile;
    mutable std::map<std::string, QPointer<QObject>, std::less<>> FNamed; // FindNamed's finds
};
