#ifndef SYSTEMVIEWGROUPTOOLINSTANCE_H
#define SYSTEMVIEWGROUPTOOLINSTANCE_H

#include <QJsonObject>
#include <QPointF>

#include <TarnelFramework/document/views/systemviewbaseresizablegroupwithimplicitiosinstance.h>
#include <TarnelFramework/tarnelframework_export.h>

class SystemViewGroupToolInstanceController;

/**
 * @brief Resizable group provided by a group-tool plug-in: it holds other
 * instances and shows the implicit IOs of the links crossing its border.
 *
 * Stores the plug-in's identity, its free data object and the plug-in's
 * controller (owned). It has no IOs, expanded flag or content-scale rules of
 * its own; the controller may impose a minimum height and aspect-ratio rules.
 * Its group minimum height never decreases while it lives.
 */
class TARNELFRAMEWORK_EXPORT SystemViewGroupToolInstance : public SystemViewBaseResizableGroupWithImplicitIOsInstance
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h")
    Q_PROPERTY(QString toolUuid READ toolUuid CONSTANT)
    Q_PROPERTY(QString toolName READ toolName CONSTANT)
    Q_PROPERTY(SystemViewGroupToolInstanceController* controller READ controller NOTIFY controllerChanged)

public:
    /// Height of one implicit IO row on the border.
    static constexpr double IO_ROW_HEIGHT = 22;

    SystemViewGroupToolInstance(const QString& uuid, const QString& toolUuid, const QString& toolName,
                                QObject* parent = nullptr);
    /// Stops following the children, then deletes the controller.
    ~SystemViewGroupToolInstance() override;

    const QString& toolUuid() const { return _toolUuid; }
    const QString& toolName() const { return _toolName; }
    SystemViewGroupToolInstanceController* controller() const { return _controller; }
    /**
     * @brief Attaches @p controller (the previous one is not deleted), installs
     * the data on it and follows its minimum height (when it defines one) and
     * its aspect-ratio flag.
     */
    void setcontroller(SystemViewGroupToolInstanceController* controller);
    const QJsonObject& data() const { return _data; }
    void setdata(const QJsonObject& data, bool notifyController);
    void initdata(const QJsonObject& data);
    /// The controller's data when attached, else the stored data.
    QJsonObject exportData() const;

    bool isTool() const override { return true; }
    bool hasColor() const override;
    SystemDocumentColor::Value color() const override;
    QUndoCommand* getUndoRedoCommandToSetColor(SystemDocumentColor::Value color) override;
    /// The resizable group's rule, or forced by the controller.
    bool cornerResizingPreservesAspectRatio() const override;
    bool otherResizingPreservesAspectRatio() const override;
    /// The resizable group's keys, then "tool" and "data".
    QJsonObject exportToJsonObject(bool includeChildren) const override;
    /// The base keys and "data"; children and links are read by the system view.
    void initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors,
                            const QString& jsonPath) override;
    void onAllLinksReady() override;
    void onAllInstancesReady() override;

    /// Connection point of @p io (not null) in instance coordinates: implicit IOs in rows below the margins.
    QPointF getPaintPositionOfTriggerOrIO(SystemViewBaseIO* io) const override;

Q_SIGNALS:
    void controllerChanged();

protected:
    double _computeMinimumHeight() override;
    /// The controller's background when a controller is attached, else the base instance's box.
    void _paintSelfBackground(QPainter& painter, const SystemViewThemePalette& palette) const override;
    /// The implicit inputs on the left edge and the implicit outputs on the right, one row each.
    void _paintSelfForeground(QPainter& painter, const SystemViewThemePalette& palette) const override;

private Q_SLOTS:
    void _oncontrollerDestroyed();

private:
    friend class SystemViewGroupToolInstanceController;
    void _setdata(const QJsonObject& data, bool notifyController, bool initializing);
    void _connectToController(bool doConnect);

    QString _toolUuid;
    QString _toolName;
    SystemViewGroupToolInstanceController* _controller = nullptr;
    QJsonObject _data;
};

#endif // SYSTEMVIEWGROUPTOOLINSTANCE_H
