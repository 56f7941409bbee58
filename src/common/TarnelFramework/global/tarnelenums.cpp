/*
 * Supplies the holder's constructor, which passes on its parent, and destructor.
 */
#include "tarnelenums.h"

TarnelEnums::TarnelEnums(QObject* parent)
    : QObject(parent)
{
}


TarnelEnums::~TarnelEnums() = default;
