// SPDX-License-Identifier: MIT
// Writes the web page from its template and the design table, so that the page's captions,
// units, field order and decimals are the window's own and are never typed a second time.
//   make_page TEMPLATE > index.html
// The template's lines "@INPUTS@" and "@RESULTS@" become the rows of the two tables.

#include "calc/design_table.h"

#include <cstdio>
#include <fstream>
#include <iostream>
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
    int Replaced = 0;
    for (std::string Line; std::getline(Template, Line);)
    {
        const std::size_t At = Line.find_first_not_of(' ');
        const std::string_view Indent(Line.data(), At == std::string::npos ? 0 : At);
        if (Line.ends_with("@INPUTS@") && ++Replaced)
            std::cout << Inputs(Indent);
        else if (Line.ends_with("@RESULTS@") && ++Replaced)
            std::cout << Results(Indent);
        else
            std::cout << Line << '\n';
    }
    if (Replaced != 2)
    {
        std::fprintf(stderr, "make_page: %s lacks @INPUTS@ or @RESULTS@\n", argv[1]);
        return 1;
    }
    return std::cout.flush() ? 0 : 1;
}
