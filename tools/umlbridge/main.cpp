// umlbridge: turns a UML class diagram exported as CSV by the diagram
// service into the XML read by the GSL C++ code generator.

#include "converter.h"

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs("Usage: umlbridge CSV_FILE\n"
                   "Converts a UML class diagram exported as CSV into the XML of the C++ code generator,\n"
                   "written to standard output.\n",
                   stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs("Usage example: umlbridge CSV_file_from_lucidcharts.csv\n", stdout);
        return 1;
    }
    return UmlBridge::convertCsvFile(argv[1], stdout);
}
