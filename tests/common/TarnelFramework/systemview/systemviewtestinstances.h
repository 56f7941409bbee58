#ifndef SYSTEMVIEWTESTINSTANCES_H
#define SYSTEMVIEWTESTINSTANCES_H

// Small concrete instances for the tests: the abstract bases of the instance
// tree with the hooks that class instances and tools supply.

#include <QStringList>

#include <TarnelFramework/document/system/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/system/systemviewbaseinstance.h>
#include <TarnelFramework/document/system/systemviewbaseresizablegroupwithimplicitiosinstance.h>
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
    void setPattern(bool value)
    {
        pattern = value;
        Q_EMIT isPatternInstanceChanged();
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

#endif // SYSTEMVIEWTESTINSTANCES_H
