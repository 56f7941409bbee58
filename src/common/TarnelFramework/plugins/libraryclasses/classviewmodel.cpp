/*
 * Turns one package or class node into a flat list of blocks for a view. Setting the node drops
 * the old sections, watches the new node for its end and asks it for sections, each of which adds
 * its own lists to the shared proxy. When the node goes, the same clearing runs, so sections never
 * outlast it here. URL lookups are passed on to the node, and list bounds are worked out from the
 * proxy's mapping.
 */
#include "classviewmodel.h"

#include <QDebug>
#include <QJSEngine>

#include <TarnelFramework/document/library/documentsection.h>
#include <TarnelFramework/document/library/documentsectionblock.h>
#include <TarnelFramework/document/library/packageorclass.h>

ClassViewModel::ClassViewModel(QObject* parent)
    : QObject(parent)
{
    // The proxy is a member, not a heap object, so the QML engine must never try to delete it.
    QJSEngine::setObjectOwnership(&_blocks, QJSEngine::CppOwnership);
}


ClassViewModel::~ClassViewModel()
{
    // The body runs before members are destroyed, so the proxy is still there to let go of the
    // sections' lists.
    if (_packageOrClass != nullptr)
        disconnect(_packageOrClass, nullptr, this, nullptr);
    _clear();
}


void ClassViewModel::setpackageOrClass(PackageOrClass* value)
{
    if (_packageOrClass == value)
        return;
    if (_packageOrClass != nullptr)
        disconnect(_packageOrClass, nullptr, this, nullptr);
    _clear();
    _packageOrClass = value;
    if (_packageOrClass != nullptr) {
        // A class says it goes while it is still whole; a package only through destroyed.
        connect(_packageOrClass, &PackageOrClass::willBeDestroyed, this, &ClassViewModel::_onPackageOrClassGoing);
        connect(_packageOrClass, &QObject::destroyed, this, &ClassViewModel::_onPackageOrClassGoing);
        _build();
    }
    Q_EMIT packageOrClassChanged(_packageOrClass);
}


void ClassViewModel::_onPackageOrClassGoing()
{
    // Both signals of a dying node lead here; the first one disconnects and nulls the pointer, so
    // the work is done once.
    if (_packageOrClass == nullptr)
        return;
    disconnect(_packageOrClass, nullptr, this, nullptr);
    _packageOrClass = nullptr;
    _clear();
    Q_EMIT packageOrClassChanged(nullptr);
}


void ClassViewModel::_clear()
{
    if (_sections.isEmpty())
        return;
    // The proxy lets go of the sections' lists before they go with their sections.
    _blocks.removeAllSourceModels();
    // The member list is emptied before the deletes, so it never holds a dangling section.
    const QList<DocumentSection*> sections = _sections;
    _sections.clear();
    qDeleteAll(sections);
    Q_EMIT sectionsChanged();
}


void ClassViewModel::_build()
{
    const QList<DocumentSection*> sections = _packageOrClass->getSections();
    for (DocumentSection* section : sections) {
        if (section == nullptr)
            continue;
        QJSEngine::setObjectOwnership(section, QJSEngine::CppOwnership);
        _sections.append(section);
        section->addBlocksToList(&_blocks);
    }
    if (!_sections.isEmpty())
        Q_EMIT sectionsChanged();
}


QUrl ClassViewModel::blockUrl(DocumentSectionBlock* block) const
{
    if ((_packageOrClass == nullptr) || (block == nullptr))
        return QUrl();
    return _packageOrClass->getSectionBlockUrl(block);
}


QUrl ClassViewModel::tableOfContentsEntryUrl(DocumentSectionBlock* block) const
{
    if ((_packageOrClass == nullptr) || (block == nullptr))
        return QUrl();
    return _packageOrClass->getSectionBlockTableOfContentsEntryUrl(block);
}


DocumentSection* ClassViewModel::sectionNamed(const QString& name) const
{
    for (DocumentSection* section : _sections) {
        if (section->name() == name)
            return section;
    }
    return nullptr;
}


// Steps back from the index by its row in the source list. With lists of 1 and 3 blocks, index 2
// is row 1 of the second list, which gives start 1 and end 4.
QPair<qsizetype, qsizetype> ClassViewModel::_sourceRange(qsizetype index) const
{
    if ((index < 0) || (index >= _blocks.rowCount()))
        return {-1, -1};
    const QModelIndex sourceIndex = _blocks.mapToSource(_blocks.index(int(index), 0));
    if (!sourceIndex.isValid() || (sourceIndex.model() == nullptr))
        return {-1, -1};
    const qsizetype start = index - sourceIndex.row();
    return {start, start + sourceIndex.model()->rowCount()};
}


qsizetype ClassViewModel::listStart(qsizetype index) const
{
    return _sourceRange(index).first;
}


qsizetype ClassViewModel::listEnd(qsizetype index) const
{
    return _sourceRange(index).second;
}
