/*
 * Creates and deletes links of a system view as undoable steps, where the commands keep plain
 * descriptions of links rather than pointers to them. A redo or undo resolves the stored UUIDs and
 * IO names against the view as it is at that moment, so link objects may be destroyed and rebuilt
 * in between. The two single-link commands share one creation helper and keep their stored ends
 * unchanged, while the key is rewritten with every new link. Deletion goes through one helper for
 * all three commands. A link that can't be found, made or deleted ends in a warning, and the
 * caller gets no error back.
 */
#include "link_commands.h"

#include <QDebug>
#include <QJsonObject>

#include <cassert>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewlink.h>

namespace {

/// Streams the two ends of @p link, @p separator between them.
void s_link_commands_streamEnds(QDebug& debug, const LinkCommandLinkInfo& link, const char* separator)
{
    SystemViewIOSubType& subTypes = SystemViewIOSubType::instance();
    // The separator closes the brackets of the first end and opens the second, so the caller
    // streams the opening text before this call and the closing text after it.
    debug << link.firstInstanceUUID << ", (" << subTypes.enumToString(link.firstIOSubType) << "," << link.firstIOName
          << separator << link.secondInstanceUUID << ", (" << subTypes.enumToString(link.secondIOSubType) << ","
          << link.secondIOName;
}


// True when the instance and the IO are exactly the stored end. A null pointer counts as no match,
// so a candidate with a missing end needs no check at the caller. UUID, sub-type and name must all
// agree, the same three values by which s_link_commands_findEnd() looks up an IO.
bool s_link_commands_endIs(const SystemViewBaseInstance* instance, const SystemViewBaseIO* io, const QString& uuid,
                           SystemViewIOSubType::Value subType, const QString& ioName)
{
    return (instance != nullptr) && (io != nullptr) && (instance->uuid() == uuid) && (io->subType() == subType)
        && (io->name() == ioName);
}


/// Whether @p candidate joins the two ends of @p link, in either direction.
bool s_link_commands_hasEnds(const SystemViewLink* candidate, const LinkCommandLinkInfo& link)
{
    const auto isFirst = [&link](const SystemViewBaseInstance* instance, const SystemViewBaseIO* io) {
        return s_link_commands_endIs(instance, io, link.firstInstanceUUID, link.firstIOSubType, link.firstIOName);
    };
    const auto isSecond = [&link](const SystemViewBaseInstance* instance, const SystemViewBaseIO* io) {
        return s_link_commands_endIs(instance, io, link.secondInstanceUUID, link.secondIOSubType, link.secondIOName);
    };
    SystemViewBaseInstance* source = candidate->source();
    SystemViewBaseIO* sourceIO = candidate->sourceIO();
    SystemViewBaseInstance* destination = candidate->destination();
    SystemViewBaseIO* destinationIO = candidate->destinationIO();
    // Both ends have to match within one direction. For stored ends A and B, a candidate from A to
    // B or from B to A passes, while A to C fails because C matches neither end.
    return (isFirst(source, sourceIO) && isSecond(destination, destinationIO))
        || (isSecond(source, sourceIO) && isFirst(destination, destinationIO));
}


/// The link with the key of @p link when its ends match, else the link between its ends, or null.
SystemViewLink* s_link_commands_findLink(const SystemView* systemView, const LinkCommandLinkInfo& link)
{
    // The key is tried first because it names one link object. No hit, or a hit with other ends,
    // falls through to the search by ends, whose result may be null and must be checked by the
    // caller.
    SystemViewLink* byKey = systemView->getLink(link.key);
    if ((byKey != nullptr) && s_link_commands_hasEnds(byKey, link))
        return byKey;
    return systemView->getLink(link.firstInstanceUUID, link.firstIOSubType, link.firstIOName,
                               link.secondInstanceUUID, link.secondIOSubType, link.secondIOName);
}


/// One end of @p link found again in @p systemView, or null after a warning.
SystemViewBaseIO* s_link_commands_findEnd(SystemView* systemView, const QString& uuid,
                                          SystemViewIOSubType::Value subType, const QString& ioName,
                                          SystemViewBaseInstance** instance)
{
    *instance = systemView->getInstanceByUuid(uuid);
    // The caller's instance pointer is written in either case: null here, but set when only the IO
    // is missing. Callers therefore test the returned IO and not the instance.
    if (*instance == nullptr)
    {
        qWarning() << "Failed to create link - instance" << uuid << "does not exist";
        return nullptr;
    }
    SystemViewBaseIO* io = (*instance)->getIO(subType, ioName, false);
    if (io == nullptr)
        qWarning() << "Failed to create link - instance" << uuid << "does not have an IO named" << ioName
                   << "with type" << SystemViewIOSubType::instance().enumToString(subType);
    return io;
}


/**
 * @brief Makes the link between the stored ends of @p link and records its key
 * (cleared first). Returns false when an end is missing (already reported),
 * true otherwise, also when the view refused the link (key left empty).
 */
bool s_link_commands_createLink(SystemView* systemView, LinkCommandLinkInfo& link)
{
    // Clearing before the lookups means that each early return below leaves the key empty, so the
    // key of an earlier link can't outlive a failed attempt.
    link.key.clear();
    SystemViewBaseInstance* instance1 = nullptr;
    SystemViewBaseIO* io1 = s_link_commands_findEnd(systemView, link.firstInstanceUUID, link.firstIOSubType,
                                                    link.firstIOName, &instance1);
    // The first end is settled before the second is looked up, so when both are missing only the
    // first is reported.
    if (io1 == nullptr)
        return false;
    SystemViewBaseInstance* instance2 = nullptr;
    SystemViewBaseIO* io2 = s_link_commands_findEnd(systemView, link.secondInstanceUUID, link.secondIOSubType,
                                                    link.secondIOName, &instance2);
    if (io2 == nullptr)
        return false;
    // A null result leaves the key empty, yet the function still returns true. That pair lets the
    // callers warn about a refused link without adding a second warning for a missing end.
    if (SystemViewLink* created = systemView->_createLinkWithConditionalConnect(instance1, io1, instance2, io2, true))
        link.key = created->key();
    return true;
}


/**
 * @brief Deletes the link described by @p link from @p systemView (not null).
 *
 * The warnings of a missing link and of a refused deletion carry the ends,
 * @p separator between them, then @p notFoundText or @p failedText and the
 * view's UUID.
 */
void s_link_commands_deleteLinkWithTexts(SystemView* systemView, const LinkCommandLinkInfo& link,
                                         const char* separator, const char* notFoundText, const char* failedText)
{
    assert(systemView != nullptr && "systemView");
    SystemViewLink* found = s_link_commands_findLink(systemView, link);
    if (found == nullptr)
    {
        // The stream needs a name because s_link_commands_streamEnds() takes it by reference.
        // QDebug writes its text when it is destroyed, so all the pieces come out as one warning
        // at the end of the block.
        QDebug debug = qWarning();
        debug << "Link (";
        s_link_commands_streamEnds(debug, link, separator);
        debug << notFoundText << systemView->uuid();
        return;
    }
    // The link pointer is not used after this call. The warning is built from the stored ends
    // instead.
    if (!systemView->_deleteLink(found))
    {
        QDebug debug = qWarning();
        debug << "Failed to delete link (";
        s_link_commands_streamEnds(debug, link, separator);
        debug << failedText << systemView->uuid();
    }
}

} // namespace


