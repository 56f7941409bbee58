#ifndef TARNELSYSTEMVIEWCLASSPLUGINATTACHEDTOTARNEL_H
#define TARNELSYSTEMVIEWCLASSPLUGINATTACHEDTOTARNEL_H

#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>

/**
 * @brief A class plug-in whose agents the editor recognises as its own when they
 * run on this computer: started from `defaultExecutablePath` with the current
 * port of the network configuration. Instances open the library and the palette.
 */
class TARNELFRAMEWORK_EXPORT TarnelSystemViewClassPluginAttachedToTarnel : public TarnelSystemViewClassPlugin
{
    Q_OBJECT

public:
    explicit TarnelSystemViewClassPluginAttachedToTarnel(QObject* parent = nullptr);
    ~TarnelSystemViewClassPluginAttachedToTarnel() override;

    /// The default executable path in double quotes; empty when no path is set.
    QString getDefaultExecutablePath() const;

    /**
     * @brief Whether @p commandLine runs the default executable (compared quoted and
     * case-sensitively) with the option -p/--port set to @p currentPort. Unknown
     * options and stray words do not matter; every unusable input gives false.
     */
    bool commandLineMatchesWithDefaultCommandLine(const QString& commandLine, uint currentPort) const;

protected:
    /// For the subclass's constructor: instances of @p classObject (not null) are
    /// always agents and have no children.
    void _configureClass(Class* classObject);

    QString defaultExecutablePath;
};

#endif // TARNELSYSTEMVIEWCLASSPLUGINATTACHEDTOTARNEL_H
