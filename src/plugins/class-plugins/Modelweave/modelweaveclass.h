#ifndef MODELWEAVECLASS_H
#define MODELWEAVECLASS_H

#include <QHash>
#include <QString>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>

/**
 * @brief A SysML v2 class ("modelweave_class"): inputs and outputs, each kind kept as
 * a list in display order and a map from name to IO.
 *
 * Inputs are shown in the class view's section "in" and stored under the key "in" of
 * the class's definition; outputs are stored under "out" (each key absent when its
 * list is empty), so that an output given to the class is not lost at the next save.
 * Attributes and services are not supported. The class owns its IOs; a removed IO is
 * deleted later. GUI thread only.
 */
class ModelweaveClass : public Class
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqCustomItemListModel* inputs READ inputs CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* outputs READ outputs CONSTANT)

public:
    static const QString Modelweave_UUID;
    static const QString JSON_KEY_INPUTS;
    static const QString JSON_KEY_OUTPUTS;

    explicit ModelweaveClass(const QString& uuid, QObject* parent = nullptr);
    ~ModelweaveClass() override;

    AbstractZqCustomItemListModel* inputs() { return &_inputs; }
    ZqCustomItemListModel<IO>& inputsAsReference() { return _inputs; }
    AbstractZqCustomItemListModel* outputs() { return &_outputs; }
    ZqCustomItemListModel<IO>& outputsAsReference() { return _outputs; }

    QList<DocumentSection*> getSections() override;
    QUrl getSectionBlockUrl(DocumentSectionBlock* block) override;
    QUrl getSectionBlockTableOfContentsEntryUrl(DocumentSectionBlock* block) override;
    QList<IO*> getInputs() const override;
    QList<IO*> getOutputs() const override;
    /// Null for an empty name or a kind other than INPUT and OUTPUT.
    IO* getIO(IOType::Value type, const QString& name) const override;
    /// Position in its kind's list; -1 when not listed.
    qsizetype getIOIndex(IO* io) override;
    void removeIO(IOType::Value type, const QString& name) override;
    /// @p name must not be empty (asserted); null for another kind or a taken name.
    IO* createIO(IOType::Value type, const QString& name, IOValueType::Value valueType, qsizetype index) override;
    /// Skips an empty name, a value type that is no key of IOValueType and a taken name.
    void loadIOFromJson(IOType::Value type, const QJsonObject& json, qsizetype index, QList<JsonDocumentError>* errors,
                        const QString& path) override;
    /// Both indexes must lie within the kind's list (asserted).
    void moveIO(IOType::Value type, qsizetype fromIndex, qsizetype toIndex) override;
    void updateIOName(IOType::Value type, const QString& previousName, const QString& newName) override;
    void applyUndoRedoCommandsAfterUpdatingIOValueType(IO* io, IOValueType::Value valueType) override;
    bool hasUndoRedoCommandsWhenUpdatingIOValueType() const override;

protected:
    QJsonObject _customExportToJson() const override;
    void _customInitFromJson(const QJsonObject& definition, QList<JsonDocumentError>* errors,
                             const QString& path) override;
    void _customInitFromOrvalinkDefinition(const QJsonObject& definition, bool flag, QList<JsonDocumentError>* errors,
                                           const QString& path) override;

private:
    ZqCustomItemListModel<IO>* _listOf(IOType::Value type);
    const ZqCustomItemListModel<IO>* _listOf(IOType::Value type) const;
    QHash<QString, IO*>* _mapOf(IOType::Value type);
    const QHash<QString, IO*>* _mapOf(IOType::Value type) const;
    void _clear();

    ZqCustomItemListModel<IO> _inputs;
    ZqCustomItemListModel<IO> _outputs;
    QHash<QString, IO*> _inputsByName;
    QHash<QString, IO*> _outputsByName;
};

#endif // MODELWEAVECLASS_H
