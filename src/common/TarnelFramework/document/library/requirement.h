#ifndef REQUIREMENT_H
#define REQUIREMENT_H

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/library/packageorrequirement.h>
#include <TarnelFramework/tarnelframework_export.h>

class QNetworkAccessManager;
class Script;
class ScriptReport;

/**
 * @brief A requirement: a rich-text description, the requirements it derives
 * from (and those derived from it), and the verification scripts that check it.
 *
 * Derivations never form a cycle: a link that would close one, or link a
 * requirement to itself, is refused with a warning. A is in B's `derivedFrom`
 * exactly when B is in A's `derivedInto`. The three lists do not own their
 * items (the library does) and drop destroyed items by themselves.
 *
 * A requirement linked to the requirements server (visureId and
 * visureTestAttrId not 0) turns each new report of its scripts into
 * "Test Status" updates of its server element. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT Requirement : public PackageOrRequirement
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqCustomItemListModel* derivedFrom READ derivedFrom CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* derivedInto READ derivedInto CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* scripts READ scripts CONSTANT)

public:
    static const QString JSON_KEY_DERIVED_FROM;
    static const QString JSON_KEY_SCRIPTS;
    static const QString FALLBACK_NAME;
    /// Path of the server's attribute-values endpoint, relative to its base URL.
    static const QString TEST_STATUS_API_PATH;

    Requirement(const QString& plugin, const QString& uuid, QObject* parent = nullptr);
    /// Leaves the derivedInto list of every requirement it derives from.
    ~Requirement() override;

    AbstractZqCustomItemListModel* derivedFrom();
    ZqCustomItemListModel<Requirement>& derivedFromAsReference();
    AbstractZqCustomItemListModel* derivedInto();
    ZqCustomItemListModel<Requirement>& derivedIntoAsReference();
    AbstractZqCustomItemListModel* scripts();
    ZqCustomItemListModel<Script>& scriptsAsReference();

    /// The common keys plus "derivedFrom" and "scripts" (each only when not empty).
    QJsonObject exportToJsonObject() const override;

    /**
     * @brief Makes this requirement derive from @p other (not null).
     *
     * True when linked or already linked. Refused with a warning (false) when
     * @p other is this requirement or already derives, directly or not, from
     * this one: the link would close a cycle.
     */
    bool addDerivedFrom(Requirement* other);
    /// Removes the link to @p other (not null) on both sides, when there is one.
    void removeDerivedFrom(Requirement* other);
    /// Whether this requirement derives from @p other (not null), directly or through others.
    bool isDerivedFrom(Requirement* other) const;
    /// Whether @p other (not null) derives from this requirement, directly or through others.
    bool isDerivedInto(Requirement* other) const;
    /// UUIDs of the requirements that derive directly from this one, in list order.
    QList<QString> getAllDerivedInto() const;

    /// Links @p script (not null) and follows its new reports; nothing when linked already.
    void addScript(Script* script);
    /// Unlinks @p script (not null) when it is linked.
    void removeScript(Script* script);
    bool hasScript(Script* script) const;

    /**
     * @brief The verdicts ("Pass" or "Fail") that a script report gives this
     * requirement, one per block line that names it, in report order.
     *
     * A block line is one the script runner wrote as a verdict: at least four
     * ";"-separated fields, the first the run's date and time
     * ("yyyy-MM-dd HH:mm:ss"), the third the block's line number, the fourth
     * starting with " block OK" or " block NOK", then " | " and a requirement
     * id. The line names this requirement when the id is its whole name or the
     * start of its name followed by a blank; an empty id names none.
     */
    QStringList testStatusVerdicts(const QString& reportText) const;

    /**
     * @brief Sends one "Test Status" update per verdict of @p reportText to the
     * requirements server at @p serverUrl, authorised by @p authToken.
     *
     * Nothing is sent when either server identifier is 0, when @p nam is null,
     * or, with a warning, when @p serverUrl is not https and not a loopback
     * address (the token must not travel in the clear). Answers are only
     * logged; a status outside 2xx is logged as a warning. Returns the number
     * of requests sent.
     */
    int sendTestStatusUpdates(const QString& reportText, QNetworkAccessManager* nam, const QString& serverUrl,
                              const QString& authToken) const;

private Q_SLOTS:
    void _onScriptReportAdded(ScriptReport* report);

private:
    /// Depth-first search along derivedFrom (@p upwards) or derivedInto links.
    static bool _reaches(const Requirement* from, const Requirement* target, bool upwards);
    /// Whether @p source already derives, directly or not, from @p derived.
    static bool _linkWouldCloseCycle(const Requirement* derived, const Requirement* source);

    std::unique_ptr<ZqCustomItemListModel<Requirement>> _derivedFrom;
    std::unique_ptr<ZqCustomItemListModel<Requirement>> _derivedInto;
    std::unique_ptr<ZqCustomItemListModel<Script>> _scripts;
};

#endif // REQUIREMENT_H
