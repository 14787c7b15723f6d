// SPDX-License-Identifier: MIT
#include "cli/csv.h"

#include "calc/columns.h"
#include "cli/system.h"
#include "text/quoted_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <unistd.h>

namespace
{

// Each read asks for up to 256 KiB, appended after any unfinished record already in the buffer.
constexpr std::size_t ReadBytes = 1 << 18;

// An empty record counts as blank too.
bool BlanksOnly(std::string_view Record)
{
    return Record.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

// A quote opens a quoted field only at the start of the record or right after a separator. Before
// a separator is chosen (FSeparator 0), a comma, semicolon or tab counts. In a,"b" the quote opens
// a field; in ab"c it does not.
bool TCsvSource::StartsField(std::size_t At) const
{
    if (At == FBegin)
        return true;
    const char Before = FBuffer[At - 1];
    return FSeparator != 0 ? Before == FSeparator
                           : Before == ',' || Before == ';' || Before == '\t';
}

// Scanning resumes at FScan with FInQuotes and FLinesInside kept, so bytes seen before a read are
// not scanned again. It returns WouldWait only when Wait is false, and End after any error.
TCsvSource::TNext TCsvSource::Next(std::string_view &Record, std::int64_t &Line, bool Wait)
{
    if (!FError.isEmpty())
        return TNext::End;
    for (;;)
    {
        // Look for the end of the record: a line end outside quotes. A quote opens a quoted field
        // only where a field starts; anywhere else it is the field's own (and the splitter says
        // so). Inside quotes, a doubled quote is a quote of the text.
        const char *Data = FBuffer.data();
        const std::size_t Size = FBuffer.size();
        std::size_t I = FScan;
        while (I < Size)
        {
            if (!FInQuotes)
            {
                // Outside quotes the record ends at the next line end, unless a quote opens first.
                const void *LineEnd = std::memchr(Data + I, '\n', Size - I);
                const std::size_t Stop =
                    LineEnd != nullptr
                        ? static_cast<std::size_t>(static_cast<const char *>(LineEnd) - Data)
                        : Size;
                // The quote search stops at the line end, so a quote on a later line cannot affect
                // this one.
                const void *Quote = std::memchr(Data + I, '"', Stop - I);
                if (Quote == nullptr)
                {
                    I = Stop;
                    break;
                }
                const auto At = static_cast<std::size_t>(static_cast<const char *>(Quote) - Data);
                I = At + 1;
                // A quote that does not start a field leaves the state outside quotes, and
                // scanning goes on after it.
                FInQuotes = StartsField(At);
            }
            else
            {
                // Inside quotes only the next quote matters; line ends there belong to the field.
                const void *Quote = std::memchr(Data + I, '"', Size - I);
                const std::size_t Stop =
                    Quote != nullptr
                        ? static_cast<std::size_t>(static_cast<const char *>(Quote) - Data)
                        : Size;
                // Line ends inside quotes are counted so FLine keeps counting physical lines; Line
                // still reports the record's first line.
                FLinesInside += std::count(Data + I, Data + Stop, '\n');
                I = Stop;
                if (Quote == nullptr)
                    break;
                // A quote that is the buffer's last byte may be half of a doubled quote. Scanning
                // stops at it, and since FScan is set to I, it is looked at again after the next
                // read.
                if (Stop + 1 == Size && !FEnd)
                    break; // a doubled quote or a closing one: the next byte tells
                if (Stop + 1 < Size && Data[Stop + 1] == '"')
                {
                    I = Stop + 2;
                    continue;
                }
                I = Stop + 1;
                FInQuotes = false;
            }
        }
        FScan = I;
        // A record is complete at a line end, or at the end of input when bytes remain outside
        // quotes, as with a last line lacking its line end.
        if (I < Size || (FEnd && FBegin < Size && !FInQuotes))
        {
            const std::size_t End = I;
            Record = std::string_view(Data + FBegin, End - FBegin);
            // A CR LF line end loses its CR here; a CR anywhere else stays in the record.
            if (!Record.empty() && Record.back() == '\r')
                Record.remove_suffix(1);
            Line = FLine;
            FLine += FLinesInside + 1;
            FLinesInside = 0;
            // Past the line end, or at the buffer's end when the last line had none.
            FBegin = I < Size ? I + 1 : Size;
            FScan = FBegin;
            // The length is checked only once the record is complete; a longer record ends the
            // input with an error.
            if (Record.size() > MaxRecordBytes)
            {
                FError = QCoreApplication::translate("ormiza-calc",
                                                     "%1:%2: a record is longer than %3 bytes")
                             .arg(FName)
                             .arg(Line)
                             .arg(MaxRecordBytes);
                return TNext::End;
            }
            // A blank line is skipped, but FLine has already advanced past it, so later lines keep
            // their true numbers.
            if (BlanksOnly(Record))
                continue; // a blank line holds no design
            return TNext::Record;
        }
        // An unfinished record already past the limit is refused without reading more. A file
        // whose lines end in CR alone looks like one endless line, hence the message about CR.
        if (Size - FBegin > MaxRecordBytes)
        {
            const std::string_view Pending(Data + FBegin, Size - FBegin);
            if (!FInQuotes && Pending.find('\r') != std::string_view::npos)
                FError = QCoreApplication::translate(
                             "ormiza-calc",
                             "%1:%2: the lines end in CR alone; save the file with LF or CR LF "
                             "line ends")
                             .arg(FName)
                             .arg(FLine);
            else
                FError = QCoreApplication::translate(
                             "ormiza-calc",
                             "%1:%2: a record is longer than %3 bytes (is a quote not closed?)")
                             .arg(FName)
                             .arg(FLine)
                             .arg(MaxRecordBytes);
            return TNext::End;
        }
        if (FEnd)
        {
            // At the end of input with nothing pending, the result is a plain End; an open quote
            // turns it into an error.
            if (FInQuotes)
                FError = QCoreApplication::translate(
                             "ormiza-calc",
                             "%1:%2: a quoted field is not closed before the end of the input")
                             .arg(FName)
                             .arg(FLine);
            return TNext::End;
        }
        // Without Wait, the function returns instead of blocking when ReadableNow reports nothing
        // ready, and the caller can call again.
        if (!Wait && !ReadableNow(FFd))
            return TNext::WouldWait;
        // Keep the unfinished record, drop what was consumed, and read more.
        if (FBegin > 0)
        {
            FBuffer.erase(0, FBegin);
            FScan -= FBegin;
            FBegin = 0;
        }
        const std::size_t Old = FBuffer.size();
        // The buffer grows by ReadBytes, read writes into the new tail, and the size is then cut
        // to what was actually read.
        FBuffer.resize(Old + ReadBytes);
        ssize_t Got = 0;
        do
            Got = ::read(FFd, FBuffer.data() + Old, ReadBytes);
        while (Got < 0 && errno == EINTR);
        if (Got < 0)
        {
            FError = QCoreApplication::translate("ormiza-calc", "%1: read error: %2")
                         .arg(FName, QString::fromLocal8Bit(std::strerror(errno)));
            // After a failed read the unused tail is removed and the error sticks for all later
            // calls.
            FBuffer.resize(Old);
            return TNext::End;
        }
        FBuffer.resize(Old + static_cast<std::size_t>(Got));
        // Zero bytes means end of input; the next pass of the loop completes or rejects the last
        // record.
        if (Got == 0)
            FEnd = true;
    }
}

// Fields are views into Record, so Record must outlive them. A quoted field's Content excludes its
// surrounding quotes but keeps doubled quotes as written. An empty record gives one empty field.
bool SplitCsvRecord(std::string_view Record, char Separator, std::vector<TCsvField> &Fields,
                    QString &Problem)
{
    // One slot per separator and one more is room for every field (a quoted separator only
    // leaves a slot unused), so the loop below writes slots and never grows the vector.
    Fields.resize(static_cast<std::size_t>(std::count(Record.begin(), Record.end(), Separator)) +
                  1);
    std::size_t Count = 0;
    auto Push = [&](std::string_view Content, bool Quoted) { Fields[Count++] = {Content, Quoted}; };
    std::size_t I = 0;
    const std::size_t Size = Record.size();
    for (;;)
    {
        if (I < Size && Record[I] == '"')
        {
            const std::size_t Begin = ++I;
            for (;;)
            {
                if (I >= Size)
                {
                    Problem =
                        QCoreApplication::translate("ormiza-calc", "a quoted field is not closed");
                    return false;
                }
                if (Record[I] == '"')
                {
                    if (I + 1 < Size && Record[I + 1] == '"')
                    {
                        I += 2;
                        continue;
                    }
                    break;
                }
                ++I;
            }
            Push(Record.substr(Begin, I - Begin), true);
            ++I; // the closing quote
            // Count has already been incremented by Push, so it is this field's 1-based number.
            if (I < Size && Record[I] != Separator)
            {
                Problem = QCoreApplication::translate("ormiza-calc",
                                                      "field %1: text after the closing quote")
                              .arg(Count);
                return false;
            }
        }
        else
        {
            const std::size_t Begin = I;
            while (I < Size && Record[I] != Separator)
            {
                // Count + 1 because this field is not yet pushed.
                if (Record[I] == '"')
                {
                    Problem = QCoreApplication::translate(
                                  "ormiza-calc",
                                  "field %1: a quote inside a field that does not start with one")
                                  .arg(Count + 1);
                    return false;
                }
                ++I;
            }
            Push(Record.substr(Begin, I - Begin), false);
        }
        // A separator at the very end yields one more empty field: "a," splits into "a" and "".
        if (I >= Size)
        {
            // Shrinks to the fields actually found, since quoted separators leave slots unused.
            Fields.resize(Count);
            return true;
        }
        ++I; // the separator
    }
}

// Halves each doubled quote. Stepping At past the kept quote makes four quotes become two rather
// than one.
std::string UnquotedText(const TCsvField &Field)
{
    std::string Text(Field.Content);
    if (!Field.Quoted)
        return Text;
    std::size_t At = 0;
    while ((At = Text.find("\"\"", At)) != std::string::npos)
        Text.erase(At++, 1);
    return Text;
}

void AppendCsvField(std::string &Out, const TCsvField &Field)
{
    // The field goes out as it was read, quotes around the raw content, so doubled quotes stay
    // doubled.
    if (Field.Quoted)
        Out.append("\"").append(Field.Content).append("\"");
    else
        Out.append(Field.Content);
}

// Matches the fault column or any value column name. The columns are listed from a default
// TOutcome, and only their names are used.
bool IsOutputColumn(std::string_view Name)
{
    bool Found = Name == FaultColumn;
    ForEachValueColumn(TOutcome{}, true,
                       [&](std::string_view Column, float, std::string_view, int)
                       { Found = Found || Column == Name; });
    return Found;
}

namespace
{

struct TSplitHeader
{
    std::vector<std::string> Columns;
    // Duplicated input names are counted each time they appear.
    int Inputs = 0; // how many of the design's inputs it names
};

// When the record does not split, returns an empty result with Problem set.
TSplitHeader SplitHeader(std::string_view Record, char Separator, QString &Problem)
{
    TSplitHeader Split;
    std::vector<TCsvField> Fields;
    if (!SplitCsvRecord(Record, Separator, Fields, Problem))
        return Split;
    for (const auto &Field : Fields)
    {
        // A spreadsheet may leave a blank beside a name; the name is what counts.
        std::string Column = UnquotedText(Field);
        Column.erase(0, std::min(Column.find_first_not_of(" \t"), Column.size()));
        Column.erase(Column.find_last_not_of(" \t") + 1);
        Split.Inputs += InputIndex(Column) ? 1 : 0;
        Split.Columns.push_back(std::move(Column));
    }
    return Split;
}

} // namespace

// Reads the header, skipping a "sep=" line if present, and refuses UTF-16, lines ending in CR
// alone and a failed split. It then picks the separator, hands it to the source, and maps columns
// to inputs. Output columns of an earlier run are marked to drop. Duplicate names and missing
// inputs are refused.
bool ReadCsvHeader(TCsvSource &Source, char Separator, TCsvHeader &Header, std::int64_t &Line,
                   std::string &Record, QString &Problem)
{
    const QString &Name = Source.Name();
    std::string_view Text;
    auto NextRecord = [&]
    {
        if (Source.Next(Text, Line) == TCsvSource::TNext::Record)
            return true;
        Problem = !Source.Error().isEmpty()
                      ? Source.Error()
                      : QCoreApplication::translate("ormiza-calc",
                                                    "%1: the input is empty; a header row naming "
                                                    "the inputs must come first")
                            .arg(Name);
        return false;
    };
    if (!NextRecord())
        return false;
    // A UTF-16 byte order mark, or any NUL byte, is taken as UTF-16, as the message says.
    if (Text.starts_with("\xFF\xFE") || Text.starts_with("\xFE\xFF") ||
        Text.find('\0') != std::string_view::npos)
    {
        Problem = QCoreApplication::translate(
                      "ormiza-calc", "%1: the input is UTF-16 text; save it as UTF-8 (CSV UTF-8)")
                      .arg(Name);
        return false;
    }
    if (Text.starts_with("\xEF\xBB\xBF"))
        Text.remove_prefix(3); // the byte order mark some spreadsheets write
    // Next has already removed a CR before the line end, so a CR still present means the lines end
    // in CR alone and the whole file came back as one record.
    if (Text.find('\r') != std::string_view::npos)
    {
        Problem = QCoreApplication::translate("ormiza-calc",
                                              "%1:%2: the lines end in CR alone; save the file "
                                              "with LF or CR LF line ends")
                      .arg(Name)
                      .arg(Line);
        return false;
    }
    // "sep=;": a spreadsheet's line naming the separator of the lines below it.
    if (Text.size() == 5 &&
        QString::fromLatin1(Text.data(), 4).compare(QStringLiteral("sep="), Qt::CaseInsensitive) ==
            0)
    {
        Header.SeparatorLine = true;
        if (Separator == 0)
            Separator = Text[4];
        // The record after the "sep=" line is the real header.
        if (!NextRecord())
            return false;
    }

    TSplitHeader Split;
    QString SplitProblem;
    if (Separator != 0)
        Split = SplitHeader(Text, Separator, SplitProblem);
    else
    {
        // The first separator under which the header names every input; failing that, the one
        // that names the most, for the message.
        int Best = -1;
        // Only a strictly better count replaces the choice, so ties go to the earlier candidate.
        // With Best starting at -1, even a comma that names no input is kept until a better one
        // appears.
        for (const char Candidate : {',', ';', '\t'})
        {
            QString CandidateProblem;
            TSplitHeader Tried = SplitHeader(Text, Candidate, CandidateProblem);
            if (Tried.Inputs > Best)
            {
                Best = Tried.Inputs;
                Separator = Candidate;
                Split = std::move(Tried);
                SplitProblem = CandidateProblem;
            }
            if (Best == InputCount)
                break;
        }
    }
    // Only the chosen separator's split problem is reported.
    if (!SplitProblem.isEmpty())
    {
        Problem = QStringLiteral("%1:%2: %3").arg(Name).arg(Line).arg(SplitProblem);
        return false;
    }
    Header.Dialect.Separator = Separator;
    // From here on, the source opens quoted fields only after this separator.
    Source.SetSeparator(Separator);
    // Text points into the source's buffer, which later reads erase and move, so the header is
    // copied.
    Record.assign(Text);
    Header.Columns = std::move(Split.Columns);

    auto Shown = [](const std::string &Column)
    { return QStringLiteral("\"%1\"").arg(QuotedText(QString::fromStdString(Column))); };
    Header.Position.fill(-1);
    Header.Kept.assign(Header.Columns.size(), true);
    Header.AllKept = true;
    std::set<std::string_view> Passed;
    QStringList Twice;
    for (std::size_t C = 0; C < Header.Columns.size(); ++C)
    {
        const std::string &Column = Header.Columns[C];
        if (const auto Index = InputIndex(Column))
        {
            if (Header.Position[static_cast<std::size_t>(*Index)] >= 0)
            {
                Problem = QCoreApplication::translate("ormiza-calc",
                                                      "%1:%2: the header names the input %3 twice")
                              .arg(Name)
                              .arg(Line)
                              .arg(QuotedText(QString::fromStdString(Column)));
                return false;
            }
            Header.Position[static_cast<std::size_t>(*Index)] = static_cast<int>(C);
        }
        else if (IsOutputColumn(Column))
        {
            // Skips the duplicate check, so an input with repeated result columns, such as an
            // earlier run's output, is still read.
            Header.Kept[C] = false; // an earlier run's result: this run writes it anew
            Header.AllKept = false;
            continue;
        }
        // Each repeated name is listed once, however often it repeats. Repeated inputs were
        // already refused above.
        if (!Passed.insert(Column).second && !Twice.contains(Shown(Column)))
            Twice << Shown(Column);
    }
    if (!Twice.isEmpty())
    {
        Problem = QCoreApplication::translate(
                      "ormiza-calc",
                      "%1:%2: the header names %3 more than once; every column needs a name of "
                      "its own")
                      .arg(Name)
                      .arg(Line)
                      .arg(Twice.join(QStringLiteral(", ")));
        return false;
    }
    QStringList Missing;
    // Missing inputs are listed in table order, so one message names them all.
    for (std::size_t I = 0; I < DesignInputs.size(); ++I)
        if (Header.Position[I] < 0)
            Missing << QString::fromUtf8(DesignInputs[I].Name.data(),
                                         static_cast<qsizetype>(DesignInputs[I].Name.size()));
    if (!Missing.isEmpty())
    {
        Problem =
            QCoreApplication::translate("ormiza-calc", "%1:%2: the header has no column for %3")
                .arg(Name)
                .arg(Line)
                .arg(Missing.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}
