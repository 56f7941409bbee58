/*
 * Connects the shared Chronoboard to the application: the constructor sets the menu and shortcut
 * data and registers the QML types, and the other methods pass document events on to the board.
 * Loading fills the board and raises _holdsIncomingTimeline; the ready step lowers it and then
 * updates the references between the loaded objects. While the flag is up, clearing the document
 * stops the timer but keeps the data.
 */
#include "chronoboardplugin.h"

#include <QtQml/qqml.h>

#include <TarnelFramework/chronoboard/chronoboard.h>
#include <TarnelFramework/chronoboard/condition.h>
#include <TarnelFramework/chronoboard/effect.h>
#include <TarnelFramework/global/reservedextensions.h>

#include "abstractlinesortfilter.h"
#include "chronoboardmoduleview.h"
#include "eventorpatternmimedataitem.h"
#include "eventspatternssortfilter.h"
#include "timelinebackgrounditem.h"

namespace {
const char* const s_chronoboardPluginJsonTag = "chronoBoard";
} // namespace

ChronoboardPlugin::ChronoboardPlugin(QObject* parent)
    : TarnelModulePlugin(parent)
{
    // The name is the same in every language, while the menu label goes through tr().
    setname(QStringLiteral("Events & Timeline"));
    setmodulesMenuLabel(tr("Events & Timeline"));
    setmodulesMenuIcon(QUrl(QStringLiteral("qrc:/resources/Chronoboard/ChronoboardLogo.svg")));
    setshortcutIndex(1);
    // The header's shortcuts bar lists the extensions that say they have a shortcut.
    sethasShortcut(true);
    setshortcutQmlItemUrl(QUrl(QStringLiteral("qrc:/qml/Chronoboard/shortcut/ChronoboardExtensionShortcut.qml")));
    setqmlItemUrl(QUrl(QStringLiteral("qrc:/qml/Chronoboard/Main.qml")));

    const char* uri = "ChronoboardModule";
    qmlRegisterUncreatableType<ChronoboardModuleView>(uri, 1, 0, "ChronoboardModuleView",
                                                      QStringLiteral("Internal class"));
    qmlRegisterType<EventsPatternsSortFilter>(uri, 1, 0, "EventsPatternsSortFilter");
    qmlRegisterType<EventOrPatternMimeDataItem>(uri, 1, 0, "EventOrPatternMimeDataItem");
    qmlRegisterType<AbstractLineSortFilter>(uri, 1, 0, "AbstractLineSortFilter");
    qmlRegisterType<TimelineBackgroundItem>(uri, 1, 0, "TimelineBackgroundItem");
    qmlRegisterSingletonType<Chronoboard>(uri, 1, 0, "Chronoboard", &Chronoboard::qmlSingleton);
}

ChronoboardPlugin::~ChronoboardPlugin() = default;

TarnelModule* ChronoboardPlugin::createTarnelModule(bool isPrimary)
{
    Q_UNUSED(isPrimary)
    return new ChronoboardModuleView(nullptr);
}

QString ChronoboardPlugin::uuid() const
{
    return ReservedExtensions::EVENTS_AND_TIMELINE;
}

QString ChronoboardPlugin::jsonTag() const
{
    return QString::fromLatin1(s_chronoboardPluginJsonTag);
}

QJsonObject ChronoboardPlugin::exportToJson() const
{
    return Chronoboard::instance().exportToJson();
}

void ChronoboardPlugin::loadFromJson(const QJsonObject& json, QList<JsonDocumentError>& errors)
{
    // Replacing the data stops a playing player first.
    Chronoboard::instance().loadFrom(json, errors);
    // Protects the data just loaded: a document clear that arrives before the ready step would
    // otherwise empty the board again.
    _holdsIncomingTimeline = true;
}

void ChronoboardPlugin::onSystemDocumentReady()
{
    // From here on the data belongs to the current document, so the next clear empties the board.
    _holdsIncomingTimeline = false;
    Chronoboard& board = Chronoboard::instance();
    for (Event* event : board.eventsAsReference()) {
        if (event == nullptr)
            continue;
        // References are updated in this step and not in loadFromJson, when the document as a
        // whole is ready.
        for (Effect* effect : event->effectsAsReference())
            if (effect != nullptr)
                board.updateEffectReferences(effect);
        for (Condition* condition : event->conditionsAsReference())
            if (condition != nullptr)
                board.updateConditionsReferences(condition);
    }
    for (Pattern* pattern : board.patternsAsReference()) {
        if (pattern == nullptr)
            continue;
        board.updatePatternReferences(pattern);
        board.updateReferenceEventLinesReferences(pattern);
    }
    board.createDefaultTimelineIfNeeded();
    board.refreshAgentListModel();
}

void ChronoboardPlugin::onSystemDocumentCleared()
{
    Chronoboard& board = Chronoboard::instance();
    // The timer stops in both cases; only the removal of the data depends on the flag.
    board.stopTimer();
    if (!_holdsIncomingTimeline)
        board.clear();
}

void ChronoboardPlugin::onSystemSleep()
{
    Chronoboard::instance().stopTimer();
    TarnelModulePlugin::onSystemSleep();
}
