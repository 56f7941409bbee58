#ifndef HALTRUN_EXPORT_H
#define HALTRUN_EXPORT_H

#include <QtGlobal>

// The library's classes stay visible to the programs that link it directly
// (its tests); everything else in it is hidden.
#define HALTRUN_EXPORT Q_DECL_EXPORT

#endif // HALTRUN_EXPORT_H
