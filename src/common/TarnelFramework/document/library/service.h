#ifndef SERVICE_H
#define SERVICE_H

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/servicecommon.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A service of a library class: arguments plus ordered replies.
 *
 * Owns its replies: deleting one deletes it later, destroying the service
 * deletes them at once. Reply names are made unique by the readers and the
 * name generator, not by createReply(). A reply's `recomputeConflicts` reaches
 * the service. Shown in the section "services".
 */
class TARNELFRAMEWORK_EXPORT Service : public ServiceCommon
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqCustomItemListModel* replies READ replies CONSTANT)

public:
    static const QString DEFAULT_NAME;
    static const QString JSON_KEY_REPLIES;

    explicit Service(const QString& name, QObject* parent = nullptr);
    ~Service() override;

    AbstractZqCustomItemListModel* replies() { return &_replies; }
    ZqCustomItemListModel<Reply>& repliesAsReference() { return _replies; }
    const ZqCustomItemListModel<Reply>& repliesAsReference() const { return _replies; }

    /**
     * @brief Creates a reply named @p name (not empty; cleaned) at @p index (appended when
     * negative or past the end), its arguments read from @p arguments with @p errors and
     * @p path. Does not check whether a reply of that name exists.
     */
    Reply* createReply(const QString& name, const QJsonArray& arguments, qsizetype index,
                       QList<JsonDocumentError>* errors, const QString& path);

    /// Removes @p replyToDelete (not null) and deletes it later.
    void deleteReply(Reply* replyToDelete);

    /// The first reply named exactly @p name; null for an empty name or when none is.
    Reply* getReply(const QString& name) const;
    /// Index of @p reply (not null), -1 when it is not listed.
    qsizetype getReplyIndex(Reply* reply) const;

    /// Moves one reply; both indexes must lie within the list (asserted).
    void moveReply(qsizetype fromIndex, qsizetype toIndex);

    /// Renames the reply found under @p previousName; a warning when there is none.
    void updateReplyName(const QString& previousName, const QString& newName);

    /// A free reply name made from @p name (the default name when empty).
    QString generateValidReplyName(const QString& name) const;
    /// The same, where @p previousName (the reply's own name) always counts as free.
    QString generateValidReplyNameFromPreviousName(const QString& previousName, const QString& name) const;

    /// Appends the replies of @p array; elements that are not objects are reported and skipped.
    void loadRepliesFromJson(const QJsonArray& array, QList<JsonDocumentError>* errors, const QString& path);
    /// Reads one reply into @p index, its name made unique; null, with a message, for an empty object.
    Reply* loadReplyFromJson(const QJsonObject& json, qsizetype index, QList<JsonDocumentError>* errors,
                             const QString& path);

    /// The service's JSON, plus "replies" when it has any.
    QJsonObject exportToJsonObject() const override;

protected:
    /// Makes the reply object; class types return their own subclass. The base makes a
    /// plain Reply without parent.
    virtual Reply* _createCustomReply(const QString& name);

private:
    ZqCustomItemListModel<Reply> _replies;
};

#endif // SERVICE_H
