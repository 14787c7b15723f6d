// SPDX-License-Identifier: MIT
// ormiza-calc run as a user runs it: arguments in, text and exit status out. The worked example
// must come out bit for bit as the window stores it, in any locale.

#include "calc/csv_fields.h"
#include "calc/design.h"
#include "calc/filter_calculation.h"
#include "calc/float_env.h"
#include "calc/single_rounding.h"
#include "cli/sweep.h"
#include "cli/usage_error.h"
#include "platform/numeric_text.h"
#include "tests/support/filter_table.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

struct TRun
{
    int Status;
    QString Out;
    QString Err;
};

// Every test here starts ormiza-calc. Under qemu-user (a cross build's tests) no program can be
// started: QProcess starts children with clone(CLONE_VM | CLONE_VFORK) on a stack of their own,
// which qemu-user 7.2 refuses (EINVAL). The arithmetic it shares is tested by the other suites.
#if ORMIZA_EMULATED
class TSkipUnderEmulation : public ::testing::Environment
{
public:
    void SetUp() override { GTEST_SKIP() << "qemu-user cannot start a child process for QProcess"; }
};
const auto *const SkipUnderEmulation = ::testing::AddGlobalTestEnvironment(new TSkipUnderEmulation);
#endif

// Under Windows the locale comes from the user's settings, not from LC_ALL; and the shell's
// pipes, closed descriptors and /dev/full that some tests use are POSIX's.
#ifdef _WIN32
#define SKIP_ON_WINDOWS(Why) GTEST_SKIP() << Why
#else
#define SKIP_ON_WINDOWS(Why) static_cast<void>(0)
#endif

TRun RunCalc(const QStringList &Arguments, const QByteArray &Input = {},
             const QString &Locale = QStringLiteral("C.UTF-8"))
{
    QProcess Process;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("LC_ALL"), Locale);
    Process.setProcessEnvironment(Environment);
    Process.start(QStringLiteral(ORMIZA_CALC_EXECUTABLE), Arguments);
    EXPECT_TRUE(Process.waitForStarted());
    Process.write(Input);
    Process.closeWriteChannel();
    EXPECT_TRUE(Process.waitForFinished(60000));
    EXPECT_EQ(Process.exitStatus(), QProcess::NormalExit); // a crash is never an answer
    return {Process.exitCode(), QString::fromUtf8(Process.readAllStandardOutput()),
            QString::fromUtf8(Process.readAllStandardError())};
}

// The worked example as NAME=VALUE arguments, in the record's order.
QStringList WorkedExampleArguments()
{
    QStringList Arguments;
    for (const auto &Row : Support::Inputs)
        Arguments << QStringLiteral("%1=%2").arg(QLatin1String(Row.Name),
                                                 QLatin1String(Row.ExampleText));
    return Arguments;
}

const QStringList WorkedExample = WorkedExampleArguments();

QStringList With(const QString &Replacement)
{
    QStringList Arguments = WorkedExample;
    const QString Name = Replacement.section(QLatin1Char('='), 0, 0);
    for (QString &Argument : Arguments)
        if (Argument.section(QLatin1Char('='), 0, 0) == Name)
            Argument = Replacement;
    return Arguments;
}

QString Fixture(const char *Name)
{
    return QStringLiteral(ORMIZA_CLI_FIXTURES "/") + QLatin1String(Name);
}

QByteArray Read(const QString &Path)
{
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Path.toStdString();
    return File.readAll();
}

TEST(Cli, WorkedExampleTable)
{
    const TRun R = RunCalc(WorkedExample);
    EXPECT_EQ(R.Status, 0) << R.Err.toStdString();
    EXPECT_EQ(R.Err, QString());
    const QStringList Lines = R.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(Lines.size(), ResultCount);
    // Caption, the window's text and unit, the stored single.
    const char *Expected[ResultCount][4] = {
        {"Заданный коэффициент сглаживания, qз", "80.0", "ед.", "80.00001"},
        {"Напряжение на входе фильтра, Uв", "12.4", "В", "12.4"},
        {"Допустимое напряжение коллектор-эмиттер транзистора VT1, Uкэ", "16", "В", "16.119999"},
        {"Допустимый ток коллектора транзистора VT1, Iк", "0.70", "А", "0.7"},
        {"Pкmax на коллекторе транзистора VT1", "1.14", "Вт", "1.1428572"},
        {"Мощность, рассеиваемая коллектором транзистора VT1, Рк", "1.19", "Вт", "1.1899998"},
        {"Ток базы транзистора VT1, Iб", "5.83", "мА", "5.833333"},
        {"Сопротивление резистора Rб", "0.79", "кОм", "0.7885714"},
        {"Ёмкость конденсатора Cб", "323", "мкФ", "322.9231"},
        {"h11э транзистора VT1", "48.80", "Ом", "48.8"},
        {"Рассчитанный коэффициент сглаживания, q", "116.1", "ед", "116.09101"},
        {"Выходное сопротивление фильтра, Rвых", "0.80", "Ом", "0.80420613"},
        {"КПД фильтра", "72.6", "%", "72.58065"},
    };
    for (int I = 0; I < ResultCount; ++I)
    {
        const QString Line = Lines[I];
        EXPECT_TRUE(Line.startsWith(QString::fromUtf8(Expected[I][0]) + QStringLiteral("  ")))
            << Line.toStdString();
        const QStringList Rest = Line.mid(QString::fromUtf8(Expected[I][0]).size())
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The caption itself may hold spaces; the last three words are value, unit, stored.
        ASSERT_GE(Rest.size(), 3) << Line.toStdString();
        EXPECT_EQ(Rest[Rest.size() - 3], QString::fromUtf8(Expected[I][1])) << Line.toStdString();
        EXPECT_EQ(Rest[Rest.size() - 3], QLatin1String(Support::Results[I].ExampleText));
        EXPECT_EQ(Rest[Rest.size() - 2], QString::fromUtf8(Expected[I][2])) << Line.toStdString();
        EXPECT_EQ(Rest[Rest.size() - 1], QString::fromUtf8(Expected[I][3])) << Line.toStdString();
    }
}

