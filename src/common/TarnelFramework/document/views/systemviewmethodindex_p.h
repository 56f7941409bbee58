#ifndef SYSTEMVIEWMETHODINDEX_P_H
#define SYSTEMVIEWMETHODINDEX_P_H

#include <QByteArray>
#include <QMetaObject>
#include <QtGlobal>

/**
 * The index of the signal or slot @p signature among the methods of @p type, for the connections views make
 * by index (no slot object per connection). Looked up once per program; a method renamed without its
 * signature here stops the program at that first look-up, in every build, instead of leaving connections
 * that are never made.
 */
inline int systemViewMethodIndex(const QMetaObject& type, const char* signature)
{
    const int index = type.indexOfMethod(QMetaObject::normalizedSignature(signature).constData());
    if (index < 0)
        qFatal("%s has no method %s", type.className(), signature);
    return index;
}

#endif // SYSTEMVIEWMETHODINDEX_P_H
