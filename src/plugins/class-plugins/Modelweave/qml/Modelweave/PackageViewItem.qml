import QtQuick
import Tarnel.Library.Classes 1.0

// Package view of SysML v2 packages: the library's default package view.
DefaultPackageViewItem {
}
