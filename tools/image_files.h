// SPDX-License-Identifier: MIT
#pragma once

// The picture files. A canvas becomes an indexed QImage, and Qt's own writers turn it into bytes:
// the BMP and PNG writers built into Qt GUI and, for the .ico, its icon plugin (qico).

#include "canvas.h"

#include <QByteArray>

#include <array>
#include <vector>

namespace Pictures
{

// The standard 16-colour palette in its usual order (black, the eight dark colours, light grey,
// grey, the six bright colours, white).
extern const std::array<TRgb, 16> StandardPalette16;

// Uncompressed bottom-up BMP with a 256-entry palette and one byte per pixel. The palette holds
// the picture's colours in the order they first appear from the top-left pixel, then black.
QByteArray EncodeBmp8(const TCanvas &Picture);

// An icon file with one image, which Qt writes as 32-bit colour with alpha plus an AND mask;
// every pixel is opaque. Windows has shown such icons since XP, and Qt 6 runs on nothing older.
// Every colour must be one of the standard 16, as in the PNG icons.
QByteArray EncodeIco(const TCanvas &Picture);

// A palette PNG holding the standard 16 colours in their order, one byte per pixel (Qt writes
// an 8-bit palette from an indexed image). Every colour must be one of the 16.
QByteArray EncodePng(const TCanvas &Picture);

// A palette PNG holding the picture's own colours in the order they first appear, as in the BMP,
// for the pictures whose colours are not all standard ones.
QByteArray EncodePicturePng(const TCanvas &Picture);

// A picture file and the resource path the window reads it by.
struct TPictureFile
{
    const char *ResourcePath;
    QByteArray Bytes;
};

// C++ source holding the pictures as Qt decodes their files (format, colour table, pixels), for
// the window to use without decoding them at start-up: an array TDecodedPicture CarriedPictures[]
// (platform/graphics.h) in the order given.
QByteArray EncodeDecodedSource(const std::vector<TPictureFile> &Files);

} // namespace Pictures
