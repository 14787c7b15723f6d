// SPDX-License-Identifier: MIT
// ormiza-calc: the window's calculation on the command line, for one design, sweeps and CSV
// batches, with the same number rules and the same bits.

#include "calc/columns.h"
#include "calc/csv_fields.h"
#include "calc/decimal_text.h"
#include "calc/float_env.h"
#include "cli/output.h"
#include "cli/run.h"
#include "cli/sweep.h"
#include "cli/system.h"
#include "cli/usage_error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h> // STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO

namespace
{

// Converts a UTF-8 view to a QString, passing the length explicitly so the view need not be
// null-terminated.
QString Q(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Lists the input names in the order of DesignInputs, joined by single blanks. The help text and
// the usage errors about unknown or absent inputs show this list.
QString InputNames()
{
    QStringList Names;
    for (const TDesignInput &Row : DesignInputs)
        Names << Q(Row.Name);
    return Names.join(QStringLiteral(" "));
}

// Writes the whole UTF-8 encoding of Text to Fd and returns whether every byte was written.
// Callers writing to standard output turn false into WriteFailed's status. Callers writing to
// standard error ignore it, since there is nowhere left to report.
bool Print(int Fd, const QString &Text)
{
    const QByteArray Bytes = Text.toUtf8();
    return WriteAll(Fd,
                    std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
}

// The window's text for a value (fixed notation, precision 8), with a decimal point whatever the
// locale.
QString FixedText(float Value, int Decimals)
{
    // Formats with precision 8 and the given number of decimals, so the table shows the same
    // digits as the window.
    return QString::fromStdString(FixedDecimal(Value, 8, Decimals));
}

// Wraps AppendShortest so the table's stored column has the same digits as the CSV and JSON
// output.
QString ShortestText(float Value)
{
    std::string Text;
    AppendShortest(Text, Value);
    return QString::fromStdString(Text);
}

// Gives the message for a design's fault, each ending in the fault's name in parentheses. The
// default branch covers TFault::NotANumber and any other value not listed, so an unlisted fault is
// reported as an unreadable number.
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
    // Holds one table line. Value and Stored differ only where the window shows fewer digits than
    // the shortest exact form.
    struct TRow
    {
        QString Caption, Value, Unit, Stored;
    };
    std::vector<TRow> Rows;
    // Passing whether a series is set makes ForEachValueColumn include the standard-part columns.
    // The written caption carries both caption and unit, split at its last ", ". For example,
    // "Output resistance, Ω" gives the caption "Output resistance" and the unit "Ω".
    ForEachValueColumn(Outcome, Series.has_value(),
                       [&](std::string_view, float Value, std::string_view Written, int Decimals)
                       {
                           QString Caption = Q(Written);
                           // Captions of the standard-part columns hold %1 for the series, so with
                           // --series E24 it becomes "E24".
                           if (Series)
                               Caption.replace(QStringLiteral("%1"), Q(SeriesName(*Series)));
                           const qsizetype Comma = Caption.lastIndexOf(QStringLiteral(", "));
                           const QString Unit = Caption.mid(Comma + 2);
                           Caption.truncate(Comma);
                           // A non-negative Decimals is the window's fixed number of decimals. A
                           // negative one means the value has no fixed form, so it is shown
                           // shortest.
                           Rows.push_back(
                               {Caption,
                                Decimals >= 0 ? FixedText(Value, Decimals) : ShortestText(Value),
                                Unit, ShortestText(Value)});
                       });
    // Widths are taken over all rows first, so every column lines up whatever the caption or value
    // lengths.
    qsizetype CaptionWidth = 0, ValueWidth = 0, UnitWidth = 0;
    for (const auto &Row : Rows)
    {
        CaptionWidth = std::max(CaptionWidth, Row.Caption.size());
        ValueWidth = std::max(ValueWidth, Row.Value.size());
        UnitWidth = std::max(UnitWidth, Row.Unit.size());
    }
    QString Text;
    // Each line is the caption left-aligned with two blanks after the widest, then the value
    // right-aligned, one blank, the unit padded the same way, and the stored single.
    for (const auto &Row : Rows)
        Text += Row.Caption.leftJustified(CaptionWidth + 2) + Row.Value.rightJustified(ValueWidth) +
                QLatin1Char(' ') + Row.Unit.leftJustified(UnitWidth + 2) + Row.Stored +
                QLatin1Char('\n');
    return Text;
}

// The inputs as given, in the order given.
std::vector<TSweptInput> ParseInputs(const QStringList &Positional)
{
    // Read once from the system locale and passed to each TInputValues. There a comma list that
    // reads as one decimal, such as Io=0,35, is refused, as the help text explains.
    const bool DecimalCommaLocale = QLocale::system().decimalPoint() == QStringLiteral(",");
    std::vector<TSweptInput> Arguments;
    // Does a linear search of the inputs parsed so far. It serves both the duplicate check and the
    // search for missing inputs.
    auto Given = [&](std::string_view Name)
    {
        return std::any_of(Arguments.begin(), Arguments.end(),
                           [&](const TSweptInput &Input) { return Input.Name == Name; });
    };
    for (const QString &Argument : Positional)
    {
        const std::string Text = Argument.toStdString();
        // Splits at the first '=', so everything after it, including any further '=', is the value
        // text.
        const std::size_t Equals = Text.find('=');
        if (Equals == std::string::npos)
            throw TUsageError{QCoreApplication::translate(
                                  "ormiza-calc", "\"%1\" is not NAME=VALUE; the inputs are: %2")
                                  .arg(Argument, InputNames())};
        const std::string Name = Text.substr(0, Equals);
        // An unknown name is refused before any value is parsed, so a typo in the name is reported
        // rather than a bad value.
        const std::optional<int> Index = InputIndex(Name);
        if (!Index)
            throw TUsageError{QCoreApplication::translate(
                                  "ormiza-calc", "unknown input \"%1\"; the inputs are: %2")
                                  .arg(Q(Name), InputNames())};
        // A repeated name is a usage error rather than the later value winning.
        if (Given(Name))
            throw TUsageError{
                QCoreApplication::translate("ormiza-calc", "the input %1 is given more than once")
                    .arg(Q(Name))};
        // Each entry keeps the name, the member of TFilterInputs it sets, and its parsed values.
        // The vector keeps command-line order, which is the order the sweep nests in, with the
        // first input varying slowest.
        Arguments.push_back(
            {Name, DesignInputs[static_cast<std::size_t>(*Index)].Member,
             TInputValues(Name, std::string_view(Text).substr(Equals + 1), DecimalCommaLocale)});
    }
    // There are no defaults, so every name absent from the command line is collected and reported
    // together in one error.
    QStringList Missing;
    for (const TDesignInput &Row : DesignInputs)
        if (!Given(Row.Name))
            Missing << Q(Row.Name);
    if (!Missing.isEmpty())
        throw TUsageError{QCoreApplication::translate(
                              "ormiza-calc",
                              "missing input(s): %1; every input must be given, there are no "
                              "defaults")
                              .arg(Missing.join(QStringLiteral(", ")))};
    return Arguments;
}

// Calculates one unswept design and writes either a JSON object or the table. It returns 0, or 1
// when the design ends in a fault or the output cannot be written.
int SingleDesign(const std::vector<TSweptInput> &Arguments, bool Json,
                 std::optional<TSeries> Series)
{
    TFilterInputs Inputs{};
    std::vector<std::string> Texts(Arguments.size());
    // Each input has exactly one value here, taken as index 0. Value stores the single in the
    // member and its text in Texts[I] for the JSON echo.
    for (std::size_t I = 0; I < Arguments.size(); ++I)
        Arguments[I].Values.Value(0, Texts[I], Inputs.*Arguments[I].Member);
    const TOutcome Outcome = CalculateDesign(Inputs, Series);
    // JSON is written even for a faulted design, with null results and the fault's name. The table
    // is written only when the calculation succeeded. Either way a fault then gets a message on
    // standard error and status 1.
    if (Json)
    {
        std::string Out = "{";
        for (std::size_t I = 0; I < Arguments.size(); ++I)
        {
            if (I > 0)
                Out.push_back(',');
            AppendJsonString(Out, Arguments[I].Name);
            Out.push_back(':');
            // The inputs are echoed as JSON strings of their text, not as numbers.
            AppendJsonString(Out, Texts[I]);
        }
        // AppendJsonResults adds the result members and the closing brace after the input members
        // already written.
        AppendJsonResults(Out, Outcome, Series.has_value());
        Out.push_back('\n');
        if (!WriteAll(STDOUT_FILENO, Out))
            return WriteFailed(STDERR_FILENO);
    }
    else if (Outcome.Fault == TFault::None)
    {
        const QByteArray Bytes = Table(Outcome, Series).toUtf8();
        if (!WriteAll(STDOUT_FILENO,
                      std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size()))))
            return WriteFailed(STDERR_FILENO);
    }
    if (Outcome.Fault != TFault::None)
    {
        Print(STDERR_FILENO, QStringLiteral("ormiza-calc: %1\n").arg(FaultMessage(Outcome.Fault)));
        return 1;
    }
    return 0;
}

