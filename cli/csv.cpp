// SPDX-License-Identifier: MIT
#include "cli/csv.h"

#include "text/quoted_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{

constexpr std::size_t ReadBytes = 1 << 18;

} // namespace

bool TCsvSource::Next(std::string_view &Record, std::int64_t &Line)
{
    if (!FError.isEmpty())
        return false;
    for (;;)
    {
        // Look for the end of the record: a line end outside quotes. A doubled quote inside a
        // quoted field toggles twice, so toggling on every quote finds the same ends.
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
                const void *Quote = std::memchr(Data + I, '"', Stop - I);
                if (Quote == nullptr)
                {
                    I = Stop;
                    break;
                }
                I = static_cast<std::size_t>(static_cast<const char *>(Quote) - Data) + 1;
                FInQuotes = true;
            }
            else
            {
                // Inside quotes only the next quote matters; line ends there belong to the field.
                const void *Quote = std::memchr(Data + I, '"', Size - I);
                const std::size_t Stop =
                    Quote != nullptr
                        ? static_cast<std::size_t>(static_cast<const char *>(Quote) - Data)
                        : Size;
                FLinesInside += std::count(Data + I, Data + Stop, '\n');
                I = Stop;
                if (Quote == nullptr)
                    break;
                ++I;
                FInQuotes = false;
            }
        }
        FScan = I;
        if (I < Size || (FEnd && FBegin < Size && !FInQuotes))
        {
            std::size_t End = I;
            Record = std::string_view(Data + FBegin, End - FBegin);
            if (!Record.empty() && Record.back() == '\r')
                Record.remove_suffix(1);
            Line = FLine;
            FLine += FLinesInside + 1;
            FLinesInside = 0;
            FBegin = I < Size ? I + 1 : Size;
            FScan = FBegin;
            if (Record.size() > MaxRecordBytes)
            {
                FError = QCoreApplication::translate("ormiza-calc",
                                                     "%1:%2: a record is longer than %3 bytes")
                             .arg(FName)
                             .arg(Line)
                             .arg(MaxRecordBytes);
                return false;
            }
            if (Record.empty())
                continue; // a blank line holds no design
            return true;
        }
        if (Size - FBegin > MaxRecordBytes)
        {
            FError = QCoreApplication::translate(
                         "ormiza-calc",
                         "%1:%2: a record is longer than %3 bytes (is a quote not closed?)")
                         .arg(FName)
                         .arg(FLine)
                         .arg(MaxRecordBytes);
            return false;
        }
        if (FEnd)
        {
            if (FInQuotes)
                FError = QCoreApplication::translate(
                             "ormiza-calc",
                             "%1:%2: a quoted field is not closed before the end of the input")
                             .arg(FName)
                             .arg(FLine);
            return false;
        }
        // Keep the unfinished record, drop what was consumed, and read more.
        if (FBegin > 0)
        {
            FBuffer.erase(0, FBegin);
            FScan -= FBegin;
            FBegin = 0;
        }
        const std::size_t Old = FBuffer.size();
        FBuffer.resize(Old + ReadBytes);
        ssize_t Got = 0;
        do
            Got = ::read(FFd, FBuffer.data() + Old, ReadBytes);
        while (Got < 0 && errno == EINTR);
        if (Got < 0)
        {
            FError = QCoreApplication::translate("ormiza-calc", "%1: read error: %2")
                         .arg(FName, QString::fromLocal8Bit(std::strerror(errno)));
            FBuffer.resize(Old);
            return false;
        }
        FBuffer.resize(Old + static_cast<std::size_t>(Got));
        if (Got == 0)
            FEnd = true;
    }
}

bool SplitCsvRecord(std::string_view Record, std::vector<TCsvField> &Fields, QString &Problem)
{
    // One slot per comma and one more is room for every field (a quoted comma only leaves a
    // slot unused), so the loop below writes slots and never grows the vector.
    Fields.resize(static_cast<std::size_t>(std::count(Record.begin(), Record.end(), ',')) + 1);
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
            if (I < Size && Record[I] != ',')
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
            while (I < Size && Record[I] != ',')
            {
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
        if (I >= Size)
        {
            Fields.resize(Count);
            return true;
        }
        ++I; // the comma
    }
}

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

bool ReadCsvHeader(std::string_view Record, const QString &Name, std::int64_t Line,
                   TCsvHeader &Header, QString &Problem)
{
    if (Record.starts_with("\xEF\xBB\xBF"))
        Record.remove_prefix(3); // the byte order mark some spreadsheets write
    std::vector<TCsvField> Fields;
    QString Split;
    if (!SplitCsvRecord(Record, Fields, Split))
    {
        Problem = QStringLiteral("%1:%2: %3").arg(Name).arg(Line).arg(Split);
        return false;
    }
    Header.Columns.clear();
    for (const auto &Field : Fields)
    {
        // A spreadsheet may leave a blank beside a name; the name is what counts.
        std::string Column = UnquotedText(Field);
        Column.erase(0, std::min(Column.find_first_not_of(" \t"), Column.size()));
        Column.erase(Column.find_last_not_of(" \t") + 1);
        Header.Columns.push_back(std::move(Column));
    }
    Header.Position.fill(-1);
    for (std::size_t C = 0; C < Header.Columns.size(); ++C)
        if (const auto Index = InputIndex(Header.Columns[C]))
        {
            if (Header.Position[static_cast<std::size_t>(*Index)] >= 0)
            {
                Problem = QCoreApplication::translate("ormiza-calc",
                                                      "%1:%2: the header names the input %3 twice")
                              .arg(Name)
                              .arg(Line)
                              .arg(QuotedText(QString::fromStdString(Header.Columns[C])));
                return false;
            }
            Header.Position[static_cast<std::size_t>(*Index)] = static_cast<int>(C);
        }
    QStringList Missing;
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
