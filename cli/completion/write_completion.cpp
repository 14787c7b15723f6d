// SPDX-License-Identifier: MIT
// Writes ormiza-calc's bash completion: the template with the design table's input names put in,
// so that the words offered are always the inputs the program reads.
//
//   write_completion TEMPLATE OUTPUT

#include "calc/design_table.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s TEMPLATE OUTPUT\n", argv[0]);
        return 2;
    }
    std::ifstream In(argv[1], std::ios::binary);
    const std::string Template{std::istreambuf_iterator<char>(In),
                               std::istreambuf_iterator<char>()};
    std::string Names;
    for (const TDesignInput &Row : DesignInputs)
        Names.append(Names.empty() ? "" : " ").append(Row.Name);
    const std::string Marker = "@INPUT_NAMES@";
    const std::size_t At = Template.find(Marker);
    if (!In || At == std::string::npos)
    {
        std::fprintf(stderr, "%s: no %s in %s\n", argv[0], Marker.c_str(), argv[1]);
        return 1;
    }
    std::ofstream Out(argv[2], std::ios::binary);
    Out << Template.substr(0, At) << Names << Template.substr(At + Marker.size());
    return Out.good() ? 0 : 1;
}
