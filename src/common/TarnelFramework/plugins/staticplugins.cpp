// The plug-ins linked into the framework (src/common/StaticPlugins), registered
// with Qt when the framework library is loaded, in this order. Every process
// that loads the framework finds them in QPluginLoader::staticPlugins(), ahead
// of the plug-ins its own executable imports and of any plug-in library.

#include <QtPlugin>

Q_IMPORT_PLUGIN(LibraryEditorPlugin)
Q_IMPORT_PLUGIN(OrvClassPlugin)
Q_IMPORT_PLUGIN(OrvRequirementPlugin)
Q_IMPORT_PLUGIN(ContainerPlugin)
Q_IMPORT_PLUGIN(SplitterPlugin)
Q_IMPORT_PLUGIN(ConflictsPlugin)
