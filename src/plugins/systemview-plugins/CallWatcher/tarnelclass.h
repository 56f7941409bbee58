#ifndef TARNELCLASS_H
#define TARNELCLASS_H

#include "callwatcher_export.h"

#include <QObject>
#include <QString>

/**
 * @brief Stands for the program itself in the agent selector of the Service
 * Observer: choosing it records the calls the program makes and the replies
 * it receives.
 *
 * One object per plug-in, owned by it; the QML engine never deletes it.
 */
class CALLWATCHER_EXPORT TarnelClass : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    /// "Orvalink Tarnel".
    static const QString NAME;

    explicit TarnelClass(QObject* parent = nullptr);
    ~TarnelClass() override;

    QString name() const { return _name; }

private:
    Q_DISABLE_COPY_MOVE(TarnelClass)

    const QString _name;
};

#endif // TARNELCLASS_H
