#ifndef SYSTEMVIEWUUIDCLAIMS_P_H
#define SYSTEMVIEWUUIDCLAIMS_P_H

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

class JsonDocumentError;
class SystemView;

/**
 * @brief While open on a view, every instance that view reads from JSON (children included) claims its UUID as
 * it is read: a UUID, in any case, already used in the view or earlier in the same read is replaced by a new
 * one, with a message naming the instance. So each instance keeps its own UUID, and a deletion, an undo or a
 * link reaches only the instance it names.
 *
 * The claim is made where the reader takes the UUID, in file order, parents before their children: an
 * instance whose reading stops later still holds its UUID, and children the reader skips claim nothing.
 * Per thread; scopes nest, and the innermost one open on a view is the one its readers use.
 */
class SystemViewUuidClaimsScope
{
public:
    explicit SystemViewUuidClaimsScope(const SystemView* view, qsizetype expected = 0);
    ~SystemViewUuidClaimsScope();
    SystemViewUuidClaimsScope(const SystemViewUuidClaimsScope&) = delete;
    SystemViewUuidClaimsScope& operator=(const SystemViewUuidClaimsScope&) = delete;

    /// The UUID the instance read from @p json (at @p path, for the message) gets: @p uuid, or a new one when
    /// a scope is open on @p view and @p uuid is taken. A blank UUID is left to the reader.
    static QString claim(const SystemView* view, const QString& uuid, const QJsonObject& json,
                         QList<JsonDocumentError>* errors, const QString& path);

private:
    const SystemView* _view;
    SystemViewUuidClaimsScope* _outer;
    /// Lower case, as the view indexes them.
    QSet<QString> _seen;

    static inline thread_local SystemViewUuidClaimsScope* s_innermost = nullptr;
};

#endif // SYSTEMVIEWUUIDCLAIMS_P_H
