// SPDX-License-Identifier: MIT
// The main window as the user meets it: initial state, keyboard, hints, stacking, resizing,
// colours on screen.

#include "gui_fixture.h"

#include <QAccessible>
#include <QCursor>
#include <QFile>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QImage>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QtMath>

#include <map>

namespace
{

using Window = OrmizaWindow;

TEST_F(Window, RunShowsZerosEmptyResultsAndSelectsTheFirstField)
{
    QWidget *Focus = nullptr;
    QString Selected;
    QTimer::singleShot(0, W,
                       [&]
                       {
                           EXPECT_TRUE(QTest::qWaitForWindowActive(W));
                           Focus = QApplication::focusWidget();
                           Selected = W->Edit1->selectedText();
                           App.Terminate();
                       });
    App.Run();

    EXPECT_EQ(Focus, W->Edit1);
    EXPECT_EQ(Selected, QStringLiteral("0")) << "typing must replace the 0";
    EXPECT_EQ(FieldTexts(), std::vector<QString>(InputCount, QStringLiteral("0")));
    for (TLabel *L : Results())
    {
        EXPECT_TRUE(L->Caption().isEmpty());
        EXPECT_EQ(L->geometry(), QRect(480, L->y(), 5, 13)) << L->objectName().toStdString();
        EXPECT_EQ(L->palette().color(QPalette::Window), QColor(0, 255, 255));
        EXPECT_TRUE(L->autoFillBackground());
    }
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Ormiza"));
}

TEST_F(Window, TabVisitsFieldsThenButtonsAndWraps)
{
    Show();
    const auto Fields = this->Fields();
    std::vector<QWidget *> Cycle(Fields.begin(), Fields.end());
    Cycle.push_back(W->BitBtn1);
    Cycle.push_back(W->BitBtn2);
    ASSERT_EQ(QApplication::focusWidget(), W->Edit1);
    for (std::size_t I = 1; I <= Cycle.size(); ++I)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *Expected = Cycle[I % Cycle.size()];
        ASSERT_EQ(QApplication::focusWidget(), Expected) << "after Tab number " << I;
        if (auto *Field = qobject_cast<TEdit *>(Expected))
        {
            EXPECT_EQ(Field->selectedText(), Field->Text()) << "entered by Tab: all selected";
        }
    }
    for (std::size_t I = Cycle.size(); I > 0; --I)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), Cycle[I - 1]) << "after Shift+Tab";
    }
}

