#include "tarnelclass.h"

#include <QQmlEngine>

const QString TarnelClass::NAME = QStringLiteral("Orvalink Tarnel");

TarnelClass::TarnelClass(QObject* parent)
    : QObject(parent)
    , _name(NAME)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}


TarnelClass::~TarnelClass() = default;
