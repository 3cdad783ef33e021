import QtQuick
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// A round lamp for the connection state object[propertyName].
RowLayout {
    id: indicator
    required property var object
    required property string propertyName
    readonly property int connectionState: !!object && object.valid !== false && object[propertyName] !== undefined
                                           && object[propertyName] !== null
                                           ? object[propertyName] : TolCommonUi.Enums.DeviceConnectionState.NotConfigured // qmllint disable type
    readonly property bool _connected: connectionState === TolCommonUi.Enums.DeviceConnectionState.Connected // qmllint disable type
    readonly property bool _disconnected: connectionState === TolCommonUi.Enums.DeviceConnectionState.Disconnected // qmllint disable type

    Rectangle {
        objectName: "connectionLamp"
        implicitWidth: 12
        implicitHeight: 12
        radius: 6
        border.width: 1
        color: indicator._connected ? Style.lampGreen : (indicator._disconnected ? Style.highlightBaseRed : Style.lampGrey)
        border.color: indicator._connected ? Style.lampGreen : (indicator._disconnected ? Style.lampRed : Style.lampGrey)
    }
}
