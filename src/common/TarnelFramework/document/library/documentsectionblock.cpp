/*
 * Stores which section a block belongs to and signals a change only when the name really differs.
 */
#include "documentsectionblock.h"

#include <QJSEngine>

DocumentSectionBlock::DocumentSectionBlock(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


DocumentSectionBlock::~DocumentSectionBlock() = default;


void DocumentSectionBlock::setsection(const QString& value)
{
    if (_section == value)
        return;
    _section = value;
    Q_EMIT sectionChanged(value);
}
