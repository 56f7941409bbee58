/*
 * Turns the text of one property, found by name through the Qt meta-object system, into a list of
 * one or two blocks. The constructor subscribes to the property's notify signal, adds the
 * placeholder and then forces a first update. From then on each notification runs _update, which
 * compares the text with count() and swaps the text block in or out only when they disagree.
 */
#include "documentsingletextsection.h"

#include <QDebug>
#include <QMetaMethod>
#include <QMetaProperty>

#include <cassert>

#include <ZqQuick/base/zqconcatenatelistsproxymodel.h>

#include <TarnelFramework/document/library/documentsectionemptyblock.h>
#include <TarnelFramework/document/library/documentsectiontextblock.h>

DocumentSingleTextSection::DocumentSingleTextSection(const QString& name, PackageOrClass* packageOrClass,
                                                     QObject* object, const QString& propertyName, QObject* parent)
    : DocumentSection(name, packageOrClass, parent)
    , _propertyName(propertyName)
{
    assert(packageOrClass != nullptr);
    assert(object != nullptr);
    assert(!propertyName.isEmpty());

    setobject(object);
    // Needs _object, so it comes after setobject.
    _subscribeToProperty();

    auto* placeholder = new DocumentSectionEmptyBlock();
    placeholder->setsection(name);
    // The placeholder has to be the first row: _useTextBlock and _useEmptyBlock tell the two
    // states apart by the list's length, 1 or 2.
    _list.append(placeholder);

    _update(true);
}


DocumentSingleTextSection::~DocumentSingleTextSection()
{
    _list.deleteAllItems();
}


void DocumentSingleTextSection::setobject(QObject* value)
{
    if (_object == value)
        return;
    if (_object != nullptr)
        disconnect(_object, &QObject::destroyed, this, &DocumentSingleTextSection::_onobjectDestroyed);
    _object = value;
    if (_object != nullptr)
        connect(_object, &QObject::destroyed, this, &DocumentSingleTextSection::_onobjectDestroyed);
    Q_EMIT objectChanged(value);
}


void DocumentSingleTextSection::setforceBlockOnClick(bool value)
{
    if (_forceBlockOnClick == value)
        return;
    _forceBlockOnClick = value;
    Q_EMIT forceBlockOnClickChanged(value);
}


void DocumentSingleTextSection::forceBlock()
{
    // With the block already shown there is nothing to force.
    if (count() == 0)
        _useTextBlock();
}


void DocumentSingleTextSection::addBlocksToList(ZqConcatenateListsProxyModel* list)
{
    assert(list != nullptr);
    list->addSourceModel(&_list);
}


void DocumentSingleTextSection::_subscribeToProperty()
{
    const QMetaObject* ownMetaObject = metaObject();
    // The slot is looked up by its signature text, so renaming _onPropertyChanged without changing
    // this string still compiles and fails only at the assert.
    const int slotIndex = ownMetaObject->indexOfSlot("_onPropertyChanged()");
    assert(slotIndex >= 0);

    const QMetaObject* objectMetaObject = _object->metaObject();
    const int propertyIndex = objectMetaObject->indexOfProperty(_propertyName.toUtf8().constData());
    assert(propertyIndex >= 0);
    const QMetaProperty property = objectMetaObject->property(propertyIndex);
    assert(property.isReadable());

    if (property.hasNotifySignal()) {
        // The property is known only at run time, so the connection is made between two
        // QMetaMethod values instead of member pointers.
        connect(_object, property.notifySignal(), this, ownMetaObject->method(slotIndex));
    } else {
        qWarning() << "Property" << _propertyName << "of object" << _object
                   << "does not have a notify signal: section will no be updated";
    }
}


void DocumentSingleTextSection::_onPropertyChanged()
{
    _update(false);
}


void DocumentSingleTextSection::_onobjectDestroyed()
{
    _object = nullptr;
    Q_EMIT objectChanged(nullptr);
}


void DocumentSingleTextSection::_update(bool force)
{
    const QString text = (_object != nullptr) ? _object->property(_propertyName.toUtf8().constData()).toString()
                                              : QString();
    const bool textIsEmpty = text.isEmpty();
    // Typing a first letter (text not empty, count 0) adds the block and clearing the text (empty,
    // count 1) removes it. Going from "a" to "ab" matches neither case, so the block being edited
    // is kept.
    if (force || (textIsEmpty && (count() == 1)) || (!textIsEmpty && (count() == 0))) {
        if (textIsEmpty)
            _useEmptyBlock();
        else
            _useTextBlock();
    }
}


void DocumentSingleTextSection::_useTextBlock()
{
    if (_list.count() == 2)
        return;
    auto* block = new DocumentSectionTextBlock();
    block->setsection(name());
    _list.append(block);
    _setcount(1);
}


void DocumentSingleTextSection::_useEmptyBlock()
{
    if (_list.count() != 2)
        return;
    // Deferred: QML may still be handling a signal of the block's delegate.
    DocumentSectionBlock* block = _list.toList().last();
    // Taken out of the list before its deletion is scheduled, so no row is left pointing to a dead
    // block.
    _list.remove(block);
    block->deleteLater();
    _setcount(0);
}
