/*
 * Adds only a type of its own, which tells placeholders from other blocks.
 */
#include "documentsectionemptyblock.h"

DocumentSectionEmptyBlock::DocumentSectionEmptyBlock(QObject* parent)
    : DocumentSectionBlock(parent)
{
}


DocumentSectionEmptyBlock::~DocumentSectionEmptyBlock() = default;
