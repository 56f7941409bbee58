#ifndef TARNELLIBRARYQWIDGETPLUGIN_H
#define TARNELLIBRARYQWIDGETPLUGIN_H

#include <TarnelFramework/plugins/basetarnellibraryplugin.h>

class QWidget;

/**
 * @brief A library plug-in whose view is a Qt Widgets widget in the editor's right panel.
 */
class TARNELFRAMEWORK_EXPORT TarnelLibraryQWidgetPlugin : public BaseTarnelLibraryPlugin
{
    Q_OBJECT

public:
    explicit TarnelLibraryQWidgetPlugin(QObject* parent = nullptr);
    ~TarnelLibraryQWidgetPlugin() override;

    TarnelLibraryPluginType::Value type() const final;

    /**
     * @brief The widget of this view for @p controller (may be null), child of the
     * editor's right panel @p parent; the editor deletes it when it rebuilds its
     * content. May return null (the panel stays empty).
     */
    virtual QWidget* createWidget(BaseTarnelLibraryController* controller, QWidget* parent) = 0;
};

#endif // TARNELLIBRARYQWIDGETPLUGIN_H
