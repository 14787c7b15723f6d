// SPDX-License-Identifier: MIT
// The floor for start-up cost that text sets: a bare Qt Widgets program whose window of the main
// window's outer size shows one bold Cyrillic label in the window's face, ending at its first
// painted frame. Beside the empty window it pays for fontconfig, FreeType and HarfBuzz, which the
// program cannot do without either.

#include "first_paint.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication Gui(argc, argv);
    TFirstPaint Probe([] { QCoreApplication::exit(0); });
    QWidget Window;
    Window.resize(779, 512);
    QFont Face(QStringLiteral("Liberation Sans"));
    Face.setPixelSize(11);
    Face.setBold(true);
    QLabel Caption(
        QStringLiteral("Амплитуда пульсации первой гармоники на входе фильтра, Uo1max, В"),
        &Window);
    Caption.setFont(Face);
    Caption.move(24, 48);
    Window.show();
    return QApplication::exec();
}
