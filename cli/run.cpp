// SPDX-License-Identifier: MIT
#include "cli/run.h"

#include "calc/csv_fields.h"
#include "calc/design.h"
#include "cli/csv.h"
#include "cli/ordered_pipeline.h"
#include "cli/output.h"
#include "cli/system.h"
#include "text/quoted_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{

// Chunks of this many bytes of input (or designs of a sweep) keep the workers busy without
// holding much: the ring holds 2 * workers + 2 of them.
constexpr std::size_t ChunkBytes = 1 << 18;
// A sweep chunk covers at most this many consecutive design numbers; the last chunk may be
// shorter, because Fill takes the smaller of this and what remains.
constexpr std::int64_t ChunkDesigns = 2048;

// Converts a translated message to UTF-8 and ends it with a newline, so that messages can be
// gathered in a string and written with one WriteAll.
void AppendLine(std::string &Out, const QString &Message)
{
    Out.append(Message.toUtf8().constData()).push_back('\n');
}

// The size is passed as well, so the view's bytes need no terminating null.
QString Q(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// The writer stage: output first, then what went wrong in the chunk.
template <class TWork> struct TWriter
{
    // The descriptor that receives the designs' rows.
    int OutFd;
    // The descriptor that receives chunk messages and write errors.
    int ErrFd;
    // The highest exit status so far: a fatal chunk raises it to 1, and a failed write adds what
    // WriteFailed returns.
    int Status = 0;
    bool WriteStopped = false; // the output cannot be written to any more
    // Writes one chunk in order. It returns false once the output write fails, and in that case
    // the chunk's messages are not written.
    bool operator()(TChunk<TWork> &Chunk)
    {
        if (!WriteAll(OutFd, Chunk.Out))
        {
            // WriteFailed returns 0 for a reader that has gone, so max keeps a 1 already set by an
            // earlier fatal chunk.
            Status = std::max(Status, WriteFailed(ErrFd));
            WriteStopped = true;
            return false;
        }
        // Failures on the error stream are not checked; only the output decides whether writing
        // goes on.
        WriteAll(ErrFd, Chunk.Messages);
        WriteAll(ErrFd, Chunk.FatalMessage);
        if (Chunk.Fatal)
            Status = 1;
        return true;
    }
};

// Runs the stages with the writer as the last one, then writes Closing (the end of a JSON
// document) if the output still takes it. Returns the exit status: 0 when every chunk was
// written without a fatal fault, 1 otherwise.
template <class TWork>
int RunWritten(TPipelineStages<TWork> &Stages, const TBatchOptions &Options,
               std::string_view Closing)
{
    // Stages.Write gets a reference to Writer, so the Status and WriteStopped that the writer sets
    // during the run are the ones read below.
    TWriter<TWork> Writer{Options.OutFd, Options.ErrFd};
    Stages.Write = std::ref(Writer);
    RunOrderedPipeline(Options.Workers, Stages);
    // After the output has failed, the closing is not attempted. For CSV the closing is empty, and
    // WriteAll then returns true at once.
    if (!Writer.WriteStopped && !WriteAll(Options.OutFd, Closing))
        return std::max(Writer.Status, WriteFailed(Options.ErrFd));
    return Writer.Status;
}

// The text that goes before a design's object in the JSON array: the first one starts it.
std::string_view JsonSeparator(bool First)
{
    // With the opening "[" and the closing "\n]\n", two designs give "[\n{...},\n{...}\n]\n", and
    // no designs give "[\n]\n", which is still a JSON array.
    return First ? "\n" : ",\n";
}

// The JSON array's ends. Rows are written between them, each prefixed by JsonSeparator.
constexpr std::string_view JsonOpening = "[";
constexpr std::string_view JsonClosing = "\n]\n";

// A chunk of a CSV batch: whole records as read.
struct TCsvWork
{
    // Every record of the chunk in one buffer; Records points into it, so there is no string per
    // record.
    std::string Data;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Records; // offset and length in Data
    // The input line of each record, used only in messages.
    std::vector<std::int64_t> Lines;                              // the line each starts on
    // The 1-based data row number of the chunk's first record. Clear leaves it alone because Fill
    // sets it before adding records.
    std::int64_t FirstRow = 0;                                    // the data row of the first
    void Clear()
    {
        Data.clear();
        Records.clear();
        Lines.clear();
    }
};

// A chunk of a sweep: a run of design numbers.
struct TSweepWork
{
    // The first design number of the chunk. Clear leaves it alone because Fill sets it every time.
    std::int64_t First = 0;
    std::int64_t Count = 0;
    // Resetting Count alone empties the chunk, since Process loops over First to First + Count.
    void Clear() { Count = 0; }
};

} // namespace

