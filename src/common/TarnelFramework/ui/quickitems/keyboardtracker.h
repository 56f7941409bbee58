#ifndef KEYBOARDTRACKER_H
#define KEYBOARDTRACKER_H

#include <QQuickItem>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Tells whether the space bar is held in the item's window (the canvas pans
 * while it is), except when the focus is in a text field that needs the space.
 *
 * Watches the application's events without consuming any, from construction to
 * destruction; only events sent to its own window count.
 */
class TARNELFRAMEWORK_EXPORT KeyboardTracker : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool spacePressed READ spacePressed NOTIFY spacePressedChanged)

public:
    explicit KeyboardTracker(QQuickItem* parent = nullptr);
    ~KeyboardTracker() override;

    bool spacePressed() const { return _spacePressed; }

Q_SIGNALS:
    void spacePressedChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void _onspacePressedDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(KeyboardTracker)

    void _setspacePressed(bool value);

    bool _spacePressed = false;
};

#endif // KEYBOARDTRACKER_H
