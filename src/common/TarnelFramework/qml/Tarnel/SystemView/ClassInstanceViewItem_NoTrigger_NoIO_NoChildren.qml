import QtQuick
import QtQuick.Window
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.SystemView 1.0

// The box of a class instance: background, header with the icon, the names, the
// conflict badge, the on/off toggle and the running count, the feedback of patterns
// and simulations, the border and the selection, and the header shown in its place
// while the instance is too small on screen. Items given to it go below the header.
BasicClassInstanceViewItem {
    id: root

    default property alias boxContentData: boxContent.data

    readonly property alias backgroundItem: background
    readonly property alias headerItem: header
    readonly property alias contentItem: boxContent
    readonly property alias frontItem: front

    readonly property bool isAtFirstLevel: !!(root.instance && root.instance.isAtFirstLevel)
    readonly property bool hideLevel: !!(root.instance && root.instance.instances && root.instance.instances.count > 0)
                                      && root.zoom >= SystemViewTheme.groupInstanceMaximumZoom
    readonly property real childrenMinimumZoom: root.isAtFirstLevel
        ? 0 : SystemViewTheme.contentMinimumZoom * (root.instance ? root.instance.contentScaleRelativeCoefficient : 1)
    readonly property bool headerVisible: !root.hideLevel && (root.isAtFirstLevel || root.zoom >= root.childrenMinimumZoom)
    readonly property bool unzoomedHeaderVisible: !root.hideLevel && !root.headerVisible
    readonly property bool agentIsOn: !!(root.instance && root.instance.agentIsRunning)
    readonly property bool simulationIsActive: !!(root.instance && root.instance.simulationActive)

    readonly property bool _isAgent: !!(root.instance && root.instance.isAgent)
    readonly property bool _isPatternInstance: !!(root.instance && root.instance.isPatternInstance)
    readonly property bool _containsRunningAgents: !!(root.instance && root.instance.containsRunningAgents)
    readonly property bool _showActions: root._isAgent && root.hovered && !root.dragged
    readonly property int _headerHeight: 60
    readonly property int _radius: 5
    readonly property string _className: (root.instance && root.instance.classObject) ? root.instance.classObject.name : ""
    readonly property string _fullyQualifiedName: (root.instance && root.instance.classObject)
                                                  ? root.instance.classObject.fullyQualifiedName : ""
    readonly property string _instanceName: root.instance ? root.instance.name : ""
    readonly property string primaryText: (root._instanceName !== "") ? root._instanceName : root._className
    readonly property string secondaryText: (root._instanceName !== "" && root._instanceName !== root._className)
                                            ? root._className : ""
    readonly property color _labelColor: root.agentIsOn ? SystemViewTheme.palette.activeTextColor
                                                        : SystemViewTheme.palette.textColor
    readonly property string _iconText: OrvsystemFont.iconEnumValueToText(root.instance ? root.instance.icon
                                                                                        : SystemDocumentIcon.ICON_CLASS)
    // Whole units below zoom 0.66 and a constant above it, so that zooming rebuilds
    // the outline only when its width really changes.
    readonly property int _selectedBorderWidth: (root.zoom > 0.66) ? 3 : Math.floor(2 / Math.max(root.zoom, 1e-6)) + 1
    readonly property bool _borderShown: !root.hideLevel && (SystemViewTheme.palette.classBorderVisible || root.selected)
    readonly property int _borderWidth: root.selected ? root._selectedBorderWidth : 1
    // The badge image is rendered at the zoom rounded up, kept within reason.
    readonly property int _badgeRenderScale: Math.max(1, Math.min(Math.ceil(root.zoom), 8))
    readonly property bool _hatchRunning: root.simulationIsActive
    readonly property string _hatchSource: root.agentIsOn ? "qrc:/resources/svg/dark-hatch-pattern.svg"
                                                          : "qrc:/resources/svg/light-hatch-pattern.svg"
    readonly property real _hatchOpacity: (SystemViewTheme.isDark || root.agentIsOn) ? 0.2 : 0.7

    function _instanceColor(usage) {
        return SystemViewTheme.instanceColorFor(root.isAtFirstLevel, root.instance ? root.instance.color : 0, usage,
                                                SystemViewTheme.palette);
    }

    function _openConflicts() {
        if (!root.instance)
            return;
        if (root.instance.agentsCountWithConflicts === 1) {
            const agents = root.instance.getAgentsWithConficts();
            if (agents.length === 1) {
                SystemViewManager.openConflicts(root.instance, agents[0]);
                return;
            }
        }
        SystemViewManager.openPalette(root.instance);
    }

    function _switchAgent() {
        if (!root.instance)
            return;
        if (root.instance.agentIsRunning)
            SystemViewManager.turnOffInstance(root.instance);
        else if (root.instance.canBeLaunched)
            SystemViewManager.turnOnInstance(root.instance);
    }

    // 1. Background.
    ZqRectangle {
        id: background

        objectName: "background"
        anchors.fill: parent
        visible: !root.hideLevel
        radius: root._radius
        color: (root.selected || !!(root.instance && root.instance.isPatternRoot))
               ? root._instanceColor(SystemDocumentColorUsage.INSTANCE_SELECTION_FILL)
               : root._instanceColor(SystemDocumentColorUsage.INSTANCE_DEFAULT_FILL)
        fuzzyColor: root._instanceColor(SystemDocumentColorUsage.INSTANCE_AGENT_ON_SHADOW)
        fuzzyRadius: (!root._isAgent && root._containsRunningAgents) ? 12 : 0

        Behavior on fuzzyRadius {
            NumberAnimation {
                duration: TarnelTheme.motion.duration.fast
            }
        }
    }

    // 2. Header.
    Item {
        id: header

        objectName: "header"
        width: parent.width
        height: root._headerHeight
        visible: root.headerVisible

        readonly property bool hovered: headerHover.hovered
        readonly property bool labelHovered: primaryLabelHover.hovered || secondaryLabelHover.hovered

        HoverHandler {
            id: headerHover
        }

        ZqSharedTooltip.text: root.instance ? root.instance.comment : ""
        ZqSharedTooltip.visible: !!root.instance && root.instance.comment !== "" && header.hovered
                                 && !header.labelHovered && !root.dragged
        ZqSharedTooltip.delay: 500
        ZqSharedTooltip.maximumWidth: 260
        ZqSharedTooltip.maximumLineCount: 12
        ZqSharedTooltip.wrapMode: Text.Wrap

        ZqRectangle {
            objectName: "agentHeaderBackground"
            anchors.fill: parent
            visible: root._isAgent
            topLeftRadius: root._radius
            topRightRadius: root._radius
            color: root.agentIsOn ? root._instanceColor(SystemDocumentColorUsage.INSTANCE_AGENT_ON_HEADER)
                                  : root._instanceColor(SystemDocumentColorUsage.INSTANCE_DEFAULT_HEADER)
        }

        // Made only while a simulation runs.
        Loader {
            width: parent.width
            height: parent.height - (separator.visible ? 1 : 0)
            active: root._hatchRunning && root.headerVisible

            sourceComponent: SeamlessHatchPattern {
                objectName: "headerHatch"
                running: true
                source: root._hatchSource
                opacity: root._hatchOpacity
            }
        }

        Text {
            id: icon

            objectName: "icon"
            x: 14
            y: 10
            width: 16
            height: 16
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: OrvsystemFont.family
            font.pixelSize: 16
            color: root._labelColor
            text: root._iconText
        }

        Text {
            id: primaryLabel

            objectName: "primaryLabel"
            x: icon.x + icon.width + 6
            y: 6
            width: Math.max(0, actionsRow.x - 6 - primaryLabel.x)
            elide: Text.ElideRight
            font.family: "Asap Condensed"
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: root._labelColor
            text: root.primaryText

            HoverHandler {
                id: primaryLabelHover
            }

            ZqSharedTooltip.text: root._fullyQualifiedName
            ZqSharedTooltip.delay: 250
            ZqSharedTooltip.visible: primaryLabelHover.hovered && !root.dragged && root.secondaryText === ""
                                     && (primaryLabel.truncated || primaryLabel.text !== root._fullyQualifiedName)
        }

        Text {
            id: secondaryLabel

            objectName: "secondaryLabel"
            x: icon.x
            y: icon.y + icon.height + 3
            width: Math.max(0, parent.width - secondaryLabel.x - 12)
            visible: root.secondaryText !== ""
            elide: Text.ElideRight
            font.family: "Asap Condensed"
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: root._labelColor
            text: root.secondaryText

            HoverHandler {
                id: secondaryLabelHover
            }

            ZqSharedTooltip.text: root._fullyQualifiedName
            ZqSharedTooltip.delay: 250
            ZqSharedTooltip.visible: secondaryLabelHover.hovered && !root.dragged
                                     && (secondaryLabel.truncated || secondaryLabel.text !== root._fullyQualifiedName)
        }

        Row {
            id: actionsRow

            objectName: "actionsRow"
            anchors.top: parent.top
            anchors.topMargin: 11
            anchors.right: parent.right
            anchors.rightMargin: 12
            height: 20
            spacing: 4

            // Made only while shown: hidden, it would still be rendered anew each time
            // the zoom crosses a whole number.
            Loader {
                id: conflictBadgeLoader

                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 18
                visible: !!(root.instance && root.instance.hasConflicts)
                active: conflictBadgeLoader.visible

                sourceComponent: Image {
                    objectName: "conflictBadge"
                    source: "qrc:/resources/svg/icon/warning-agent-1.svg"
                    sourceSize: Qt.size(20 * root._badgeRenderScale * Screen.devicePixelRatio,
                                        18 * root._badgeRenderScale * Screen.devicePixelRatio)
                    fillMode: Image.PreserveAspectFit

                    TapHandler {
                        onTapped: root._openConflicts()
                    }
                }
            }

            // The button itself is made only while it shows (over a hovered agent).
            Loader {
                id: agentToggle

                objectName: "agentToggle"
                // As the button shows it.
                readonly property bool checked: root.agentIsOn

                width: 24
                height: 20
                opacity: root._showActions ? 1 : 0
                visible: opacity > 0 && !!root.instance && !root.instance.isInPatternSystemView
                         && NetworkConfiguration.isConnected && (root.agentIsOn || root.instance.canBeLaunched)
                active: agentToggle.visible

                Behavior on opacity {
                    NumberAnimation {
                        duration: TarnelTheme.motion.duration.slow
                    }
                }

                sourceComponent: S.ToggleIconDark {
                    objectName: "agentToggleButton"
                    text: OrvtarnelFont.iconPower
                    checkable: false
                    checked: root.agentIsOn
                    onClicked: root._switchAgent()
                }
            }
        }

        // Made only while more than one agent runs for the instance.
        Loader {
            id: runningCount

            objectName: "runningCount"
            anchors.top: actionsRow.bottom
            anchors.topMargin: 4
            anchors.right: parent.right
            anchors.rightMargin: 12
            width: 24
            height: 20
            visible: !!(root.instance && root.instance.numberOfRunningInstances > 1)
            active: runningCount.visible

            sourceComponent: Rectangle {
                radius: 3
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(root._labelColor.r, root._labelColor.g, root._labelColor.b, 0.4)

                Text {
                    objectName: "runningCountText"
                    anchors.centerIn: parent
                    font.family: "Asap Condensed"
                    font.pixelSize: 16
                    font.bold: true
                    color: root._labelColor
                    text: root.instance ? root.instance.numberOfRunningInstances : ""
                }
            }
        }

        Rectangle {
            id: separator

            objectName: "separator"
            y: parent.height - 1
            width: parent.width
            height: 2
            visible: !root._isAgent && !root._isPatternInstance
            color: root._instanceColor(SystemDocumentColorUsage.INSTANCE_DEFAULT_HEADER)
        }
    }

    // 3. Pattern-instance feedback over the content area, made only while it shows.
    Loader {
        objectName: "patternFeedback"
        anchors.fill: parent
        anchors.topMargin: root._headerHeight - (root._isAgent ? 0 : 1)
        visible: root.headerVisible && root._isPatternInstance
        active: root.headerVisible && root._isPatternInstance

        sourceComponent: Item {
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: SystemViewTheme.colorWithOpacity(
                                   root._instanceColor(SystemDocumentColorUsage.INSTANCE_PATTERN_GRADIENT_ACCENT),
                                   SystemViewTheme.palette.patternFillGradientAccentColorOpacity,
                                   SystemViewTheme.palette)
                    }
                    GradientStop {
                        position: 1
                        color: SystemViewTheme.palette.patternFillGradientBaseColor
                    }
                }
            }

            ZqFastLinearGradientBorder {
                anchors.fill: parent
                borderWidth: 2
                opacity: SystemViewTheme.palette.patternBorderOpacity
                bottomLeftRadius: root._radius
                bottomRightRadius: root._radius
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: SystemViewTheme.palette.patternFillGradientBaseColor
                    }
                    GradientStop {
                        position: 0.5
                        color: root._instanceColor(SystemDocumentColorUsage.INSTANCE_PATTERN_GRADIENT_ACCENT)
                    }
                    GradientStop {
                        position: 1
                        color: SystemViewTheme.palette.patternFillGradientBaseColor
                    }
                }
            }
        }
    }

    // The children of derived items, below the header.
    Item {
        id: boxContent

        objectName: "boxContent"
        anchors.fill: parent
        anchors.topMargin: root._headerHeight
    }

    // 4. Border and selection.
    ZqRectangle {
        id: outline

        objectName: "outline"
        anchors.fill: parent
        visible: root._borderShown
        radius: root._radius
        color: "transparent"
        border.width: root._borderWidth
        border.color: root.selected ? SystemViewTheme.palette.selectionColor
                                    : root._instanceColor(SystemDocumentColorUsage.INSTANCE_BORDER)
    }

    // 5. The header in the place of the whole box while it is too small on screen, made
    // only while it shows.
    Loader {
        id: unzoomedHeader

        objectName: "unzoomedHeader"
        anchors.fill: parent
        visible: root.unzoomedHeaderVisible
        active: root.unzoomedHeaderVisible

        sourceComponent: Item {
            id: unzoomedContent

            readonly property bool runningFeedback: root.agentIsOn || root._containsRunningAgents
            readonly property real textScale: (root.isAtFirstLevel || !root.instance || !root.instance.parentGroup())
                                              ? 1 : 1 / Math.max(root.instance.parentGroup().contentScale, 1e-6)
            readonly property color labelColor: unzoomedContent.runningFeedback
                                                ? SystemViewTheme.palette.activeTextColor
                                                : SystemViewTheme.palette.textColor

            clip: unzoomedColumn.height * unzoomedColumn.scale > unzoomedHeader.height

            Rectangle {
                anchors.fill: parent
                visible: root._isPatternInstance && !unzoomedContent.runningFeedback
                opacity: SystemViewTheme.palette.patternBorderOpacity
                color: root._instanceColor(SystemDocumentColorUsage.INSTANCE_PATTERN_GRADIENT_ACCENT)
            }

            Rectangle {
                objectName: "unzoomedRunningFeedback"
                anchors.fill: parent
                radius: 3
                visible: unzoomedContent.runningFeedback
                color: root.agentIsOn
                       ? root._instanceColor(SystemDocumentColorUsage.INSTANCE_UNZOOMED_AGENT_ON_FEEDBACK)
                       : root._instanceColor(SystemDocumentColorUsage.INSTANCE_UNZOOMED_CONTAINS_ON_AGENTS_FEEDBACK)
            }

            SeamlessHatchPattern {
                anchors.fill: parent
                running: root._hatchRunning
                source: root._hatchSource
                opacity: root._hatchOpacity
            }

            Column {
                id: unzoomedColumn

                objectName: "unzoomedColumn"
                readonly property real neededWidth: Math.ceil(Math.max(16 + 6 + primaryMetrics.advanceWidth,
                                                                       secondaryMetrics.advanceWidth))

                anchors.horizontalCenter: parent.horizontalCenter
                y: (unzoomedColumn.height * unzoomedColumn.scale > unzoomedHeader.height)
                   ? 0 : (unzoomedHeader.height - unzoomedColumn.height) / 2
                transformOrigin: (unzoomedColumn.height * unzoomedColumn.scale > unzoomedHeader.height)
                                 ? Item.Top : Item.Center
                scale: unzoomedContent.textScale
                width: Math.max(0, Math.min((unzoomedHeader.width - 2 * 14) / unzoomedContent.textScale,
                                            unzoomedColumn.neededWidth))

                TextMetrics {
                    id: primaryMetrics

                    font: unzoomedPrimary.font
                    text: root.primaryText
                }

                TextMetrics {
                    id: secondaryMetrics

                    font: unzoomedSecondary.font
                    text: root.secondaryText
                }

                Row {
                    height: 24
                    width: parent.width
                    spacing: 6

                    Text {
                        id: unzoomedIcon

                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: OrvsystemFont.family
                        font.pixelSize: 16
                        color: unzoomedContent.labelColor
                        text: root._iconText
                    }

                    Text {
                        id: unzoomedPrimary

                        objectName: "unzoomedPrimaryLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, parent.width - unzoomedIcon.width - 6)
                        elide: Text.ElideRight
                        font.family: "Asap Condensed"
                        font.pixelSize: 20
                        font.weight: Font.DemiBold
                        color: unzoomedContent.labelColor
                        text: root.primaryText

                        HoverHandler {
                            id: unzoomedPrimaryHover
                        }

                        ZqSharedTooltip.text: root._fullyQualifiedName
                        ZqSharedTooltip.delay: 250
                        ZqSharedTooltip.visible: unzoomedPrimaryHover.hovered && !root.dragged
                                                 && root.secondaryText === ""
                                                 && (unzoomedPrimary.truncated
                                                     || unzoomedPrimary.text !== root._fullyQualifiedName)
                    }
                }

                Text {
                    id: unzoomedSecondary

                    objectName: "unzoomedSecondaryLabel"
                    width: parent.width
                    visible: root.secondaryText !== ""
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    font.family: "Asap Condensed"
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: unzoomedContent.labelColor
                    text: root.secondaryText

                    HoverHandler {
                        id: unzoomedSecondaryHover
                    }

                    ZqSharedTooltip.text: root._fullyQualifiedName
                    ZqSharedTooltip.delay: 250
                    ZqSharedTooltip.visible: unzoomedSecondaryHover.hovered && !root.dragged
                                             && (unzoomedSecondary.truncated
                                                 || unzoomedSecondary.text !== root._fullyQualifiedName)
                }
            }
        }
    }

    // 6. Front, over everything.
    Item {
        id: front

        objectName: "front"
        anchors.fill: parent
        visible: !root.hideLevel
    }
}
