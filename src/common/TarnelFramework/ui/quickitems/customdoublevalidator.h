#ifndef CUSTOMDOUBLEVALIDATOR_H
#define CUSTOMDOUBLEVALIDATOR_H

#include <QDoubleValidator>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Double validator that also takes "," as decimal separator: with
 * replaceCommaByDot, every comma of the input is turned into a dot in place (so the
 * field shows the dot) before the stock validation.
 */
class TARNELFRAMEWORK_EXPORT CustomDoubleValidator : public QDoubleValidator
{
    Q_OBJECT
    Q_PROPERTY(bool replaceCommaByDot READ replaceCommaByDot WRITE setreplaceCommaByDot NOTIFY replaceCommaByDotChanged)

public:
    explicit CustomDoubleValidator(QObject* parent = nullptr);
    ~CustomDoubleValidator() override;

    bool replaceCommaByDot() const { return _replaceCommaByDot; }
    void setreplaceCommaByDot(bool value);

    QValidator::State validate(QString& input, int& pos) const override;

Q_SIGNALS:
    void replaceCommaByDotChanged();

private Q_SLOTS:
    void _onreplaceCommaByDotDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(CustomDoubleValidator)

    bool _replaceCommaByDot = true;
};

#endif // CUSTOMDOUBLEVALIDATOR_H
