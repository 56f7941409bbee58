#ifndef TARNELMODULEWINDOWVIEWINSTANCE_P_H
#define TARNELMODULEWINDOWVIEWINSTANCE_P_H

#include <QCoreApplication>

#include <TarnelFramework/plugins/abstracttarnelmoduleviewinstance.h>

namespace Internal {

/**
 * What the Quick and Widgets view instances share: a window of type @p Window
 * that offers the opening and life-cycle operations, deleted with the instance
 * if it still exists. The subclass watches the window's destruction (and stops
 * watching in its destructor) and calls _forgetWindow().
 */
template<typename Window>
class TarnelModuleWindowViewInstance : public AbstractTarnelModuleViewInstance
{
public:
    TarnelModuleWindowViewInstance(Window* window, bool isPrimary, QObject* parent)
        : AbstractTarnelModuleViewInstance(isPrimary, parent)
        , _window(window)
    {
    }

    ~TarnelModuleWindowViewInstance() override
    {
        // Once the application object is gone (plug-ins unloaded at the very end of the process), a window can no
        // longer be destroyed without crashing in Qt: the process is ending, the window is left to it.
        if (QCoreApplication::instance() != nullptr)
            delete _window;
    }

    /// Null once the window is gone.
    Window* window() const { return _window; }

    QSize size() const override { return (_window != nullptr) ? _window->size() : QSize(); }

    void setsize(const QSize& size) override
    {
        if (_window != nullptr)
            _window->resize(size);
    }

    void show() override
    {
        if (_window != nullptr)
            _window->show();
    }

    void open(QObject* object, const QVariantList& customArguments) override
    {
        if (_window != nullptr)
            _window->onOpened(object, customArguments);
    }

    void onApplicationAboutToQuit() override { _relay(&Window::onApplicationAboutToQuit); }
    void onApplicationCrashed() override { _relay(&Window::onApplicationCrashed); }
    void onApplicationKilled() override { _relay(&Window::onApplicationKilled); }
    void onSystemSleep() override { _relay(&Window::onSystemSleep); }
    void onSystemWake() override { _relay(&Window::onSystemWake); }

protected:
    void _forgetWindow()
    {
        _window = nullptr;
        Q_EMIT viewDestroyed();
    }

    Window* _window = nullptr;

private:
    void _relay(void (Window::*notification)())
    {
        if (_window != nullptr)
            (_window->*notification)();
    }
};

} // namespace Internal

#endif // TARNELMODULEWINDOWVIEWINSTANCE_P_H