// The window reads each field with StrToFloat and RoundToSingle and stores CalculateFilter's
// singles; the program must give those bits, in a decimal-point locale and in a decimal-comma one
// alike.
TEST(Cli, WorkedExampleHasTheWindowsBits)
{
    LoadFloatingPointEnvironment();
    TFilterInputs Inputs{};
    for (const QString &Argument : WorkedExample)
        Inputs.*DesignInputs[*InputIndex(Argument.section(QLatin1Char('='), 0, 0).toStdString())]
                    .Member = RoundToSingle(StrToFloat(Argument.section(QLatin1Char('='), 1)));
    const TFilterResults Window = CalculateFilter(Inputs);
    for (const QString &Locale : {QStringLiteral("C.UTF-8"), QStringLiteral("ru_RU.UTF-8")})
    {
        const TRun R = RunCalc(WorkedExample + QStringList{QStringLiteral("--json")}, {}, Locale);
        ASSERT_EQ(R.Status, 0) << R.Err.toStdString();
        const QJsonObject Object = QJsonDocument::fromJson(R.Out.toUtf8()).object();
        for (const auto &Field : DesignResults)
        {
            const QString Name = QString::fromUtf8(Field.Name.data(), qsizetype(Field.Name.size()));
            ASSERT_TRUE(Object.value(Name).isDouble()) << Name.toStdString();
            // The shortest text of a single reads back to it under correct rounding.
            const float Value = std::strtof(
                QByteArray::number(Object.value(Name).toDouble(), 'g', 17).constData(), nullptr);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(Value),
                      std::bit_cast<std::uint32_t>(Window.*Field.Member))
                << Name.toStdString() << " in " << Locale.toStdString();
            const std::size_t Row = std::size_t(&Field - DesignResults.data());
            EXPECT_EQ(std::bit_cast<std::uint32_t>(Value), Support::Results[Row].ExampleBits)
                << Name.toStdString();
        }
    }
}

TEST(Cli, UsageErrorsNameTheInputAndExitWith2)
{
    struct
    {
        QStringList Arguments;
        const char *Message;
    } const Cases[] = {
        {{}, "no inputs given"},
        {With("Io=0.35").mid(0, 11), "missing input(s): H22e"},
        {WorkedExample + QStringList{"Vbe=0.6"}, "unknown input \"Vbe\""},
        {WorkedExample + QStringList{"Io=0.5"}, "the input Io is given more than once"},
        {WorkedExample + QStringList{"Io"}, "\"Io\" is not NAME=VALUE"},
        {With("Io=0.35,"), "Io=0.35,: an item of the list is empty"},
        {With("Io="), "Io=: no value"},
        {With("Io=1e-50"), "Io=1e-50: the value is too small for single precision, where it "
                           "would be 0"},
        {With("Io=1e400"), "Io=1e400: the value is beyond the single-precision range"},
        {With("Io=1e2147483648"), "Io=1e2147483648: the value is beyond the single-precision "
                                  "range"},
        {QStringList(WorkedExample) << "--series"
                                    << "E6"
                                    << "--series"
                                    << "E12",
         "--series is given more than once"},
        {QStringList(WorkedExample) << "--delimiter"
                                    << ";",
         "--delimiter is for the file of --csv"},
        {With("Io=abc"), "Io: \"abc\" is not a number"},
        {With("Io=0.5,x"), "Io: \"x\" is not a number"},
        {With("Io=1e39"), "Io=1e39: the value is beyond the single-precision range"},
        {With("H21e=20:200:0"), "H21e=20:200:0: the step is zero"},
        {With("H21e=20:200:-10"), "the step is negative"},
        {With("H21e=200:20:10"), "the stop is below the start"},
        {With("H21e=20:200:7"), "the step does not divide stop - start; the last whole step ends "
                                "at 195"},
        {With("H21e=20:200"), "a range is start:stop:step"},
        {With("H21e=1,2:3:1"), "give either a list"},
        {With("H21e=1:200000000:1"), "the range has 200000000 values"},
        {With("H21e=1:1000:1") + QStringList{"Fp=1:1000:1"}, "given more than once"},
        {With("H21e=1:1000:1") << "--series"
                               << "E7",
         "unknown series \"E7\""},
        {QStringList(WorkedExample) << "--csv"
                                    << "-",
         "--csv reads the inputs from the file"},
        {QStringList(WorkedExample) << "--jobs"
                                    << "0",
         "--jobs needs a whole number"},
        {QStringList(WorkedExample) << "--bogus", "Unknown option 'bogus'"},
    };
    for (const auto &Case : Cases)
    {
        const TRun R = RunCalc(Case.Arguments);
        EXPECT_EQ(R.Status, 2) << Case.Message;
        EXPECT_TRUE(R.Err.contains(QString::fromUtf8(Case.Message))) << R.Err.toStdString();
        EXPECT_EQ(R.Out, QString()) << Case.Message;
    }
    // Many designs together: the count is stated exactly.
    QStringList Big = WorkedExample;
    Big[7] = "H21e=1:1000:1";
    Big[6] = "Fp=1:1000:1";
    Big[9] = "TjOverMax=1:1000:1";
    const TRun R = RunCalc(Big);
    EXPECT_EQ(R.Status, 2);
    EXPECT_TRUE(R.Err.contains("the sweep would make 1000000000 designs, more than the limit of "
                               "100000000"))
        << R.Err.toStdString();
}

