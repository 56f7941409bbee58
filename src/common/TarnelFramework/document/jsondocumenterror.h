#ifndef JSONDOCUMENTERROR_H
#define JSONDOCUMENTERROR_H

#include <QMetaType>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief One problem met while reading JSON.
 *
 * Readers never stop at a bad value: they repair or skip it and append one
 * error per problem to a list owned by their caller, who shows the messages
 * once the whole document was read. The message starts with the JSON path of
 * the value it is about ("library.classes[3].name ..."): members are joined
 * with "%1.%2", array elements with "%1[%2]".
 *
 * Readers that take the list as a pointer accept null: they then build no path
 * and no message and otherwise behave the same.
 */
class TARNELFRAMEWORK_EXPORT JsonDocumentError
{
    Q_GADGET
    Q_PROPERTY(QString message MEMBER message)

public:
    explicit JsonDocumentError(const QString& message);

    /// The complete, human-readable message.
    QString message;
};

Q_DECLARE_METATYPE(JsonDocumentError)

#endif // JSONDOCUMENTERROR_H