// Loops because write may take only part of the text; the loop then goes on from where it stopped.
bool WriteAll(int Fd, std::string_view Text)
{
    while (!Text.empty())
    {
#ifdef _WIN32
        // Windows' write takes an unsigned int count.
        const int Written = ::write(
            Fd, Text.data(), static_cast<unsigned>(std::min<std::size_t>(Text.size(), 1 << 30)));
#else
        // On Windows, each call is capped at 2^30 bytes so the count fits its int types, and the
        // loop writes the rest.
        const ssize_t Written = ::write(Fd, Text.data(), Text.size());
#endif
        if (Written < 0)
        {
            // A write interrupted by a signal is retried. Any other error returns false and leaves
            // errno as write set it, for WriteFailed.
            if (errno == EINTR)
                continue;
            return false;
        }
        Text.remove_prefix(static_cast<std::size_t>(Written));
    }
    return true;
}

// Reads errno, so it must be called straight after the failed write.
int WriteFailed(int ErrFd)
{
    if (errno == EPIPE)
        return 0;
    std::string Message;
    AppendLine(Message, QCoreApplication::translate("ormiza-calc", "ormiza-calc: write error: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(errno))));
    WriteAll(ErrFd, Message);
    return 1;
}

// Reads the header and writes the output's opening first, then runs the pipeline: Fill reads whole
// records into chunks, Process splits and calculates each row, and the writer emits the chunks in
// order.
int RunCsvBatch(int Fd, const QString &Name, const TBatchOptions &Options)
{
    TCsvSource Source(Fd, Name);
    auto Fail = [&](const QString &Text)
    {
        std::string Message;
        AppendLine(Message, QStringLiteral("ormiza-calc: ") + Text);
        WriteAll(Options.ErrFd, Message);
        return 1;
    };

    // The header: the dialect, where each input is, and the columns passed through.
    TCsvHeader Header;
    std::int64_t HeaderLine = 0;
    std::string HeaderRecord;
    QString Problem;
    // A header that cannot be read ends the batch with status 1 before anything is written to the
    // output.
    if (!ReadCsvHeader(Source, Options.Delimiter, Header, HeaderLine, HeaderRecord, Problem))
        return Fail(Problem);
    const char Separator = Header.Dialect.Separator;
    const bool DecimalComma = Header.Dialect.DecimalComma();
    std::vector<TCsvField> HeaderFields;
    // The header record is split again only to pick its kept columns. Its Problem is not looked
    // at, because ReadCsvHeader has already accepted it.
    SplitCsvRecord(HeaderRecord, Separator, HeaderFields, Problem);
    // A record's columns that are passed through, as they were written.
    auto AppendKept =
        [&](std::string &Out, std::string_view Record, const std::vector<TCsvField> &Fields)
    {
        // When every column is kept, the record is copied as written, quoting included. Otherwise
        // only the kept fields are rejoined with the same separator.
        if (Header.AllKept)
        {
            Out.append(Record);
            return;
        }
        bool First = true;
        for (std::size_t C = 0; C < Fields.size(); ++C)
            if (Header.Kept[C])
            {
                if (!First)
                    Out.push_back(Separator);
                First = false;
                AppendCsvField(Out, Fields[C]);
            }
    };

    const bool WithStandard = Options.Series.has_value();
    std::string Opening;
    if (Options.Json)
        Opening = JsonOpening;
    else
    {
        // A "sep=" line is written again only when the input had one, with the same separator.
        if (Header.SeparatorLine)
            Opening.append("sep=").append(1, Separator).append("\n");
        AppendKept(Opening, HeaderRecord, HeaderFields);
        AppendCsvResultHeader(Opening, WithStandard, Separator);
        Opening.push_back('\n');
    }
    // Rows are read only after the opening has been written. If that write fails, the input is
    // left unread.
    if (!WriteAll(Options.OutFd, Opening))
        return WriteFailed(Options.ErrFd);

    // From a pipe or a terminal, rows are answered as they come: a chunk is handed on as soon as
    // no further whole row is waiting, so that a program that writes a row and waits for its
    // answer gets it. From a file, chunks are filled for the workers.
    const bool AsTheyCome = !IsRegularFile(Fd);

    const std::size_t ColumnCount = Header.Columns.size();
    // Counts data rows across chunks from 1. Fill gives each chunk its first row number and
    // advances the count.
    std::int64_t NextRow = 1;
    TPipelineStages<TCsvWork> Stages;
    Stages.Fill = [&](TChunk<TCsvWork> &Chunk)
    {
        TCsvWork &Work = Chunk.Work;
        Work.FirstRow = NextRow;
        std::string_view Next;
        std::int64_t Line = 0;
        while (Work.Data.size() < ChunkBytes)
        {
            // Waiting is allowed for every record when reading a file, but from a pipe or terminal
            // only for a chunk's first record. After that, WouldWait ends the chunk so that the
            // rows already read get answered.
            const TCsvSource::TNext Got =
                Source.Next(Next, Line, !AsTheyCome || Work.Records.empty());
            if (Got == TCsvSource::TNext::WouldWait)
                break;
            if (Got == TCsvSource::TNext::End)
            {
                // End with an error is a read failure and makes the chunk fatal. End without one
                // is the input's normal end.
                if (!Source.Error().isEmpty())
                {
                    Chunk.Fatal = true;
                    AppendLine(Chunk.FatalMessage,
                               QStringLiteral("ormiza-calc: ") + Source.Error());
                }
                break;
            }
            // The offset is taken before the append, so it is where this record starts in Data.
            Work.Records.emplace_back(static_cast<std::uint32_t>(Work.Data.size()),
                                      static_cast<std::uint32_t>(Next.size()));
            Work.Lines.push_back(Line);
            Work.Data.append(Next);
            ++NextRow;
        }
        // A chunk that got no records reports false to the pipeline.
        return !Work.Records.empty();
    };
    Stages.Process = [&](TChunk<TCsvWork> &Chunk)
    {
        const TCsvWork &Work = Chunk.Work;
        // thread_local gives each worker thread its own field vector, reused from row to row.
        thread_local std::vector<TCsvField> RowFields;
        for (std::size_t R = 0; R < Work.Records.size(); ++R)
        {
            const std::string_view Row(Work.Data.data() + Work.Records[R].first,
                                       Work.Records[R].second);
            const std::int64_t Line = Work.Lines[R];
            // For example, with FirstRow 4097, the record at R = 3 is data row 4100.
            const std::int64_t RowNumber = Work.FirstRow + static_cast<std::int64_t>(R);
            QString RowProblem;
            // A row that splits but has the wrong field count gets a message built from the
            // counts, for example "3 fields where the header has 5".
            if (!SplitCsvRecord(Row, Separator, RowFields, RowProblem) ||
                RowFields.size() != ColumnCount)
            {
                if (RowProblem.isEmpty())
                    RowProblem = QCoreApplication::translate("ormiza-calc",
                                                             "%1 fields where the header has %2")
                                     .arg(RowFields.size())
                                     .arg(ColumnCount);
                Chunk.Fatal = true;
                // The fatal message then names only this row. Earlier rows of the chunk keep their
                // output and messages.
                Chunk.FatalMessage.clear();
                AppendLine(
                    Chunk.FatalMessage,
                    QStringLiteral("ormiza-calc: %1:%2: %3").arg(Name).arg(Line).arg(RowProblem));
                return; // nothing after a malformed row is written
            }
            // The value-initialised inputs start at zero before the row's fields are read into
            // them.
            TFilterInputs Inputs{};
            TOutcome Outcome;
            for (std::size_t I = 0; I < DesignInputs.size(); ++I)
            {
                // Header.Position gives the column that holds design input I.
                const TCsvField &Field = RowFields[static_cast<std::size_t>(Header.Position[I])];
                const TFault Fault =
                    ReadInput(Field.Content, Inputs.*DesignInputs[I].Member, DecimalComma);
                if (Fault == TFault::None)
                    continue;
                // Only the first fault is kept in the outcome, but every faulty input gets its own
                // message. A row with a fault is not calculated, yet it still gets an output row
                // that carries the fault.
                if (Outcome.Fault == TFault::None)
                    Outcome.Fault = Fault;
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
                        .arg(Q(DesignInputs[I].Name))
                        .arg(QuotedText(Q(UnquotedText(Field)))));
            }
            if (Outcome.Fault == TFault::None)
                Outcome = CalculateDesign(Inputs, Options.Series);
            if (Options.Json)
            {
                // The first object is found by its row number rather than by the order in which
                // chunks are processed, so exactly one object lacks the leading comma.
                Chunk.Out.append(JsonSeparator(RowNumber == 1)).push_back('{');
                bool First = true;
                // Members are the kept columns, named by their header texts, followed by the
                // results.
                for (std::size_t C = 0; C < ColumnCount; ++C)
                {
                    if (!Header.Kept[C])
                        continue;
                    if (!First)
                        Chunk.Out.push_back(',');
                    First = false;
                    AppendJsonString(Chunk.Out, Header.Columns[C]);
                    Chunk.Out.push_back(':');
                    const TCsvField &Field = RowFields[C];
                    // UnquotedText is used only for a quoted field that contains a quote
                    // character; any other field's Content is written as it stands.
                    if (Field.Quoted && Field.Content.find('"') != std::string_view::npos)
                        AppendJsonString(Chunk.Out, UnquotedText(Field));
                    else
                        AppendJsonString(Chunk.Out, Field.Content);
                }
                AppendJsonResults(Chunk.Out, Outcome, WithStandard);
            }
            else
            {
                // In CSV, each row is its kept columns followed by the results, with the input's
                // separator.
                AppendKept(Chunk.Out, Row, RowFields);
                AppendCsvResults(Chunk.Out, Outcome, WithStandard, Separator);
                Chunk.Out.push_back('\n');
            }
        }
    };
    return RunWritten(Stages, Options, Options.Json ? JsonClosing : std::string_view());
}

// Writes the header, then runs the pipeline over design numbers 0 to Designs - 1. Each chunk turns
// its numbers into input values, calculates them, and formats the rows.
int RunSweep(const std::vector<TSweptInput> &Inputs, const TBatchOptions &Options)
{
    std::string Exact;
    const std::int64_t Designs = DesignCount(Inputs, Exact);
    const bool WithStandard = Options.Series.has_value();
    std::string Header;
    if (!Options.Json)
    {
        // Input columns are joined by commas, in the order the inputs were given.
        for (std::size_t I = 0; I < Inputs.size(); ++I)
            Header.append(I > 0 ? "," : "").append(Inputs[I].Name);
        AppendCsvResultHeader(Header, WithStandard);
        Header.push_back('\n');
    }
    else
        Header = JsonOpening;
    if (!WriteAll(Options.OutFd, Header))
        return WriteFailed(Options.ErrFd);
    // The next design number not yet given to a chunk.
    std::int64_t Next = 0;
    TPipelineStages<TSweepWork> Stages;
    Stages.Fill = [&](TChunk<TSweepWork> &Chunk)
    {
        Chunk.Work.First = Next;
        // For example, with 5000 designs the chunks are 2048, 2048 and 904 designs long; the next
        // call gets 0 and returns false.
        Chunk.Work.Count = std::min(ChunkDesigns, Designs - Next);
        Next += Chunk.Work.Count;
        return Chunk.Work.Count > 0;
    };
    Stages.Process = [&](TChunk<TSweepWork> &Chunk)
    {
        // Consecutive designs share the values of every input but the fastest ones: an input's
        // text and single are made again only when its value changes.
        std::vector<std::string> Texts(Inputs.size());
        // Starting at -1 makes the chunk's first design set every input. Each chunk therefore
        // stands alone and can be processed by any worker.
        std::vector<std::int64_t> Current(Inputs.size(), -1);
        TFilterInputs Values{};
        const TSweepWork &Work = Chunk.Work;
        for (std::int64_t D = Work.First; D < Work.First + Work.Count; ++D)
        {
            std::int64_t Rest = D;
            // Decodes D as a mixed-radix number with the last input as its lowest digit. With
            // counts 3 and 4, D = 7 gives the second input index 3 and the first input index 1.
            for (std::size_t I = Inputs.size(); I-- > 0;)
            {
                const std::int64_t Count = Inputs[I].Values.Count();
                const std::int64_t Index = Rest % Count;
                Rest /= Count;
                if (Index == Current[I])
                    continue;
                Current[I] = Index;
                // Value writes both the text shown for the value and the single that goes into the
                // calculation.
                Inputs[I].Values.Value(Index, Texts[I], Values.*Inputs[I].Member);
            }
            const TOutcome Outcome = CalculateDesign(Values, Options.Series);
            if (Options.Json)
            {
                // Design 0 is the first in the array, so only it lacks the leading comma.
                Chunk.Out.append(JsonSeparator(D == 0)).push_back('{');
                for (std::size_t I = 0; I < Inputs.size(); ++I)
                {
                    if (I > 0)
                        Chunk.Out.push_back(',');
                    AppendJsonString(Chunk.Out, Inputs[I].Name);
                    Chunk.Out.push_back(':');
                    // Each input's value goes out as a JSON string holding its text.
                    AppendJsonString(Chunk.Out, Texts[I]);
                }
                AppendJsonResults(Chunk.Out, Outcome, WithStandard);
            }
            else
            {
                for (std::size_t I = 0; I < Inputs.size(); ++I)
                    Chunk.Out.append(I > 0 ? "," : "").append(Texts[I]);
                // The results go out with AppendCsvResults' default separator, which matches the
                // header line written above.
                AppendCsvResults(Chunk.Out, Outcome, WithStandard);
                Chunk.Out.push_back('\n');
            }
        }
    };
    return RunWritten(Stages, Options, Options.Json ? JsonClosing : std::string_view());
}
