#ifndef SYSTEMVIEWBASEINSTANCECONTROLLER_H
#define SYSTEMVIEWBASEINSTANCECONTROLLER_H

#include <QObject>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Common base of the controllers through which plug-ins and internal
 * agents give one instance behaviour of its own.
 *
 * A controller belongs to its instance (deleted by the instance's destructor);
 * QML never owns one.
 */
class TARNELFRAMEWORK_EXPORT SystemViewBaseInstanceController : public QObject
{
    Q_OBJECT

public:
    explicit SystemViewBaseInstanceController(QObject* parent = nullptr);
    ~SystemViewBaseInstanceController() override;
};

#endif // SYSTEMVIEWBASEINSTANCECONTROLLER_H
