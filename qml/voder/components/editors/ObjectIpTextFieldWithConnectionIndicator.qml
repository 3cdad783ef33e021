import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// The address field with a small square for the connection state at its right edge; a
// disconnected state shows as not configured while there is no valid address.
ObjectIpTextField {
    id: indicatorField
    property int objConnectionState: TolCommonUi.Enums.DeviceConnectionState.NotConfigured // qmllint disable type
    readonly property int connectionState: objConnectionState === TolCommonUi.Enums.DeviceConnectionState.Disconnected // qmllint disable type
                                           && (text === "" || !isValid())
                                           ? TolCommonUi.Enums.DeviceConnectionState.NotConfigured : objConnectionState // qmllint disable type

    maximumLength: 16
    rightPadding: 22
    Rectangle {
        objectName: "connectionSquare"
        width: 8
        height: 8
        radius: 2
        anchors.right: parent.right
        anchors.rightMargin: 7
        anchors.verticalCenter: parent.verticalCenter
        color: indicatorField.connectionState === TolCommonUi.Enums.DeviceConnectionState.Connected ? Style.connectedColor // qmllint disable type
             : (indicatorField.connectionState === TolCommonUi.Enums.DeviceConnectionState.Disconnected // qmllint disable type
                ? Style.disconnectedColor : Style.notConfiguredColor)
    }
}
