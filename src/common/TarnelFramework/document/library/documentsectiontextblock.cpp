/*
 * Adds only a type of its own, marking the block as text.
 */
#include "documentsectiontextblock.h"

DocumentSectionTextBlock::DocumentSectionTextBlock(QObject* parent)
    : DocumentSectionBlock(parent)
{
}


DocumentSectionTextBlock::~DocumentSectionTextBlock() = default;
