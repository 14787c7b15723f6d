// SPDX-License-Identifier: MIT
#include "platform/controls.h"

#include "platform/application.h"

#include <QEvent>
#include <QFocusEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>
#include <exception>
#include <limits>

namespace
{

// Fills the control's Role with Color and draws its TextRole in the text colour that goes with it.
void FillWith(QWidget *Control, QPalette::ColorRole Role, QPalette::ColorRole TextRole,
              TColor Color)
{
    const QPalette Desktop;
    QPalette Scheme = Control->palette();
    Scheme.setColor(Role, ColorToRgb(Color, Desktop));
    Scheme.setColor(TextRole, TextColorOn(Color, Desktop));
    Control->setPalette(Scheme);
}

// The label whose buddy Control is, if any: the caption that names it.
const QLabel *CaptionOf(const QWidget *Control)
{
    const QWidget *Parent = Control->parentWidget();
    if (Parent == nullptr)
        return nullptr;
    for (const QObject *Sibling : Parent->children())
    {
        const auto *Label = qobject_cast<const QLabel *>(Sibling);
        if (Label != nullptr && Label->buddy() == Control)
            return Label;
    }
    return nullptr;
}

// What a screen reader says for a label: its accessible name where the declaration gives one
// (the degree rows, whose raised "o" is a label of its own), else its text.
QString SpokenText(const QLabel *Label)
{
    return Label->accessibleName().isEmpty() ? Label->text() : Label->accessibleName();
}

} // namespace

// ---- TLabel -------------------------------------------------------------------------------------

TLabel::TLabel(QWidget *Parent) : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetCaption(const QString &Value)
{
    setText(Value);
    TakeText();
}

void TLabel::TakeText()
{
    FTakenText = text();
    AdjustWidth();
    UpdateSpokenName();
}

void TLabel::SetColor(TColor Value)
{
    FColor = Value;
    FillWith(this, QPalette::Window, QPalette::WindowText, Value);
    setAutoFillBackground(true);
}

bool TLabel::event(QEvent *Event)
{
    // Captions name their buddies only once the whole declaration is applied; a window is
    // polished before it is first shown, which is before any screen reader can see it.
    if (Event->type() == QEvent::Polish)
        TakeText();
    else if ((Event->type() == QEvent::Show || Event->type() == QEvent::Paint) &&
             text() != FTakenText)
        TakeText();
    return QLabel::event(Event);
}

void TLabel::changeEvent(QEvent *Event)
{
    QLabel::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        AdjustWidth();
}

// QLabel's own size hint is a pixel wider than the text and 7 pixels wide when empty; the label
// must be exactly as wide as its caption so that its colour ends where the text does.
void TLabel::AdjustWidth()
{
    if (text().isEmpty())
        return;
    resize(fontMetrics().horizontalAdvance(text()), height());
}

// A value label on its own would be read as a bare number; with its caption in front the user
// hears what the number is. The name follows every new caption, and Qt tells the screen reader
// that it changed.
void TLabel::UpdateSpokenName()
{
    const QLabel *Caption = CaptionOf(this);
    if (Caption == nullptr)
        return;
    const QString Name = text().isEmpty() ? SpokenText(Caption)
                                          : SpokenText(Caption) + QStringLiteral(": ") + text();
    if (Name != accessibleName())
        setAccessibleName(Name);
}

// ---- TEdit --------------------------------------------------------------------------------------

TEdit::TEdit(QWidget *Parent) : QLineEdit(Parent)
{
    // A field takes any text of any length; Qt would cut it at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
}

void TEdit::SetColor(TColor Value)
{
    FColor = Value;
    FillWith(this, QPalette::Base, QPalette::Text, Value);
}

bool TEdit::event(QEvent *Event)
{
    // The controls around the field are all in place once the declaration is applied, and the
    // window is polished before it is first shown.
    if (Event->type() == QEvent::Polish)
        KeepTextVisible();
    return QLineEdit::event(Event);
}