TEST(Cli, SingleDesignFaultExitsWith1)
{
    const TRun Table = RunCalc(With("Uo1mOut=0"));
    EXPECT_EQ(Table.Status, 1);
    EXPECT_EQ(Table.Out, QString());
    EXPECT_TRUE(Table.Err.contains("division-by-zero")) << Table.Err.toStdString();
    const TRun Json = RunCalc(With("Uo1mOut=0") << "--json");
    EXPECT_EQ(Json.Status, 1);
    const QJsonObject Object = QJsonDocument::fromJson(Json.Out.toUtf8()).object();
    EXPECT_EQ(Object.value("fault").toString(), QStringLiteral("division-by-zero"));
    EXPECT_TRUE(Object.value("Qreq").isNull());
}

TEST(Cli, SweepMakesEveryCombinationInOrder)
{
    QStringList Arguments = With("Fp=50,100");
    Arguments[7] = "H21e=20:40:10";
    const TRun Sweep = RunCalc(Arguments << "--jobs"
                                         << "2");
    ASSERT_EQ(Sweep.Status, 0) << Sweep.Err.toStdString();
    const QStringList Lines = Sweep.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(Lines.size(), 7);
    EXPECT_TRUE(Lines[0].startsWith("Uo1max,Uo1mOut,UceMin,TambMax,Uo,Io,Fp,H21e,H11b,TjOverMax,"
                                    "RthJa,H22e,Qreq,"));
    EXPECT_TRUE(Lines[0].endsWith(",Efficiency,fault"));
    const char *Order[6][2] = {{"50", "20"},  {"50", "30"},  {"50", "40"},
                               {"100", "20"}, {"100", "30"}, {"100", "40"}};
    for (int I = 0; I < 6; ++I)
    {
        const QStringList Fields = Lines[I + 1].split(QLatin1Char(','));
        ASSERT_EQ(Fields.size(), 26);
        EXPECT_EQ(Fields[6], Order[I][0]);
        EXPECT_EQ(Fields[7], Order[I][1]);
        EXPECT_EQ(Fields[25], QString()); // no fault
    }
    // The middle design is the worked example but for H21e: its Qreq is the example's.
    EXPECT_EQ(Lines[5].split(QLatin1Char(','))[12], QStringLiteral("80.00001"));
}

TEST(Cli, RangeValuesAreExactDecimals)
{
    // 0.1 + 0.1 + 0.1 in binary is not the single nearest 0.3; the range must give 0.3's bits.
    QStringList Arguments = WorkedExample;
    Arguments[6] = "Fp=0.1:0.3:0.1";
    const TRun Sweep = RunCalc(Arguments);
    ASSERT_EQ(Sweep.Status, 0) << Sweep.Err.toStdString();
    const QStringList Lines = Sweep.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(Lines.size(), 4);
    Arguments[6] = "Fp=0.3";
    const TRun Typed = RunCalc(Arguments << "--json");
    const QJsonObject Object = QJsonDocument::fromJson(Typed.Out.toUtf8()).object();
    const QStringList Third = Lines[3].split(QLatin1Char(','));
    EXPECT_EQ(Third[6], QStringLiteral("0.3"));
    EXPECT_EQ(Third[20].toDouble(), Object.value("CbMicro").toDouble());
}

