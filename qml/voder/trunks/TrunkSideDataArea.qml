import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// One side of a trunk: the servers' addresses and ports with the state of each link. Secure TCP
// is the partner's choice; this side's follows from it.
VoderGroupBox {
    id: side
    enum AreaType { Self, Partner }
    required property int type
    property var trunkData: null
    property var trunkSideStatus: null
    property string displayTitle: ""
    readonly property var addressFields: [a_ip1, a_ip2, b_ip1, b_ip2]
    readonly property bool validCtrl: addressFields.every(field => field.validIp)
    property alias secureBox: secure_box

    // Marks the first invalid address, in reading order, and says whether all are valid.
    function validate() {
        for (let i = 0; i < addressFields.length; ++i) {
            if (!addressFields[i].isValid()) {
                addressFields[i].validate()
                return false
            }
        }
        return true
    }
    function linkState(name) {
        return trunkSideStatus && trunkSideStatus[name] !== undefined ? trunkSideStatus[name]
                                                                       : TolCommonUi.Enums.DeviceConnectionState.NotConfigured // qmllint disable type
    }

    alwaysExpanded: true
    leftPadding: 6
    rightPadding: 6
    title: ""

    component Address: ObjectIpTextFieldWithConnectionIndicator {
        Layout.fillWidth: true
        Layout.preferredWidth: 100  // the grid shares what is left; the implicit width would overflow
        object: side.trunkData
    }
    component Port: ObjectPortField {
        Layout.fillWidth: true
        Layout.preferredWidth: 100  // the grid shares what is left; the implicit width would overflow
        object: side.trunkData
    }

    GridLayout {
        width: parent.width
        columns: 3
        columnSpacing: 6
        rowSpacing: 5
        Item { Layout.preferredWidth: 90; implicitHeight: 0 }
        Item { Layout.fillWidth: true; implicitHeight: 0 }
        Item { Layout.fillWidth: true; implicitHeight: 0 }

        Label {
            text: side.displayTitle
            textFormat: Text.PlainText
            font.bold: true
        }
        ObjectConnectionIndicatorWithLabel {
            objectName: "overallLinkIndicator"
            Layout.columnSpan: 2
            object: side.trunkSideStatus
            propertyName: "overallLinkState"
        }
        ObjectCheckBox {
            id: secure_box
            objectName: "secureTcpBox"
            object: side.trunkData
            propertyName: "serverSecureTCP"
            text: qsTr("Secure TCP")
            externalEnabled: side.type === TrunkSideDataArea.AreaType.Partner
        }
        Label { text: qsTr("Server A"); textFormat: Text.PlainText }
        Label { text: qsTr("Server B"); textFormat: Text.PlainText }

        Label { text: qsTr("IP 1"); textFormat: Text.PlainText }
        Address {
            id: a_ip1
            objectName: "aServerIpAddr0"
            propertyName: "aServerIpAddr0"
            objConnectionState: side.linkState("linkStateA1")
        }
        Address {
            id: b_ip1
            objectName: "bServerIpAddr0"
            propertyName: "bServerIpAddr0"
            objConnectionState: side.linkState("linkStateB1")
        }
        Label { text: qsTr("IP 2"); textFormat: Text.PlainText }
        Address {
            id: a_ip2
            objectName: "aServerIpAddr1"
            propertyName: "aServerIpAddr1"
            objConnectionState: side.linkState("linkStateA2")
        }
        Address {
            id: b_ip2
            objectName: "bServerIpAddr1"
            propertyName: "bServerIpAddr1"
            objConnectionState: side.linkState("linkStateB2")
        }
        Label { text: qsTr("TCP port"); textFormat: Text.PlainText }
        Port { objectName: "aServerTcpPort"; propertyName: "aServerTcpPort" }
        Port { objectName: "bServerTcpPort"; propertyName: "bServerTcpPort" }
    }
}