// Fields may overlap, the lower one on top and covering the bottom rows of the one above. Qt
// centres the text in the whole field, so its lowest pixels (a comma's tail, a descender) would
// hide under the neighbour: a margin as deep as the covered rows centres it in what shows.
void TEdit::KeepTextVisible()
{
    const QWidget *Parent = parentWidget();
    if (Parent == nullptr)
        return;
    const QObjectList &Siblings = Parent->children();
    const QRect Area = geometry();
    int Covered = 0;
    for (qsizetype I = Siblings.indexOf(this) + 1; I < Siblings.size(); ++I)
    {
        const auto *Above = qobject_cast<const QWidget *>(Siblings[I]);
        if (Above == nullptr || Above->isWindow() || Above->isHidden())
            continue;
        const QRect Overlap = Area.intersected(Above->geometry());
        if (!Overlap.isEmpty() && Overlap.bottom() == Area.bottom() &&
            Overlap.width() == Area.width())
            Covered = std::max(Covered, Area.bottom() - Overlap.top() + 1);
    }
    const QMargins Margins = textMargins();
    if (Margins.bottom() != Covered)
        setTextMargins(Margins.left(), Margins.top(), Margins.right(), Covered);
}

// A line edit lays its text out again as soon as its font changes. The declaration gives the
// fields a font of the declared face before their height and their text: the face shown is put
// in first, so that Qt never looks up the missing one.
//
// A field holds a number, whose digits and signs the face neither joins nor kerns: laid out
// without shaping they stand exactly where shaping puts them, and HarfBuzz need not load the
// field face's layout tables at all. Text in a script that needs shaping is still shaped.
void TEdit::changeEvent(QEvent *Event)
{
    if (Event->type() == QEvent::FontChange)
    {
        QFont Shown = WithFaceShown(font());
        Shown.setStyleStrategy(
            QFont::StyleStrategy(Shown.styleStrategy() | QFont::PreferNoShaping));
        if (Shown.families() != font().families() ||
            Shown.styleStrategy() != font().styleStrategy())
        {
            setFont(Shown); // sends a font change of its own, with the face shown
            return;
        }
    }
    QLineEdit::changeEvent(Event);
}

void TEdit::SetFontHeight(int Value)
{
    FFontHeight = Value;
    setFont(FontWithHeight(font(), Value));
}

void TEdit::focusInEvent(QFocusEvent *Event)
{
    QLineEdit::focusInEvent(Event);
    const Qt::FocusReason Reason = Event->reason();
    // Qt selects on Tab but not when the window first gives the field its focus; a click places
    // the caret, and a return from another window or a popup keeps what was selected then.
    const bool Returning = FLeftForOtherWindow && (Reason == Qt::ActiveWindowFocusReason ||
                                                   Reason == Qt::PopupFocusReason);
    FLeftForOtherWindow = false;
    if (Reason != Qt::MouseFocusReason && !Returning)
        selectAll();
}

void TEdit::focusOutEvent(QFocusEvent *Event)
{
    FLeftForOtherWindow =
        Event->reason() == Qt::ActiveWindowFocusReason || Event->reason() == Qt::PopupFocusReason;
    QLineEdit::focusOutEvent(Event);
}

// ---- TBitBtn ------------------------------------------------------------------------------------

TBitBtn::TBitBtn(QWidget *Parent) : QPushButton(Parent)
{
    // Outside a dialog a QPushButton ignores Enter; an auto-default button presses on it.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, &TBitBtn::DispatchClick);
}

void TBitBtn::LoadGlyph(const QString &File)
{
    FGlyphFile = File;
    const QImage Image = ReadPicture(File);
    if (Image.isNull())
        qWarning("cannot read the glyph %s", qUtf8Printable(File));
    SetGlyph(Image);
}

void TBitBtn::SetGlyph(const QImage &Value)
{
    // White is transparent. An image with a colour table (the carried glyphs) gets it there, and
    // its pixels stay where they are; any other is copied with alpha.
    const QRgb White = qRgb(255, 255, 255);
    const QRgb Transparent = qRgba(0, 0, 0, 0);
    if (Value.colorCount() > 0)
    {
        QList<QRgb> Colors = Value.colorTable();
        std::replace(Colors.begin(), Colors.end(), White, Transparent);
        FGlyph = Value;
        FGlyph.setColorTable(Colors);
    }
    else
    {
        FGlyph = Value.convertToFormat(QImage::Format_ARGB32);
        for (int Y = 0; Y < FGlyph.height(); ++Y)
        {
            auto *Row = reinterpret_cast<QRgb *>(FGlyph.scanLine(Y));
            std::replace(Row, Row + FGlyph.width(), White, Transparent);
        }
    }
    update();
}

