// SPDX-License-Identifier: MIT
// The committed pictures read as the window reads them (QImage, through the window's resource
// paths), for what a person looking at them would miss: sizes, palette depth, which white turns
// transparent on a button, the icon's colours, border and opacity, and that every copy of the
// icon is the same image. Every pixel is pinned elsewhere: pictures_match_their_drawing compares
// the files byte for byte with what tools/ draws.

#include <QImage>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

const QString SourceDir = QStringLiteral(ORMIZA_SOURCE_DIR);

constexpr QRgb White = 0xFFFFFFFF;

QImage Read(const QString &Path)
{
    QImage Image(Path);
    EXPECT_FALSE(Image.isNull()) << Path.toStdString();
    return Image;
}

QImage Argb(const QImage &Image)
{
    return Image.convertToFormat(QImage::Format_ARGB32);
}

TEST(Pictures, SizesAnd256ColourPalettes)
{
    struct TCase
    {
        const char *Path;
        QSize Size;
    };
    for (const TCase &C :
         {TCase{":/ormiza/circuit.bmp", {175, 114}}, TCase{":/ormiza/calculate.bmp", {140, 40}},
          TCase{":/ormiza/exit.bmp", {70, 30}}})
    {
        SCOPED_TRACE(C.Path);
        const QImage Image = Read(QString::fromLatin1(C.Path));
        EXPECT_EQ(Image.size(), C.Size);
        EXPECT_EQ(Image.format(), QImage::Format_Indexed8);
        EXPECT_EQ(Image.colorCount(), 256);
    }
}

// The picture is wider than its place on the window (165 pixels): the columns cut off there hold
// nothing but white.
TEST(Pictures, CircuitColumnsTheWindowCutsOffAreWhite)
{
    const QImage Circuit = Read(QStringLiteral(":/ormiza/circuit.bmp"));
    for (int X = 164; X < Circuit.width(); ++X)
        for (int Y = 0; Y < Circuit.height(); ++Y)
            ASSERT_EQ(Circuit.pixel(X, Y), White) << "(" << X << ", " << Y << ")";
}

// A button makes every white pixel of its glyph transparent. White must therefore be the ground
// around the ellipse and nothing on it: in each row, white only before the first and after the
// last pixel of another colour.
TEST(Pictures, GlyphWhiteIsOnlyTheGroundAroundTheEllipse)
{
    for (const char *Path : {":/ormiza/calculate.bmp", ":/ormiza/exit.bmp"})
    {
        SCOPED_TRACE(Path);
        const QImage Glyph = Read(QString::fromLatin1(Path));
        const int Right = Glyph.width() - 1;
        const int Bottom = Glyph.height() - 1;
        for (const QPoint Corner :
             {QPoint(0, 0), QPoint(Right, 0), QPoint(0, Bottom), QPoint(Right, Bottom)})
            EXPECT_EQ(Glyph.pixel(Corner), White);
        int Coloured = 0;
        for (int Y = 0; Y < Glyph.height(); ++Y)
        {
            int First = Glyph.width();
            int Last = -1;
            for (int X = 0; X < Glyph.width(); ++X)
                if (Glyph.pixel(X, Y) != White)
                {
                    First = std::min(First, X);
                    Last = X;
                }
            for (int X = First; X <= Last; ++X)
            {
                ASSERT_NE(Glyph.pixel(X, Y), White)
                    << "white on the ellipse at (" << X << ", " << Y << ")";
                ++Coloured;
            }
        }
        EXPECT_GT(Coloured, Glyph.width() * Glyph.height() / 2) << "an ellipse fills the glyph";
    }
}

// The window's icon: the 32-pixel desktop icon, compiled into the program.
QImage WindowIcon()
{
    return Read(QStringLiteral(":/ormiza/ormiza.png"));
}

TEST(ProgramIcon, SixteenStandardColoursOpaqueInsideALimeBorder)
{
    const QImage Icon = WindowIcon();
    ASSERT_EQ(Icon.size(), QSize(32, 32));
    const QList<QRgb> Standard16 = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000,
                                    0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
                                    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                    0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    EXPECT_EQ(Icon.colorTable(), Standard16);
    constexpr QRgb Lime = 0xFF00FF00;
    constexpr QRgb Cyan = 0xFF00FFFF;
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
        {
            const bool Border = X == 0 || Y == 0 || X == 31 || Y == 31;
            const QRgb Pixel = Icon.pixel(X, Y);
            EXPECT_EQ(qAlpha(Pixel), 255) << "(" << X << ", " << Y << ")";
            if (Border)
                EXPECT_EQ(Pixel, Lime) << "border at (" << X << ", " << Y << ")";
            else
                EXPECT_NE(Pixel, Lime) << "inside the border at (" << X << ", " << Y << ")";
        }
    EXPECT_EQ(Icon.pixel(1, 1), Cyan) << "ground";
}

// The Windows resources carry the .ico, the desktop the PNGs: all show the window's icon.
TEST(ProgramIcon, EveryCopyIsTheSameImage)
{
    const QImage Icon = Argb(WindowIcon());
    EXPECT_EQ(Argb(Read(SourceDir + QStringLiteral("/ui/resources/ormiza.ico"))), Icon);
    for (const int Size : {32, 64, 128})
    {
        SCOPED_TRACE(Size);
        const QString Path =
            SourceDir + QStringLiteral("/data/icons/hicolor/%1x%1/apps/ormiza.png").arg(Size);
        EXPECT_EQ(Argb(Read(Path)), Icon.scaled(Size, Size)) << "enlarged pixel by pixel";
    }
}

} // namespace
