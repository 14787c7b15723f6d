// SPDX-License-Identifier: MIT
// Writes the web page from its template and the design table, so that the page's captions,
// units, field order and decimals are the window's own and are never typed a second time.
//   make_page TEMPLATE > index.html
// A template line that is one of the markers below becomes the rows it names.

#include "calc/columns.h"
#include "calc/design_table.h"
#include "calc/standard_parts.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace
{

std::string Escaped(std::string_view Text)
{
    std::string Out;
    for (const char C : Text)
        switch (C)
        {
        case '&':
            Out += "&amp;";
            break;
        case '<':
            Out += "&lt;";
            break;
        case '>':
            Out += "&gt;";
            break;
        case '"':
            Out += "&quot;";
            break;
        default:
            Out += C;
        }
    return Out;
}

// The window raises a small "o" over the gap it leaves in a degree caption; a page writes the
// degree sign itself, which is also what a screen reader should say.
std::string ShownCaption(std::string_view Caption, std::string_view Unit)
{
    if (!Unit.starts_with("°"))
        return std::string(Caption);
    const std::size_t Comma = Caption.rfind(", ");
    return std::string(Caption.substr(0, Comma)) + ", " + std::string(Unit);
}

std::string Inputs(std::string_view Indent)
{
    std::ostringstream Out;
    for (const TDesignInput &Row : DesignInputs)
        Out << Indent << "<div class=\"row\"><label for=\"" << Row.Field << "\">"
            << Escaped(ShownCaption(Row.Caption, Row.Unit)) << "</label><input id=\"" << Row.Field
            << "\" name=\"" << Row.Name
            << "\" type=\"text\" inputmode=\"decimal\" autocomplete=\"off\" spellcheck=\"false\" "
               "value=\"0\"></div>\n";
    return Out.str();
}

std::string Results(std::string_view Indent)
{
    std::ostringstream Out;
    for (const TDesignResult &Row : DesignResults)
        Out << Indent << "<div class=\"row\"><dt id=\"" << Row.CaptionLabel << "\">"
            << Escaped(Row.Caption) << "</dt><dd id=\"" << Row.Label << "\" data-name=\""
            << Row.Name << "\" data-decimals=\"" << Row.Decimals << "\"></dd></div>\n";
    return Out.str();
}

// The series the page offers first: the one most resistors and capacitors are sold in.
constexpr std::string_view DefaultSeries = "E24";

// The standard parts, as ormiza-calc's --series gives them; the series' name goes into the
// captions (the page's script puts in another when one is chosen).
std::string Standard(std::string_view Indent)
{
    std::ostringstream Out;
    for (const TStandardColumn &Column : StandardColumns)
    {
        std::string Caption(Column.Caption);
        if (const std::size_t At = Caption.find("%1"); At != std::string::npos)
            Caption.replace(At, 2, DefaultSeries);
        Out << Indent << "<div class=\"row\"><dt data-caption=\"" << Escaped(Column.Caption)
            << "\">" << Escaped(Caption) << "</dt><dd id=\"" << Column.Name << "\" data-decimals=\""
            << Column.Decimals << "\"></dd></div>\n";
    }
    return Out.str();
}

// The six series, the first offered chosen.
std::string Series(std::string_view Indent)
{
    std::ostringstream Out;
    for (const TSeries Each : AllSeries)
    {
        const std::string_view Name = SeriesName(Each);
        Out << Indent << "<option value=\"" << Name << "\""
            << (Name == DefaultSeries ? " selected" : "") << ">" << Name << "</option>\n";
    }
    return Out.str();
}

// The inputs a sweep can vary, the one the worked example's sweep varies (Fp) chosen.
std::string SweepInputs(std::string_view Indent)
{
    std::ostringstream Out;
    for (const TDesignInput &Row : DesignInputs)
        Out << Indent << "<option value=\"" << Row.Name << "\""
            << (Row.Name == "Fp" ? " selected" : "") << ">"
            << Escaped(ShownCaption(Row.Caption, Row.Unit)) << "</option>\n";
    return Out.str();
}

// The results a sweep can draw, the achieved smoothing factor ticked.
std::string SweepResults(std::string_view Indent)
{
    std::ostringstream Out;
    for (const TDesignResult &Row : DesignResults)
        Out << Indent << "<label class=\"choice\"><input type=\"checkbox\" name=\"" << Row.Name
            << "\" value=\"" << Row.Name << "\"" << (Row.Name == "Qcalc" ? " checked" : "") << ">"
            << Escaped(Row.Caption) << "</label>\n";
    return Out.str();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_page TEMPLATE > index.html\n");
        return 2;
    }
    std::ifstream Template(argv[1]);
    if (!Template)
    {
        std::fprintf(stderr, "make_page: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::map<std::string, std::function<std::string(std::string_view)>, std::less<>> Markers{
        {"@INPUTS@", Inputs},
        {"@RESULTS@", Results},
        {"@SERIES@", Series},
        {"@STANDARD@", Standard},
        {"@SWEEP_INPUTS@", SweepInputs},
        {"@SWEEP_RESULTS@", SweepResults}};
    std::size_t Replaced = 0;
    for (std::string Line; std::getline(Template, Line);)
    {
        const std::size_t At = Line.find_first_not_of(' ');
        const std::string_view Indent(Line.data(), At == std::string::npos ? 0 : At);
        const auto Marker = Markers.find(std::string_view(Line).substr(Indent.size()));
        if (Marker == Markers.end())
        {
            std::cout << Line << '\n';
            continue;
        }
        std::cout << Marker->second(Indent);
        ++Replaced;
    }
    if (Replaced != Markers.size())
    {
        std::fprintf(stderr, "make_page: %s lacks one of the markers\n", argv[1]);
        return 1;
    }
    return std::cout.flush() ? 0 : 1;
}
