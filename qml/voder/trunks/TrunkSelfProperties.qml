import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// The trunk's own addresses on this side, one pair per server.
VoderGroupBox {
    id: self_props
    property var trunkData: null
    readonly property var addressFields: [a_ip1, a_ip2, b_ip1, b_ip2]
    readonly property bool validCtrl: addressFields.every(field => field.validIp)

    function validate() {
        for (let i = 0; i < addressFields.length; ++i) {
            if (!addressFields[i].isValid()) {
                addressFields[i].validate()
                return false
            }
        }
        return true
    }

    alwaysExpanded: true
    leftPadding: 6
    rightPadding: 6
    title: ""

    component Address: ObjectIpTextField {
        Layout.fillWidth: true
        Layout.preferredWidth: 100  // the grid shares what is left; the implicit width would overflow
        object: self_props.trunkData
    }

    GridLayout {
        width: parent.width
        columns: 3
        columnSpacing: 6
        rowSpacing: 5
        Item { Layout.preferredWidth: 90; implicitHeight: 0 }
        Item { Layout.fillWidth: true; implicitHeight: 0 }
        Item { Layout.fillWidth: true; implicitHeight: 0 }

        Label { text: qsTr("Trunk"); textFormat: Text.PlainText; font.bold: true }
        Label { text: qsTr("Server A"); textFormat: Text.PlainText }
        Label { text: qsTr("Server B"); textFormat: Text.PlainText }
        Label { text: qsTr("IP 1"); textFormat: Text.PlainText }
        Address { id: a_ip1; objectName: "trunkIpAddrA0"; propertyName: "trunkIpAddrA0" }
        Address { id: b_ip1; objectName: "trunkIpAddrB0"; propertyName: "trunkIpAddrB0" }
        Label { text: qsTr("IP 2"); textFormat: Text.PlainText }
        Address { id: a_ip2; objectName: "trunkIpAddrA1"; propertyName: "trunkIpAddrA1" }
        Address { id: b_ip2; objectName: "trunkIpAddrB1"; propertyName: "trunkIpAddrB1" }
    }
}
