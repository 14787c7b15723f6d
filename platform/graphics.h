// SPDX-License-Identifier: MIT
#pragma once

// Named colours and fonts as the window declaration gives them.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>

#include <span>

// Colours by name. The fixed ones have one RGB value; the system ones follow the desktop's
// colour scheme (the application palette) at the moment they are applied.
enum TColor
{
    clBlack,
    clGreen,   // 0, 128, 0
    clNavy,    // 0, 0, 128
    clRed,     // 255, 0, 0
    clLime,    // 0, 255, 0
    clAqua,    // 0, 255, 255
    clWhite,   // 255, 255, 255
    clSkyBlue, // 166, 202, 240
    clBtnFace,
    clWindow,
    clWindowText,
    clInfoBk,
    clInfoText
};

QColor ColorToRgb(TColor Color, const QPalette &Scheme);

// The colour of text drawn on Background. On the desktop's own colours it is the desktop's text
// colour that goes with them. The fixed colours were chosen to carry the window text of a light
// scheme, so on them the text keeps that colour: the scheme's window text while the scheme is
// light, black (a light scheme's window text on Debian's desktops) when it is dark, where the
// desktop's white text would all but vanish on lime, sky blue or aqua.
QColor TextColorOn(TColor Background, const QPalette &Scheme);

// A font described by the character height in pixels (the declaration's negative Height) on top of
// the family and style Font already has. "MS Sans Serif" is not on Linux; start-up maps it to
// Liberation Sans, which is about 10% narrower, and the letter spacing added here makes the
// captions as wide as the layout was drawn for: without it the raised "o" marks miss the gaps
// left for them in their captions.
QFont FontWithHeight(QFont Font, int Height);

// Font with its family replaced by the face that is drawn in its place, where start-up installed a
// substitute for it (see InstallFontSubstitutes); otherwise Font as it is.
QFont WithFaceShown(QFont Font);

// Reads a picture the declaration names (a Qt resource path, a Windows bitmap or a PNG): one of
// the carried pictures (CarryDecodedPictures) if it is one, else its file, with the one reader Qt
// has built in for its format. Asking Qt to recognise a file instead would make it
// load every image plugin at start-up. Returns a null image if the file is missing or unreadable.
QImage ReadPicture(const QString &Path);

// A picture the program carries decoded already, as QImage holds it, under the path the declaration
// reads it by. The data is static: the image is made over it without a copy.
struct TDecodedPicture
{
    const char *Path;
    int Width;
    int Height;
    qsizetype BytesPerLine;
    QImage::Format Format;
    const QRgb *Colors; // the colour table of an indexed image, else null
    qsizetype ColorCount;
    const uchar *Bits;
};

// From now on ReadPicture takes these pictures from Pictures instead of decoding their files.
// Pictures must outlive every read.
void CarryDecodedPictures(std::span<const TDecodedPicture> Pictures);

// Replaces the faces the declaration names but Linux lacks. Called once at start-up.
void InstallFontSubstitutes();
