#ifndef LINK_COMMANDS_H
#define LINK_COMMANDS_H

#include <QJsonArray>
#include <QList>
#include <QString>

#include <TarnelFramework/document/views/systemviewiosubtype.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewundocommand.h>

class SystemViewBaseInstance;
class SystemViewBaseIO;
class SystemViewLink;

// Links have no UUID. A link command finds a link again by its key ("0x" and
// the link object's address as 16 lower-case hexadecimal digits), accepted only
// when the link's ends are the stored ones (a later link may take the address
// of a deleted one), else by its two ends: instance UUID, IO sub-type and IO
// name on each side, whichever side is the source.

/// A link as the commands keep it: its key and its two ends (source first when read from a link).
struct TARNELFRAMEWORK_EXPORT LinkCommandLinkInfo
{
    LinkCommandLinkInfo() = default;
    /// Reads the key and the ends of @p link, which must have both ends.
    explicit LinkCommandLinkInfo(SystemViewLink* link);

    QString key;
    QString firstInstanceUUID;
    QString firstIOName;
    SystemViewIOSubType::Value firstIOSubType = SystemViewIOSubType::UNKNOWN;
    QString secondInstanceUUID;
    QString secondIOName;
    SystemViewIOSubType::Value secondIOSubType = SystemViewIOSubType::UNKNOWN;
};

/**
 * @brief Deletes from @p systemView (not null) the link that @p link describes:
 * the link with its key when its ends match, else the link between its ends.
 * A missing link or a refused deletion is a warning.
 */
TARNELFRAMEWORK_EXPORT void s_link_commands_deleteLink(const LinkCommandLinkInfo& link, SystemView* systemView);

/// Creates a link between two IOs of instances of one view; undo deletes it.
class TARNELFRAMEWORK_EXPORT CreateLinkCommand : public SystemViewUndoCommand
{
public:
    /// Both instances (not null) belong to @p systemView; the IOs are not null.
    CreateLinkCommand(SystemView* systemView, SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                      SystemViewBaseInstance* instance2, SystemViewBaseIO* io2, QUndoCommand* parent = nullptr);
    ~CreateLinkCommand() override;

    /// The key of the link made by the last redo; empty before it and after a failed creation.
    const QString& key() const { return _link.key; }

protected:
    void _undo() override;
    void _redo() override;

private:
    LinkCommandLinkInfo _link;
};

/// Deletes a link; undo makes it again between the same IOs.
class TARNELFRAMEWORK_EXPORT DeleteLinkCommand : public SystemViewUndoCommand
{
public:
    /// @p link (not null, with both ends) belongs to @p systemView.
    DeleteLinkCommand(SystemView* systemView, SystemViewLink* link, QUndoCommand* parent = nullptr);
    ~DeleteLinkCommand() override;

    const QString& key() const { return _link.key; }

protected:
    void _undo() override;
    void _redo() override;

private:
    LinkCommandLinkInfo _link;
    /// Where the link was among the view's links: undo puts it back there.
    qsizetype _listIndex = -1;
};

/**
 * @brief Creates the links of a paste from their JSON; undo deletes exactly the
 * links that the last redo created. Obsolete for an empty array.
 *
 * A link that can not be made (an end that does not exist, a refused link) is a
 * warning; the others are still made.
 */
class TARNELFRAMEWORK_EXPORT CreateLinksFromJsonCommand : public SystemViewUndoCommand
{
public:
    CreateLinksFromJsonCommand(SystemView* systemView, const QJsonArray& links, QUndoCommand* parent = nullptr);
    ~CreateLinksFromJsonCommand() override;

    /// The links made by the last redo; cleared by undo.
    const QList<LinkCommandLinkInfo>& createdLinks() const { return _createdLinks; }

protected:
    void _undo() override;
    void _redo() override;

private:
    QJsonArray _links;
    QList<LinkCommandLinkInfo> _createdLinks;
};

#endif // LINK_COMMANDS_H