TEST(Cli, ValuesMayHaveAnyBlankTheReaderSkips)
{
    // A carriage return or a no-break space around a bound is a blank to the reader; the range
    // must step over the number alone, as if the blanks were not there.
    LoadFloatingPointEnvironment();
    const TInputValues Plain("Fp", "0.1:0.3:0.1");
    for (const char *Written : {"0.1\r:0.3\r\r:0.1\r",
                                "\xc2\xa0"
                                "0.1:0.3\xc2\xa0:\t0.1\xc2\xa0",
                                " +0.1 : 0.3 : 1e-1\n"})
    {
        SCOPED_TRACE(Written);
        const TInputValues Blanks("Fp", Written);
        ASSERT_EQ(Blanks.Count(), Plain.Count());
        for (std::int64_t I = 0; I < Plain.Count(); ++I)
        {
            std::string Text;
            std::string Expected;
            float Single = 0;
            float ExpectedSingle = 0;
            Blanks.Value(I, Text, Single);
            Plain.Value(I, Expected, ExpectedSingle);
            EXPECT_EQ(Text, Expected);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(Single),
                      std::bit_cast<std::uint32_t>(ExpectedSingle));
        }
    }
    // A list echoes each number without its blanks: "50\n" would end a CSV row early.
    const TInputValues List("Fp", "50\n,\xc2\xa0"
                                  "100 ");
    ASSERT_EQ(List.Count(), 2);
    std::string Text;
    float Single = 0;
    List.Value(0, Text, Single);
    EXPECT_EQ(Text, "50");
    List.Value(1, Text, Single);
    EXPECT_EQ(Text, "100");
    // What the fuzzer found: blanks after an exponent were read as its digits and overflowed.
    EXPECT_THROW(TInputValues("Fp", "1:1e-1\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r:1e-15"),
                 TUsageError);
}

TEST(Cli, BatchWithFaultingRows)
{
    const QByteArray Input = Read(Fixture("faults.csv"));
    const QByteArray Expected = Read(Fixture("faults.expected.csv"));
    for (const char *Jobs : {"1", "2"})
    {
        const TRun R = RunCalc({"--csv", "-", "--jobs", Jobs}, Input);
        EXPECT_EQ(R.Status, 0);
        EXPECT_EQ(R.Out.toUtf8(), Expected);
        EXPECT_EQ(R.Err, QStringLiteral(
                             "ormiza-calc: standard input:6: row 5, column Io: \"0.35 A\" is not a "
                             "number\n"
                             "ormiza-calc: standard input:8: row 7, column Uo1max: 1e39 is beyond "
                             "the single-precision range\n"));
    }
    const TRun File = RunCalc({"--csv", Fixture("faults.csv")});
    EXPECT_EQ(File.Out.toUtf8(), Expected);
    EXPECT_TRUE(File.Err.contains("faults.csv:6: row 5, column Io")) << File.Err.toStdString();
}

TEST(Cli, HeaderNamesMayHaveBlanksAroundThem)
{
    const TRun R = RunCalc({"--csv", "-"}, "id, Uo1max ,Uo1mOut,UceMin,TambMax,Uo,Io,Fp,H21e,H11b,"
                                           "TjOverMax,RthJa,\"H22e \"\n"
                                           "1,1.2,0.015,2.2,45,9,0.35,100,60,0.8,125,70,0.0002\n");
    EXPECT_EQ(R.Status, 0) << R.Err.toStdString();
    EXPECT_TRUE(R.Out.startsWith("id, Uo1max ,")); // the header as given
    EXPECT_TRUE(R.Out.contains(",80.00001,12.4,")) << R.Out.toStdString();
}

// Many designs make one JSON document: an array with an object per design.
TEST(Cli, BatchAsJson)
{
    const TRun R = RunCalc({"--csv", Fixture("faults.csv"), "--json", "--series", "E12"});
    EXPECT_EQ(R.Status, 0);
    QJsonParseError Error{};
    const QJsonDocument Document = QJsonDocument::fromJson(R.Out.toUtf8(), &Error);
    ASSERT_EQ(Error.error, QJsonParseError::NoError) << R.Out.toStdString();
    const QJsonArray Designs = Document.array();
    ASSERT_EQ(Designs.size(), 7);
    const QJsonObject First = Designs[0].toObject();
    EXPECT_EQ(First.value("note").toString(), "worked example, columns in another order");
    EXPECT_EQ(First.value("Io").toString(), "0.35");
    EXPECT_EQ(First.value("Qcalc").toDouble(), 116.09101);
    EXPECT_EQ(First.value("RbStandard").toDouble(), 0.82);
    EXPECT_EQ(First.value("CbStandard").toDouble(), 330);
    EXPECT_TRUE(First.value("fault").isNull());
    const QJsonObject Fifth = Designs[4].toObject();
    EXPECT_EQ(Fifth.value("fault").toString(), "not-a-number");
    EXPECT_TRUE(Fifth.value("RoutStandard").isNull());
    // A sweep and an empty batch are documents too.
    const TRun Sweep = RunCalc(With("Fp=50,100") << "--json");
    EXPECT_EQ(QJsonDocument::fromJson(Sweep.Out.toUtf8()).array().size(), 2)
        << Sweep.Out.toStdString();
    const TRun Empty =
        RunCalc({"--csv", "-", "--json"},
                "Uo1max,Uo1mOut,UceMin,TambMax,Uo,Io,Fp,H21e,H11b,TjOverMax,RthJa,H22e\n");
    EXPECT_EQ(Empty.Out, QStringLiteral("[\n]\n"));
}

