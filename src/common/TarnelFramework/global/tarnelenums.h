#ifndef TARNELENUMS_H
#define TARNELENUMS_H

#include <QObject>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Empty holder class, known to the meta-type system only.
 *
 * The framework's enumerations each live in their own wrapper class
 * (AntialiasingSetting, TextRendererSetting, ApplicationStartBehavior,
 * ApplicationTheme, ...); this class declares nothing of its own.
 */
class TARNELFRAMEWORK_EXPORT TarnelEnums : public QObject
{
    Q_OBJECT

public:
    explicit TarnelEnums(QObject* parent = nullptr);
    ~TarnelEnums() override;
};

#endif // TARNELENUMS_H
