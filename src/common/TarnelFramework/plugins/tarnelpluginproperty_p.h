#ifndef TARNELPLUGINPROPERTY_P_H
#define TARNELPLUGINPROPERTY_P_H

namespace TarnelPluginProperty {

/// Stores @p value in @p member and emits @p signal of @p object, only on a real change.
template<typename Object, typename Value, typename Signal>
void set(Object* object, Value& member, const Value& value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT(object->*signal)();
}

} // namespace TarnelPluginProperty

#endif // TARNELPLUGINPROPERTY_P_H
