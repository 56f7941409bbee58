#ifndef ORVCLASSMANAGER_H
#define ORVCLASSMANAGER_H

#include <QObject>
#include <QVariant>

#include <ZqQuick/base/zqenumlistmodel.h>

#include <TarnelFramework/document/detailedtypecategory.h>
#include <TarnelFramework/document/ioconstrainttype.h>
#include <TarnelFramework/tarnelframework_export.h>

class DetailedType;
class OrvClass;
class OrvClassIO;
class OrvClassReply;
class OrvClassService;
class OrvClassServiceArgument;
class QJSEngine;
class QQmlEngine;

/**
 * @brief The edits particular to agent classes, asked for by their views
 * (QML singleton "OrvClassManager" of "Tarnel.Class.OrvClass").
 *
 * Each edit becomes one undo command, or one macro of several, on UndoRedo; an
 * edit that would change nothing pushes nothing. Two exceptions change the IO
 * directly: forceIOConstraintVisible(), and a constraint type chosen while the
 * IO has no constraint value yet. The force and hide operations only relay a
 * view's request as the element's signal. Null arguments are contract breaches
 * (assertions). One instance per process, owned by C++. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT OrvClassManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqEnumListModel* allDetailedTypeCategories READ allDetailedTypeCategories CONSTANT)

public:
    static OrvClassManager& instance();
    /// The instance, for QML, which never owns it.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);
    ~OrvClassManager() override;

    /// Every detailed type category, in enum order.
    AbstractZqEnumListModel* allDetailedTypeCategories() { return &_allDetailedTypeCategories; }
    ZqEnumListModel<DetailedTypeCategory>& allDetailedTypeCategoriesAsReference()
    {
        return _allDetailedTypeCategories;
    }

    Q_INVOKABLE void forceIODescriptionVisible(OrvClassIO* io);
    Q_INVOKABLE void updateIODescription(OrvClass* systemClass, OrvClassIO* io, const QString& description);
    /// Sets REGEXP on a STRING IO, MIN on another, directly (not undoable).
    Q_INVOKABLE void forceIOConstraintVisible(OrvClassIO* io);
    /**
     * @brief Changes the constraint type, carrying the current value over (a bound
     * becomes a degenerate range, a range its lower bound; nothing for REGEXP and
     * NONE). Without a current value the type is set directly, not undoably.
     */
    Q_INVOKABLE void updateIOConstraintType(OrvClass* systemClass, OrvClassIO* io,
                                            IOConstraintType::Value constraintType);
    Q_INVOKABLE void updateIOConstraintValue(OrvClass* systemClass, OrvClassIO* io, const QVariant& constraintValue);
    /**
     * @brief The value typed in the constraint editor, read for the IO's constraint
     * and value types: numbers that do not parse count as 0; the upper bound of a
     * range comes from @p constraintValueBonus. Nothing for NONE.
     */
    Q_INVOKABLE void updateIOConstraintValue(OrvClass* systemClass, OrvClassIO* io, const QString& constraintValue,
                                             const QString& constraintValueBonus);
    Q_INVOKABLE void forceIODetailedTypeVisible(OrvClassIO* io);
    Q_INVOKABLE void hideIODetailedType(OrvClassIO* io);
    Q_INVOKABLE void forceIODetailedTypeDefinitionTextVisible(OrvClassIO* io);
    Q_INVOKABLE void updateIODetailedType(OrvClass* systemClass, OrvClassIO* io, DetailedType* detailedType);
    Q_INVOKABLE void duplicateIODetailedType(OrvClass* systemClass, OrvClassIO* io, DetailedType* detailedType);
    Q_INVOKABLE void clearIODetailedType(OrvClass* systemClass, OrvClassIO* io);
    /// Deletes the IO; one with a detailed type loses it first, in the same macro "Delete IO".
    Q_INVOKABLE void deleteIO(OrvClass* systemClass, OrvClassIO* io);
    Q_INVOKABLE void updateIODetailedTypeCategory(OrvClass* systemClass, OrvClassIO* io, DetailedType* detailedType,
                                                  DetailedTypeCategory::Value newCategory);
    Q_INVOKABLE void updateIODetailedTypeDefinitionText(OrvClass* systemClass, OrvClassIO* io,
                                                       DetailedType* detailedType, const QString& newDefinitionText);
    Q_INVOKABLE void forceServiceDescriptionVisible(OrvClassService* service);
    Q_INVOKABLE void updateServiceDescription(OrvClass* systemClass, OrvClassService* service,
                                              const QString& description);
    Q_INVOKABLE void forceServiceArgumentDescriptionVisible(OrvClassServiceArgument* argument);
    Q_INVOKABLE void updateServiceArgumentDescription(OrvClass* systemClass, OrvClassService* service,
                                                      OrvClassServiceArgument* argument, const QString& description);
    Q_INVOKABLE void updateReplyArgumentDescription(OrvClass* systemClass, OrvClassService* service,
                                                    OrvClassReply* reply, OrvClassServiceArgument* argument,
                                                    const QString& description);
    Q_INVOKABLE void forceReplyDescriptionVisible(OrvClassReply* reply);
    Q_INVOKABLE void updateReplyDescription(OrvClass* systemClass, OrvClassService* service, OrvClassReply* reply,
                                            const QString& description);
    /// Whether @p regex compiles as a regular expression without options.
    Q_INVOKABLE bool isRegexValid(const QString& regex) const;
    /// A new detailed type of the library given to the IO, as one macro "Create & register detailed type".
    Q_INVOKABLE void createAndRegisterDetailedType(OrvClass* systemClass, OrvClassIO* orvClassIO,
                                                   DetailedTypeCategory::Value category, const QString& name,
                                                   const QString& text);

private:
    OrvClassManager();
    Q_DISABLE_COPY_MOVE(OrvClassManager)

    ZqEnumListModel<DetailedTypeCategory> _allDetailedTypeCategories;
};

#endif // ORVCLASSMANAGER_H
