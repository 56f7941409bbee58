#ifndef SYSTEMDOCUMENTBUILTINCLASSJSON_P_H
#define SYSTEMDOCUMENTBUILTINCLASSJSON_P_H

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QObject>

class Class;

/**
 * @brief The JSON of the classes that plug-ins build into every document, exported once rather than for each
 * document made: a class of hundreds of service arguments takes milliseconds to export, and a document is made
 * for every file opened.
 *
 * The JSON of a class is kept until the class tells of any change: it is dropped at any signal of the class,
 * among them the conflicts signal that its IOs, services and arguments raise when they are edited, and when
 * the class goes. Plug-ins make their class with themselves and leave it as it is; a change that the class does
 * not signal (moving an attribute or a service) would reach no later copy.
 */
class SystemDocumentBuiltInClassJson : public QObject
{
    Q_OBJECT

public:
    /// The JSON of @p source (not null), as Class::exportToJsonObject() gives it.
    static QJsonObject of(const Class* source);

private Q_SLOTS:
    void _forget();

private:
    QJsonObject _of(const Class* source);

    QMutex _mutex;
    QHash<const QObject*, QJsonObject> _json;
};

#endif // SYSTEMDOCUMENTBUILTINCLASSJSON_P_H
