// umlbridge: turns a UML class diagram exported as CSV by the diagram
// service into the XML read by the GSL C++ code generator.

#include "converter.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("Usage example: umlbridge CSV_file_from_lucidcharts.csv\n", stdout);
        return 1;
    }
    return UmlBridge::convertCsvFile(argv[1], stdout);
}
