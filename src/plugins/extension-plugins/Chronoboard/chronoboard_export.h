#ifndef CHRONOBOARD_EXPORT_H
#define CHRONOBOARD_EXPORT_H

#include <QtGlobal>

// The library's classes stay visible to the programs that link it directly
// (its tests); everything else in it is hidden.
#define CHRONOBOARD_EXPORT Q_DECL_EXPORT

#endif // CHRONOBOARD_EXPORT_H
