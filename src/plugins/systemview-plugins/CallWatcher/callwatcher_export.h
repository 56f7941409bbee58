#ifndef CALLWATCHER_EXPORT_H
#define CALLWATCHER_EXPORT_H

#include <QtGlobal>

// The library's classes stay visible to the programs that link it directly
// (its tests and fuzz target); everything else in it is hidden.
#define CALLWATCHER_EXPORT Q_DECL_EXPORT

#endif // CALLWATCHER_EXPORT_H
