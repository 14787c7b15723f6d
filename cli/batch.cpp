// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include "cli/csv.h"
#include "cli/design_row.h"
#include "cli/ordered_pipeline.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{

// Chunks of this many bytes of input (or designs of a sweep) keep the workers busy without
// holding much: the ring holds 2 * workers + 2 of them.
constexpr std::size_t ChunkBytes = 1 << 18;
// The last chunk of a sweep takes only what remains: 5000 designs go out as chunks of 2048, 2048
// and 904.
constexpr std::int64_t ChunkDesigns = 2048;

// A field's text as a message quotes it: shortened, with control characters made visible, so a
// hostile field cannot rewrite the terminal or forge lines of its own.
QString Shown(const std::string &Text)
{
    // The limit counts QString units, so a 50-character field is shown as its first 40 followed by
    // an ellipsis.
    constexpr qsizetype MaxShown = 40;
    QString Result = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
    const bool Long = Result.size() > MaxShown;
    if (Long)
        Result.truncate(MaxShown);
    // Truncation comes first, so at most 40 units are inspected. Each control or format character,
    // such as a line break, an escape or a bidirectional override, becomes U+FFFD.
    for (QChar &C : Result)
        if (C.category() == QChar::Other_Control || C.category() == QChar::Other_Format)
            C = QChar(0xFFFD);
    // The ellipsis is added only when the text was cut, so a reader can tell a shortened field
    // from a short one.
    return Long ? Result + QChar(0x2026) : Result;
}

// Messages are built in a string with their line end and then sent with a single WriteAll.
void AppendLine(std::string &Out, const QString &Message)
{
    Out.append(Message.toUtf8().constData()).push_back('\n');
}

