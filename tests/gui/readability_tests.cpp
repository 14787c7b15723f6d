// SPDX-License-Identifier: MIT
// The window reads on any desktop: its texts keep their contrast on the fixed colours in a light
// and a dark colour scheme, and the text in a field is never hidden under the field stacked on it.
// Measured on rendered pixels. CTest runs these at scale 1 and 2, in the C and a Russian locale,
// and once under a real dark desktop theme on a virtual X server.

#include "gui_fixture.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace
{

// WCAG's relative luminance and contrast ratio.
double Luminance(const QColor &C)
{
    const auto Linear = [](double V)
    { return V <= 0.04045 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4); };
    return 0.2126 * Linear(C.redF()) + 0.7152 * Linear(C.greenF()) + 0.0722 * Linear(C.blueF());
}

double Contrast(const QColor &A, const QColor &B)
{
    const double La = Luminance(A);
    const double Lb = Luminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

// A dark scheme as Debian's qt6ct draws it with its "darker" colours: white text on near-black.
QPalette DarkScheme()
{
    QPalette P;
    const auto Set = [&](QPalette::ColorRole Role, QRgb Colour)
    {
        for (QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive})
            P.setColor(Group, Role, QColor::fromRgb(Colour));
    };
    Set(QPalette::WindowText, 0xffffff);
    Set(QPalette::Button, 0x424245);
    Set(QPalette::Light, 0x979797);
    Set(QPalette::Midlight, 0x5e5c5b);
    Set(QPalette::Dark, 0x302f2e);
    Set(QPalette::Mid, 0x4a4947);
    Set(QPalette::Text, 0xffffff);
    Set(QPalette::BrightText, 0xffffff);
    Set(QPalette::ButtonText, 0xffffff);
    Set(QPalette::Base, 0x3d3d3d);
    Set(QPalette::Window, 0x222020);
    Set(QPalette::Shadow, 0xe7e4e0);
    Set(QPalette::ToolTipBase, 0x3f3f36);
    Set(QPalette::ToolTipText, 0xffffff);
    return P;
}

bool Dark(const QPalette &P)
{
    return P.color(QPalette::WindowText).lightnessF() > P.color(QPalette::Window).lightnessF();
}

// The window as the display shows it: from the screen on a real X server, else as rendered.
QImage Picture(QWidget *Window)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return Window->screen()->grabWindow(Window->winId()).toImage();
    return Window->grab().toImage();
}

// The text's contrast on its background in Area (logical pixels of Window): the most contrasting
// colour that at least a few pixels show, so that one stray pixel of a neighbour cannot decide.
std::optional<double> TextContrast(const QImage &Shot, const QWidget *Window, const QWidget *Label,
                                   const QColor &Background)
{
    const qreal Scale = static_cast<qreal>(Shot.width()) / Window->width();
    const QRect Area(Label->mapTo(Window, QPoint(0, 0)), Label->size());
    const QRect Pixels(
        QPoint(qRound(Area.left() * Scale), qRound(Area.top() * Scale)),
        QPoint(qRound((Area.right() + 1) * Scale) - 1, qRound((Area.bottom() + 1) * Scale) - 1));
    std::map<QRgb, int> Counts;
    for (int Y = Pixels.top(); Y <= Pixels.bottom(); ++Y)
        for (int X = Pixels.left(); X <= Pixels.right(); ++X)
            ++Counts[Shot.pixel(X, Y) | 0xff000000u];
    std::optional<double> Best;
    for (const auto &[Colour, Count] : Counts)
        if (Count >= 3 && Colour != Background.rgb())
            Best = std::max(Best.value_or(1.0), Contrast(QColor::fromRgb(Colour), Background));
    return Best;
}

enum class TScheme
{
    Desktop, // whatever the platform gives: light offscreen, dark under the dark theme
    Light,
    Dark
};

class Readability : public OrmizaWindow, public testing::WithParamInterface<TScheme>
{
protected:
    void SetUp() override
    {
        if (GetParam() == TScheme::Light)
            QApplication::setPalette(QApplication::style()->standardPalette());
        else if (GetParam() == TScheme::Dark)
            QApplication::setPalette(DarkScheme());
        OrmizaWindow::SetUp();
    }

    void TearDown() override
    {
        if (GetParam() != TScheme::Desktop)
            QApplication::setPalette(QPalette()); // nothing set: the desktop's again
    }

    // The lowest contrast of the labels' texts on their colour, and where it is.
    double Lowest(const QImage &Shot, const std::vector<TLabel *> &Labels, const QColor &Colour,
                  std::string &Where) const
    {
        double Lowest = 1e9;
        for (TLabel *L : Labels)
        {
            EXPECT_EQ(L->palette().color(QPalette::Window), Colour)
                << L->objectName().toStdString();
            const std::optional<double> Ratio = TextContrast(Shot, W, L, Colour);
            EXPECT_TRUE(Ratio.has_value()) << "no text seen in " << L->objectName().toStdString();
            if (Ratio && *Ratio < Lowest)
            {
                Lowest = *Ratio;
                Where = L->objectName().toStdString();
            }
        }
        return Lowest;
    }
};

const char *SchemeName(TScheme S)
{
    switch (S)
    {
    case TScheme::Desktop:
        return Dark(QApplication::palette()) ? "desktop (dark)" : "desktop (light)";
    case TScheme::Light:
        return "light";
    case TScheme::Dark:
        return "dark";
    }
    return "";
}

