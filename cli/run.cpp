// SPDX-License-Identifier: MIT
#include "cli/run.h"

#include "cli/csv.h"
#include "cli/design.h"
#include "cli/ordered_pipeline.h"
#include "cli/output.h"
#include "text/quoted_text.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{

// Chunks of this many bytes of input (or designs of a sweep) keep the workers busy without
// holding much: the ring holds 2 * workers + 2 of them.
constexpr std::size_t ChunkBytes = 1 << 18;
constexpr std::int64_t ChunkDesigns = 2048;

void AppendLine(std::string &Out, const QString &Message)
{
    Out.append(Message.toUtf8().constData()).push_back('\n');
}

QString Q(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// The writer stage: output first, then what went wrong in the chunk.
template <class TWork> struct TWriter
{
    int OutFd;
    int ErrFd;
    bool Failed = false;
    bool operator()(TChunk<TWork> &Chunk)
    {
        if (!WriteAll(OutFd, Chunk.Out))
        {
            ReportWriteError(ErrFd);
            Failed = true;
            return false;
        }
        WriteAll(ErrFd, Chunk.Messages);
        WriteAll(ErrFd, Chunk.FatalMessage);
        if (Chunk.Fatal)
            Failed = true;
        return true;
    }
};

// Runs the stages with the writer as the last one: 0 when every chunk was written without a fatal
// fault, 1 otherwise.
template <class TWork> int RunWritten(TPipelineStages<TWork> &Stages, const TBatchOptions &Options)
{
    TWriter<TWork> Writer{Options.OutFd, Options.ErrFd};
    Stages.Write = std::ref(Writer);
    RunOrderedPipeline(Options.Workers, Stages);
    return Writer.Failed ? 1 : 0;
}

// A chunk of a CSV batch: whole records as read.
struct TCsvWork
{
    std::string Data;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Records; // offset and length in Data
    std::vector<std::int64_t> Lines;                              // the line each starts on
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
    std::int64_t First = 0;
    std::int64_t Count = 0;
    void Clear() { Count = 0; }
};

} // namespace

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

void ReportWriteError(int ErrFd)
{
    std::string Message;
    AppendLine(Message, QCoreApplication::translate("ormiza-calc", "ormiza-calc: write error: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(errno))));
    WriteAll(ErrFd, Message);
}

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

    // The header: where each input is, and the names of the columns passed through.
    std::string_view Record;
    std::int64_t HeaderLine = 0;
    if (!Source.Next(Record, HeaderLine))
        return Fail(Source.Error().isEmpty()
                        ? QCoreApplication::translate("ormiza-calc",
                                                      "%1: the input is empty; a header row naming "
                                                      "the inputs must come first")
                              .arg(Name)
                        : Source.Error());
    TCsvHeader Header;
    QString Problem;
    if (!ReadCsvHeader(Record, Name, HeaderLine, Header, Problem))
        return Fail(Problem);

    const bool WithStandard = Options.Series.has_value();
    if (!Options.Json)
    {
        std::string Line(Record);
        AppendCsvResultHeader(Line, WithStandard);
        Line.push_back('\n');
        if (!WriteAll(Options.OutFd, Line))
        {
            ReportWriteError(Options.ErrFd);
            return 1;
        }
    }

    const std::size_t ColumnCount = Header.Columns.size();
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
            if (!Source.Next(Next, Line))
            {
                if (!Source.Error().isEmpty())
                {
                    Chunk.Fatal = true;
                    AppendLine(Chunk.FatalMessage,
                               QStringLiteral("ormiza-calc: ") + Source.Error());
                }
                break;
            }
            Work.Records.emplace_back(static_cast<std::uint32_t>(Work.Data.size()),
                                      static_cast<std::uint32_t>(Next.size()));
            Work.Lines.push_back(Line);
            Work.Data.append(Next);
            ++NextRow;
        }
        return !Work.Records.empty();
    };
    Stages.Process = [&](TChunk<TCsvWork> &Chunk)
    {
        const TCsvWork &Work = Chunk.Work;
        thread_local std::vector<TCsvField> RowFields;
        for (std::size_t R = 0; R < Work.Records.size(); ++R)
        {
            const std::string_view Row(Work.Data.data() + Work.Records[R].first,
                                       Work.Records[R].second);
            const std::int64_t Line = Work.Lines[R];
            const std::int64_t RowNumber = Work.FirstRow + static_cast<std::int64_t>(R);
            QString RowProblem;
            if (!SplitCsvRecord(Row, RowFields, RowProblem) || RowFields.size() != ColumnCount)
            {
                if (RowProblem.isEmpty())
                    RowProblem = QCoreApplication::translate("ormiza-calc",
                                                             "%1 fields where the header has %2")
                                     .arg(RowFields.size())
                                     .arg(ColumnCount);
                Chunk.Fatal = true;
                Chunk.FatalMessage.clear();
                AppendLine(
                    Chunk.FatalMessage,
                    QStringLiteral("ormiza-calc: %1:%2: %3").arg(Name).arg(Line).arg(RowProblem));
                return; // nothing after a malformed row is written
            }
            TFilterInputs Inputs{};
            TOutcome Outcome;
            for (std::size_t I = 0; I < DesignInputs.size(); ++I)
            {
                const TCsvField &Field = RowFields[static_cast<std::size_t>(Header.Position[I])];
                const TFault Fault = ReadInput(Field.Content, Inputs.*DesignInputs[I].Member);
                if (Fault == TFault::None)
                    continue;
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
                Chunk.Out.push_back('{');
                for (std::size_t C = 0; C < ColumnCount; ++C)
                {
                    if (C > 0)
                        Chunk.Out.push_back(',');
                    AppendJsonString(Chunk.Out, Header.Columns[C]);
                    Chunk.Out.push_back(':');
                    const TCsvField &Field = RowFields[C];
                    if (Field.Quoted && Field.Content.find('"') != std::string_view::npos)
                        AppendJsonString(Chunk.Out, UnquotedText(Field));
                    else
                        AppendJsonString(Chunk.Out, Field.Content);
                }
                AppendJsonResults(Chunk.Out, Outcome, WithStandard);
            }
            else
            {
                Chunk.Out.append(Row);
                AppendCsvResults(Chunk.Out, Outcome, WithStandard);
                Chunk.Out.push_back('\n');
            }
        }
    };
    return RunWritten(Stages, Options);
}

