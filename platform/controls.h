// SPDX-License-Identifier: MIT
#pragma once

// The controls the window is declared with. Each is a small class over a Qt widget that adds the
// behaviour and the properties (named colours, fonts by pixel height, glyphs, pictures) the
// declaration relies on and that Qt does not give by itself.

#include "platform/classes.h"
#include "platform/graphics.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// A caption. It sizes itself to its caption: its width follows the text and it grows to the right,
// its height stays as declared, and an empty caption keeps the declared width. SetCaption does
// this at once; a text written by QLabel's own setText (which is not virtual: the declaration
// and any code that holds a QLabel call it) is taken up before the label is next polished,
// shown or painted. With a Color set it
// fills its rectangle behind the text; without one it shows its parent through. A label that
// another label names (its buddy, as a result is its caption's) is announced to screen readers as
// that caption followed by its own text.
class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TLabel(QWidget *Parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &Value);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

protected:
    bool event(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void TakeText();
    void AdjustWidth();
    void UpdateSpokenName();

    TColor FColor = clBtnFace;
    QString FTakenText; // the text the width and the spoken name were last made for
};

// A one-line text field. Entering it other than by a mouse click selects its whole text, so that
// typing replaces it; coming back to the window leaves the selection as it was. Where a control
// stacked above it covers its bottom edge, its text is placed in the part left visible.
class TEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)

public:
    explicit TEdit(QWidget *Parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString &Value) { setText(Value); }

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int FontHeight() const { return FFontHeight; }
    void SetFontHeight(int Value);

protected:
    bool event(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;

private:
    void KeepTextVisible();

    TColor FColor = clWindow;
    int FFontHeight = 0;
    bool FLeftForOtherWindow = false;
};

// A push button that shows a glyph centred on its face, white in the glyph being transparent.
// Space or Enter on the focused button presses it. A click is announced as Click(Sender); an error
// that escapes the handler is reported through the application and goes no further.
class TBitBtn : public QPushButton
{
    Q_OBJECT
    // The glyph's file (a resource path).
    Q_PROPERTY(QString Glyph READ GlyphFile WRITE LoadGlyph)

public:
    explicit TBitBtn(QWidget *Parent = nullptr);

    QString GlyphFile() const { return FGlyphFile; }
    void LoadGlyph(const QString &File);
    const QImage &Glyph() const { return FGlyph; }
    void SetGlyph(const QImage &Value);

signals:
    void Click(TObject *Sender);

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    void DispatchClick();

    QString FGlyphFile;
    // An image, not a pixmap: on X11 a pixmap would be a copy at four bytes a pixel, where the
    // carried glyphs are drawn straight from their static data.
    QImage FGlyph;
};

// A picture drawn at its natural size from the control's top-left corner and clipped to the
// control; where the picture does not reach, the parent shows through.
class TImage : public QWidget
{
    Q_OBJECT
    // The picture's file (a resource path).
    Q_PROPERTY(QString Picture READ PictureFile WRITE LoadPicture)

public:
    explicit TImage(QWidget *Parent = nullptr);

    QString PictureFile() const { return FPictureFile; }
    void LoadPicture(const QString &File);
    const QImage &Picture() const { return FPicture; }

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    QString FPictureFile;
    QImage FPicture; // not a pixmap, as for TBitBtn's glyph
};

enum TStaticBorderStyle
{
    sbsNone,
    sbsSingle,
    sbsSunken
};

// Whether the two bevels are drawn (bkTile) or not.
enum TBevelKind
{
    bkNone,
    bkTile
};

enum TBevelCut
{
    bvNone,
    bvLowered,
    bvRaised,
    bvSpace
};

// A fixed-size text on its own background, with an optional border line and two bevels inside it
// (outer, then inner), each one pixel. The text keeps to the top of the area left inside them.
class TStaticText : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
    Q_PROPERTY(TStaticBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TBevelKind BevelKind READ BevelKind WRITE SetBevelKind)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)

public:
    explicit TStaticText(QWidget *Parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Value);
    int FontHeight() const { return FFontHeight; }
    void SetFontHeight(int Value);
    TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle Value);
    TBevelKind BevelKind() const { return FBevelKind; }
    void SetBevelKind(TBevelKind Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    TColor FColor = clBtnFace;
    TColor FFontColor = clWindowText;
    int FFontHeight = 0;
    TStaticBorderStyle FBorderStyle = sbsNone;
    TBevelKind FBevelKind = bkNone;
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvRaised;
};