TEST(Cli, MalformedCsvStopsWithTheLine)
{
    const QByteArray Header =
        "Uo1max,Uo1mOut,UceMin,TambMax,Uo,Io,Fp,H21e,H11b,TjOverMax,RthJa,H22e\n";
    const QByteArray Row = "1.2,0.015,2.2,45,9,0.35,100,60,0.8,125,70,0.0002\n";
    struct
    {
        QByteArray Input;
        int RowsWritten; // header included
        const char *Message;
    } const Cases[] = {
        {"", 0, "standard input: the input is empty"},
        {"\n\n", 0, "the input is empty"},
        {Row, 0, "the header has no column for Uo1max, Uo1mOut,"},
        {"Io,Fp\n1,2\n", 0,
         "the header has no column for Uo1max, Uo1mOut, UceMin, TambMax, Uo, "
         "H21e"},
        {Header.chopped(1) + ",Io\n", 0, "standard input:1: the header names the input Io twice"},
        {Header + Row + "\"1.2,0.015\n" + Row, 2, "standard input:3: a quoted field is not closed"},
        {Header + Row + Row.chopped(1) + ",5\n" + Row, 2,
         "standard input:3: 13 fields where the "
         "header has 12"},
        {Header + Row + "1.2\n", 2, "standard input:3: 1 fields where the header has 12"},
        {Header + "\"1.2\"x" + Row.mid(3), 1,
         "standard input:2: field 1: text after the closing "
         "quote"},
        // A stray quote is named where it stands, whatever follows it on the line or below.
        {Header + Row + "1.2,0.015,2.2,45,9,5\" panel,100,60,0.8,125,70,0.0002\n" + Row, 2,
         "standard input:3: field 6: a quote inside a field that does not start with one"},
        {Header + Row + "1.2,0.015,2.2,45,9,5\" panel\n" + Row + Row, 2,
         "standard input:3: field 6: a quote inside a field that does not start with one"},
        {Header + Row + "1.2,0.015,2.2,45,9,5\"\n", 2,
         "standard input:3: field 6: a quote inside a field that does not start with one"},
        {QByteArray("\xFF\xFEU\0o\x00", 6), 0, "standard input: the input is UTF-16 text"},
        {QByteArray(Header).replace('\n', '\r') + QByteArray(Row).replace('\n', '\r'), 0,
         "standard input:1: the lines end in CR alone"},
        {Header.chopped(1) + ",note,note,,\n" + Row, 0,
         "standard input:1: the header names \"note\", \"\" more than once"},
    };
    for (const auto &Case : Cases)
    {
        const TRun R = RunCalc({"--csv", "-"}, Case.Input);
        EXPECT_EQ(R.Status, 1) << Case.Message;
        EXPECT_EQ(R.Out.count(QLatin1Char('\n')), Case.RowsWritten) << Case.Message;
        EXPECT_TRUE(R.Err.contains(QString::fromUtf8(Case.Message))) << R.Err.toStdString();
    }
}

TEST(Cli, OverlongLineIsRefusedWithoutHoldingIt)
{
    const QByteArray Header =
        "Uo1max,Uo1mOut,UceMin,TambMax,Uo,Io,Fp,H21e,H11b,TjOverMax,RthJa,H22e\n";
    const TRun R = RunCalc({"--csv", "-"}, Header + QByteArray(3 << 20, 'a'));
    EXPECT_EQ(R.Status, 1);
    EXPECT_TRUE(R.Err.contains("standard input:2: a record is longer than 1048576 bytes"))
        << R.Err.toStdString();
}

TEST(Cli, ManyRowsKeepTheirOrderOnEveryThreadCount)
{
    QByteArray Input = "id,Uo1max,Uo1mOut,UceMin,TambMax,Uo,Io,Fp,H21e,H11b,TjOverMax,RthJa,H22e\n";
    for (int I = 0; I < 30000; ++I)
        Input += QByteArray::number(I) + ",1.2,0.015,2.2,45,9," +
                 QByteArray::number(0.001 * (I % 997 + 1)) + ",100,60,0.8,125,70,0.0002\n";
    const TRun One = RunCalc({"--csv", "-", "--jobs", "1"}, Input);
    const TRun Four = RunCalc({"--csv", "-", "--jobs", "4"}, Input);
    ASSERT_EQ(One.Status, 0);
    ASSERT_EQ(Four.Status, 0);
    EXPECT_EQ(One.Out, Four.Out);
    const QStringList Lines = Four.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(Lines.size(), 30001);
    for (int I = 0; I < 30000; I += 997)
        EXPECT_TRUE(Lines[I + 1].startsWith(QString::number(I) + QLatin1Char(',')));
}

TEST(Cli, SeriesGivesStandardPartsAndWhatTheyAchieve)
{
    const TRun R = RunCalc(WorkedExample + QStringList{"--series", "E24"});
    ASSERT_EQ(R.Status, 0) << R.Err.toStdString();
    const QStringList Lines = R.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(Lines.size(), 17);
    EXPECT_TRUE(Lines[13].contains("E24") && Lines[13].endsWith(" 0.82"))
        << Lines[13].toStdString();
    EXPECT_TRUE(Lines[14].endsWith(" 330")) << Lines[14].toStdString();
    EXPECT_TRUE(Lines[15].endsWith(" 123.358154")) << Lines[15].toStdString();
    EXPECT_TRUE(Lines[16].endsWith(" 0.8040281")) << Lines[16].toStdString();
    QStringList Arguments = WorkedExample;
    Arguments[7] = "H21e=60,100";
    const TRun Sweep = RunCalc(Arguments << "--series"
                                         << "E6");
    const QStringList Rows = Sweep.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(Rows.size(), 3);
    EXPECT_TRUE(Rows[0].endsWith(",Efficiency,RbStandard,CbStandard,QcalcStandard,RoutStandard,"
                                 "fault"));
    const QStringList First = Rows[1].split(QLatin1Char(','));
    EXPECT_EQ(First[25], "0.68"); // 0.789 kOhm: 1.16 times 0.68, but 1.0 is 1.27 times it
    EXPECT_EQ(First[26], "330");  // 322.9 uF
}

