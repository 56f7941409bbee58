#ifndef ORVCLASSDESCRIPTION_P_H
#define ORVCLASSDESCRIPTION_P_H

#include <QHash>
#include <QString>

#include <TarnelFramework/global/tarnelutils.h>

namespace Internal {

/// The code generator's two forms of a rich-text description, each only when not empty.
inline void orvClassAddDescriptionCodeGenValues(const QString& description, QHash<QString, QString>& values)
{
    const QString cSafeDescription = TarnelUtils::cSafeStringFromRichText(description);
    if (!cSafeDescription.isEmpty())
        values.insert(QStringLiteral("description"), cSafeDescription);
    const QString plainTextDescription = TarnelUtils::plainTextFromRichText(description);
    if (!plainTextDescription.isEmpty())
        values.insert(QStringLiteral("plainTextDescription"), plainTextDescription);
}

} // namespace Internal

#endif // ORVCLASSDESCRIPTION_P_H
