#ifndef ZQENUMLISTITEMDATA_H
#define ZQENUMLISTITEMDATA_H

#include <QObject>
#include <QString>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief One row of an enum list model: a value of an enum wrapper with its
 * key and its display name.
 *
 * Immutable once built. The display name is taken when the item is made,
 * so a later change of language does not update it. Native ownership
 * towards QML; the enum list model that lists it owns it.
 */
class ZQQUICK_EXPORT ZqEnumListItemData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(int value READ value CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    ZqEnumListItemData(const QString& key, int value, const QString& name, QObject* parent = nullptr);
    ~ZqEnumListItemData() override;

    QString key() const { return _key; }
    int value() const { return _value; }
    QString name() const { return _name; }

private:
    const QString _key;
    const int _value;
    const QString _name;
};

#endif // ZQENUMLISTITEMDATA_H