TEST(Cli, HelpVersionAndRussianMessages)
{
    const TRun Version = RunCalc({"--version"});
    EXPECT_EQ(Version.Status, 0);
    EXPECT_TRUE(Version.Out.contains(ORMIZA_VERSION));
    const TRun Help = RunCalc({"--help"});
    EXPECT_EQ(Help.Status, 0);
    for (const char *Word : {"--csv", "--json", "--series", "Uo1max", "TjOverMax", "Exit status"})
        EXPECT_TRUE(Help.Out.contains(Word)) << Word;
    SKIP_ON_WINDOWS("the language is the user's setting, not LC_ALL");
    const TRun Russian = RunCalc(With("Io=abc"), {}, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(Russian.Status, 2);
    EXPECT_TRUE(Russian.Err.contains(QString::fromUtf8("Io: «abc» не является числом")))
        << Russian.Err.toStdString();
}

// The completion offers every input the program reads, each as NAME=, and none already given;
// after --csv, file names, each whole. bash hands the function the line and the cursor, and the
// line cut into words at blanks and also at = and : (COMP_WORDBREAKS), so Uo=9 arrives as Uo, =, 9:
// each case gives all four as bash does for the line typed, with the cursor at its end.
TEST(Cli, CompletionOffersTheInputsNotYetGiven)
{
#ifndef ORMIZA_COMPLETION
    GTEST_SKIP() << "bash's completion is not made for Windows";
#else
    QTemporaryDir Directory;
    ASSERT_TRUE(Directory.isValid());
    QFile Designs(Directory.filePath(QStringLiteral("my designs.csv")));
    ASSERT_TRUE(Designs.open(QIODevice::WriteOnly));
    Designs.close();

    QStringList Every;
    for (const TDesignInput &Row : DesignInputs)
        Every << QString::fromUtf8(Row.Name.data(), qsizetype(Row.Name.size())) + QLatin1Char('=');
    // The input names that begin with Start, but for the one given.
    auto Offer = [&Every](const QString &Start, const QString &Given)
    {
        QStringList Names;
        for (const QString &Name : Every)
            if (Name.startsWith(Start) && Name != Given + QLatin1Char('='))
                Names << Name;
        return Names;
    };
    // Each reply in brackets, so that a name cut in two shows.
    auto Shown = [](const QStringList &Replies)
    { return Replies.isEmpty() ? std::string() : ('[' + Replies.join("] [") + ']').toStdString(); };
    struct
    {
        QString Line;
        QStringList Words;
        QStringList Offered;
    } const Cases[] = {
        {"ormiza-calc ", {"ormiza-calc", ""}, Every},
        {"ormiza-calc Uo1mOut=0.015 ",
         {"ormiza-calc", "Uo1mOut", "=", "0.015", ""},
         Offer("", "Uo1mOut")},
        {"ormiza-calc Uo=9 ", {"ormiza-calc", "Uo", "=", "9", ""}, Offer("", "Uo")},
        {"ormiza-calc H21e=20:200:10 H",
         {"ormiza-calc", "H21e", "=", "20", ":", "200", ":", "10", "H"},
         Offer("H", "H21e")},
        // A value is the user's to type: no input names after the =.
        {"ormiza-calc Uo=", {"ormiza-calc", "Uo", "="}, {}},
        {"ormiza-calc --csv my", {"ormiza-calc", "--csv", "my"}, {"my designs.csv"}},
        {"ormiza-calc --csv my\\ d", {"ormiza-calc", "--csv", "my\\ d"}, {"my designs.csv"}},
    };
    for (const auto &Case : Cases)
    {
        QProcess Bash;
        Bash.setWorkingDirectory(Directory.path());
        Bash.start(QStringLiteral("bash"),
                   QStringList{QStringLiteral("-c"),
                               QStringLiteral(
                                   "source \"$0\"; COMP_LINE=$1; COMP_POINT=${#COMP_LINE}; shift; "
                                   "COMP_WORDS=(\"$@\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                                   "_ormiza_calc; printf '%s\\n' \"${COMPREPLY[@]}\""),
                               QStringLiteral(ORMIZA_COMPLETION), Case.Line} +
                       Case.Words);
        EXPECT_TRUE(Bash.waitForFinished());
        EXPECT_EQ(QString::fromUtf8(Bash.readAllStandardError()), QString());
        EXPECT_EQ(Shown(QString::fromUtf8(Bash.readAllStandardOutput())
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)),
                  Shown(Case.Offered))
            << Case.Line.toStdString();
    }
#endif
}

