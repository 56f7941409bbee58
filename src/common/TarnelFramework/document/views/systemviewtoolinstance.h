#ifndef SYSTEMVIEWTOOLINSTANCE_H
#define SYSTEMVIEWTOOLINSTANCE_H

#include <QJsonObject>
#include <QPointF>

#include <TarnelFramework/document/views/systemviewbaseleafinstance.h>
#include <TarnelFramework/tarnelframework_export.h>

class SystemViewToolInstanceController;
class SystemViewIO;

/**
 * @brief Leaf instance provided by a tool plug-in: the plug-in's identity, its
 * free data object, an expanded flag and the plug-in's controller (owned).
 */
class TARNELFRAMEWORK_EXPORT SystemViewToolInstance : public SystemViewBaseLeafInstance
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewtoolinstancecontroller.h")
    Q_PROPERTY(QString toolUuid READ toolUuid CONSTANT)
    Q_PROPERTY(QString toolName READ toolName CONSTANT)
    Q_PROPERTY(SystemViewToolInstanceController* controller READ controller NOTIFY controllerChanged)

public:
    static const QString JSON_KEY_TOOL;
    static const QString JSON_KEY_CONTENT_SCALE;
    static const QString JSON_KEY_IS_EXPANDED;
    static const QString JSON_KEY_DATA;
    static constexpr double IO_ROW_HEIGHT = 22;

    SystemViewToolInstance(const QString& uuid, const QString& toolUuid, const QString& toolName,
                           QObject* parent = nullptr);
    /// Deletes the controller first.
    ~SystemViewToolInstance() override;

    const QString& toolUuid() const { return _toolUuid; }
    const QString& toolName() const { return _toolName; }
    SystemViewToolInstanceController* controller() const { return _controller; }
    /// Attaches @p controller (the previous one is not deleted) and installs data and flag on it.
    void setcontroller(SystemViewToolInstanceController* controller);
    const QJsonObject& data() const { return _data; }
    void setdata(const QJsonObject& data, bool notifyController);
    void initdata(const QJsonObject& data);
    bool isExpanded() const { return _isExpanded; }
    void setisExpanded(bool value, bool notifyController);
    void initisExpanded(bool value);
    /// The controller's data when attached, else the stored data.
    QJsonObject exportData() const;

    bool isTool() const override { return true; }
    bool hasColor() const override;
    SystemDocumentColor::Value color() const override;
    QUndoCommand* getUndoRedoCommandToSetColor(SystemDocumentColor::Value color) override;
    SystemViewBaseIO* getIO(SystemViewIOSubType::Value subType, const QString& name, bool useFallback) override;
    QJsonObject exportToJsonObject(bool includeChildren) const override;
    /**
     * @brief Reads the base keys, "data" and "isExpanded" (a missing flag means
     * expanded unless the controller says otherwise), then makes size and
     * content scale valid; a correction marks the document as changed outside
     * the undo stack so that it gets saved.
     */
    void initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors,
                            const QString& jsonPath) override;
    void onAllLinksReady() override;
    void onAllInstancesReady() override;
    bool isPaintedIOCollapsed(SystemViewIO* io) const override;

    /// Connection point of @p io (not null) in instance coordinates; the controller's when it paints itself.
    QPointF getPaintPositionOfTriggerOrIO(SystemViewBaseIO* io) const override;
    virtual QPointF defaultGetPaintPositionOfTriggerOrIO(SystemViewBaseIO* io) const;
    virtual bool defaultIsPaintedIOCollapsed(SystemViewIO* io) const;
    /**
     * @brief The default body of a tool, in instance coordinates: the optional
     * outline, the fill, the tool name and, with a controller, its IO rows
     * (expanded) or one marker per side (collapsed).
     */
    virtual void defaultPaintInstance(QPainter& painter, const SystemViewThemePalette& palette, bool paintName,
                                      bool paintIOs, bool paintIOLabels, bool paintOutline) const;

Q_SIGNALS:
    void controllerChanged();
    void undoRedoDataIsObsolete();

protected:
    /// The controller's painting when it has a custom paint, else the default body with names, IOs and labels.
    void _paint(QPainter& painter, const SystemViewThemePalette& palette) const override;

private Q_SLOTS:
    void _oncontrollerDestroyed();

private:
    friend class SystemViewToolInstanceController;
    void _setdata(const QJsonObject& data, bool notifyController, bool initializing);
    void _setisExpanded(bool value, bool notifyController, bool initializing);

    QString _toolUuid;
    QString _toolName;
    SystemViewToolInstanceController* _controller = nullptr;
    QJsonObject _data;
    bool _isExpanded = true;
};

#endif // SYSTEMVIEWTOOLINSTANCE_H