int RunSweep(const std::vector<TSweptInput> &Inputs, const TBatchOptions &Options)
{
    std::string Exact;
    const std::int64_t Designs = DesignCount(Inputs, Exact);
    const bool WithStandard = Options.Series.has_value();
    if (!Options.Json)
    {
        std::string Header;
        for (std::size_t I = 0; I < Inputs.size(); ++I)
            Header.append(I > 0 ? "," : "").append(Inputs[I].Name);
        AppendCsvResultHeader(Header, WithStandard);
        Header.push_back('\n');
        if (!WriteAll(Options.OutFd, Header))
        {
            ReportWriteError(Options.ErrFd);
            return 1;
        }
    }
    std::int64_t Next = 0;
    TPipelineStages<TSweepWork> Stages;
    Stages.Fill = [&](TChunk<TSweepWork> &Chunk)
    {
        Chunk.Work.First = Next;
        Chunk.Work.Count = std::min(ChunkDesigns, Designs - Next);
        Next += Chunk.Work.Count;
        return Chunk.Work.Count > 0;
    };
    Stages.Process = [&](TChunk<TSweepWork> &Chunk)
    {
        // Consecutive designs share the values of every input but the fastest ones: an input's
        // text and single are made again only when its value changes.
        std::vector<std::string> Texts(Inputs.size());
        std::vector<std::int64_t> Current(Inputs.size(), -1);
        TFilterInputs Values{};
        const TSweepWork &Work = Chunk.Work;
        for (std::int64_t D = Work.First; D < Work.First + Work.Count; ++D)
        {
            std::int64_t Rest = D;
            for (std::size_t I = Inputs.size(); I-- > 0;)
            {
                const std::int64_t Count = Inputs[I].Values.Count();
                const std::int64_t Index = Rest % Count;
                Rest /= Count;
                if (Index == Current[I])
                    continue;
                Current[I] = Index;
                Inputs[I].Values.Value(Index, Texts[I], Values.*Inputs[I].Member);
            }
            const TOutcome Outcome = CalculateDesign(Values, Options.Series);
            if (Options.Json)
            {
                Chunk.Out.push_back('{');
                for (std::size_t I = 0; I < Inputs.size(); ++I)
                {
                    if (I > 0)
                        Chunk.Out.push_back(',');
                    AppendJsonString(Chunk.Out, Inputs[I].Name);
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
