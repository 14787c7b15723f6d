// SPDX-License-Identifier: MIT
#include "image_files.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QList>

#include <cctype>
#include <cstdio>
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

namespace
{

// An identifier for a resource path: ":/ormiza/circuit.bmp" gives "Circuit".
std::string DataName(const char *ResourcePath)
{
    std::string Path(ResourcePath);
    std::string Name = Path.substr(Path.find_last_of('/') + 1);
    Name.erase(Name.find('.'));
    Name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Name[0])));
    return Name;
}

template <class... TArgs> QByteArray Printed(const char *Format, TArgs... Args)
{
    char Buffer[256];
    const int Length = std::snprintf(Buffer, sizeof Buffer, Format, Args...);
    return QByteArray(Buffer, Length);
}

// Values as array elements, PerLine to a line (within the project's 100 columns).
template <class T>
void AppendElements(QByteArray &Text, const T *Values, qsizetype Count, const char *Format,
                    int PerLine)
{
    for (qsizetype I = 0; I < Count; ++I)
    {
        Text += I % PerLine == 0 ? "\n    " : " ";
        Text += Printed(Format, static_cast<unsigned>(Values[I]));
        Text += ',';
    }
    Text += '\n';
}

} // namespace

QByteArray EncodeDecodedSource(const std::vector<TPictureFile> &Files)
{
    QByteArray Text =
        "// SPDX-License-Identifier: MIT\n"
        "// Written by tools/draw_pictures.cpp (the draw_pictures target); do not edit.\n"
        "// The window's pictures as Qt decodes their files, so that start-up need not.\n\n";
    QByteArray Table = "const TDecodedPicture CarriedPictures[] = {\n";
    for (const TPictureFile &File : Files)
    {
        // Read as the window would read the file: by the reader its suffix names.
        const QByteArray Path(File.ResourcePath);
        const QImage Image = QImage::fromData(File.Bytes, Path.mid(Path.lastIndexOf('.') + 1));
        if (Image.isNull())
            throw std::runtime_error(std::string("cannot decode ") + File.ResourcePath);
        const std::string Name = DataName(File.ResourcePath);
        const QList<QRgb> Colors = Image.colorTable();
        QByteArray ColorsName = "nullptr";
        if (!Colors.isEmpty())
        {
            ColorsName = QByteArray::fromStdString(Name + "Colors");
            Text += "alignas(4) const unsigned int " + ColorsName + "[] = {";
            AppendElements(Text, Colors.constData(), Colors.size(), "0x%08x", 8);
            Text += "};\n\n";
        }
        // Row by row, padded with zeros to the line length QImage keeps: the decoder leaves the
        // padding undefined.
        QByteArray Bits(Image.bytesPerLine() * Image.height(), '\0');
        const qsizetype Used = (static_cast<qsizetype>(Image.width()) * Image.depth() + 7) / 8;
        for (int Y = 0; Y < Image.height(); ++Y)
            std::memcpy(Bits.data() + Y * Image.bytesPerLine(), Image.constScanLine(Y),
                        static_cast<std::size_t>(Used));
        Text += "alignas(4) const unsigned char " + QByteArray::fromStdString(Name) + "Bits[] = {";
        AppendElements(Text, reinterpret_cast<const unsigned char *>(Bits.constData()), Bits.size(),
                       "0x%02x", 16);
        Text += "};\n\n";
        Table +=
            Printed("    {\"%s\", %d, %d, %lld,\n     QImage::Format(%d), %s, %lld, %sBits},\n",
                    File.ResourcePath, Image.width(), Image.height(),
                    static_cast<long long>(Image.bytesPerLine()), static_cast<int>(Image.format()),
                    ColorsName.constData(), static_cast<long long>(Colors.size()), Name.c_str());
    }
    return Text + Table + "};\n";
}

} // namespace Pictures
