#ifndef LAUNCHRUN_EXPORT_H
#define LAUNCHRUN_EXPORT_H

#include <QtGlobal>

// The library's classes stay visible to the programs that link it directly
// (its tests); everything else in it is hidden.
#define LAUNCHRUN_EXPORT Q_DECL_EXPORT

#endif // LAUNCHRUN_EXPORT_H
