import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// The network settings of the editor's node: device, port, security and broker. Every
// change made here first disconnects when connected.
Rectangle {
    id: root

    readonly property int sectionAnimationDuration: 200
    // "tcp://", an IPv4 address or a dotted host name, a colon and a port from 1 to 65535.
    readonly property var endpointRegularExpression: /^(?:tcp:\/\/(((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)|(([a-zA-Z0-9]|[a-zA-Z0-9][a-zA-Z0-9\-]*[a-zA-Z0-9])\.)+([A-Za-z]|[A-Za-z][A-Za-z0-9\-]*[A-Za-z0-9])):(1|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5]))+$/

    property alias deviceComboBox: deviceComboBox
    property alias portField: portField
    property alias securityCheckBox: securityCheckBox
    property alias brokerCheckBox: brokerCheckBox
    property alias brokerAddressField: brokerAddressField
    property alias serveAsBrokerCheckBox: serveAsBrokerCheckBox

    // Disconnects first when connected: a change of the network settings needs a new connection.
    function _disconnectIfNeeded() {
        if (NetworkConfiguration.isConnected)
            NetworkConfiguration.disconnectFromOrvalink();
    }

    // A local path from a file dialog's URL.
    function _pathOf(url) {
        var text = url.toString();
        if (text.startsWith("file://"))
            text = decodeURIComponent(text.substring(7));
        return text;
    }

    function deviceLabel(device) {
        if (Qt.platform.os === "osx") {
            var friendlyName = NetworkConfiguration.getNetworkDeviceFriendlyName(device);
            if (friendlyName !== "")
                return qsTr("%1  (%2)").arg(device).arg(friendlyName);
        }
        return device;
    }

    function setCurrentDevice(device) {
        if (device === "" || device === NetworkConfiguration.currentNetworkDevice)
            return;
        _disconnectIfNeeded();
        NetworkConfiguration.currentNetworkDevice = device;
    }

    // Applies the port when it is acceptable; the field shows the current port again.
    function applyPort() {
        if (portField.acceptableInput) {
            var port = parseInt(portField.text, 10);
            if (port !== NetworkConfiguration.currentPort) {
                _disconnectIfNeeded();
                NetworkConfiguration.currentPort = port;
            }
        }
    }

    function setSecurity(activated) {
        _disconnectIfNeeded();
        NetworkConfiguration.isOrvalinkSecurityActivated = activated;
        if (!activated) {
            NetworkConfiguration.privateCertificateFilePath = "";
            NetworkConfiguration.publicCertificatesDirPath = "";
        }
    }

    function applyBrokerAddress() {
        var text = brokerAddressField.text;
        if (NetworkConfiguration.isValidTCPURL(text) && text !== NetworkConfiguration.brokerAddress) {
            _disconnectIfNeeded();
            NetworkConfiguration.updateBrokerAddress(text);
        }
    }

    width: 329
    height: content.implicitHeight + 18 + 20
    color: TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2
    radius: 5

    // Wheel events stop here instead of reaching the canvas below.
    MouseArea {
        objectName: "panelInputBlocker"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 18
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 16

        Column {
            width: parent.width
            spacing: 4

            PanelLabel { text: qsTr("Network device") }

            DarkStringComboBox {
                id: deviceComboBox
                objectName: "deviceComboBox"
                width: parent.width
                model: NetworkConfiguration.availableNetworkDevices
                initialValue: NetworkConfiguration.currentNetworkDevice
                placeholderText: (count === 0) ? qsTr("No device available") : qsTr("Select a network device")
                emptyModelText: qsTr("No device available")
                function prettyPrint(text) {
                    return root.deviceLabel(text);
                }
                onActivated: index => root.setCurrentDevice(deviceComboBox.textAt(index))
            }
        }

        Column {
            width: parent.width
            spacing: 4

            PanelLabel { text: qsTr("Port") }

            DarkTextFieldErrorHandler {
                id: portField
                objectName: "portField"
                width: parent.width
                placeholderText: "5670"
                errorText: qsTr("Invalid port")
                validator: IntValidator { bottom: 1; top: 65535 }
                text: NetworkConfiguration.currentPort

                function isValid(text) {
                    var value = Number(text);
                    return /^[0-9]+$/.test(text) && value >= 1 && value <= 65535;
                }

                onActiveFocusChanged: {
                    if (!activeFocus) {
                        root.applyPort();
                        portField.text = Qt.binding(function() { return NetworkConfiguration.currentPort; });
                    }
                }
                onAccepted: portField.focus = false
            }
        }

        Column {
            width: parent.width
            spacing: 8

            CheckboxDark {
                id: securityCheckBox
                objectName: "securityCheckBox"
                text: qsTr("Security")
                checked: NetworkConfiguration.isOrvalinkSecurityActivated
                onToggled: {
                    root.setSecurity(securityCheckBox.checked);
                    securityCheckBox.checked = Qt.binding(function() { return NetworkConfiguration.isOrvalinkSecurityActivated; });
                }
            }

            AnimatedSection {
                objectName: "securitySection"
                width: parent.width
                shown: NetworkConfiguration.isOrvalinkSecurityActivated

                Column {
                    width: parent.width
                    spacing: 8

                    PanelLabel { text: qsTr("Tarnel private certificate") }

                    FileDialogInputDark {
                        objectName: "privateCertificateInput"
                        width: parent.width
                        defaultDirectory: NetworkConfiguration.defaultSecurityDirPath
                        placeholderText: qsTr("Choose a certificate...")
                        currentPath: NetworkConfiguration.privateCertificateFilePath
                        onUrlChosen: url => {
                            root._disconnectIfNeeded();
                            NetworkConfiguration.privateCertificateFilePath = root._pathOf(url);
                        }
                    }

                    Row {
                        spacing: 6

                        PanelLabel { text: qsTr("Public certificates directory") }

                        WarningIcon {
                            objectName: "publicCertificatesWarning"
                            shown: NetworkConfiguration.privateCertificateFilePath !== ""
                                   && NetworkConfiguration.publicCertificatesDirPath === ""
                            tooltipText: qsTr("Path to public certificates is mandatory")
                        }
                    }

                    FileDialogInputDark {
                        objectName: "publicCertificatesInput"
                        width: parent.width
                        directoryOnly: true
                        defaultDirectory: NetworkConfiguration.defaultSecurityDirPath
                        placeholderText: qsTr("Choose certificates directory...")
                        currentPath: NetworkConfiguration.publicCertificatesDirPath
                        onUrlChosen: url => {
                            root._disconnectIfNeeded();
                            NetworkConfiguration.publicCertificatesDirPath = root._pathOf(url);
                        }
                    }
                }
            }
        }

        Column {
            width: parent.width
            spacing: 8

            CheckboxDark {
                id: brokerCheckBox
                objectName: "brokerCheckBox"
                text: qsTr("Broker")
                checked: NetworkConfiguration.isBrokerActivated
                onToggled: {
                    root._disconnectIfNeeded();
                    NetworkConfiguration.isBrokerActivated = brokerCheckBox.checked;
                    brokerCheckBox.checked = Qt.binding(function() { return NetworkConfiguration.isBrokerActivated; });
                }
            }

            AnimatedSection {
                objectName: "brokerSection"
                width: parent.width
                shown: NetworkConfiguration.isBrokerActivated

                Column {
                    width: parent.width
                    spacing: 8

                    PanelLabel { text: qsTr("Endpoint") }

                    DarkTextField {
                        objectName: "brokerEndpointField"
                        width: parent.width
                        readOnly: true
                        text: NetworkConfiguration.brokerEndpoint
                        validator: RegularExpressionValidator { regularExpression: root.endpointRegularExpression }
                    }

                    PanelLabel { text: qsTr("Broker address") }

                    DarkTextFieldErrorHandler {
                        id: brokerAddressField
                        objectName: "brokerAddressField"
                        width: parent.width
                        placeholderText: "tcp://ip_address:port"
                        errorText: qsTr("Invalid address (ip_address:port)")
                        text: NetworkConfiguration.brokerAddress

                        function isValid(text) {
                            return NetworkConfiguration.isValidTCPURL(text);
                        }

                        onActiveFocusChanged: {
                            if (!activeFocus) {
                                isInErrorState = !isValid(text);
                                root.applyBrokerAddress();
                            }
                        }
                        onAccepted: brokerAddressField.focus = false
                    }

                    CheckboxDark {
                        id: serveAsBrokerCheckBox
                        objectName: "serveAsBrokerCheckBox"
                        text: qsTr("Serve as broker")
                        checked: NetworkConfiguration.serveAsBroker
                        onToggled: {
                            root._disconnectIfNeeded();
                            NetworkConfiguration.serveAsBroker = serveAsBrokerCheckBox.checked;
                            serveAsBrokerCheckBox.checked = Qt.binding(function() { return NetworkConfiguration.serveAsBroker; });
                        }
                    }

                    Column {
                        width: parent.width
                        spacing: 8
                        visible: NetworkConfiguration.isOrvalinkSecurityActivated && !NetworkConfiguration.serveAsBroker

                        Row {
                            spacing: 6

                            PanelLabel { text: qsTr("Broker public certificate") }

                            WarningIcon {
                                objectName: "brokerCertificateWarning"
                                shown: NetworkConfiguration.brokerPublicCertificate === ""
                                tooltipText: qsTr("A public certificate must be provided for the broker")
                            }
                        }

                        FileDialogInputDark {
                            objectName: "brokerCertificateInput"
                            width: parent.width
                            defaultDirectory: NetworkConfiguration.defaultSecurityDirPath
                            placeholderText: qsTr("Choose a certificate...")
                            currentPath: NetworkConfiguration.brokerPublicCertificate
                            onUrlChosen: url => {
                                root._disconnectIfNeeded();
                                NetworkConfiguration.brokerPublicCertificate = root._pathOf(url);
                            }
                        }
                    }
                }
            }
        }
    }

    component PanelLabel: Text {
        height: 16
        font.family: "Asap"
        font.pixelSize: 14
        font.weight: Font.Medium
        color: TarnelUISketchTheme.orvColorWhite
        verticalAlignment: Text.AlignVCenter
    }

    component WarningIcon: Image {
        property bool shown: false
        property string tooltipText: ""

        width: 16
        height: 16
        sourceSize: Qt.size(16, 16)
        visible: shown
        source: "qrc:/resources/svg/icon/warning.svg"

        HoverHandler {
            id: warningHover
        }

        ZqSharedTooltip.text: tooltipText
        ZqSharedTooltip.visible: warningHover.hovered
        ZqSharedTooltip.delay: 300
    }

    // A section that opens and closes with an animated height.
    component AnimatedSection: Item {
        id: section

        property bool shown: false
        default property alias sectionContent: sectionContainer.data

        height: shown ? sectionContainer.childrenRect.height : 0
        clip: true
        visible: height > 0

        Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

        Item {
            id: sectionContainer
            width: section.width
            height: childrenRect.height
        }
    }
}
