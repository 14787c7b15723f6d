// SPDX-License-Identifier: MIT
#pragma once

// Reading CSV (RFC 4180: fields separated by commas, records by line ends, quotes around a field
// that holds a separator, a quote or a line end, a quote inside doubled) from a stream, one
// record at a time and never more than one record's worth of memory beyond a fixed buffer. Also
// the dialect spreadsheets write where numbers have a decimal comma: semicolons (or tabs)
// between fields, and an optional first line "sep=;" naming the separator.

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

    enum class TNext
    {
        Record,   // a record was read
        End,      // the input has ended, or Error() says why it cannot be read on
        WouldWait // no whole record has arrived yet, and waiting was not asked for
    };

    // The next record that is not empty or blanks only, without its line end ("\n" or "\r\n"),
    // and the line it starts on. The view is valid until the next call. Without Wait it returns
    // WouldWait rather than block for input that has not arrived. End at the end of the input,
    // and on a read error, an unclosed quote at the end or a record longer than MaxRecordBytes,
    // each of which sets Error().
    TNext Next(std::string_view &Record, std::int64_t &Line, bool Wait = true);
    const QString &Error() const { return FError; }
    const QString &Name() const { return FName; }

    // The field separator, once known: a quote opens a quoted field only at the start of a field.
    // Until it is set, a field starts after a comma, a semicolon or a tab.
    void SetSeparator(char Separator) { FSeparator = Separator; }

private:
    bool StartsField(std::size_t At) const;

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
    char FSeparator = 0;
};

struct TCsvField
{
    std::string_view Content; // between the quotes for a quoted field, doubled quotes kept
    bool Quoted;
};

// Splits one record into fields at Separator. False, with Problem set (translated), for a quote
// inside a field that does not start with one, or text after a closing quote.
bool SplitCsvRecord(std::string_view Record, char Separator, std::vector<TCsvField> &Fields,
                    QString &Problem);

// A quoted field's text with its doubled quotes made single.
std::string UnquotedText(const TCsvField &Field);

// A field as it was written: quoted again if it was.
void AppendCsvField(std::string &Out, const TCsvField &Field);

// How a batch is written: the separator, and whether numbers carry a decimal comma (every
// separator but the comma).
struct TCsvDialect
{
    char Separator = ',';
    bool DecimalComma() const { return Separator != ','; }
};

// The header of a batch.
struct TCsvHeader
{
    TCsvDialect Dialect;
    bool SeparatorLine = false;       // the input began with "sep=X", which the output repeats
    std::vector<std::string> Columns; // unquoted, without the blanks around them
    std::vector<bool> Kept;           // passed through to the output, column by column
    bool AllKept = true;
    std::array<int, InputCount> Position{}; // the column of each of the design table's inputs
};

// The columns a batch writes after the ones it passes through (the results, the standard parts,
// the fault): an input column with one of these names is a result of an earlier run, and is
// replaced, not passed through.
bool IsOutputColumn(std::string_view Name);

// Reads the header of a batch from Source: a "sep=X" line if there is one, then the header
// record. Separator is 0 to find it from the header (the comma, the semicolon or the tab, the
// first that names every input), or the one to use. False, with Problem set to a message that
// names the input and the line, when there is no header, the input is not UTF-8 text with LF or
// CR LF line ends, the header is malformed, names an input or another column twice, or lacks an
// input.
bool ReadCsvHeader(TCsvSource &Source, char Separator, TCsvHeader &Header, std::int64_t &Line,
                   std::string &Record, QString &Problem);
