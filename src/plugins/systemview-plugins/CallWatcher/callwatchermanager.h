#ifndef CALLWATCHERMANAGER_H
#define CALLWATCHERMANAGER_H

#include "callwatcher_export.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMultiHash>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>

#include <ZqQuick/base/zqconcatenatelistsproxymodel.h>
#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>

#include "serviceinfo.h"
#include "serviceinfovm.h"
#include "sortfilterdateorder.h"
#include "tarnelclass.h"

class ServiceCommon;

/**
 * @brief Controller of one "Service Observer" tool instance: records the
 * service calls that the chosen agent instance makes and receives on the bus,
 * or, for the program's own entry, the calls the program makes and the replies
 * (with their decoded arguments) it receives.
 *
 * The history is bounded (MAXIMUM_HISTORY_LENGTH characters of row text and
 * MAXIMUM_ROW_COUNT rows, oldest calls going first, whole); each call becomes
 * display rows (ServiceInfoVM) that serviceInfoVMsSorted orders and filters.
 * The options ("selectedAgentUuid" and three display flags) live in the tool
 * instance's data, saved with the system and changed undoably. The calls can
 * be exported as CSV.
 *
 * Owned by its tool instance; GUI thread only. The mutex is held only by the
 * CSV export while it reads the calls.
 */
class CALLWATCHER_EXPORT CallWatcherManager : public SystemViewToolInstanceController
{
    Q_OBJECT
    Q_PROPERTY(TarnelClass* fakeTarnel READ fakeTarnel NOTIFY fakeTarnelChanged)
    Q_PROPERTY(ZqConcatenateListsProxyModel* agentsWithTarnel READ agentsWithTarnel CONSTANT)
    Q_PROPERTY(QObject* selectedAgent READ selectedAgent NOTIFY selectedAgentChanged)
    Q_PROPERTY(bool selectedAgentIsTarnel READ selectedAgentIsTarnel NOTIFY selectedAgentIsTarnelChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* serviceInfos READ serviceInfos CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* serviceInfoVMs READ serviceInfoVMs CONSTANT)
    Q_PROPERTY(SortFilterDateOrder* serviceInfoVMsSorted READ serviceInfoVMsSorted CONSTANT)
    Q_PROPERTY(bool mostRecentFirst READ mostRecentFirst NOTIFY mostRecentFirstChanged)
    Q_PROPERTY(bool showTimestamps READ showTimestamps NOTIFY showTimestampsChanged)
    Q_PROPERTY(bool showArguments READ showArguments NOTIFY showArgumentsChanged)
    Q_PROPERTY(qsizetype currentHistoryLength READ currentHistoryLength NOTIFY currentHistoryLengthChanged)

public:
    // Keys of the instance's data.
    static const QString JSON_KEY_SELECTED_AGENT_UUID;
    static const QString JSON_KEY_MOST_RECENT_FIRST;
    static const QString JSON_KEY_SHOW_TIMESTAMPS;
    static const QString JSON_KEY_SHOW_ARGUMENTS;
    /// Older form: the selected agent's name.
    static const QString JSON_KEY_SELECTED_AGENT;
    /// "selectedAgentUuid" of the program's own entry.
    static const QString TARNEL_UUID;

    /// Bounds of the history: characters of row text and rows.
    static constexpr qsizetype MAXIMUM_HISTORY_LENGTH = 1048576;
    static constexpr qsizetype MAXIMUM_ROW_COUNT = 15000;
    /// Longest decoded text or data payload kept whole.
    static constexpr qsizetype MAXIMUM_PAYLOAD_LENGTH = 4096;

    /**
     * @brief The save dialog of the CSV export: (caption, proposed path, filter) gives the chosen
     * path, empty when cancelled. QFileDialog::getSaveFileName by default; tests replace it.
     */
    using SaveFileDialog = std::function<QString(const QString&, const QString&, const QString&)>;
    static SaveFileDialog& saveFileDialog();

    /// @p instance (with its system view) and @p fakeTarnelList (holding exactly one item) must exist.
    CallWatcherManager(SystemViewToolInstance* instance, ZqCustomItemListModel<TarnelClass>* fakeTarnelList,
                       QObject* parent = nullptr);
    /// Clears the history first.
    ~CallWatcherManager() override;

