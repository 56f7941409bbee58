#ifndef SYSTEMVIEWINSTANCEPREVIEW_H
#define SYSTEMVIEWINSTANCEPREVIEW_H

#include <TarnelFramework/systemview/quickitems/systemviewpreview.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A thumbnail of one instance with its content; see SystemViewPreview.
 *
 * Painting still needs the instance's `systemView`. The instance is not owned
 * and is forgotten when destroyed.
 */
class TARNELFRAMEWORK_EXPORT SystemViewInstancePreview : public SystemViewPreview
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewbaseinstance.h")
    Q_PROPERTY(SystemViewBaseInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)

public:
    explicit SystemViewInstancePreview(QQuickItem* parent = nullptr);
    ~SystemViewInstancePreview() override;

    SystemViewBaseInstance* instance() const { return _instance; }
    void setinstance(SystemViewBaseInstance* instance);

Q_SIGNALS:
    void instanceChanged();

protected:
    SystemViewBaseInstance* _drawnInstance() const override;
    bool _canPaint() const override;

private Q_SLOTS:
    void _onInstanceDestroyed();

private:
    SystemViewBaseInstance* _instance = nullptr;
};

#endif // SYSTEMVIEWINSTANCEPREVIEW_H
