import QtQuick
import Tarnel.Library.Classes 1.0

// Package view of agent-class packages: the library's default package view.
DefaultPackageViewItem {
}
