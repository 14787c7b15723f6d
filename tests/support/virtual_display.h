// SPDX-License-Identifier: MIT
#pragma once

// A private X server (Xvfb) for a test that starts the real program on a display: it picks a free
// display number itself, so tests can run side by side, and it ends with the object.

#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

namespace Support
{

class TVirtualDisplay
{
public:
    explicit TVirtualDisplay(int Width = 1024, int Height = 768)
    {
        // -displayfd writes the number it chose to standard output once it accepts clients.
        FServer.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(Width).arg(Height),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray Number;
        while (!Number.endsWith('\n') && FServer.waitForReadyRead(20000))
            Number += FServer.readAllStandardOutput();
        if (Number.trimmed().isEmpty())
            return;
        FName = QLatin1Char(':') + QString::fromLatin1(Number.trimmed());
    }
    ~TVirtualDisplay() { Stop(); }
    TVirtualDisplay(const TVirtualDisplay &) = delete;
    TVirtualDisplay &operator=(const TVirtualDisplay &) = delete;

    // Empty when the server did not come up.
    QString Name() const { return FName; }

    // Ends the server, as a crash of the display would.
    void Stop()
    {
        if (FServer.state() == QProcess::NotRunning)
            return;
        FServer.kill();
        FServer.waitForFinished(10000);
    }

    // The outer geometry of the top-level window with this title, once it is mapped.
    std::optional<QRect> WindowGeometry(const QString &Title) const
    {
        QProcess Info;
        Info.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), FName,
                                                QStringLiteral("-root"), QStringLiteral("-tree")});
        if (!Info.waitForFinished(10000))
            return std::nullopt;
        // 0x200006 "Ormiza": ("ormiza" "ormiza")  768x432+0+0  +0+0
        const QRegularExpression Line(QRegularExpression::escape(QLatin1Char('"') + Title) +
                                      QStringLiteral("\": \\(\"[^\"]*\" \"[^\"]*\"\\)\\s+"
                                                     "(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)"));
        const QRegularExpressionMatch Match =
            Line.match(QString::fromLocal8Bit(Info.readAllStandardOutput()));
        if (!Match.hasMatch())
            return std::nullopt;
        return QRect(Match.captured(3).toInt(), Match.captured(4).toInt(),
                     Match.captured(1).toInt(), Match.captured(2).toInt());
    }

private:
    QProcess FServer;
    QString FName;
};

} // namespace Support