// The shortest text of a single must read back to it through the window's reading (decimal to
// 64-bit significand, then to single: two roundings). All 2^32 patterns pass (checked once
// offline); here a sample across every binade.
TEST(Cli, ShortestTextReadsBackToTheSameSingle)
{
    LoadFloatingPointEnvironment();
    std::uint32_t Bits = 0;
    for (int I = 0; I < 2000000; ++I)
    {
        Bits = Bits * 1664525u + 1013904223u;
        const float Value = std::bit_cast<float>(Bits);
        if (!std::isfinite(Value))
            continue;
        std::string Text;
        AppendShortest(Text, Value);
        float Back = 0;
        ASSERT_EQ(ReadInput(Text, Back), TFault::None) << Text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(Back), Bits) << Text;
    }
}

const QByteArray InputHeader =
    "Uo1max,Uo1mOut,UceMin,TambMax,Uo,Io,Fp,H21e,H11b,TjOverMax,RthJa,H22e\n";
const QByteArray WorkedRow = "1.2,0.015,2.2,45,9,0.35,100,60,0.8,125,70,0.0002\n";

// Runs a shell command line with the program's path as $0; returns what it gave.
TRun RunShell(const QString &Command, const QString &Locale = QStringLiteral("C.UTF-8"))
{
    QProcess Shell;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("LC_ALL"), Locale);
    Shell.setProcessEnvironment(Environment);
    Shell.start(QStringLiteral("bash"),
                {QStringLiteral("-c"), Command, QStringLiteral(ORMIZA_CALC_EXECUTABLE)});
    EXPECT_TRUE(Shell.waitForFinished(60000));
    return {Shell.exitCode(), QString::fromUtf8(Shell.readAllStandardOutput()),
            QString::fromUtf8(Shell.readAllStandardError())};
}

// A program that writes one row and waits for its answer gets it, row after row, from a pipe.
TEST(Cli, AnswersEachRowAsItArrivesThroughAPipe)
{
    QProcess Process;
    Process.start(QStringLiteral(ORMIZA_CALC_EXECUTABLE), {"--csv", "-"});
    ASSERT_TRUE(Process.waitForStarted());
    QByteArray Got;
    auto LinesWithin = [&](int Lines, int Milliseconds)
    {
        QElapsedTimer Clock;
        Clock.start();
        while (Got.count('\n') < Lines && Clock.elapsed() < Milliseconds)
            if (Process.waitForReadyRead(Milliseconds - static_cast<int>(Clock.elapsed())))
                Got += Process.readAllStandardOutput();
        return Got.count('\n') >= Lines;
    };
    Process.write(InputHeader + WorkedRow);
    EXPECT_TRUE(LinesWithin(2, 5000)) << "no answer to the first row: " << Got.toStdString();
    Process.write(QByteArray(WorkedRow).replace("0.35", "0.5"));
    EXPECT_TRUE(LinesWithin(3, 5000)) << "no answer to the second row: " << Got.toStdString();
    Process.closeWriteChannel();
    ASSERT_TRUE(Process.waitForFinished(5000));
    EXPECT_EQ(Process.exitCode(), 0);
    const QList<QByteArray> Lines = Got.split('\n');
    ASSERT_GE(Lines.size(), 3) << Got.toStdString();
    EXPECT_TRUE(Lines[1].contains(",80.00001,12.4,")) << Got.toStdString();
    EXPECT_TRUE(Lines[2].startsWith("1.2,0.015,2.2,45,9,0.5,")) << Got.toStdString();
}

// A reader that stops early ("| head") ends the program quietly and successfully.
TEST(Cli, EndsQuietlyWhenTheReaderGoesAway)
{
    SKIP_ON_WINDOWS("a POSIX shell's pipe into head");
    for (const QString &Mode :
         {QStringLiteral("Uo1max=1.2 Uo1mOut=0.015 UceMin=2.2 TambMax=45 Uo=9 Io=0.35 "
                         "Fp=1:100000:1 H21e=60 H11b=0.8 TjOverMax=125 RthJa=70 H22e=0.0002"),
          QStringLiteral("--json Uo1max=1.2 Uo1mOut=0.015 UceMin=2.2 TambMax=45 Uo=9 Io=0.35 "
                         "Fp=1:100000:1 H21e=60 H11b=0.8 TjOverMax=125 RthJa=70 H22e=0.0002")})
    {
        const TRun R = RunShell(QStringLiteral("set -o pipefail; \"$0\" %1 | head -3").arg(Mode));
        EXPECT_EQ(R.Status, 0) << Mode.toStdString() << ": " << R.Err.toStdString();
        EXPECT_EQ(R.Err, QString()) << Mode.toStdString();
        EXPECT_EQ(R.Out.count(QLatin1Char('\n')), 3);
    }
}

// A closed standard stream is named; nothing is written into a file that took its place.
TEST(Cli, ClosedStandardStreamsAreNamed)
{
    SKIP_ON_WINDOWS("POSIX descriptors closed by the shell");
    const TRun Out = RunShell(QStringLiteral("\"$0\" %1 >&-").arg(WorkedExample.join(' ')));
    EXPECT_EQ(Out.Status, 1);
    EXPECT_EQ(Out.Err, QStringLiteral("ormiza-calc: standard output is closed\n"));
    const TRun In = RunShell(QStringLiteral("\"$0\" --csv - <&-"));
    EXPECT_EQ(In.Status, 1);
    EXPECT_EQ(In.Err, QStringLiteral("ormiza-calc: standard input is closed\n"));
    const TRun Err = RunShell(QStringLiteral("\"$0\" %1 2>&-").arg(WorkedExample.join(' ')));
    EXPECT_EQ(Err.Status, 0);
    EXPECT_TRUE(Err.Out.contains("80.0")) << Err.Out.toStdString();
}

