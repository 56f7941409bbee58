/*
 * Wraps the MIME data of a drag for one yes-or-no decision that starts as yes, so the answer
 * changes only if a handler clears accepted. The data is borrowed and its destruction is not
 * followed, so it must outlive this object; with null data the text, URL and format readers return
 * false or empty values.
 */
#include "zqdropareafinegrainedmatchevent.h"

#include <QJSEngine>
#include <QMimeData>

#include <ZqQuick/dragndrop/zqdragmimedata_p.h>

ZqDropAreaFineGrainedMatchEvent::ZqDropAreaFineGrainedMatchEvent(const QMimeData* mimeData, QObject* parent)
    : QObject(parent)
    , _mimeData(mimeData)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ZqDropAreaFineGrainedMatchEvent::~ZqDropAreaFineGrainedMatchEvent() = default;

void ZqDropAreaFineGrainedMatchEvent::setaccepted(bool value)
{
    // On a fresh event accept() therefore emits nothing, while the first ignore() emits
    // acceptedChanged.
    if (_accepted != value) {
        _accepted = value;
        Q_EMIT acceptedChanged();
    }
}

bool ZqDropAreaFineGrainedMatchEvent::hasMimeData() const
{
    return ZqDragMimeData::hasData(_mimeData);
}

bool ZqDropAreaFineGrainedMatchEvent::hasText() const
{
    return _mimeData != nullptr && _mimeData->hasText();
}

bool ZqDropAreaFineGrainedMatchEvent::hasUrls() const
{
    return _mimeData != nullptr && _mimeData->hasUrls();
}

QString ZqDropAreaFineGrainedMatchEvent::text() const
{
    return _mimeData != nullptr ? _mimeData->text() : QString();
}

QList<QUrl> ZqDropAreaFineGrainedMatchEvent::urls() const
{
    return _mimeData != nullptr ? _mimeData->urls() : QList<QUrl>();
}

QStringList ZqDropAreaFineGrainedMatchEvent::formats() const
{
    return _mimeData != nullptr ? _mimeData->formats() : QStringList();
}

QObject* ZqDropAreaFineGrainedMatchEvent::_mimeDataObject() const
{
    // The property type is a non-const QObject pointer, so constness has to be cast away for QML.
    return const_cast<QMimeData*>(_mimeData);
}