    TarnelClass* fakeTarnel() const { return _fakeTarnel; }
    ZqConcatenateListsProxyModel* agentsWithTarnel() { return &_agentsWithTarnel; }
    QObject* selectedAgent() const { return _selectedAgent; }
    bool selectedAgentIsTarnel() const { return _selectedAgentIsTarnel; }
    AbstractZqCustomItemListModel* serviceInfos() { return &_serviceInfos; }
    const ZqCustomItemListModel<ServiceInfo>& serviceInfosAsReference() const { return _serviceInfos; }
    AbstractZqCustomItemListModel* serviceInfoVMs() { return &_serviceInfoVMs; }
    const ZqCustomItemListModel<ServiceInfoVM>& serviceInfoVMsAsReference() const { return _serviceInfoVMs; }
    SortFilterDateOrder* serviceInfoVMsSorted() { return &_serviceInfoVMsSorted; }
    bool mostRecentFirst() const { return _mostRecentFirst; }
    bool showTimestamps() const { return _showTimestamps; }
    bool showArguments() const { return _showArguments; }
    qsizetype currentHistoryLength() const { return _currentHistoryLength; }

    /// Chooses the observed party: a different selection clears the history and resizes the instance.
    void setselectedAgent(QObject* agent);

    /// Saves, undoably, the options with @p agent (not null) selected, when it is not the selection.
    Q_INVOKABLE void updateSelectedAgent(QObject* agent);
    // Each saves the options undoably when the flag changes.
    Q_INVOKABLE void updateMostRecentFirst(bool value);
    Q_INVOKABLE void updateShowTimestamps(bool value);
    Q_INVOKABLE void updateShowArguments(bool value);
    /// Exports the calls as CSV to a file chosen in the save dialog; nothing without call.
    Q_INVOKABLE void download(QString agentName);
    /// Deletes every call and row.
    Q_INVOKABLE void clear();

    void updateFromData(const QJsonObject& data, bool initializing) override;
    QJsonObject exportData() const override;
    void onAllInstancesReady() override;
    bool hasCustomPaint() const override { return true; }
    /// The default tool frame, then the agent selector as a small combo box.
    void paintInstance(QPainter& painter, const SystemViewThemePalette& palette) const override;

    /// One CSV field: between double quotes, its own doubled, when it holds ';', '"' or a line break.
    static QString csvField(const QString& text);

public Q_SLOTS:
    /// A service-call notification published on the channel of agent @p agentName.
    void _onServiceEmitted(const QString& agentName, const QString& message);
    /// A reply (or call) with arguments sent to the program by the agent @p agentUUID.
    void _onServiceEmittedWithArgs(const QString& agentUUID, const QString& replyName, const QString& token,
                                   const QList<QByteArray>& args);

Q_SIGNALS:
    void fakeTarnelChanged();
    void selectedAgentChanged();
    void selectedAgentIsTarnelChanged();
    void mostRecentFirstChanged();
    void showTimestampsChanged();
    void showArgumentsChanged();
    void currentHistoryLengthChanged();
    /// After every recorded call.
    void modelUpdated();

private Q_SLOTS:
    void _onFakeTarnelDestroyed();
    void _onSelectedAgentDestroyed();

private:
    Q_DISABLE_COPY_MOVE(CallWatcherManager)

    void _setmostRecentFirst(bool value);
    void _setshowTimestamps(bool value);
    void _setshowArguments(bool value);
    void _setselectedAgentIsTarnel(bool value);
    void _setcurrentHistoryLength(qsizetype value);
    /// The options with @p agent as the selection.
    QJsonObject _exportDataFor(const QObject* agent) const;
    void _updateRowProxyFlags();
    /// Records @p serviceInfo (taken over) with its rows, dropping the oldest calls beyond the bounds.
    void _addServiceInfo(ServiceInfo* serviceInfo);
    /// The decoded arguments of @p args read with @p reply's arguments, or an error on @p serviceInfo.
    void _decodeArguments(ServiceInfo* serviceInfo, const ServiceCommon* reply, const QList<QByteArray>& args);

    QString _ownAgentName;
    TarnelClass* _fakeTarnel = nullptr;
    ZqConcatenateListsProxyModel _agentsWithTarnel;
    QObject* _selectedAgent = nullptr;
    bool _selectedAgentIsTarnel = false;
    ZqCustomItemListModel<ServiceInfo> _serviceInfos;
    ZqCustomItemListModel<ServiceInfoVM> _serviceInfoVMs;
    SortFilterDateOrder _serviceInfoVMsSorted;
    QMultiHash<const ServiceInfo*, ServiceInfoVM*> _rowsOfServiceInfo;
    bool _mostRecentFirst = true;
    bool _showTimestamps = true;
    bool _showArguments = false;
    qsizetype _currentHistoryLength = 0;
    QMutex _mutex;
};

#endif // CALLWATCHERMANAGER_H
