// SPDX-License-Identifier: MIT
// Ten thousand Calculate clicks in one window: failures of every kind between valid runs. After
// each valid click the labels show what a freshly started program shows for the same inputs;
// after each failure they are unchanged; memory stays flat.

#include "tests/support/float_environment.h"
#include "tests/support/window.h"

#include "calc/errors.h"
#include "calc/float_env.h"
#include "platform/application.h"
#include "ui/ormiza.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

// Texts in failure messages, readable.
void PrintTo(const QString &S, std::ostream *Out)
{
    *Out << '"' << S.toStdString() << '"';
}

namespace
{

using namespace Support;

using TTexts = std::array<QString, InputCount>;

struct TRound
{
    const char *What;
    TTexts Inputs;
    Fault Kind; // Fault::None: a valid run
};

TTexts WorkedExampleTexts()
{
    TTexts Texts;
    for (std::size_t I = 0; I < Inputs.size(); ++I)
        Texts[I] = QString::fromUtf8(Inputs[I].ExampleText);
    return Texts;
}

const TTexts WorkedExample = WorkedExampleTexts();

TTexts With(TTexts Texts, std::size_t Field, const char *Text)
{
    Texts[Field] = QString::fromUtf8(Text);
    return Texts;
}

const TTexts Second = With(With(WorkedExample, 6, "50"), 4, "12");

const TRound Rounds[] = {
    {"valid", WorkedExample, Fault::None},
    {"letters", With(WorkedExample, 1, "abc"), Fault::ConvertError},
    {"valid, other inputs", Second, Fault::None},
    {"empty field", With(WorkedExample, 11, ""), Fault::ConvertError},
    {"above the single range", With(WorkedExample, 3, "3.5e38"), Fault::Overflow},
    {"valid", WorkedExample, Fault::None},
    {"all zero", TTexts{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
     Fault::InvalidOp},
    {"division by zero", With(WorkedExample, 1, "0"), Fault::ZeroDivide},
    {"valid, other inputs", Second, Fault::None},
    {"overflow in the calculation", With(With(WorkedExample, 0, "1e30"), 1, "1e-30"),
     Fault::Overflow},
};

// Resident and peak resident memory of this process, in KiB.
std::pair<long, long> Memory()
{
    std::ifstream Status("/proc/self/status");
    std::string Line;
    long Rss = 0, Peak = 0;
    while (std::getline(Status, Line))
    {
        if (Line.rfind("VmRSS:", 0) == 0)
            Rss = std::stol(Line.substr(6));
        if (Line.rfind("VmHWM:", 0) == 0)
            Peak = std::stol(Line.substr(6));
    }
    return {Rss, Peak};
}

class TWindow
{
public:
    TWindow()
    {
        App.Initialize();
        RecordReports(App, Reports);
        App.CreateForm(Form);
        Form->show();
    }

    void Enter(const TTexts &Texts)
    {
        const auto Fields = FieldsOf(Form);
        for (std::size_t I = 0; I < Texts.size(); ++I)
            Fields[I]->setText(Texts[I]);
    }

    void Click()
    {
        QTest::mouseClick(Form->BitBtn1, Qt::LeftButton);
        QApplication::processEvents();
    }

    std::vector<QString> Results() const { return ResultTexts(Form); }

    TApplication App;
    TOrmiza *Form = nullptr;
    std::vector<TReport> Reports;
};

// What a freshly started program shows after one Calculate of these inputs.
std::vector<QString> FreshResults(const TTexts &Inputs)
{
    TWindow Fresh;
    Fresh.Enter(Inputs);
    Fresh.Click();
    EXPECT_TRUE(Fresh.Reports.empty());
    return Fresh.Results();
}

TEST(Soak, TenThousandClicks)
{
    const std::vector<QString> ExpectedFirst = FreshResults(WorkedExample);
    const std::vector<QString> ExpectedSecond = FreshResults(Second);
    ASSERT_NE(ExpectedFirst, ExpectedSecond);

    TWindow Window;
    constexpr int Clicks = 10'000;
    std::pair<long, long> Early{}, Late{};
    std::size_t Failures = 0;
    for (int Click = 0; Click < Clicks; ++Click)
    {
        const TRound &Round = Rounds[static_cast<std::size_t>(Click) % std::size(Rounds)];
        const std::vector<QString> Before = Window.Results();
        Window.Enter(Round.Inputs);
        Window.Click();
        if (Round.Kind == Fault::None)
        {
            const auto &Expected = Round.Inputs == Second ? ExpectedSecond : ExpectedFirst;
            ASSERT_EQ(Window.Results(), Expected) << "click " << Click << ": " << Round.What;
        }
        else
        {
            // One report per failed click. Each is let go once checked: keeping all of them,
            // text and all, would itself make the peak grow by most of what the check allows.
            ++Failures;
            ASSERT_EQ(Window.Reports.size(), 1U) << "click " << Click << ": " << Round.What;
            ASSERT_EQ(Window.Reports.back().Kind, Round.Kind) << "click " << Click;
            Window.Reports.clear();
            ASSERT_EQ(Window.Results(), Before) << "click " << Click << ": " << Round.What;
        }
        ASSERT_TRUE(StartupEnvironmentLoaded()) << "click " << Click;
        if (Click == 999)
            Early = Memory();
    }
    Late = Memory();
    std::printf("soak: %d clicks, %zu failures reported; RSS %ld KiB after 1000 clicks, %ld KiB "
                "after %d; peak %ld KiB, then %ld KiB\n",
                Clicks, Failures, Early.first, Late.first, Clicks, Early.second, Late.second);
    RecordProperty("rss_kib_after_1000", static_cast<int>(Early.first));
    RecordProperty("rss_kib_at_end", static_cast<int>(Late.first));
#if !defined(__SANITIZE_ADDRESS__)
    // Allocator noise is a few hundred KiB; a leak of even one text per click would be more.
    EXPECT_LT(Late.second - Early.second, 1024) << "peak RSS grew";
#endif
}

} // namespace
