#include "customdoublevalidator.h"

CustomDoubleValidator::CustomDoubleValidator(QObject* parent)
    : QDoubleValidator(parent)
{
    // Bound text inputs re-validate when the rule changes.
    connect(this, &CustomDoubleValidator::replaceCommaByDotChanged, this, &QValidator::changed);
}

CustomDoubleValidator::~CustomDoubleValidator() = default;

void CustomDoubleValidator::setreplaceCommaByDot(bool value)
{
    if (_replaceCommaByDot != value) {
        _replaceCommaByDot = value;
        Q_EMIT replaceCommaByDotChanged();
    }
}

QValidator::State CustomDoubleValidator::validate(QString& input, int& pos) const
{
    if (_replaceCommaByDot) {
        input.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return QDoubleValidator::validate(input, pos);
}

void CustomDoubleValidator::_onreplaceCommaByDotDestroyed(QObject* object)
{
    Q_UNUSED(object)
}