// Standard input or output closed by the caller (ormiza-calc >&-).
bool StandardInputClosed = false;
// Both flags are set by PrepareStandardStreams in main before QCoreApplication exists, and are
// only read afterwards.
bool StandardOutputClosed = false;

// Builds the parser, checks the options and dispatches to the CSV batch, the sweep or the single
// design. It returns the exit status: 2 for every TUsageError caught at the end, otherwise the
// mode's own status.
int Run(QCoreApplication &Application)
{
    // Checked before parsing, since no mode, not even --help, has anywhere to write.
    if (StandardOutputClosed)
    {
        Print(STDERR_FILENO, QCoreApplication::translate(
                                 "ormiza-calc", "ormiza-calc: standard output is closed\n"));
        return 1;
    }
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
            "is calculated, the first input given varying slowest, and the output is CSV. Where "
            "the locale writes decimals with a comma, a list that reads as one such decimal "
            "(Io=0,35) is refused: write Io=0.35 for the number, or Io=\"0, 35\" (a blank after "
            "the comma) for the list.\n\n"
            "Exit status: 0 when every design was calculated or its fault reported; 1 when a "
            "single "
            "design ends in a fault or input or output fails; 2 for a usage error.")
            .arg(InputNames()));
    // --help-all is Qt's: with no options of Qt's own here, it shows the same help.
    const QCommandLineOption HelpOption = Parser.addHelpOption();
    // The version printed is the one set in main from ORMIZA_VERSION.
    const QCommandLineOption VersionOption = Parser.addVersionOption();
    const QCommandLineOption CsvOption(
        QStringLiteral("csv"),
        QCoreApplication::translate(
            "ormiza-calc",
            "Read designs from the CSV file FILE (- for standard input), one per row, under a "
            "header row naming the inputs; write CSV with the results and a fault column. Fields "
            "may be separated by commas, or, as spreadsheets write them where decimals have a "
            "comma, by semicolons or tabs with decimal commas in the numbers; the output is "
            "written the same way. Columns named like a result are an earlier run's and are "
            "replaced."),
        QCoreApplication::translate("ormiza-calc", "FILE"));
    const QCommandLineOption DelimiterOption(
        QStringLiteral("delimiter"),
        QCoreApplication::translate("ormiza-calc",
                                    "The field separator of the --csv file: comma, semicolon or "
                                    "tab (default: found from the header)."),
        QCoreApplication::translate("ormiza-calc", "SEPARATOR"));
    const QCommandLineOption JsonOption(
        QStringLiteral("json"),
        QCoreApplication::translate("ormiza-calc",
                                    "Write JSON instead of CSV or the table: one object for "
                                    "one design, an array of objects for many."));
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
    // --json is a plain flag and takes no value.
    Parser.addOptions({CsvOption, DelimiterOption, JsonOption, SeriesOption, JobsOption});
    Parser.addPositionalArgument(
        QStringLiteral("NAME=VALUE"),
        QCoreApplication::translate("ormiza-calc", "An input and its value(s)."),
        QStringLiteral("[NAME=VALUE...]"));

    try
    {
        // parse rather than process, so a parse error becomes a TUsageError with status 2 and the
        // hint line instead of Qt ending the program itself.
        if (!Parser.parse(Application.arguments()))
            throw TUsageError{Parser.errorText()};
        // Shown here rather than by Qt, which ends the program with 0 even when the text could
        // not be written (a full disk, a closed pipe).
        if (Parser.isSet(HelpOption) || Parser.isSet(QStringLiteral("help-all")))
            return Print(STDOUT_FILENO, Parser.helpText()) ? 0 : WriteFailed(STDERR_FILENO);
        // Help and version are answered before any other option is checked, so they succeed even
        // alongside options that would otherwise be refused.
        if (Parser.isSet(VersionOption))
            return Print(STDOUT_FILENO, QCoreApplication::applicationName() + QLatin1Char(' ') +
                                            QCoreApplication::applicationVersion() +
                                            QLatin1Char('\n'))
                       ? 0
                       : WriteFailed(STDERR_FILENO);
        // QCommandLineParser accepts a repeated option and would use its last value, so a second
        // occurrence of any option taking a value is refused instead.
        for (const QCommandLineOption &Option :
             {CsvOption, DelimiterOption, SeriesOption, JobsOption})
            if (Parser.values(Option).size() > 1)
                throw TUsageError{
                    QCoreApplication::translate("ormiza-calc", "--%1 is given more than once")
                        .arg(Option.names().constFirst())};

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
        // hardware_concurrency may return 0 when the count is unknown; the max makes the default
        // at least one worker.
        Options.Workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        if (Parser.isSet(JobsOption))
        {
            bool Ok = false;
            // toInt fails on empty, signed-garbage or non-numeric text. Together with the 1 to
            // 1024 range this refuses, for example, "0", "-3", "2.5" and "4096".
            const int Jobs = Parser.value(JobsOption).toInt(&Ok);
            if (!Ok || Jobs < 1 || Jobs > 1024)
                throw TUsageError{
                    QCoreApplication::translate(
                        "ormiza-calc", "--jobs needs a whole number from 1 to 1024, not \"%1\"")
                        .arg(Parser.value(JobsOption))};
            Options.Workers = Jobs;
        }

        // The value is checked before the --csv requirement, so an invalid separator is reported
        // first. A tab may be named or given as the character itself.
        if (Parser.isSet(DelimiterOption))
        {
            const QString Delimiter = Parser.value(DelimiterOption);
            const QStringList Tab{QStringLiteral("tab"), QStringLiteral("\t")};
            if (Delimiter == QStringLiteral(",") || Delimiter == QStringLiteral("comma"))
                Options.Delimiter = ',';
            else if (Delimiter == QStringLiteral(";") || Delimiter == QStringLiteral("semicolon"))
                Options.Delimiter = ';';
            else if (Tab.contains(Delimiter))
                Options.Delimiter = '\t';
            else
                throw TUsageError{
                    QCoreApplication::translate(
                        "ormiza-calc", "--delimiter is comma, semicolon or tab, not \"%1\"")
                        .arg(Delimiter)};
            // Without --delimiter the batch finds the separator from the header row.
            if (!Parser.isSet(CsvOption))
                throw TUsageError{QCoreApplication::translate(
                    "ormiza-calc", "--delimiter is for the file of --csv")};
        }

        // CSV mode takes its inputs only from the file, so any positional argument is refused.
        if (Parser.isSet(CsvOption))
        {
            if (!Parser.positionalArguments().isEmpty())
                throw TUsageError{QCoreApplication::translate(
                                      "ormiza-calc",
                                      "--csv reads the inputs from the file; \"%1\" cannot be "
                                      "given as well")
                                      .arg(Parser.positionalArguments().first())};
            const QString File = Parser.value(CsvOption);
            // "-" reads standard input. If the caller closed it, this is reported as an input
            // failure with status 1 rather than reading the stream PrepareStandardStreams put in
            // its place.
            if (File == QStringLiteral("-") && StandardInputClosed)
            {
                Print(STDERR_FILENO, QCoreApplication::translate(
                                         "ormiza-calc", "ormiza-calc: standard input is closed\n"));
                return 1;
            }
            if (File == QStringLiteral("-"))
                return RunCsvBatch(STDIN_FILENO,
                                   QCoreApplication::translate("ormiza-calc", "standard input"),
                                   Options);
            // A negative descriptor means the open failed, and errno then gives the reason shown.
            // The descriptor is closed after the batch, and the batch's status is returned
            // unchanged.
            const int Fd = OpenForReading(File);
            if (Fd < 0)
            {
                Print(STDERR_FILENO, QCoreApplication::translate(
                                         "ormiza-calc", "ormiza-calc: cannot open %1: %2\n")
                                         .arg(File, QString::fromLocal8Bit(std::strerror(errno))));
                return 1;
            }
            const int Status = RunCsvBatch(Fd, File, Options);
            CloseFile(Fd);
            return Status;
        }

        // Without --csv at least one NAME=VALUE is needed. ParseInputs would also report every
        // input missing, but this message is shorter.
        if (Parser.positionalArguments().isEmpty())
            throw TUsageError{
                QCoreApplication::translate("ormiza-calc", "no inputs given; the inputs are: %1")
                    .arg(InputNames())};
        const std::vector<TSweptInput> Arguments = ParseInputs(Parser.positionalArguments());
        std::string Exact;
        // A negative count means the combinations exceed MaxDesigns. Exact receives the full count
        // as decimal text, since it may not fit an integer.
        if (DesignCount(Arguments, Exact) < 0)
            throw TUsageError{
                QCoreApplication::translate(
                    "ormiza-calc", "the sweep would make %1 designs, more than the limit of %2")
                    .arg(QString::fromStdString(Exact))
                    .arg(MaxDesigns)};
        // A single list or range anywhere makes the whole run a sweep. Otherwise each input has
        // one value and one design is calculated.
        const bool Swept =
            std::any_of(Arguments.begin(), Arguments.end(),
                        [](const TSweptInput &Input) { return Input.Values.Swept(); });
        if (Swept)
            return RunSweep(Arguments, Options);
        return SingleDesign(Arguments, Options.Json, Options.Series);
    }
    catch (const TUsageError &Error)
    {
        // Every usage error gets the message, a hint line and status 2, as the help text promises.
        Print(STDERR_FILENO,
              QStringLiteral("ormiza-calc: %1\n").arg(Error.Message) +
                  QCoreApplication::translate("ormiza-calc",
                                              "Try 'ormiza-calc --help' for more information.\n"));
        return 2;
    }
}

} // namespace

// Sets the floating-point environment and the standard streams before Qt starts, then installs the
// translations and returns Run's status.
int main(int argc, char *argv[])
{
    // Every calculation relies on this environment; nothing may run before it.
    LoadFloatingPointEnvironment();
    // Before anything is opened: closed standard streams are noted and filled.
    PrepareStandardStreams(StandardInputClosed, StandardOutputClosed);

    // The application name set here is the one --version prints.
    QCoreApplication Application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ormiza-calc"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORMIZA_VERSION));

    // Qt's own texts, such as parser errors, are translated from Qt's installed catalogues. A
    // catalogue that does not load for the locale is not an error, and the English texts stay.
    QTranslator QtTranslator;
    if (QtTranslator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&QtTranslator);
    QTranslator Translator;
    // The program's own catalogue is looked for among the built-in resources under :/i18n.
    if (Translator.load(QLocale(), QStringLiteral("ormiza-calc"), QStringLiteral("_"),
                        QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&Translator);

    return Run(Application);
}
