#ifndef SYSTEMVIEWGROUPTOOLINSTANCECONTROLLER_H
#define SYSTEMVIEWGROUPTOOLINSTANCECONTROLLER_H

#include <QJsonObject>

#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/views/systemviewbaseinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/tarnelframework_export.h>

class QPainter;
class QUndoCommand;
class SystemViewGroupToolInstance;
class SystemViewThemePalette;

/**
 * @brief What a group-tool plug-in attaches to each of its instances: may
 * impose a minimum height and aspect-ratio rules, give the instance a colour
 * and read and write the plug-in data. Every virtual has a neutral default.
 *
 * Not visible to QML beyond the object itself.
 */
class TARNELFRAMEWORK_EXPORT SystemViewGroupToolInstanceController : public SystemViewBaseInstanceController
{
    Q_OBJECT

public:
    /// The modes of the tool controllers' saves.
    using SavePropertyMode = SystemViewToolInstanceController::SavePropertyMode;
    static constexpr SavePropertyMode UNDOABLE = SystemViewToolInstanceController::UNDOABLE;
    static constexpr SavePropertyMode DIRECT = SystemViewToolInstanceController::DIRECT;
    static constexpr SavePropertyMode DIRECT_SILENT = SystemViewToolInstanceController::DIRECT_SILENT;

    explicit SystemViewGroupToolInstanceController(SystemViewGroupToolInstance* instance);
    ~SystemViewGroupToolInstanceController() override;

    /// Read when the controller is attached: only then is minimumHeightChanged followed.
    virtual bool definesMinimumHeight() const { return false; }
    virtual bool hasColor() const { return false; }
    virtual SystemDocumentColor::Value color() const { return SystemDocumentColor::NONE; }
    virtual QUndoCommand* getUndoRedoCommandToSetColor(SystemDocumentColor::Value color);
    /// @p initializing: the data is installed (attached, read) rather than edited, undone or redone.
    virtual void updateFromData(const QJsonObject& data, bool initializing);
    virtual QJsonObject exportData() const;
    virtual void onAllInstancesReady() {}
    virtual void onAllLinksReady() {}
    /// Paints the instance's own background for an export, in instance coordinates; paints nothing by default.
    virtual void paintInstanceBackground(QPainter& painter, const SystemViewThemePalette& palette) const;

    SystemViewGroupToolInstance* instance() const;
    QJsonObject instanceData() const;
    /**
     * UNDOABLE pushes an undoable data update (nothing when the data do not change);
     * DIRECT and DIRECT_SILENT change the instance at once (DIRECT tells the controller).
     */
    void saveData(const QJsonObject& data, SavePropertyMode mode);

    double minimumHeight() const { return _minimumHeight; }
    bool forceCornerResizingPreservesAspectRatio() const { return _forceCornerResizingPreservesAspectRatio; }
    void setforceCornerResizingPreservesAspectRatio(bool value);
    bool otherResizingPreservesAspectRatio() const { return _otherResizingPreservesAspectRatio; }
    void setotherResizingPreservesAspectRatio(bool value);

Q_SIGNALS:
    void minimumHeightChanged();
    void forceCornerResizingPreservesAspectRatioChanged();
    void otherResizingPreservesAspectRatioChanged();

protected:
    /// Emits minimumHeightChanged only when the value differs beyond a fuzzy comparison.
    void setminimumHeight(double value);

private Q_SLOTS:
    void _onInstanceDestroyed();

private:
    SystemViewGroupToolInstance* _instance;
    double _minimumHeight = 0;
    bool _forceCornerResizingPreservesAspectRatio = false;
    bool _otherResizingPreservesAspectRatio = false;
};

#endif // SYSTEMVIEWGROUPTOOLINSTANCECONTROLLER_H
