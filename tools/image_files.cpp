// SPDX-License-Identifier: MIT
#include "image_files.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QList>

#include <cstring>
#include <stdexcept>
#include <string>

namespace Pictures
{

const std::array<TRgb, 16> StandardPalette16 = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

namespace
{

QRgb ToQRgb(TRgb Colour)
{
    return qRgb(Colour.R, Colour.G, Colour.B);
}

// A fresh QImage takes its resolution from the screen, or 100 dots per inch where there is none;
// a fixed 96 keeps the files the same wherever they are drawn.
constexpr int DotsPerMetre96Dpi = 3780;

// One byte per pixel, the index of its colour in Palette, which must hold every colour drawn.
QImage Indexed(const TCanvas &Picture, const QList<QRgb> &Palette)
{
    QImage Image(Picture.Width(), Picture.Height(), QImage::Format_Indexed8);
    // The rows' padding too: Qt's BMP writer copies whole rows of the image's memory, which it
    // leaves uninitialised, and the files must come out the same on every run.
    std::memset(Image.bits(), 0, static_cast<std::size_t>(Image.sizeInBytes()));
    Image.setColorTable(Palette);
    Image.setDotsPerMeterX(DotsPerMetre96Dpi);
    Image.setDotsPerMeterY(DotsPerMetre96Dpi);
    for (int Y = 0; Y < Picture.Height(); ++Y)
    {
        uchar *const Row = Image.scanLine(Y);
        for (int X = 0; X < Picture.Width(); ++X)
        {
            const TRgb Colour = Picture.Pixel(X, Y);
            const qsizetype Index = Palette.indexOf(ToQRgb(Colour));
            if (Index < 0)
                throw std::invalid_argument("colour (" + std::to_string(Colour.R) + ", " +
                                            std::to_string(Colour.G) + ", " +
                                            std::to_string(Colour.B) + ") is not in the palette");
            Row[X] = static_cast<uchar>(Index);
        }
    }
    return Image;
}

QList<QRgb> Standard16()
{
    QList<QRgb> Palette;
    for (TRgb Colour : StandardPalette16)
        Palette.append(ToQRgb(Colour));
    return Palette;
}

QByteArray Write(const QImage &Image, const char *Format)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, Format);
    if (!Writer.write(Image))
        throw std::runtime_error(std::string("Qt could not write the ") + Format +
                                 " file: " + Writer.errorString().toStdString());
    return Bytes;
}

// The picture's colours in the order they first appear from the top-left pixel.
QList<QRgb> OwnColours(const TCanvas &Picture)
{
    QList<QRgb> Palette;
    for (int Y = 0; Y < Picture.Height(); ++Y)
        for (int X = 0; X < Picture.Width(); ++X)
        {
            const QRgb Colour = ToQRgb(Picture.Pixel(X, Y));
            if (Palette.contains(Colour))
                continue;
            if (Palette.size() == 256)
                throw std::invalid_argument("more than 256 colours in an 8-bit picture");
            Palette.append(Colour);
        }
    return Palette;
}

} // namespace

QByteArray EncodeBmp8(const TCanvas &Picture)
{
    QList<QRgb> Palette = OwnColours(Picture);
    // Qt's BMP writer drops to 4 bits per pixel for a palette of 16 colours or fewer; the full 256
    // entries keep every picture at 8 bits with 256 colours, which the picture tests pin.
    Palette.resize(256, ToQRgb(Black));
    return Write(Indexed(Picture, Palette), "bmp");
}

QByteArray EncodeIco(const TCanvas &Picture)
{
    return Write(Indexed(Picture, Standard16()), "ico");
}

QByteArray EncodePng(const TCanvas &Picture)
{
    return Write(Indexed(Picture, Standard16()), "png");
}

QByteArray EncodePicturePng(const TCanvas &Picture)
{
    return Write(Indexed(Picture, OwnColours(Picture)), "png");
}

} // namespace Pictures
