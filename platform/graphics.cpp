// SPDX-License-Identifier: MIT
#include "platform/graphics.h"

#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QList>

#include <cstdlib>

namespace
{

const QString WindowsSansSerif = QStringLiteral("MS Sans Serif");
const QString SubstituteSansSerif = QStringLiteral("Liberation Sans");

// Measured on the window's 25 captions at 11 pixels, bold: with +0.7 px the captions are on average
// as wide as they were laid out for (from 5 px narrower to 13 px wider), the blanks left for the
// three raised "o" marks lie under the marks (at +0.6 the marks cover the start of the letter
// after them), and the widest caption still ends 3 px before the fields.
constexpr qreal WindowsSansSerifSpacing = 0.7;

// Whether the window's face is the substitute. Windows' own face is drawn as it is.
bool GSubstituted = false;

std::span<const TDecodedPicture> GCarriedPictures;

} // namespace

QColor ColorToRgb(TColor Color, const QPalette &Scheme)
{
    switch (Color)
    {
    case clBlack:
        return QColor(0, 0, 0);
    case clGreen:
        return QColor(0, 128, 0);
    case clNavy:
        return QColor(0, 0, 128);
    case clRed:
        return QColor(255, 0, 0);
    case clLime:
        return QColor(0, 255, 0);
    case clAqua:
        return QColor(0, 255, 255);
    case clWhite:
        return QColor(255, 255, 255);
    case clSkyBlue:
        return QColor(166, 202, 240);
    case clBtnFace:
        return Scheme.color(QPalette::Button);
    case clWindow:
        return Scheme.color(QPalette::Base);
    case clWindowText:
        return Scheme.color(QPalette::WindowText);
    case clInfoBk:
        return Scheme.color(QPalette::ToolTipBase);
    case clInfoText:
        return Scheme.color(QPalette::ToolTipText);
    }
    return Scheme.color(QPalette::Window);
}

QColor TextColorOn(TColor Background, const QPalette &Scheme)
{
    switch (Background)
    {
    case clBtnFace:
    case clWindowText:
    case clInfoText:
        return Scheme.color(QPalette::WindowText);
    case clWindow:
        return Scheme.color(QPalette::Text);
    case clInfoBk:
        return Scheme.color(QPalette::ToolTipText);
    default:
        break;
    }
    const QColor Text = Scheme.color(QPalette::WindowText);
    const bool LightScheme = Text.lightnessF() < Scheme.color(QPalette::Window).lightnessF();
    return LightScheme ? Text : QColor(0, 0, 0);
}

QFont WithFaceShown(QFont Font)
{
    // Asked for a family it lacks, Qt has fontconfig sort every installed face as that family's
    // fallbacks, once for each size and weight, before it tries the substitute.
    if (GSubstituted && Font.family() == WindowsSansSerif)
        Font.setFamilies({SubstituteSansSerif});
    return Font;
}

QFont FontWithHeight(QFont Font, int Height)
{
    Font.setPixelSize(std::abs(Height));
    if (GSubstituted && (Font.family() == WindowsSansSerif || Font.family() == SubstituteSansSerif))
        Font.setLetterSpacing(QFont::AbsoluteSpacing, WindowsSansSerifSpacing);
    return WithFaceShown(Font);
}

void InstallFontSubstitutes()
{
#ifdef _WIN32
    // Windows has the window's own face; a Windows without it (wine has none Qt can use) gets
    // the substitute the Linux build uses, which the program carries.
    if (QFontDatabase::families().contains(WindowsSansSerif))
        return;
    for (const QString &Face : {QStringLiteral(":/fonts/LiberationSans-Regular.ttf"),
                                QStringLiteral(":/fonts/LiberationSans-Bold.ttf")})
        QFontDatabase::addApplicationFont(Face);
#endif
    // The fonts the window sets name the substitute itself (WithFaceShown); this covers any font
    // that still names the declared face.
    QFont::insertSubstitution(WindowsSansSerif, SubstituteSansSerif);
    GSubstituted = true;
}

void CarryDecodedPictures(std::span<const TDecodedPicture> Pictures)
{
    GCarriedPictures = Pictures;
}

QImage ReadPicture(const QString &Path)
{
    // Decoding a file costs Qt's image reader and a look through every image plugin Qt has.
    for (const TDecodedPicture &Picture : GCarriedPictures)
        if (Path == QLatin1String(Picture.Path))
        {
            QImage Image(Picture.Bits, Picture.Width, Picture.Height, Picture.BytesPerLine,
                         Picture.Format);
            if (Picture.Colors != nullptr)
                Image.setColorTable(
                    QList<QRgb>(Picture.Colors, Picture.Colors + Picture.ColorCount));
            return Image;
        }
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    // The reader for the file's suffix alone, without asking plugins to recognise the data.
    QImageReader Reader(&File, Path.section(QLatin1Char('.'), -1).toLower().toLatin1());
    Reader.setAutoDetectImageFormat(false);
    return Reader.read();
}
