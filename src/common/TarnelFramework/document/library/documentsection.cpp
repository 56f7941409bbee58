/*
 * Holds the state that sections share and announces its changes to QML. A setter returns early
 * when the value is unchanged, so a listener that writes the same value back cannot start a loop.
 * Derived classes report their number of items through _setcount, from which emptiness follows.
 */
#include "documentsection.h"

#include <QJSEngine>

#include <TarnelFramework/document/library/packageorclass.h>

DocumentSection::DocumentSection(const QString& name, PackageOrClass* packageOrClass, QObject* parent)
    : QObject(parent)
    , _name(name)
    , _title(name)
{
    // A parentless object handed to QML by an invokable could otherwise be garbage collected
    // there.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    setpackageOrClass(packageOrClass);
}


DocumentSection::~DocumentSection() = default;


void DocumentSection::setname(const QString& value)
{
    if (_name == value)
        return;
    _name = value;
    Q_EMIT nameChanged(value);
}


void DocumentSection::setpackageOrClass(PackageOrClass* value)
{
    if (_packageOrClass == value)
        return;
    // Without this the previous object's destruction would later null the pointer to the new one.
    if (_packageOrClass != nullptr)
        disconnect(_packageOrClass, &QObject::destroyed, this, &DocumentSection::_onpackageOrClassDestroyed);
    _packageOrClass = value;
    if (_packageOrClass != nullptr)
        connect(_packageOrClass, &QObject::destroyed, this, &DocumentSection::_onpackageOrClassDestroyed);
    Q_EMIT packageOrClassChanged(value);
}


void DocumentSection::settitle(const QString& value)
{
    if (_title == value)
        return;
    _title = value;
    Q_EMIT titleChanged(value);
}


void DocumentSection::setdisplayCount(bool value)
{
    if (_displayCount == value)
        return;
    _displayCount = value;
    Q_EMIT displayCountChanged(value);
}


void DocumentSection::_setcount(qsizetype value)
{
    if (value < 0)
        value = 0;
    if (_count == value)
        return;
    const bool wasEmpty = (_count == 0);
    _count = value;
    // From 0 to 3 both signals go out; from 3 to 5 only countChanged does.
    if (wasEmpty != (_count == 0))
        Q_EMIT isEmptyChanged(_count == 0);
    Q_EMIT countChanged(_count);
}


void DocumentSection::_onpackageOrClassDestroyed()
{
    _packageOrClass = nullptr;
    Q_EMIT packageOrClassChanged(nullptr);
}
