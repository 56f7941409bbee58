#ifndef DOCUMENTSECTIONBLOCK_H
#define DOCUMENTSECTIONBLOCK_H

#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief One block of the details view of a package or class: an item shown in
 * a section (an IO, a service...) or a placeholder standing for the section.
 *
 * `section` names the section the block belongs to ("description", "inputs",
 * "outputs", "attributes", "services", "replies"). Native ownership: the QML
 * engine never deletes a block. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT DocumentSectionBlock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString section READ section NOTIFY sectionChanged)

public:
    explicit DocumentSectionBlock(QObject* parent = nullptr);
    ~DocumentSectionBlock() override;

    const QString& section() const { return _section; }
    void setsection(const QString& value);

Q_SIGNALS:
    void sectionChanged(const QString& value);

private:
    QString _section;
};

#endif // DOCUMENTSECTIONBLOCK_H
