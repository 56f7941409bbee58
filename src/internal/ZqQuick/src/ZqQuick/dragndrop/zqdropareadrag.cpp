/*
 * Holds the position, source, keys and MIME data of one drag as values that signal only when they
 * change. The source and the MIME data are borrowed: their setters move the destroyed connection
 * along with the pointer, and the slots null the pointer when the object dies first. hasMimeData
 * is derived again whenever the MIME data is set or lost.
 */
#include "zqdropareadrag.h"

#include <QJSEngine>
#include <QMimeData>

#include <ZqQuick/dragndrop/zqbasedroparea.h>
#include <ZqQuick/dragndrop/zqdragmimedata_p.h>

ZqDropAreaDrag::ZqDropAreaDrag(QObject* parent)
    : QObject(parent)
{
    // Without this the QML garbage collector could claim an object that C++ owns.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ZqDropAreaDrag::~ZqDropAreaDrag()
{
    setsource(nullptr);
    setmimeData(nullptr);
}

void ZqDropAreaDrag::setx(double value)
{
    if (!ZqBaseDropArea::_fuzzyEqual(_x, value)) {
        _x = value;
        Q_EMIT xChanged();
    }
}

void ZqDropAreaDrag::sety(double value)
{
    if (!ZqBaseDropArea::_fuzzyEqual(_y, value)) {
        _y = value;
        Q_EMIT yChanged();
    }
}

void ZqDropAreaDrag::setsource(QObject* value)
{
    if (_source == value)
        return;
    // The old source must be disconnected, or its later destruction would null the pointer to the
    // new one.
    if (_source != nullptr)
        disconnect(_source, &QObject::destroyed, this, &ZqDropAreaDrag::_onsourceDestroyed);
    _source = value;
    if (_source != nullptr)
        connect(_source, &QObject::destroyed, this, &ZqDropAreaDrag::_onsourceDestroyed);
    Q_EMIT sourceChanged();
}

void ZqDropAreaDrag::setkeys(const QStringList& value)
{
    if (_keys != value) {
        _keys = value;
        Q_EMIT keysChanged();
    }
}

void ZqDropAreaDrag::sethasMimeData(bool value)
{
    if (_hasMimeData != value) {
        _hasMimeData = value;
        Q_EMIT hasMimeDataChanged();
    }
}

void ZqDropAreaDrag::setmimeData(const QMimeData* value)
{
    if (_mimeData == value)
        return;
    if (_mimeData != nullptr)
        disconnect(_mimeData, &QObject::destroyed, this, &ZqDropAreaDrag::_onMimeDataDestroyed);
    _mimeData = value;
    if (_mimeData != nullptr)
        connect(_mimeData, &QObject::destroyed, this, &ZqDropAreaDrag::_onMimeDataDestroyed);
    // Runs after the pointer is stored and before mimeDataChanged, so handlers of either signal
    // see flag and pointer agree.
    sethasMimeData(ZqDragMimeData::hasData(_mimeData));
    Q_EMIT mimeDataChanged();
}

bool ZqDropAreaDrag::hasKey(const QString& key) const
{
    return _keys.contains(key);
}

void ZqDropAreaDrag::_onsourceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _source = nullptr;
    Q_EMIT sourceChanged();
}

void ZqDropAreaDrag::_onMimeDataDestroyed(QObject* sender)
{
    Q_UNUSED(sender)
    _mimeData = nullptr;
    sethasMimeData(false);
    Q_EMIT mimeDataChanged();
}