// What a scripting user meets around the options: help and version that could not be written
// fail, --help-all helps, and the Unicode minus the window takes is taken here too.
TEST(Cli, HelpVersionAndMinusAsScriptsMeetThem)
{
#ifndef _WIN32
    for (const char *Option : {"--help", "--version"})
    {
        const TRun Full = RunShell(QStringLiteral("\"$0\" %1 >/dev/full").arg(Option));
        EXPECT_EQ(Full.Status, 1) << Option;
        EXPECT_TRUE(Full.Err.contains("write error")) << Full.Err.toStdString();
    }
#endif
    const TRun HelpAll = RunCalc({"--help-all"});
    EXPECT_EQ(HelpAll.Status, 0);
    EXPECT_EQ(HelpAll.Out, RunCalc({"--help"}).Out);
    const TRun Minus = RunCalc(With(QStringLiteral("Uo=\u22129")));
    EXPECT_EQ(Minus.Status, 0) << Minus.Err.toStdString();
    EXPECT_EQ(Minus.Out, RunCalc(With("Uo=-9")).Out);
}

// Where decimals are written with a comma, "0,35" is a number to the user, never the list of 0
// and 35; a blank after the comma makes the list. Elsewhere the comma separates the list.
TEST(Cli, ACommaListThatReadsAsADecimalIsRefused)
{
    SKIP_ON_WINDOWS("the locale is the user's setting, not LC_ALL");
    const TRun Russian = RunCalc(With("Io=0,35"), {}, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(Russian.Status, 2);
    EXPECT_EQ(Russian.Out, QString());
    EXPECT_TRUE(Russian.Err.contains("Io=0.35")) << Russian.Err.toStdString();
    const TRun List = RunCalc(With("Io=0, 35"), {}, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(List.Status, 0) << List.Err.toStdString();
    EXPECT_EQ(List.Out.count(QLatin1Char('\n')), 3);
    const TRun Three = RunCalc(With("Fp=50,100,400"), {}, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(Three.Out.count(QLatin1Char('\n')), 4);
    const TRun C = RunCalc(With("Io=0,35"));
    EXPECT_EQ(C.Status, 0);
    EXPECT_EQ(C.Out.count(QLatin1Char('\n')), 3);
}

// An output file fed back in gives the same file: the columns named like results are the earlier
// run's and are written anew, never twice.
TEST(Cli, AnOutputFileFedBackGivesItAgain)
{
    const TRun First = RunCalc({"--csv", Fixture("faults.csv"), "--series", "E24"});
    const TRun Again = RunCalc({"--csv", "-", "--series", "E24"}, First.Out.toUtf8());
    EXPECT_EQ(Again.Status, 0) << Again.Err.toStdString();
    EXPECT_EQ(Again.Out, First.Out);
    const TRun Json = RunCalc({"--csv", "-", "--json"}, First.Out.toUtf8());
    const QJsonArray Designs = QJsonDocument::fromJson(Json.Out.toUtf8()).array();
    ASSERT_EQ(Designs.size(), 7) << Json.Out.toStdString();
    const QJsonObject Object = Designs[0].toObject();
    EXPECT_EQ(Object.value("Qcalc").toDouble(), 116.09101);
    EXPECT_FALSE(Object.contains("RbStandard")) << "not asked for this time";
}

// A spreadsheet's CSV where decimals have a comma: semicolons between fields, decimal commas,
// perhaps a "sep=;" line; it comes back out the same way, with the same numbers.
TEST(Cli, ReadsAndWritesASpreadsheetsSemicolonCsv)
{
    QByteArray Semicolons = InputHeader + WorkedRow + QByteArray(WorkedRow).replace("0.35", "0.5") +
                            "   \t\n"; // a line of blanks holds no design
    Semicolons.replace(',', ';').replace('.', ',');
    const TRun Plain = RunCalc({"--csv", "-"}, InputHeader + WorkedRow +
                                                   QByteArray(WorkedRow).replace("0.35", "0.5"));
    QByteArray Expected = Plain.Out.toUtf8();
    Expected.replace(',', ';').replace('.', ',');
    for (const QByteArray &Input : {Semicolons, "sep=;\n" + Semicolons})
    {
        const TRun R = RunCalc({"--csv", "-"}, Input);
        EXPECT_EQ(R.Status, 0) << R.Err.toStdString();
        EXPECT_EQ(R.Out.toUtf8(), Input.startsWith("sep=") ? "sep=;\n" + Expected : Expected);
    }
    QByteArray Tabs = Semicolons;
    Tabs.replace(';', '\t');
    const TRun Tab = RunCalc({"--csv", "-", "--delimiter", "tab"}, Tabs);
    EXPECT_EQ(Tab.Out.toUtf8(), QByteArray(Expected).replace(';', '\t'));
}

} // namespace