LinkCommandLinkInfo::LinkCommandLinkInfo(SystemViewLink* link)
{
    // Both ends are needed to make the link again, so a link that lacks one can't be described.
    // The asserts are compiled out when NDEBUG is defined, which leaves this precondition to the
    // callers.
    assert(link != nullptr && "link");
    assert(link->source() != nullptr && "source");
    assert(link->sourceIO() != nullptr && "sourceIO");
    assert(link->destination() != nullptr && "destination");
    assert(link->destinationIO() != nullptr && "destinationIO");
    key = link->key();
    // The ends are copied as text and sub-type, so the description stays usable after the link is
    // deleted. A link from IO "out" of instance A to IO "in" of instance B gives A and "out" as
    // first, B and "in" as second.
    firstInstanceUUID = link->source()->uuid();
    firstIOName = link->sourceIO()->name();
    firstIOSubType = link->sourceIO()->subType();
    secondInstanceUUID = link->destination()->uuid();
    secondIOName = link->destinationIO()->name();
    secondIOSubType = link->destinationIO()->subType();
}


void s_link_commands_deleteLink(const LinkCommandLinkInfo& link, SystemView* systemView)
{
    s_link_commands_deleteLinkWithTexts(systemView, link, ")) => (", ") does not exists in SystemView",
                                        ") in SystemView");
}


// CreateLinkCommand ----------------------------------------------------------------------------

CreateLinkCommand::CreateLinkCommand(SystemView* systemView, SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                     SystemViewBaseInstance* instance2, SystemViewBaseIO* io2, QUndoCommand* parent)
    : SystemViewUndoCommand(systemView, parent)
{
    // Only the ends are recorded here; the link itself is made in _redo(). Both instances must
    // belong to the one view, because _redo() looks up both UUIDs there.
    assert(instance1 != nullptr && "instance1");
    assert(systemView == instance1->systemView() && "systemView == instance1->systemView()");
    assert(io1 != nullptr && "io1");
    assert(instance2 != nullptr && "instance2");
    assert(systemView == instance2->systemView() && "systemView == instance2->systemView()");
    assert(io2 != nullptr && "io2");
    _link.firstInstanceUUID = instance1->uuid();
    _link.firstIOName = io1->name();
    _link.firstIOSubType = io1->subType();
    _link.secondInstanceUUID = instance2->uuid();
    _link.secondIOName = io2->name();
    _link.secondIOSubType = io2->subType();
}


CreateLinkCommand::~CreateLinkCommand() = default;