void TBitBtn::paintEvent(QPaintEvent *Event)
{
    QPushButton::paintEvent(Event);
    if (FGlyph.isNull())
        return;
    QPainter Painter(this);
    // Centred on the whole face, not on the style's content rectangle, so that a glyph wider
    // than the face loses the same margin on both sides; pressed, it moves by a pixel.
    QPoint Origin((width() - FGlyph.width()) / 2, (height() - FGlyph.height()) / 2);
    if (isDown())
        Origin += QPoint(1, 1);
    Painter.drawImage(Origin, FGlyph);
}

// Qt calls this from inside its own frames; no error may travel into them.
void TBitBtn::DispatchClick()
{
    if (Application != nullptr)
        Application->SetErrorSource(nullptr);
    try
    {
        emit Click(this);
    }
    catch (...)
    {
        ReportEscapedError(std::current_exception());
    }
}

// ---- TImage -------------------------------------------------------------------------------------

TImage::TImage(QWidget *Parent) : QWidget(Parent) {}

void TImage::LoadPicture(const QString &File)
{
    FPictureFile = File;
    const QImage Image = ReadPicture(File);
    if (Image.isNull())
        qWarning("cannot read the picture %s", qUtf8Printable(File));
    FPicture = Image;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (FPicture.isNull())
        return;
    QPainter Painter(this);
    Painter.drawImage(0, 0, FPicture);
}

// ---- TStaticText --------------------------------------------------------------------------------

TStaticText::TStaticText(QWidget *Parent) : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
}

void TStaticText::SetColor(TColor Value)
{
    FColor = Value;
    update();
}

void TStaticText::SetFontColor(TColor Value)
{
    FFontColor = Value;
    update();
}

void TStaticText::SetFontHeight(int Value)
{
    FFontHeight = Value;
    setFont(FontWithHeight(font(), Value));
}

void TStaticText::SetBorderStyle(TStaticBorderStyle Value)
{
    FBorderStyle = Value;
    update();
}

void TStaticText::SetBevelKind(TBevelKind Value)
{
    FBevelKind = Value;
    update();
}

void TStaticText::SetBevelOuter(TBevelCut Value)
{
    FBevelOuter = Value;
    update();
}

void TStaticText::SetBevelInner(TBevelCut Value)
{
    FBevelInner = Value;
    update();
}

namespace
{

// One bevel, one pixel wide, around Area; returns the area inside it.
QRect DrawBevel(QPainter &Painter, QRect Area, TBevelCut Cut, const QColor &Light,
                const QColor &Dark)
{
    if (Cut == bvNone)
        return Area;
    if (Cut != bvSpace)
    {
        const QColor &TopLeft = Cut == bvRaised ? Light : Dark;
        const QColor &BottomRight = Cut == bvRaised ? Dark : Light;
        Painter.setPen(TopLeft);
        Painter.drawLine(Area.topLeft(), Area.topRight());
        Painter.drawLine(Area.topLeft(), Area.bottomLeft());
        Painter.setPen(BottomRight);
        Painter.drawLine(Area.bottomLeft(), Area.bottomRight());
        Painter.drawLine(Area.topRight(), Area.bottomRight());
    }
    return Area.adjusted(1, 1, -1, -1);
}

} // namespace

void TStaticText::paintEvent(QPaintEvent *)
{
    QPainter Painter(this);
    const QPalette Scheme;
    QRect Area = rect();
    if (FBorderStyle == sbsSingle)
    {
        Painter.setPen(ColorToRgb(clBlack, Scheme));
        Painter.drawRect(Area.adjusted(0, 0, -1, -1));
        Area.adjust(1, 1, -1, -1);
    }
    else if (FBorderStyle == sbsSunken)
    {
        qDrawShadePanel(&Painter, Area, Scheme, true, 1);
        Area.adjust(1, 1, -1, -1);
    }
    if (FBevelKind != bkNone)
    {
        // The outer bevel uses the strong shades and the inner one the soft shades, as a raised
        // button edge does.
        Area = DrawBevel(Painter, Area, FBevelOuter, Scheme.color(QPalette::Light),
                         Scheme.color(QPalette::Shadow));
        Area = DrawBevel(Painter, Area, FBevelInner, Scheme.color(QPalette::Midlight),
                         Scheme.color(QPalette::Dark));
    }
    Painter.fillRect(Area, ColorToRgb(FColor, Scheme));
    // The window text on the banner's own colour is the text that goes with that colour.
    Painter.setPen(FFontColor == clWindowText ? TextColorOn(FColor, Scheme)
                                              : ColorToRgb(FFontColor, Scheme));
    Painter.setFont(font());
    Painter.drawText(Area, static_cast<int>(alignment()), text());
}
