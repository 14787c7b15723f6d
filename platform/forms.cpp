// SPDX-License-Identifier: MIT
#include "platform/forms.h"

#include "platform/application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>

TForm::TForm(TComponent *Owner) : TForm(Owner, 0) {}

QObject *TForm::FindNamed(std::string_view Name) const
{
    if (const auto Known = FNamed.find(Name); Known != FNamed.end() && Known->second)
        return Known->second;
    QObject *Found =
        findChild<QObject *>(QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size())));
    if (Found != nullptr)
        FNamed.insert_or_assign(std::string(Name), Found);
    return Found;
}

TForm::TForm(TComponent *Owner, int) : FOwner(Owner), FClientArea(new QWidget(this))
{
    // The window's own colour shows through the client area.
    FClientArea->setAutoFillBackground(false);
    // Whatever is a child now is the form's own; everything added later is a control.
    FFrameParts = children();
}

TForm::~TForm() = default;

void TForm::SetLeft(int Value)
{
    FLeft = Value;
    move(FLeft, FTop);
}

void TForm::SetTop(int Value)
{
    FTop = Value;
    move(FLeft, FTop);
}

void TForm::SetColor(TColor Value)
{
    FColor = Value;
    QPalette Scheme = palette();
    Scheme.setColor(QPalette::Window, ColorToRgb(Value, QPalette()));
    setPalette(Scheme);
}

void TForm::SetFontHeight(int Value)
{
    FFontHeight = Value;
    setFont(FontWithHeight(font(), Value));
}

void TForm::LoadIcon(const QString &File)
{
    FIconFile = File;
    const QImage Image = ReadPicture(File);
    if (Image.isNull())
        qWarning("cannot read the icon %s", qUtf8Printable(File));
    setWindowIcon(QIcon(QPixmap::fromImage(Image)));
}

bool TForm::event(QEvent *Event)
{
    if (Event->type() == QEvent::Polish && !FGathered)
        GatherControls();
    return QWidget::event(Event);
}

void TForm::showEvent(QShowEvent *Event)
{
    if (!FFitted && isWindow())
    {
        FFitted = true;
        FitOnScreen();
    }
    QWidget::showEvent(Event);
}

void TForm::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    FitClientArea();
}

// The client area fills the window and is never smaller than its controls; in a window smaller
// than them, the scrolling frame shows part of it.
void TForm::FitClientArea()
{
    if (FScrollFrame == nullptr)
    {
        const QSize Least = FClientArea->minimumSize();
        if (width() >= Least.width() && height() >= Least.height())
        {
            FClientArea->setGeometry(rect());
            return;
        }
        MakeScrollFrame();
    }
    FScrollFrame->setGeometry(rect());
}

// Moving the client area into the frame hides it for a moment, which would take the focus from
// the control that has it and, in a field, drop the selection. The focus leaves and comes back
// as it does for a popup, which keeps both.
void TForm::MakeScrollFrame()
{
    const QPointer<QWidget> Focused = QApplication::focusWidget();
    const bool FocusedInside = Focused && FClientArea->isAncestorOf(Focused);
    if (FocusedInside)
        setFocus(Qt::PopupFocusReason);
    FScrollFrame = new QScrollArea(this);
    FScrollFrame->setFrameShape(QFrame::NoFrame);
    FScrollFrame->setFocusPolicy(Qt::NoFocus);
    FScrollFrame->setWidgetResizable(true);
    FScrollFrame->viewport()->setBackgroundRole(QPalette::Window);
    FScrollFrame->viewport()->setAutoFillBackground(true);
    FScrollFrame->setWidget(FClientArea);
    FScrollFrame->setGeometry(rect());
    FScrollFrame->show();
    if (FocusedInside && Focused)
        Focused->setFocus(Qt::PopupFocusReason);
}

// On a screen smaller than the declared window (a small display, or a large one at a high
// scale) the buttons would lie beyond its edge, out of reach. The window is made to fit the
// available area, moved into it if need be, and its scroll bars reach the rest. The controls
// keep their places on the client area.
void TForm::FitOnScreen()
{
    const QScreen *Screen = screen();
    if (Screen == nullptr)
        return;
    const QRect Available = Screen->availableGeometry();
    // What a window manager adds around the client area, where it is known already.
    const QSize Frame = frameGeometry().size() - geometry().size();
    const QSize Fitting = size().boundedTo(Available.size() - Frame);
    if (Fitting != size())
        resize(Fitting);
    QRect Outer(pos(), Fitting + Frame);
    if (Outer.right() > Available.right())
        Outer.moveRight(Available.right());
    if (Outer.bottom() > Available.bottom())
        Outer.moveBottom(Available.bottom());
    if (Outer.left() < Available.left())
        Outer.moveLeft(Available.left());
    if (Outer.top() < Available.top())
        Outer.moveTop(Available.top());
    if (Outer.topLeft() != pos())
        move(Outer.topLeft());
}

void TForm::closeEvent(QCloseEvent *Event)
{
    // Closing the main form ends the program, as the Exit command does.
    if (Application != nullptr && Application->MainForm() == this)
        Application->Terminate();
    QWidget::closeEvent(Event);
}

// Moves the declared controls from the form itself onto the client area, where the scrolling
// frame can move them as a whole. Their stacking and tab order are kept: the move appends each
// control on top of the ones already moved, in the order the declaration created them, and the
// tab order is laid again afterwards because a change of parent may lose it.
void TForm::GatherControls()
{
    FGathered = true;
    QList<QPointer<QWidget>> TabChain;
    for (QWidget *Next = nextInFocusChain(); Next != this; Next = Next->nextInFocusChain())
        if (Next->parentWidget() == this && Next->focusPolicy() & Qt::TabFocus)
            TabChain.append(Next);

    const QObjectList Children = children(); // a copy: the move changes the list
    for (QObject *Child : Children)
    {
        auto *Control = qobject_cast<QWidget *>(Child);
        if (Control == nullptr || FFrameParts.contains(Child))
            continue;
        const QRect Geometry = Control->geometry();
        Control->setParent(FClientArea);
        Control->setGeometry(Geometry);
    }
    for (qsizetype I = 1; I < TabChain.size(); ++I)
        if (TabChain[I - 1] && TabChain[I])
            QWidget::setTabOrder(TabChain[I - 1], TabChain[I]);

    // The declared client size is the smallest that shows every control without scrolling.
    FClientArea->setMinimumSize(size());
    FitClientArea();
}