void CreateLinkCommand::_redo()
{
    // Cleared before the view is fetched, so key() is empty and does not name an earlier link when
    // there is no view.
    _link.key.clear();
    SystemView* systemView = getSystemView();
    if (systemView == nullptr)
        return;
    // Only a refused link is reported here. A false result means that the missing end has already
    // had its warning.
    if (s_link_commands_createLink(systemView, _link) && _link.key.isEmpty())
        qWarning() << "Failed to create link - SystemView::createLink has failed";
}


void CreateLinkCommand::_undo()
{
    // An empty key means that the last redo made no link. Going on would let the search by ends
    // delete a link between the same IOs that this command did not create.
    if (_link.key.isEmpty())
    {
        qWarning() << "Can not delete link - key is empty";
        return;
    }
    if (SystemView* systemView = getSystemView())
        s_link_commands_deleteLinkWithTexts(systemView, _link, ")) <=> (", ") does not exists in SystemView",
                                            ") in SystemView");
}


// DeleteLinkCommand ----------------------------------------------------------------------------

DeleteLinkCommand::DeleteLinkCommand(SystemView* systemView, SystemViewLink* link, QUndoCommand* parent)
    : SystemViewUndoCommand(systemView, parent)
    , _link(link)
{
}


DeleteLinkCommand::~DeleteLinkCommand() = default;


void DeleteLinkCommand::_redo()
{
    if (_link.key.isEmpty())
    {
        qWarning() << "Can not delete link - key is empty";
        return;
    }
    if (SystemView* systemView = getSystemView()) {
        // The position must be read before the deletion takes the link out of the list. With links
        // L0, L1 and L2, deleting L1 stores 1. indexOf() gives -1 for a link that is not in the
        // list, and _undo() then skips the move.
        _listIndex = systemView->links().indexOf(s_link_commands_findLink(systemView, _link));
        s_link_commands_deleteLinkWithTexts(systemView, _link, ")) => (", ") does not exist in SystemView",
                                            "in SystemView");
    }
}


void DeleteLinkCommand::_undo()
{
    // The old key belonged to the deleted object. The new link brings its own key, by which the
    // next _redo() finds it.
    _link.key.clear();
    SystemView* systemView = getSystemView();
    if (systemView == nullptr)
        return;
    if (s_link_commands_createLink(systemView, _link) && _link.key.isEmpty())
    {
        QDebug debug = qWarning();
        debug << "Failed to create link (";
        s_link_commands_streamEnds(debug, _link, ")) => (");
        debug << "in SystemView" << systemView->uuid();
    }
    // Creation decides where the new link first stands, so it is moved to its recorded position
    // afterwards. An index of -1 leaves it where creation put it.
    if (SystemViewLink* created = systemView->getLink(_link.key); (created != nullptr) && (_listIndex >= 0))
        systemView->moveLink(created, _listIndex);
}


// CreateLinksFromJsonCommand -------------------------------------------------------------------

CreateLinksFromJsonCommand::CreateLinksFromJsonCommand(SystemView* systemView, const QJsonArray& links,
                                                       QUndoCommand* parent)
    : SystemViewUndoCommand(systemView, parent)
    , _links(links)
{
    // There is nothing to undo for an empty array, and a QUndoStack drops an obsolete command
    // instead of keeping a step without effect.
    if (_links.isEmpty())
        setObsolete(true);
}


CreateLinksFromJsonCommand::~CreateLinksFromJsonCommand() = default;


void CreateLinksFromJsonCommand::_redo()
{
    // The list is rebuilt by each redo. Entries kept from an earlier run would make undo look for
    // links that this run did not create.
    _createdLinks.clear();
    SystemView* systemView = getSystemView();
    if (systemView == nullptr)
        return;
    QList<JsonDocumentError> errors;
    for (const QJsonValue& value : std::as_const(_links))
    {
        // Entries that are not JSON objects are passed over without a warning.
        if (!value.isObject())
            continue;
        // The ends are stored along with the key, so undo still finds the link when another
        // command has deleted it and made it again under a new key.
        if (SystemViewLink* link = systemView->createLinkFromJson(value.toObject(), &errors, QString()))
            _createdLinks.append(LinkCommandLinkInfo(link));
        else
            qWarning() << "Failed to create link - SystemView::createLinkFromJson has failed";
    }
    // The errors of all entries are gathered in one list, so their messages follow after the
    // warnings printed inside the loop.
    for (const JsonDocumentError& error : std::as_const(errors))
        qWarning() << error.message;
}


void CreateLinksFromJsonCommand::_undo()
{
    // The list is empty when the last redo created nothing or when an undo has already cleared it.
    if (_createdLinks.isEmpty())
    {
        qWarning() << "Failed to delete link - _linksKeys is empty";
        return;
    }
    SystemView* systemView = getSystemView();
    if (systemView == nullptr)
        return;
    // Links go one by one in the order of their creation; a missing one gives a warning and the
    // loop carries on.
    for (const LinkCommandLinkInfo& link : std::as_const(_createdLinks))
        s_link_commands_deleteLink(link, systemView);
    _createdLinks.clear();
}
