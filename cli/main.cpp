// SPDX-License-Identifier: MIT
// ormiza-calc: the window's calculation on the command line, for one design, sweeps and CSV
// batches, with the same number rules and the same bits.

#include "cli/batch.h"
#include "cli/design_row.h"
#include "cli/sweep.h"
#include "cli/usage_error.h"
#include "platform/float_env.h"
#include "platform/numeric_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace
{

QString Q(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

QString InputNames()
{
    QStringList Names;
    for (const auto &Field : InputFields)
        Names << Q(Field.Name);
    return Names.join(QStringLiteral(" "));
}

void Print(int Fd, const QString &Text)
{
    const QByteArray Bytes = Text.toUtf8();
    WriteAll(Fd, std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
}

// The window's text for a value, with a decimal point whatever the locale. ffFixed writes no
// group separators, so the locale's decimal separator is the only character to put back.
QString FixedText(float Value, int Decimals)
{
    QString Text = FloatToStrF(Value, ffFixed, 8, Decimals);
    Text.replace(QLocale::system().decimalPoint(), QStringLiteral("."));
    return Text;
}

QString ShortestText(float Value)
{
    std::string Text;
    AppendShortest(Text, Value);
    return QString::fromStdString(Text);
}

QString FaultMessage(TFault Fault)
{
    switch (Fault)
    {
    case TFault::InvalidOperation:
        return QCoreApplication::translate(
            "ormiza-calc", "the calculation ends in an invalid operation (invalid-operation)");
    case TFault::DivisionByZero:
        return QCoreApplication::translate(
            "ormiza-calc", "the calculation ends in a division by zero (division-by-zero)");
    case TFault::Overflow:
        return QCoreApplication::translate("ormiza-calc",
                                           "the calculation ends in an overflow (overflow)");
    default:
        return QCoreApplication::translate("ormiza-calc", "a number cannot be read (not-a-number)");
    }
}

// One design as a table: the window's caption, the value as the window shows it with its unit,
// and the stored single in its shortest exact form.
QString Table(const TOutcome &Outcome, std::optional<TSeries> Series)
{
    struct TRow
    {
        QString Caption, Value, Unit, Stored;
    };
    std::vector<TRow> Rows;
    auto Add = [&](QString Caption, float Value, int Decimals)
    {
        const qsizetype Comma = Caption.lastIndexOf(QStringLiteral(", "));
        const QString Unit = Caption.mid(Comma + 2);
        Caption.truncate(Comma);
        Rows.push_back({Caption, Decimals >= 0 ? FixedText(Value, Decimals) : ShortestText(Value),
                        Unit, ShortestText(Value)});
    };
    for (const auto &Field : ResultFields)
        Add(Q(Field.Caption), Outcome.Results.*Field.Member, Field.Decimals);
    if (Series)
        for (const auto &Field : StandardFields)
        {
            QString Caption = Q(Field.Caption);
            Caption.replace(QStringLiteral("%1"), Q(SeriesName(*Series)));
            Add(Caption, Outcome.Standard.*Field.Member, Field.Decimals);
        }
    qsizetype CaptionWidth = 0, ValueWidth = 0, UnitWidth = 0;
    for (const auto &Row : Rows)
    {
        CaptionWidth = std::max(CaptionWidth, Row.Caption.size());
        ValueWidth = std::max(ValueWidth, Row.Value.size());
        UnitWidth = std::max(UnitWidth, Row.Unit.size());
    }
    QString Text;
    for (const auto &Row : Rows)
        Text += Row.Caption.leftJustified(CaptionWidth + 2) + Row.Value.rightJustified(ValueWidth) +
                QLatin1Char(' ') + Row.Unit.leftJustified(UnitWidth + 2) + Row.Stored +
                QLatin1Char('\n');
    return Text;
}

struct TArguments
{
    std::vector<std::string> Names; // as given, in the order given
    std::vector<TInputValues> Values;
};

TArguments ParseInputs(const QStringList &Positional)
{
    TArguments Arguments;
    for (const QString &Argument : Positional)
    {
        const std::string Text = Argument.toStdString();
        const std::size_t Equals = Text.find('=');
        if (Equals == std::string::npos)
            throw TUsageError{QCoreApplication::translate(
                                  "ormiza-calc", "\"%1\" is not NAME=VALUE; the inputs are: %2")
                                  .arg(Argument, InputNames())};
        const std::string Name = Text.substr(0, Equals);
        if (!InputIndex(Name))
            throw TUsageError{QCoreApplication::translate(
                                  "ormiza-calc", "unknown input \"%1\"; the inputs are: %2")
                                  .arg(Q(Name), InputNames())};
        if (std::find(Arguments.Names.begin(), Arguments.Names.end(), Name) !=
            Arguments.Names.end())
            throw TUsageError{
                QCoreApplication::translate("ormiza-calc", "the input %1 is given more than once")
                    .arg(Q(Name))};
        Arguments.Values.emplace_back(Name, std::string_view(Text).substr(Equals + 1));
        Arguments.Names.push_back(Name);
    }
    QStringList Missing;
    for (const auto &Field : InputFields)
        if (std::find(Arguments.Names.begin(), Arguments.Names.end(), Field.Name) ==
            Arguments.Names.end())
            Missing << Q(Field.Name);
    if (!Missing.isEmpty())
        throw TUsageError{QCoreApplication::translate(
                              "ormiza-calc",
                              "missing input(s): %1; every input must be given, there are no "
                              "defaults")
                              .arg(Missing.join(QStringLiteral(", ")))};
    return Arguments;
}

int WriteFailed()
{
    Print(STDERR_FILENO, QCoreApplication::translate("ormiza-calc", "ormiza-calc: write error: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno))) +
                             QLatin1Char('\n'));
    return 1;
}

int SingleDesign(const TArguments &Arguments, bool Json, std::optional<TSeries> Series)
{
    TFilterInputs Inputs{};
    std::string Text;
    for (std::size_t I = 0; I < Arguments.Names.size(); ++I)
        Arguments.Values[I].Value(0, Text,
                                  Inputs.*InputFields[*InputIndex(Arguments.Names[I])].Member);
    const TOutcome Outcome = CalculateDesign(Inputs, Series);
    if (Json)
    {
        std::string Out = "{";
        for (std::size_t I = 0; I < Arguments.Names.size(); ++I)
        {
            if (I > 0)
                Out.push_back(',');
            AppendJsonString(Out, Arguments.Names[I]);
            Out.push_back(':');
            Arguments.Values[I].Value(0, Text,
                                      Inputs.*InputFields[*InputIndex(Arguments.Names[I])].Member);
            AppendJsonString(Out, Text);
        }
        AppendJsonResults(Out, Outcome, Series.has_value());
        if (!WriteAll(STDOUT_FILENO, Out))
            return WriteFailed();
    }
    else if (Outcome.Fault == TFault::None)
    {
        const QByteArray Bytes = Table(Outcome, Series).toUtf8();
        if (!WriteAll(STDOUT_FILENO,
                      std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size()))))
            return WriteFailed();
    }
    if (Outcome.Fault != TFault::None)
    {
        Print(STDERR_FILENO, QStringLiteral("ormiza-calc: %1\n").arg(FaultMessage(Outcome.Fault)));
        return 1;
    }
    return 0;
}

int Run(QCoreApplication &Application)
{
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QCoreApplication::translate(
            "ormiza-calc",
            "Sizes a single-transistor active ripple filter with the same arithmetic as the Ormiza "
            "window.\n\n"
            "Give every input as NAME=VALUE, with a decimal point whatever the locale. The inputs "
            "are:\n  %1\n"
            "One design prints a table of the 13 results. A value may also be a list "
            "(Fp=50,100,400) "
            "or a range (H21e=20:200:10, start:stop:step, stop included); then every combination "
            "is calculated, the first input given varying slowest, and the output is CSV.\n\n"
            "Exit status: 0 when every design was calculated or its fault reported; 1 when a "
            "single "
            "design ends in a fault or input or output fails; 2 for a usage error.")
            .arg(InputNames()));
    Parser.addHelpOption();
    Parser.addVersionOption();
    const QCommandLineOption CsvOption(
        QStringLiteral("csv"),
        QCoreApplication::translate(
            "ormiza-calc",
            "Read designs from the CSV file FILE (- for standard input), one per row, under a "
            "header row naming the inputs; write CSV with the results and a fault column."),
        QCoreApplication::translate("ormiza-calc", "FILE"));
    const QCommandLineOption JsonOption(
        QStringLiteral("json"),
        QCoreApplication::translate("ormiza-calc",
                                    "Write one JSON object per design instead of CSV or "
                                    "the table."));
    const QCommandLineOption SeriesOption(
        QStringLiteral("series"),
        QCoreApplication::translate(
            "ormiza-calc",
            "Also give the nearest standard values of Rb and Cb in the IEC 60063 series SERIES "
            "(E6, E12, E24, E48, E96 or E192) and the smoothing factor and output resistance "
            "achieved with them."),
        QCoreApplication::translate("ormiza-calc", "SERIES"));
    const QCommandLineOption JobsOption(
        QStringLiteral("jobs"),
        QCoreApplication::translate(
            "ormiza-calc",
            "Calculate batches and sweeps on N threads (default: one per processor)."),
        QCoreApplication::translate("ormiza-calc", "N"));
    Parser.addOptions({CsvOption, JsonOption, SeriesOption, JobsOption});
    Parser.addPositionalArgument(
        QStringLiteral("NAME=VALUE"),
        QCoreApplication::translate("ormiza-calc", "An input and its value(s)."),
        QStringLiteral("[NAME=VALUE...]"));

    try
    {
        if (!Parser.parse(Application.arguments()))
            throw TUsageError{Parser.errorText()};
        if (Parser.isSet(QStringLiteral("help")))
            Parser.showHelp(0);
        if (Parser.isSet(QStringLiteral("version")))
            Parser.showVersion();

        TBatchOptions Options;
        Options.Json = Parser.isSet(JsonOption);
        if (Parser.isSet(SeriesOption))
        {
            const QString Name = Parser.value(SeriesOption);
            Options.Series = SeriesFromName(Name.toStdString());
            if (!Options.Series)
                throw TUsageError{
                    QCoreApplication::translate(
                        "ormiza-calc",
                        "unknown series \"%1\"; the series are E6, E12, E24, E48, E96 and E192")
                        .arg(Name)};
        }
        Options.Workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        if (Parser.isSet(JobsOption))
        {
            bool Ok = false;
            const int Jobs = Parser.value(JobsOption).toInt(&Ok);
            if (!Ok || Jobs < 1 || Jobs > 1024)
                throw TUsageError{
                    QCoreApplication::translate(
                        "ormiza-calc", "--jobs needs a whole number from 1 to 1024, not \"%1\"")
                        .arg(Parser.value(JobsOption))};
            Options.Workers = Jobs;
        }

        if (Parser.isSet(CsvOption))
        {
            if (!Parser.positionalArguments().isEmpty())
                throw TUsageError{QCoreApplication::translate(
                                      "ormiza-calc",
                                      "--csv reads the inputs from the file; \"%1\" cannot be "
                                      "given as well")
                                      .arg(Parser.positionalArguments().first())};
            const QString File = Parser.value(CsvOption);
            if (File == QStringLiteral("-"))
                return RunCsvBatch(STDIN_FILENO,
                                   QCoreApplication::translate("ormiza-calc", "standard input"),
                                   Options);
            const int Fd = ::open(File.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
            if (Fd < 0)
            {
                Print(STDERR_FILENO, QCoreApplication::translate(
                                         "ormiza-calc", "ormiza-calc: cannot open %1: %2\n")
                                         .arg(File, QString::fromLocal8Bit(std::strerror(errno))));
                return 1;
            }
            const int Status = RunCsvBatch(Fd, File, Options);
            ::close(Fd);
            return Status;
        }

        if (Parser.positionalArguments().isEmpty())
            throw TUsageError{
                QCoreApplication::translate("ormiza-calc", "no inputs given; the inputs are: %1")
                    .arg(InputNames())};
        const TArguments Arguments = ParseInputs(Parser.positionalArguments());
        std::string Exact;
        if (DesignCount(Arguments.Values, Exact) < 0)
            throw TUsageError{
                QCoreApplication::translate(
                    "ormiza-calc", "the sweep would make %1 designs, more than the limit of %2")
                    .arg(QString::fromStdString(Exact))
                    .arg(MaxDesigns)};
        const bool Swept = std::any_of(Arguments.Values.begin(), Arguments.Values.end(),
                                       [](const TInputValues &V) { return V.Swept(); });
        if (Swept)
            return RunSweep(Arguments.Names, Arguments.Values, Options);
        return SingleDesign(Arguments, Options.Json, Options.Series);
    }
    catch (const TUsageError &Error)
    {
        Print(STDERR_FILENO,
              QStringLiteral("ormiza-calc: %1\n").arg(Error.Message) +
                  QCoreApplication::translate("ormiza-calc",
                                              "Try 'ormiza-calc --help' for more information.\n"));
        return 2;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Every calculation relies on this environment; nothing may run before it.
    LoadFloatingPointEnvironment();
    // A closed pipe is a write error to report, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication Application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ormiza-calc"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORMIZA_VERSION));

    QTranslator QtTranslator;
    if (QtTranslator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&QtTranslator);
    QTranslator Translator;
    if (Translator.load(QLocale(), QStringLiteral("ormiza-calc"), QStringLiteral("_"),
                        QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&Translator);

    return Run(Application);
}