// Captions, raised degree marks and result values keep at least 4.5:1 on lime, sky blue and aqua;
// the fields and buttons stay in the desktop's colours.
TEST_P(Readability, TextsOnTheFixedColoursKeepTheirContrast)
{
    if (qEnvironmentVariableIsSet("ORMIZA_DARK_DESKTOP"))
    {
        ASSERT_TRUE(Dark(QApplication::palette())) << "the dark desktop theme did not load";
    }
    Show();
    TypeWorkedExample();
    ClickCalculate();
    ASSERT_TRUE(Reports.empty());
    W->BitBtn2->setFocus(); // no caret, no selection: the fields show as they rest
    QTest::qWait(QGuiApplication::platformName() == QLatin1String("xcb") ? 500 : 0);
    const QImage Shot = Picture(W);

    const QColor Lime(0, 255, 0), SkyBlue(166, 202, 240), Aqua(0, 255, 255);
    std::string Where[4];
    const double Ratios[] = {
        Lowest(Shot,
               {W->Label2, W->Label3, W->Label4, W->Label5, W->Label7, W->Label8, W->Label9,
                W->Label10, W->Label11, W->Label13, W->Label15, W->Label28},
               Lime, Where[0]),
        Lowest(Shot,
               {W->Label18, W->Label19, W->Label20, W->Label21, W->Label22, W->Label23, W->Label24,
                W->Label25, W->Label26, W->Label27, W->Label29, W->Label30, W->Label31},
               SkyBlue, Where[1]),
        Lowest(Shot, {W->Label6, W->Label14, W->Label16}, Lime, Where[2]),
        Lowest(Shot,
               {W->L1, W->L2, W->L3, W->L4, W->L5, W->L6, W->L7, W->L8, W->L9, W->L10, W->L11,
                W->L12, W->L13},
               Aqua, Where[3]),
    };
    const char *Kinds[] = {"input captions", "result captions", "degree marks", "result values"};
    for (int I = 0; I < 4; ++I)
    {
        std::printf("contrast, %s scheme: %s %.2f:1 (lowest: %s)\n", SchemeName(GetParam()),
                    Kinds[I], Ratios[I], Where[I].c_str());
        EXPECT_GE(Ratios[I], 4.5) << Kinds[I] << ", lowest in " << Where[I];
    }

    const QPalette Desktop = QApplication::palette();
    for (TEdit *Field : Fields())
    {
        EXPECT_EQ(Field->palette().color(QPalette::Base), Desktop.color(QPalette::ToolTipBase));
        EXPECT_EQ(Field->palette().color(QPalette::Text), Desktop.color(QPalette::ToolTipText));
    }
    EXPECT_EQ(W->BitBtn1->palette().color(QPalette::Button), Desktop.color(QPalette::Button));
}

INSTANTIATE_TEST_SUITE_P(Schemes, Readability,
                         testing::Values(TScheme::Desktop, TScheme::Light, TScheme::Dark),
                         [](const auto &Info)
                         {
                             return std::string(Info.param == TScheme::Desktop ? "Desktop"
                                                : Info.param == TScheme::Light ? "Light"
                                                                               : "Dark");
                         });

// The ink of Field's text: the pixels where the field drawn with Text differs from the field drawn
// empty, in device pixels of the field alone (nothing stacked on it).
QRect TextInk(TEdit *Field, const QString &Text)
{
    Field->SetText(QString());
    const QImage Empty = Field->grab().toImage();
    Field->SetText(Text);
    const QImage Filled = Field->grab().toImage();
    QRect Ink;
    for (int Y = 0; Y < Filled.height(); ++Y)
        for (int X = 0; X < Filled.width(); ++X)
            if (Filled.pixel(X, Y) != Empty.pixel(X, Y))
                Ink |= QRect(X, Y, 1, 1);
    return Ink;
}

using FieldText = OrmizaWindow;

// The fields overlap, the lower one on top; a field's text lies wholly in the part of the field
// that shows: the next field covers none of it and the field's own edge cuts none of it.
TEST_F(FieldText, StaysInTheVisiblePartOfEachField)
{
    Show();
    TypeWorkedExample();
    W->BitBtn2->setFocus(); // no caret in the fields
    const std::vector<QString> Worked = FieldTexts();
    int Covering = 0;
    for (std::size_t I = 0; I < Fields().size(); ++I)
    {
        TEdit *Field = Fields()[I];
        // The rows of this field that the fields above it in the stacking order hide.
        QRect Hidden;
        for (std::size_t J = I + 1; J < Fields().size(); ++J)
            Hidden |= Field->geometry().intersected(Fields()[J]->geometry());
        Covering += Hidden.isEmpty() ? 0 : 1;
        QStyleOptionFrame Frame;
        Frame.initFrom(Field);
        Frame.rect = Field->rect();
        Frame.lineWidth = Field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Frame, Field);
        const QRect Inside =
            Field->style()->subElementRect(QStyle::SE_LineEditContents, &Frame, Field);
        const qreal Scale = Field->grab().devicePixelRatio();
        for (const QString &Text : {Worked[I], Local("0.8"), Local("-1.5e+38"),
                                    QStringLiteral("gjyрду")}) // descenders too
        {
            const QRect Ink = TextInk(Field, Text);
            const std::string Where =
                Field->objectName().toStdString() + " \"" + Text.toStdString() + "\"";
            ASSERT_FALSE(Ink.isEmpty()) << Where;
            EXPECT_GT(Ink.top(), qFloor(Inside.top() * Scale)) << Where << ": cut at the top";
            if (!Hidden.isEmpty())
            {
                const int FirstHiddenRow = qFloor((Hidden.top() - Field->geometry().top()) * Scale);
                EXPECT_LT(Ink.bottom(), FirstHiddenRow)
                    << Where << ": " << Ink.bottom() - FirstHiddenRow + 1
                    << " pixel rows of the text under the next field";
            }
        }
    }
    EXPECT_EQ(Covering, 11) << "every field but the last is partly covered";
}

} // namespace
