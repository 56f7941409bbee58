#ifndef PLUGININFO_H
#define PLUGININFO_H

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Descriptor of one plug-in candidate: a plug-in linked into the program
 * (StaticPluginInfo) or a plug-in library file (DynamicPluginInfo).
 *
 * The metadata is read without running the plug-in's code; a candidate is valid
 * when its interface id is one of SUPPORTED_IIDS, and stays so. A valid
 * descriptor moves between not loaded and loaded through load() and unload();
 * instance() gives the plug-in object while loaded. Only the plug-in manager
 * creates, owns and uses descriptors. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT PluginInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDynamic READ isDynamic NOTIFY isDynamicChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)
    Q_PROPERTY(bool isRequired READ isRequired NOTIFY isRequiredChanged)
    Q_PROPERTY(QString iid READ iid NOTIFY iidChanged)
    Q_PROPERTY(QString className READ className NOTIFY classNameChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(QString copyright READ copyright NOTIFY copyrightChanged)

public:
    /// Members of the metadata returned by Qt's plug-in loader.
    static const QString METADATA_IID;
    static const QString METADATA_CLASSNAME;
    /// Members of the plug-in's own metadata object ("MetaData").
    static const QString METADATA_NAME;
    static const QString METADATA_VERSION;
    static const QString METADATA_DESCRIPTION;
    static const QString METADATA_COPYRIGHT;

    /// Interface ids of the supported kinds of plug-ins.
    static const QStringList SUPPORTED_IIDS;

    PluginInfo(bool isDynamic, QObject* parent = nullptr);
    ~PluginInfo() override;

    /// Whether @p iid is one of SUPPORTED_IIDS (case-sensitive); false when empty.
    static bool isValidIID(const QString& iid);

    bool isDynamic() const { return _isDynamic; }
    void setisDynamic(bool value);

    bool isLoaded() const { return _isLoaded; }
    void setisLoaded(bool value);

    bool isRequired() const { return _isRequired; }
    void setisRequired(bool value);

    QString iid() const { return _iid; }
    void setiid(const QString& value);

    QString className() const { return _className; }
    void setclassName(const QString& value);

    QString name() const { return _name; }
    void setname(const QString& value);

    QString version() const { return _version; }
    void setversion(const QString& value);

    QString description() const { return _description; }
    void setdescription(const QString& value);

    QString copyright() const { return _copyright; }
    void setcopyright(const QString& value);

    bool isValidCandidate() const { return _isValidCandidate; }
    /// The plug-in library file; empty for a linked-in plug-in.
    QString filePath() const { return _filePath; }

    virtual bool load() = 0;
    virtual bool unload() = 0;
    /// The plug-in object while loaded, else null.
    virtual QObject* instance() = 0;

Q_SIGNALS:
    void isDynamicChanged();
    void isLoadedChanged();
    void isRequiredChanged();
    void iidChanged();
    void classNameChanged();
    void nameChanged();
    void versionChanged();
    void descriptionChanged();
    void copyrightChanged();

protected:
    void _setIsValidCandidate(bool value) { _isValidCandidate = value; }
    void _setFilePath(const QString& value) { _filePath = value; }

    /// Reads the interface id and class name of @p metaData, then, when the id is
    /// supported, marks the candidate valid and reads the plug-in's own metadata.
    /// Returns the validity.
    bool _readMetaData(const QJsonObject& metaData);

private:
    Q_DISABLE_COPY_MOVE(PluginInfo)

    bool _isDynamic;
    bool _isLoaded = false;
    bool _isRequired = false;
    QString _iid;
    QString _className;
    QString _name;
    QString _version;
    QString _description;
    QString _copyright;
    bool _isValidCandidate = false;
    QString _filePath;
};

#endif // PLUGININFO_H
