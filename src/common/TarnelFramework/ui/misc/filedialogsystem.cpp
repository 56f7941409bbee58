#include "filedialogsystem.h"

#include <QFileDialog>

FileDialogSystem::FileDialogSystem(QObject* parent)
    : QObject(parent)
{
}

FileDialogSystem::~FileDialogSystem() = default;

void FileDialogSystem::settitle(const QString& value)
{
    if (_title != value) {
        _title = value;
        Q_EMIT titleChanged();
    }
}

void FileDialogSystem::setdefaultDirectory(const QString& value)
{
    if (_defaultDirectory != value) {
        _defaultDirectory = value;
        Q_EMIT defaultDirectoryChanged();
    }
}

void FileDialogSystem::setfilter(const QString& value)
{
    if (_filter != value) {
        _filter = value;
        Q_EMIT filterChanged();
    }
}

void FileDialogSystem::setdirectoryOnly(bool value)
{
    if (_directoryOnly != value) {
        _directoryOnly = value;
        Q_EMIT directoryOnlyChanged();
    }
}

void FileDialogSystem::open()
{
    QString path;
    if (_directoryOnly) {
        path = QFileDialog::getExistingDirectory(nullptr, _title, _defaultDirectory, QFileDialog::ShowDirsOnly);
    } else {
        path = QFileDialog::getOpenFileName(nullptr, _title, _defaultDirectory, _filter);
    }
    if (path.isEmpty()) {
        Q_EMIT cancel();
    } else {
        Q_EMIT urlChosen(path);
    }
}

void FileDialogSystem::_ontitleDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void FileDialogSystem::_ondefaultDirectoryDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void FileDialogSystem::_onfilterDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void FileDialogSystem::_ondirectoryOnlyDestroyed(QObject* object)
{
    Q_UNUSED(object)
}