// The writer stage: output first, then what went wrong in the chunk.
struct TWriter
{
    // Descriptors this stage writes to; it never opens or closes them.
    int OutFd;
    int ErrFd;
    // Once set, it stays set. RunWritten reads it after the whole pipeline has finished.
    bool Failed = false;
    // Returns false only when the output itself could not be written. A chunk that carries a fatal
    // fault still returns true once its rows and messages are out.
    bool operator()(TChunk &Chunk)
    {
        if (!WriteAll(OutFd, Chunk.Out))
        {
            // errno is saved at once, because building the message calls into the library and may
            // change it.
            const int Error = errno;
            std::string Message;
            AppendLine(Message,
                       QCoreApplication::translate("ormiza-calc", "ormiza-calc: write error: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(Error))));
            WriteAll(ErrFd, Message);
            Failed = true;
            return false;
        }
        // A chunk's output goes first, then its per-row messages, then its fatal message. The
        // reason for stopping therefore follows the rows that made it out, and failures writing to
        // ErrFd are ignored.
        WriteAll(ErrFd, Chunk.Messages);
        WriteAll(ErrFd, Chunk.FatalMessage);
        // A fatal chunk has already written the rows before the fault; only the exit status
        // records it.
        if (Chunk.Fatal)
            Failed = true;
        return true;
    }
};

// Runs the stages with the writer as the last one: 0 when every chunk was written without a fatal
// fault, 1 otherwise.
int RunWritten(TPipelineStages &Stages, const TBatchOptions &Options)
{
    // The writer is passed by reference, so the Failed it sets during the run is the one read
    // below; it lives until the pipeline returns.
    TWriter Writer{Options.OutFd, Options.ErrFd};
    Stages.Write = std::ref(Writer);
    RunOrderedPipeline(Options.Workers, Stages);
    return Writer.Failed ? 1 : 0;
}

} // namespace

// Loops over partial writes and retries a write interrupted by a signal. It returns false on any
// other error, leaving errno as write set it for the caller's message.
bool WriteAll(int Fd, std::string_view Text)
{
    while (!Text.empty())
    {
        const ssize_t Written = ::write(Fd, Text.data(), Text.size());
        if (Written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        Text.remove_prefix(static_cast<std::size_t>(Written));
    }
    return true;
}

// Reads and checks the header, writes the result header, then streams the rows through the
// pipeline: Fill gathers raw records into chunks, and Process computes and formats each row.
// Returns 1 on any header fault.
int RunCsvBatch(int Fd, const QString &Name, const TBatchOptions &Options)
{
    TCsvSource Source(Fd, Name);
    std::string Message;
    // Writes one prefixed line and yields 1, so "return Fail(...)" ends the run in one step.
    auto Fail = [&](const QString &Text)
    {
        AppendLine(Message, QStringLiteral("ormiza-calc: ") + Text);
        WriteAll(Options.ErrFd, Message);
        return 1;
    };

    // The header: where each input is, and the names of the columns passed through.
    std::string_view Record;
    std::int64_t HeaderLine = 0;
    // With no error recorded, the source ended without a single record, so the input is empty
    // rather than unreadable.
    if (!Source.Next(Record, HeaderLine))
        return Fail(Source.Error().isEmpty()
                        ? QCoreApplication::translate("ormiza-calc",
                                                      "%1: the input is empty; a header row naming "
                                                      "the inputs must come first")
                              .arg(Name)
                        : Source.Error());
    if (Record.starts_with("\xEF\xBB\xBF"))
        Record.remove_prefix(3); // the byte order mark some spreadsheets write
    std::vector<TCsvField> Fields;
    QString Problem;
    if (!SplitCsvRecord(Record, Fields, Problem))
        return Fail(QStringLiteral("%1:%2: %3").arg(Name).arg(HeaderLine).arg(Problem));
    std::vector<std::string> Columns;
    for (const auto &Field : Fields)
    {
        // A spreadsheet may leave a blank beside a name; the name is what counts.
        std::string Column = UnquotedText(Field);
        // Trims both ends. For an all-blank name, find_last_not_of gives npos, npos + 1 wraps to
        // 0, and the second erase empties it.
        Column.erase(0, std::min(Column.find_first_not_of(" \t"), Column.size()));
        Column.erase(Column.find_last_not_of(" \t") + 1);
        Columns.push_back(std::move(Column));
    }
    // Position maps each input to its column, with -1 meaning none yet; a second column for the
    // same input refuses the header.
    int Position[InputCount];
    std::fill(std::begin(Position), std::end(Position), -1);
    for (std::size_t C = 0; C < Columns.size(); ++C)
        if (const auto Index = InputIndex(Columns[C]))
        {
            if (Position[*Index] >= 0)
                return Fail(QCoreApplication::translate(
                                "ormiza-calc", "%1:%2: the header names the input %3 twice")
                                .arg(Name)
                                .arg(HeaderLine)
                                .arg(Shown(Columns[C])));
            Position[*Index] = static_cast<int>(C);
        }
    // Every absent input is gathered in table order, so one message names them all.
    QStringList Missing;
    for (int I = 0; I < InputCount; ++I)
        if (Position[I] < 0)
            Missing << QString::fromUtf8(InputFields[I].Name.data(),
                                         static_cast<qsizetype>(InputFields[I].Name.size()));
    if (!Missing.isEmpty())
        return Fail(
            QCoreApplication::translate("ormiza-calc", "%1:%2: the header has no column for %3")
                .arg(Name)
                .arg(HeaderLine)
                .arg(Missing.join(QStringLiteral(", "))));

    const bool WithStandard = Options.Series.has_value();
    if (!Options.Json)
    {
        // The CSV header echoes the input header as read, without its byte order mark, and appends
        // the result columns. JSON output has no header line.
        std::string Header(Record);
        AppendCsvResultHeader(Header, WithStandard);
        Header.push_back('\n');
        if (!WriteAll(Options.OutFd, Header))
            return Fail(QCoreApplication::translate("ormiza-calc", "write error: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }

    const std::size_t ColumnCount = Columns.size();
    // Row numbers count data records from 1; the header is not counted.
    std::int64_t NextRow = 1;
    TPipelineStages Stages;
    // Appends whole records until the chunk holds ChunkBytes, so the last one may run past it.
    // Records are kept as offset and length pairs because Data reallocates as it grows, which
    // would invalidate views. It returns false only when no record was added.
    Stages.Fill = [&](TChunk &Chunk)
    {
        Chunk.FirstRow = NextRow;
        std::string_view Next;
        std::int64_t Line = 0;
        while (Chunk.Data.size() < ChunkBytes)
        {
            if (!Source.Next(Next, Line))
            {
                // An empty error means a plain end of input. A read error marks the chunk fatal
                // but keeps the records gathered before it.
                if (!Source.Error().isEmpty())
                {
                    Chunk.Fatal = true;
                    AppendLine(Chunk.FatalMessage,
                               QStringLiteral("ormiza-calc: ") + Source.Error());
                }
                break;
            }
            Chunk.Records.emplace_back(static_cast<std::uint32_t>(Chunk.Data.size()),
                                       static_cast<std::uint32_t>(Next.size()));
            Chunk.Lines.push_back(Line);
            Chunk.Data.append(Next);
            ++NextRow;
        }
        return !Chunk.Records.empty();
    };
    Stages.Process = [&](TChunk &Chunk)
    {
        // Each worker thread keeps its own field vector, reused across rows, so concurrent Process
        // calls never share it.
        thread_local std::vector<TCsvField> RowFields;
        for (std::size_t R = 0; R < Chunk.Records.size(); ++R)
        {
            const std::string_view Row(Chunk.Data.data() + Chunk.Records[R].first,
                                       Chunk.Records[R].second);
            const std::int64_t Line = Chunk.Lines[R];
            const std::int64_t RowNumber = Chunk.FirstRow + static_cast<std::int64_t>(R);
            QString RowProblem;
            // A wrong field count leaves RowProblem empty, so the count message is built here; a
            // split failure brings its own text.
            if (!SplitCsvRecord(Row, RowFields, RowProblem) || RowFields.size() != ColumnCount)
            {
                if (RowProblem.isEmpty())
                    RowProblem = QCoreApplication::translate("ormiza-calc",
                                                             "%1 fields where the header has %2")
                                     .arg(RowFields.size())
                                     .arg(ColumnCount);
                Chunk.Fatal = true;
                // Any message Fill left for this chunk is replaced by the one about the malformed
                // row. Rows before it stay in Chunk.Out.
                Chunk.FatalMessage.clear();
                AppendLine(
                    Chunk.FatalMessage,
                    QStringLiteral("ormiza-calc: %1:%2: %3").arg(Name).arg(Line).arg(RowProblem));
                return; // nothing after a malformed row is written
            }
            TFilterInputs Inputs{};
            TOutcome Outcome;
            // Every input is read even after a fault, so each bad field gets its own message,
            // while Outcome keeps the first fault.
            for (int I = 0; I < InputCount; ++I)
            {
                const TCsvField &Field = RowFields[static_cast<std::size_t>(Position[I])];
                // The member pointer picks which TFilterInputs field this column fills.
                const TFault Fault = ReadInput(Field.Content, Inputs.*InputFields[I].Member);
                if (Fault == TFault::None)
                    continue;
                if (Outcome.Fault == TFault::None)
                    Outcome.Fault = Fault;
                const QString Text = Shown(UnquotedText(Field));
                AppendLine(
                    Chunk.Messages,
                    (Fault == TFault::NotANumber
                         ? QCoreApplication::translate(
                               "ormiza-calc",
                               "ormiza-calc: %1:%2: row %3, column %4: \"%5\" is not a number")
                         : QCoreApplication::translate(
                               "ormiza-calc",
                               "ormiza-calc: %1:%2: row %3, column %4: %5 is beyond the "
                               "single-precision range"))
                        .arg(Name)
                        .arg(Line)
                        .arg(RowNumber)
                        .arg(QString::fromUtf8(InputFields[I].Name.data(),
                                               static_cast<qsizetype>(InputFields[I].Name.size())))
                        .arg(Text));
            }
            // Nothing is calculated when any input failed to read; the outcome then carries only
            // that fault.
            if (Outcome.Fault == TFault::None)
                Outcome = CalculateDesign(Inputs, Options.Series);
            if (Options.Json)
            {
                Chunk.Out.push_back('{');
                for (std::size_t C = 0; C < ColumnCount; ++C)
                {
                    if (C > 0)
                        Chunk.Out.push_back(',');
                    AppendJsonString(Chunk.Out, Columns[C]);
                    Chunk.Out.push_back(':');
                    const TCsvField &Field = RowFields[C];
                    // Content excludes the surrounding quotes. An unquoted copy is made only when
                    // doubled quotes must be halved; otherwise Content already is the text.
                    if (Field.Quoted && Field.Content.find('"') != std::string_view::npos)
                        AppendJsonString(Chunk.Out, UnquotedText(Field));
                    else
                        AppendJsonString(Chunk.Out, Field.Content);
                }
                AppendJsonResults(Chunk.Out, Outcome, WithStandard);
            }
            else
            {
                // The row is echoed byte for byte as read, then the results follow.
                Chunk.Out.append(Row);
                AppendCsvResults(Chunk.Out, Outcome, WithStandard);
                Chunk.Out.push_back('\n');
            }
        }
    };
    return RunWritten(Stages, Options);
}

// Writes one row for every combination of the inputs' values, numbered 0 to Designs - 1 and
// decoded from that number alone, so workers need no shared state beyond the index.
int RunSweep(const std::vector<std::string> &Names, const std::vector<TInputValues> &Inputs,
             const TBatchOptions &Options)
{
    std::string Exact;
    const std::int64_t Designs = DesignCount(Inputs, Exact);
    const bool WithStandard = Options.Series.has_value();
    if (!Options.Json)
    {
        std::string Header;
        for (std::size_t I = 0; I < Names.size(); ++I)
            Header.append(I > 0 ? "," : "").append(Names[I]);
        AppendCsvResultHeader(Header, WithStandard);
        Header.push_back('\n');
        if (!WriteAll(Options.OutFd, Header))
        {
            std::string Message;
            AppendLine(Message,
                       QCoreApplication::translate("ormiza-calc", "ormiza-calc: write error: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno))));
            WriteAll(Options.ErrFd, Message);
            return 1;
        }
    }
    std::int64_t Next = 0;
    TPipelineStages Stages;
    Stages.Fill = [&](TChunk &Chunk)
    {
        Chunk.FirstRow = Next;
        // With 5000 designs, Next goes 0, 2048, 4096 and then 5000, where RowCount is 0 and Fill
        // ends the run.
        Chunk.RowCount = std::min(ChunkDesigns, Designs - Next);
        Next += Chunk.RowCount;
        return Chunk.RowCount > 0;
    };
    Stages.Process = [&](TChunk &Chunk)
    {
        thread_local std::vector<std::string> Texts;
        Texts.resize(Inputs.size());
        for (std::int64_t D = Chunk.FirstRow; D < Chunk.FirstRow + Chunk.RowCount; ++D)
        {
            TFilterInputs Values{};
            std::int64_t Rest = D;
            // Decodes D in mixed radix with the last input varying fastest. For counts 3 and 4, D
            // = 7 gives 7 % 4 = 3 for the second input, then Rest 1 and 1 % 3 = 1 for the first.
            for (std::size_t I = Inputs.size(); I-- > 0;)
            {
                const std::int64_t Count = Inputs[I].Count();
                // Names must all be input names; the optional is dereferenced without a check.
                const int Index = *InputIndex(Names[I]);
                // Writes the exact text for the output and the single straight into the matching
                // input field.
                Inputs[I].Value(Rest % Count, Texts[I], Values.*InputFields[Index].Member);
                Rest /= Count;
            }
            const TOutcome Outcome = CalculateDesign(Values, Options.Series);
            if (Options.Json)
            {
                Chunk.Out.push_back('{');
                for (std::size_t I = 0; I < Inputs.size(); ++I)
                {
                    if (I > 0)
                        Chunk.Out.push_back(',');
                    AppendJsonString(Chunk.Out, Names[I]);
                    Chunk.Out.push_back(':');
                    AppendJsonString(Chunk.Out, Texts[I]);
                }
                AppendJsonResults(Chunk.Out, Outcome, WithStandard);
            }
            else
            {
                for (std::size_t I = 0; I < Inputs.size(); ++I)
                    Chunk.Out.append(I > 0 ? "," : "").append(Texts[I]);
                AppendCsvResults(Chunk.Out, Outcome, WithStandard);
                Chunk.Out.push_back('\n');
            }
        }
    };
    return RunWritten(Stages, Options);
}
