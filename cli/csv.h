// SPDX-License-Identifier: MIT
#pragma once

// Reading CSV (RFC 4180: fields separated by commas, records by line ends, quotes around a field
// that holds a comma, a quote or a line end, a quote inside doubled) from a stream, one record
// at a time and never more than one record's worth of memory beyond a fixed buffer.

#include "calc/design_table.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The longest record accepted; a longer one (a missing closing quote, most often) is an error
// rather than a reason to hold the whole input in memory.
inline constexpr std::size_t MaxRecordBytes = 1 << 20;

class TCsvSource
{
public:
    TCsvSource(int Fd, QString Name) : FFd(Fd), FName(std::move(Name)) {}

    // The next record that is not empty, without its line end ("\n" or "\r\n"), and the line it
    // starts on. The view is valid until the next call. False at the end of the input, and on a
    // read error, an unclosed quote at the end or a record longer than MaxRecordBytes, each of
    // which sets Error().
    bool Next(std::string_view &Record, std::int64_t &Line);
    const QString &Error() const { return FError; }
    const QString &Name() const { return FName; }

private:
    int FFd;
    QString FName;
    QString FError;
    std::string FBuffer;
    std::size_t FBegin = 0; // start of the record being looked for
    std::size_t FScan = 0;  // how far it has been scanned
    bool FInQuotes = false;
    std::int64_t FLine = 1;        // line of FBegin
    std::int64_t FLinesInside = 0; // line ends inside quotes from FBegin to FScan
    bool FEnd = false;
};

struct TCsvField
{
    std::string_view Content; // between the quotes for a quoted field, doubled quotes kept
    bool Quoted;
};

// Splits one record into fields. False, with Problem set (English, untranslated key text), for a
// quote inside an unquoted field or text after a closing quote.
bool SplitCsvRecord(std::string_view Record, std::vector<TCsvField> &Fields, QString &Problem);

// A quoted field's text with its doubled quotes made single.
std::string UnquotedText(const TCsvField &Field);

// The header of a batch: the names of its columns, and the column that holds each input.
struct TCsvHeader
{
    std::vector<std::string> Columns;       // unquoted, without the blanks around them
    std::array<int, InputCount> Position{}; // in the order of the design table's inputs
};

// Reads the header record (a byte order mark before it skipped) of the input Name, which starts
// on Line. False, with Problem set to a message naming the input and the line, for a malformed
// record, an input named twice, or inputs without a column.
bool ReadCsvHeader(std::string_view Record, const QString &Name, std::int64_t Line,
                   TCsvHeader &Header, QString &Problem);