TEST_F(Window, MouseClickInAFieldPlacesTheCaretWithoutSelecting)
{
    Show();
    Type(W->Edit3, QStringLiteral("12345"));
    QTest::mouseClick(W->Edit3, Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_EQ(QApplication::focusWidget(), W->Edit3);
    EXPECT_TRUE(W->Edit3->selectedText().isEmpty());
}

TEST_F(Window, EnterAndEscInAFieldDoNothing)
{
    Show();
    TypeWorkedExample();
    for (Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(W->Edit5, Key);
    EXPECT_TRUE(Reports.empty());
    EXPECT_TRUE(W->L1->Caption().isEmpty()) << "Enter in a field must not calculate";
    EXPECT_TRUE(W->isVisible());
    EXPECT_FALSE(App.Terminated());
}

TEST_F(Window, SpaceOrEnterOnAFocusedButtonPressesIt)
{
    Show();
    for (Qt::Key Key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
    {
        W->BitBtn1->setFocus(Qt::TabFocusReason);
        const std::size_t Before = Reports.size();
        QTest::keyClick(W->BitBtn1, Key);
        EXPECT_EQ(Reports.size(), Before + 1) << "Calculate with all zeros reports an error";
    }
    W->BitBtn2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(W->BitBtn2, Qt::Key_Return);
    EXPECT_TRUE(App.Terminated());
}

TEST_F(Window, ClosingTheWindowEndsTheLoop)
{
    bool Closed = false;
    QTimer::singleShot(0, W, [&] { Closed = W->close(); });
    App.Run(); // returns only once the loop has ended
    EXPECT_TRUE(Closed);
    EXPECT_TRUE(App.Terminated());
}

// The hint a user sees on resting the pointer at Point of the client area, if any.
std::optional<QString> HintAt(QWidget *Client, QPoint Point)
{
    QWidget *Target = Client->childAt(Point);
    if (Target == nullptr)
        Target = Client;
    const QPoint Local = Target->mapFrom(Client, Point);
    QHelpEvent Event(QEvent::ToolTip, Local, Target->mapToGlobal(Local));
    QApplication::sendEvent(Target, &Event);
    if (!Event.isAccepted())
        return std::nullopt;
    return QToolTip::text();
}

TEST_F(Window, HintsOnlyWhereListed)
{
    Show();
    std::map<QString, QString> Expected = {
        {"Image1", "Принципиальная схема узла"},
        {"BitBtn1", "Рассчитать!"},
        {"BitBtn2", "Выход из программы."},
        {"StaticText1", "Ormiza"},
        {"Label5", "Максимальная окружающая температура, tокр.max"},
        {"Label13", "Максимальная температура перегрева транзистора VT1, tпер.max"},
        {"Label15", "Rт.переход-среда"},
        {"Label28", "h22э транзистора VT1, Cm. (Находится по выходным характеристикам "
                    "транзистора из справочника)."},
    };
    QWidget *Client = W->ClientArea();
    int Controls = 0;
    for (QWidget *Control : Client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
    {
        ++Controls;
        const QString Name = Control->objectName();
        auto *Caption = qobject_cast<TLabel *>(Control);
        const bool IsCaption = Caption != nullptr && Name.startsWith(QStringLiteral("Label")) &&
                               Caption->Caption() != QStringLiteral("o");
        std::optional<QString> Want;
        if (Expected.count(Name) != 0)
            Want = Expected[Name];
        else if (IsCaption)
            Want = Caption->Caption();
        // The caption's start: never under a raised "o".
        const QPoint Point = Control->geometry().topLeft() + QPoint(2, 4);
        EXPECT_EQ(HintAt(Client, Point), Want) << Name.toStdString();
    }
    EXPECT_EQ(Controls, 57);
    // Over a raised "o": no hint, although the caption under it has one.
    for (TLabel *Mark : {W->Label6, W->Label14, W->Label16})
        EXPECT_EQ(HintAt(Client, Mark->geometry().center()), std::nullopt);
    // On the window's own green: none either.
    EXPECT_EQ(HintAt(Client, QPoint(700, 470)), std::nullopt);
}

TEST_F(Window, StackingFollowsCreationOrder)
{
    Show();
    QWidget *Client = W->ClientArea();
    for (TLabel *Mark : {W->Label6, W->Label14, W->Label16})
        EXPECT_EQ(Client->childAt(Mark->geometry().center()), Mark)
            << "the o lies over its caption";
    // Each field overlaps the one above it by a few pixels; the lower one covers the overlap.
    const auto Fields = this->Fields();
    for (std::size_t I = 1; I < Fields.size(); ++I)
    {
        const QRect Overlap = Fields[I - 1]->geometry() & Fields[I]->geometry();
        ASSERT_FALSE(Overlap.isEmpty()) << Fields[I]->objectName().toStdString();
        EXPECT_EQ(Client->childAt(Overlap.center()), Fields[I]);
    }
    // A long result runs under the buttons, which stay on top.
    W->L3->SetCaption(QString(40, QLatin1Char('8')));
    W->L9->SetCaption(QString(40, QLatin1Char('8')));
    EXPECT_EQ(Client->childAt(W->BitBtn1->geometry().topLeft() + QPoint(5, 1)), W->BitBtn1);
    EXPECT_EQ(Client->childAt(W->BitBtn2->geometry().topLeft() + QPoint(5, 3)), W->BitBtn2);
}

// The blanks left in a caption for its raised "o" lie under the mark, so the unit reads as
// degrees; and no caption reaches the fields.
TEST_F(Window, CaptionsFitTheirLayout)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows' GDI puts each glyph of the substitute face on a whole pixel: the "
                    "longest captions end up to 2 px under their fields";
#endif
    Show();
    struct TMark
    {
        TLabel *Caption;
        TLabel *Mark;
    };
    for (const TMark &M : {TMark{W->Label5, W->Label6}, TMark{W->Label13, W->Label14},
                           TMark{W->Label15, W->Label16}})
    {
        const QString Text = M.Caption->Caption();
        const qsizetype GapEnd = Text.lastIndexOf(QLatin1Char(' ')) + 1;
        const qsizetype GapStart = Text.indexOf(QStringLiteral("  "));
        const QFontMetrics Metrics = M.Caption->fontMetrics();
        const int BlanksFrom = M.Caption->x() + Metrics.horizontalAdvance(Text.left(GapStart));
        const int BlanksTo = M.Caption->x() + Metrics.horizontalAdvance(Text.left(GapEnd));
        EXPECT_LE(BlanksFrom, M.Mark->x() + 1) << M.Caption->objectName().toStdString();
        EXPECT_GE(BlanksTo, M.Mark->geometry().right()) << M.Caption->objectName().toStdString();
        EXPECT_LT(M.Mark->y(), M.Caption->y()) << "raised";
    }
    for (QWidget *Control : W->ClientArea()->findChildren<TLabel *>())
        if (Control->x() == 24)
        {
            EXPECT_LT(Control->geometry().right(), 482) << Control->objectName().toStdString();
        }
}

// The window carries its pictures decoded (ui/decoded_pictures.inc), and the program has no
// picture files: every picture the declaration names must be carried, and be the image Qt reads
// from its file, format, colour table and pixels.
TEST_F(Window, CarriedPicturesAreTheDecodedFiles)
{
    QFile Declaration(QStringLiteral(ORMIZA_SOURCE_DIR "/ui/ormiza.ui"));
    ASSERT_TRUE(Declaration.open(QIODevice::ReadOnly));
    const QString Text = QString::fromUtf8(Declaration.readAll());
    QStringList Paths;
    for (const QRegularExpressionMatch &Match :
         QRegularExpression(QStringLiteral(">(:/[^<]+)<")).globalMatch(Text))
        Paths.append(Match.captured(1));
    Paths.removeDuplicates();
    EXPECT_EQ(Paths.size(), 4) << "circuit, two glyphs and the icon";
    for (const QString &Path : Paths)
    {
        SCOPED_TRACE(Path.toStdString());
        const QImage File(Path);
        ASSERT_FALSE(File.isNull());
        const QImage Carried = ReadPicture(Path);
        EXPECT_EQ(Carried, File);
        // A carried picture is an image over the same static data each time; one decoded from
        // its file would be a new copy.
        EXPECT_EQ(Carried.constBits(), ReadPicture(Path).constBits()) << "not carried";
    }
    // A carried picture is used without its file (this one has none).
    const QRgb Colors[] = {0xFF008000, 0xFFFFFFFF};
    const uchar Bits[] = {0, 1, 0, 0, 1, 0, 0, 0};
    const TDecodedPicture Carried[] = {
        {":/nowhere/two.bmp", 2, 2, 4, QImage::Format_Indexed8, Colors, 2, Bits}};
    CarryDecodedPictures(Carried);
    const QImage Two = ReadPicture(QStringLiteral(":/nowhere/two.bmp"));
    CarryDecodedPictures({});
    ASSERT_EQ(Two.size(), QSize(2, 2));
    EXPECT_EQ(Two.pixel(0, 0), Colors[0]);
    EXPECT_EQ(Two.pixel(1, 0), Colors[1]);
    EXPECT_EQ(Two.pixel(0, 1), Colors[1]) << "the second row starts after the first's padding";
    EXPECT_EQ(Two.pixel(1, 1), Colors[0]);
}

// The controls name the face that is drawn, not the declared one Linux lacks (a font naming that
// sends Qt to fontconfig for its fallbacks first), and keep the declared weight, height and the
// letter spacing the substitute needs.
TEST_F(Window, ControlsNameTheFaceTheyShow)
{
    const bool Substituted = !QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"));
    const QString Face =
        Substituted ? QStringLiteral("Liberation Sans") : QStringLiteral("MS Sans Serif");
    const qreal Spacing = Substituted ? 0.7 : 0.0;
    struct TCase
    {
        QWidget *Control;
        bool Bold;
        int PixelSize;
    };
    Show();
    for (const TCase &C :
         {TCase{W->Label2, true, 11}, TCase{W->Label6, true, 11}, TCase{W->L1, true, 11},
          TCase{W->Edit1, false, 11}, TCase{W->Edit14, false, 11}, TCase{W->BitBtn1, true, 11},
          TCase{W->StaticText1, true, 19}})
    {
        SCOPED_TRACE(C.Control->objectName().toStdString());
        const QFont Font = C.Control->font();
        EXPECT_EQ(Font.family(), Face);
        EXPECT_EQ(Font.bold(), C.Bold);
        EXPECT_EQ(Font.pixelSize(), C.PixelSize);
        EXPECT_NEAR(Font.letterSpacing(), Spacing, 1.0 / 64) << "Qt keeps 64ths of a pixel";
    }
    EXPECT_EQ(QApplication::font().family(), Face) << "error reports and hints";
    // A field given the declared face again (as the declaration does) shows the substitute.
    QFont Declared = W->Edit1->font();
    Declared.setFamilies({QStringLiteral("MS Sans Serif")});
    W->Edit1->setFont(Declared);
    EXPECT_EQ(W->Edit1->font().family(), Face);
    EXPECT_FALSE(W->Edit1->font().bold());
}

// The fields lay their text out without shaping (which spares start-up the face's layout tables):
// every character a number is written with stands where shaping would put it.
TEST_F(Window, FieldsPlaceNumbersAsShapingWould)
{
    const QFont Unshaped = W->Edit1->font();
    EXPECT_TRUE(Unshaped.styleStrategy() & QFont::PreferNoShaping);
    QFont Shaped = Unshaped;
    Shaped.setStyleStrategy(QFont::PreferDefault);
    const QFontMetricsF Plain(Unshaped);
    const QFontMetricsF Full(Shaped);
    for (const QString &Number :
         {QStringLiteral("-1234567890,0987654321e+15"), QStringLiteral("0.015E-7"),
          QStringLiteral("1\u00A0000,25"), QStringLiteral("7,4.1-0e")})
        for (qsizetype Length = 1; Length <= Number.size(); ++Length)
            EXPECT_EQ(Plain.horizontalAdvance(Number.left(Length)),
                      Full.horizontalAdvance(Number.left(Length)))
                << Number.left(Length).toStdString();
}

TEST_F(Window, PicturesGlyphsAndIcon)
{
    EXPECT_EQ(W->Image1->Picture().size(), QSize(175, 114));
    EXPECT_EQ(W->BitBtn1->Glyph().size(), QSize(140, 40));
    EXPECT_EQ(W->BitBtn2->Glyph().size(), QSize(70, 30));
    // White is transparent, and only white: in the carried glyphs (with a colour table) and in
    // one without a colour table.
    QImage Plain(2, 1, QImage::Format_RGB32);
    Plain.setPixel(0, 0, qRgb(255, 255, 255));
    Plain.setPixel(1, 0, qRgb(255, 0, 0));
    TBitBtn PlainButton;
    PlainButton.SetGlyph(Plain);
    for (const TBitBtn *Button : {W->BitBtn1, W->BitBtn2, &PlainButton})
    {
        const QImage Drawn = Button->Glyph();
        const QImage Read = Button == &PlainButton ? Plain : ReadPicture(Button->GlyphFile());
        int Transparent = 0;
        int Wrong = 0;
        for (int Y = 0; Y < Read.height(); ++Y)
            for (int X = 0; X < Read.width(); ++X)
            {
                const QRgb Pixel = Read.pixel(X, Y);
                const bool White = Pixel == qRgb(255, 255, 255);
                Transparent += White ? 1 : 0;
                Wrong += Drawn.pixel(X, Y) == (White ? qRgba(0, 0, 0, 0) : Pixel) ? 0 : 1;
            }
        EXPECT_GT(Transparent, 0) << Button->objectName().toStdString();
        EXPECT_EQ(Wrong, 0) << Button->objectName().toStdString();
    }
    // The window shows the icon the Windows resources carry, read here by Qt's icon plugin.
    const QImage Icon =
        W->windowIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage Windows = QImage(QStringLiteral(ORMIZA_SOURCE_DIR "/ui/resources/ormiza.ico"))
                               .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(Windows.size(), QSize(32, 32));
    EXPECT_EQ(Icon, Windows);
}

TEST_F(Window, PointerShapes)
{
    for (TEdit *Field : Fields())
        EXPECT_EQ(Field->cursor().shape(), Qt::IBeamCursor);
    for (QWidget *Button : {static_cast<QWidget *>(W->BitBtn1), static_cast<QWidget *>(W->BitBtn2)})
        EXPECT_EQ(Button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(W->Image1->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(W->StaticText1->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(W->Label2->cursor().shape(), Qt::ArrowCursor);
}

std::string NameOf(QObject *Control)
{
    QAccessibleInterface *Interface = QAccessible::queryAccessibleInterface(Control);
    return Interface == nullptr ? std::string("(none)")
                                : Interface->text(QAccessible::Name).toStdString();
}

// The window's declaration and the design table say the same: every row's caption, in its
// caption label, whose buddy is the row's field or result label, and the caption read with the
// row's unit is what a screen reader says.
TEST_F(Window, ShowsTheDesignTable)
{
    auto Check = [&](const auto &Row, QWidget *Value)
    {
        auto *Caption = W->FindControl<TLabel>(Row.CaptionLabel);
        const QString Written =
            QString::fromUtf8(Row.Caption.data(), qsizetype(Row.Caption.size()));
        EXPECT_EQ(Caption->Caption(), Written) << Row.Name;
        EXPECT_EQ(Caption->buddy(), Value) << Row.Name;
        const QString Spoken = Written.left(Written.lastIndexOf(QStringLiteral(", "))) +
                               QStringLiteral(", ") +
                               QString::fromUtf8(Row.Unit.data(), qsizetype(Row.Unit.size()));
        EXPECT_EQ(NameOf(Caption), Spoken.toStdString()) << Row.Name;
    };
    for (const TDesignInput &Row : DesignInputs)
        Check(Row, W->FindControl<TEdit>(Row.Field));
    for (const TDesignResult &Row : DesignResults)
        Check(Row, W->FindControl<TLabel>(Row.Label));
}

// A result label written as a plain QLabel (whose setText is not virtual) still takes the width
// of its text and its spoken name before it is painted.
TEST_F(Window, ALabelWrittenAsAQLabelSizesItselfBeforeItIsPainted)
{
    Show();
    QLabel *const Plain = W->L1;
    Plain->setText(QStringLiteral("12345.6"));
    W->L1->repaint();
    EXPECT_EQ(W->L1->width(), W->L1->fontMetrics().horizontalAdvance(QStringLiteral("12345.6")));
    EXPECT_EQ(NameOf(W->L1), W->Label18->Caption().toStdString() + ": 12345.6");
}

// A field is named by its caption. A degree row's caption leaves blanks where the raised "o"
// stands, and a screen reader would say "C" or "С/Вт": its name speaks the degree.
TEST_F(Window, ScreenReaderNamesEachFieldByItsCaption)
{
    std::vector<TLabel *> Captions;
    for (const TDesignInput &Row : DesignInputs)
        Captions.push_back(W->FindControl<TLabel>(Row.CaptionLabel));
    const std::map<TLabel *, std::string> Degrees = {
        {W->Label5, "Максимальная окружающая температура, tокр.max, °C"},
        {W->Label13, "Максимальная температура перегрева транзистора VT1, tпер.max, °C"},
        {W->Label15, "Rт.переход-среда, °С/Вт"},
    };
    for (std::size_t I = 0; I < Captions.size(); ++I)
    {
        const auto Degree = Degrees.find(Captions[I]);
        const std::string Expected =
            Degree != Degrees.end() ? Degree->second : Captions[I]->Caption().toStdString();
        EXPECT_EQ(NameOf(Fields()[I]), Expected) << Fields()[I]->objectName().toStdString();
        EXPECT_EQ(NameOf(Captions[I]), Expected);
    }
    for (TBitBtn *Button : {W->BitBtn1, W->BitBtn2})
        EXPECT_FALSE(NameOf(Button).empty());
}

// A result is announced with its caption, before and after every Calculate, and its value.
TEST_F(Window, ScreenReaderAnnouncesEachResultWithItsCaption)
{
    std::vector<TLabel *> Captions;
    for (const TDesignResult &Row : DesignResults)
        Captions.push_back(W->FindControl<TLabel>(Row.CaptionLabel));
    Show();
    for (std::size_t I = 0; I < Captions.size(); ++I)
        EXPECT_EQ(NameOf(Results()[I]), Captions[I]->Caption().toStdString());
    TypeWorkedExample();
    ClickCalculate();
    for (std::size_t I = 0; I < Captions.size(); ++I)
    {
        EXPECT_EQ(NameOf(Results()[I]),
                  (Captions[I]->Caption() + QStringLiteral(": ") + Results()[I]->Caption())
                      .toStdString());
        EXPECT_EQ(Results()[I]->Caption(), WorkedExampleResultTexts()[I]);
        // The caption is also the value's label, for readers that follow the relation.
        const auto Relations =
            QAccessible::queryAccessibleInterface(Results()[I])->relations(QAccessible::Label);
        ASSERT_EQ(Relations.size(), 1);
        EXPECT_EQ(Relations[0].first->object(), Captions[I]);
    }
    // The visible texts stay as they were.
    EXPECT_EQ(W->Label5->Caption(),
              QStringLiteral("Максимальная окружающая температура, tокр.max,   C"));
    EXPECT_EQ(W->Label18->Caption(), QStringLiteral("Заданный коэффициент сглаживания, qз, ед."));
}

TEST_F(Window, LargerAddsGreenSmallerScrollsAndNothingMoves)
{
    Show();
    std::vector<QRect> Layout;
    for (QWidget *C : W->ClientArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        Layout.push_back(C->geometry());
    const auto LayoutNow = [&]
    {
        std::vector<QRect> Now;
        for (QWidget *C : W->ClientArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            Now.push_back(C->geometry());
        return Now;
    };

    const auto ExpectGreenAround = [&]
    {
        const QImage Large = W->grab().toImage();
        const qreal Ratio = Large.devicePixelRatio();
        for (QPoint P : {QPoint(990, 690), QPoint(900, 100), QPoint(100, 600)})
            EXPECT_EQ(Large.pixelColor((P * Ratio).x(), (P * Ratio).y()), QColor(0, 128, 0));
    };

    W->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(W->ScrollFrame(), nullptr) << "no scroll bars";
    ExpectGreenAround();
    EXPECT_EQ(LayoutNow(), Layout);

    W->resize(400, 300);
    QApplication::processEvents();
    ASSERT_NE(W->ScrollFrame(), nullptr);
    EXPECT_TRUE(W->ScrollFrame()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(W->ScrollFrame()->verticalScrollBar()->isVisible());
    EXPECT_EQ(LayoutNow(), Layout);

    // Large again, now inside the frame.
    W->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_FALSE(W->ScrollFrame()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(W->ScrollFrame()->verticalScrollBar()->isVisible());
    ExpectGreenAround();
    EXPECT_EQ(LayoutNow(), Layout);
}

// The first time the window is made smaller than its controls, the field being edited keeps the
// focus and its selection.
TEST_F(Window, ShrinkingKeepsTheFieldBeingEdited)
{
    Show();
    W->Edit3->setFocus(Qt::MouseFocusReason);
    W->Edit3->setText(QStringLiteral("12345"));
    W->Edit3->setSelection(1, 2);
    ASSERT_EQ(W->ScrollFrame(), nullptr);
    W->resize(400, 300);
    QApplication::processEvents();
    ASSERT_NE(W->ScrollFrame(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), W->Edit3);
    EXPECT_EQ(W->Edit3->selectedText().toStdString(), "23");
    EXPECT_EQ(W->Edit3->text().toStdString(), "12345");
}

// However small the screen, the window opens within its available area, the controls keep their
// places, and scrolling brings both buttons into view (small.gui_tests.Window runs this on a
// screen of 768x432 logical pixels).
TEST_F(Window, OpensWithinTheScreenAndScrollsToTheButtons)
{
    const QRect Calculate = W->BitBtn1->geometry();
    Show();
    const QRect Available = W->screen()->availableGeometry();
    EXPECT_TRUE(Available.contains(W->frameGeometry()))
        << "screen " << Available.width() << "x" << Available.height() << ", window "
        << W->frameGeometry().width() << "x" << W->frameGeometry().height();
    EXPECT_EQ(W->BitBtn1->geometry(), Calculate);
    // A window that fits has no scrolling frame, and shows the buttons as they are.
    QScrollArea *Frame = W->ScrollFrame();
    QWidget *Shown = Frame != nullptr ? Frame->viewport() : static_cast<QWidget *>(W);
    for (TBitBtn *Button : {W->BitBtn1, W->BitBtn2})
    {
        if (Frame != nullptr)
            Frame->ensureWidgetVisible(Button, 0, 0);
        QApplication::processEvents();
        const QRect OnViewport(Button->mapTo(Shown, QPoint(0, 0)), Button->size());
        EXPECT_TRUE(Shown->rect().contains(OnViewport)) << Button->objectName().toStdString();
    }
}

// A handful of colours where the window shows them; in a run with QT_SCALE_FACTOR=2 the same
// points, scaled, must show the same colours.
TEST_F(Window, ColoursOnScreen)
{
    Show();
    const QImage Shot = W->grab().toImage();
    const qreal Ratio = Shot.devicePixelRatio();
    const auto At = [&](QPoint P) {
        return Shot.pixelColor(qFloor(P.x() * Ratio + Ratio / 2),
                               qFloor(P.y() * Ratio + Ratio / 2));
    };
    EXPECT_EQ(At(QPoint(10, 470)), QColor(0, 128, 0)) << "window";
    EXPECT_EQ(At(QPoint(482, 270)), QColor(0, 255, 255)) << "empty result box";
    EXPECT_EQ(At(W->Label6->geometry().bottomRight() - QPoint(0, 0)), QColor(0, 255, 0)) << "mark";
    EXPECT_EQ(At(QPoint(205, 20)), QColor(0, 0, 128)) << "banner";
    EXPECT_EQ(At(W->Label26->geometry().topRight()), QColor(166, 202, 240)) << "result caption";
    EXPECT_EQ(At(W->Label2->geometry().topRight()), QColor(0, 255, 0)) << "input caption";
    EXPECT_EQ(At(W->Edit4->geometry().center() + QPoint(30, 0)),
              QApplication::palette().color(QPalette::ToolTipBase))
        << "field";
}

} // namespace
