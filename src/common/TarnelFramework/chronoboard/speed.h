#ifndef SPEED_H
#define SPEED_H

#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A choice of a speed selector: a factor and the label that shows it
 * ("x2.0" for 2, "x0.5" for 0.5).
 *
 * Both properties are fixed at construction. Handed to QML with native ownership:
 * its parent, or whoever created it, deletes it.
 */
class TARNELFRAMEWORK_EXPORT Speed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double value READ value CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)

public:
    explicit Speed(double value, QObject* parent = nullptr);
    ~Speed() override;

    double value() const { return _value; }
    QString label() const { return _label; }

private:
    const double _value;
    const QString _label;
};

#endif // SPEED_H
