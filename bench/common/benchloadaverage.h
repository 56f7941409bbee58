#ifndef BENCHLOADAVERAGE_H
#define BENCHLOADAVERAGE_H

#include <cstdio>

// The machine's load average over the last minute, as the kernel reports it
// (-1 when it cannot be read): printed beside a benchmark's figures.
inline double benchLoadAverage()
{
    double load = -1;
    if (std::FILE *file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1;
        std::fclose(file);
    }
    return load;
}

#endif // BENCHLOADAVERAGE_H
