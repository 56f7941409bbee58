#ifndef SYSTEMVIEWTESTINSTANCES_H
#define SYSTEMVIEWTESTINSTANCES_H

// Small concrete instances for the tests: the abstract bases of the instance
// tree with the hooks that class instances and tools supply.

#include <QList>
#include <QStringList>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/service.h>

#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewbaseresizablegroupwithimplicitiosinstance.h>
#include <TarnelFramework/global/tarnelutils.h>

/// A plain box; its resize hooks apply the proposed rectangle and are counted.
class TestInstance : public SystemViewBaseInstance
{
    Q_OBJECT

public:
    explicit TestInstance(const QString& uuid = TarnelUtils::generateUUID(), QObject* parent = nullptr)
        : SystemViewBaseInstance(uuid, parent)
    {
    }

    int resizeCalls = 0;
    bool cleansNames = false;

    void setname(const QString& name) override
    {
        SystemViewBaseInstance::setname(cleansNames ? TarnelUtils::cleanSystemViewInstanceName(name) : name);
    }

    void makeLockable() { setcanBeLocked(true); }

protected:
    void _startResize(QQuickItem::TransformOrigin) override {}
    void _resize(QQuickItem::TransformOrigin, double x, double y, double width, double height) override
    {
        ++resizeCalls;
        _setGeometry(x, y, width, height);
    }
    void _finishResize(QQuickItem::TransformOrigin) override {}
    bool _fitToContent() override { return false; }
};

/// A base group whose content scale and pattern state the test chooses.
class TestGroup : public SystemViewBaseGroupInstance
{
    Q_OBJECT

public:
    explicit TestGroup(const QString& uuid = TarnelUtils::generateUUID(), QObject* parent = nullptr)
        : SystemViewBaseGroupInstance(uuid, parent)
    {
    }

    double scale = 1;
    bool pattern = false;

    double contentScale() const override { return scale; }
    bool isPatternInstance() const override { return pattern; }
    bool isRoot() const override { return false; }
    /// How many connections @p signal (a SIGNAL() text) has.
    int receiverCount(const char* signal) const { return receivers(signal); }
    void setPattern(bool value)
    {
        pattern = value;
        _notifyIsPatternInstanceChanged();
    }

protected:
    void _startResize(QQuickItem::TransformOrigin) override {}
    void _resize(QQuickItem::TransformOrigin, double, double, double, double) override {}
    void _finishResize(QQuickItem::TransformOrigin) override {}
    bool _fitToContent() override { return false; }
};

/// A group with implicit IOs whose minimum height follows its implicit IO rows.
class TestImplicitIOsGroup : public SystemViewBaseResizableGroupWithImplicitIOsInstance
{
    Q_OBJECT

public:
    explicit TestImplicitIOsGroup(const QString& uuid = TarnelUtils::generateUUID(), QObject* parent = nullptr)
        : SystemViewBaseResizableGroupWithImplicitIOsInstance(uuid, parent)
    {
    }

protected:
    double _computeMinimumHeight() override
    {
        return computeMinHeightFromIoCount(implicitInputsAsReference().count(), implicitOutputsAsReference().count());
    }
};

/// A small class type that keeps its inputs, outputs and services, as a class-type plug-in does.
class TestClassType : public Class
{
    Q_OBJECT

public:
    explicit TestClassType(const QString& name = QStringLiteral("Pump"), QObject* parent = nullptr)
        : Class(QStringLiteral("test_class_type"), TarnelUtils::generateUUID(), parent)
    {
        setname(name);
    }

    /// Owned by the class (QObject child), so they outlive its destroyed() signal.
    IO* addIO(IOType::Value type, const QString& name, IOValueType::Value valueType = IOValueType::INTEGER)
    {
        auto* io = new IO(type, name, valueType, this);
        (type == IOType::INPUT ? inputs : outputs).append(io);
        return io;
    }
    Service* addService(const QString& name)
    {
        auto* service = new Service(name, this);
        services.append(service);
        return service;
    }

    QList<IO*> getInputs() const override { return inputs; }
    QList<IO*> getOutputs() const override { return outputs; }
    QList<Service*> getServices() const override { return services; }
    IO* getIO(IOType::Value type, const QString& name) const override
    {
        for (IO* io : (type == IOType::INPUT) ? inputs : outputs) {
            if (io->name() == name)
                return io;
        }
        return nullptr;
    }
    qsizetype getIOIndex(IO* io) override { return ((io->type() == IOType::INPUT) ? inputs : outputs).indexOf(io); }
    Service* getService(const QString& name) const override
    {
        for (Service* service : services) {
            if (service->name() == name)
                return service;
        }
        return nullptr;
    }

    QList<IO*> inputs;
    QList<IO*> outputs;
    QList<Service*> services;
};

#endif // SYSTEMVIEWTESTINSTANCES_H
