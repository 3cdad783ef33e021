import QtQuick
import voder.gui

// The client and server stream bulbs of a device row (or of the abonent of a device that always
// has one); the server bulb keeps the second place when there is no client bulb.
Row {
    id: rtpRow
    required property var labelParent
    required property var tv_model

    readonly property int _info: tv_model ? tv_model.deviceHasRtpStreamInfo : Enums.RtpStreamInfo.None
    readonly property bool _deviceRow: tv_model !== null && tv_model !== undefined
                                       && (tv_model.type === Enums.EntryType.Device || (tv_model.type === Enums.EntryType.Abonent && tv_model.deviceAlwaysOneAbonent === true))

    spacing: 3
    visible: _deviceRow && _info !== Enums.RtpStreamInfo.None

    RtpStateBulb {
        id: clientBulb
        objectName: "clientBulb"
        toolText: qsTr("Client")
        labelParent: rtpRow.labelParent
        state: rtpRow.tv_model ? rtpRow.tv_model.deviceClientRtpStreamState : 0
        visible: rtpRow._info === Enums.RtpStreamInfo.All || rtpRow._info === Enums.RtpStreamInfo.Client
    }
    Item {
        objectName: "clientPlace"
        width: clientBulb.width
        height: clientBulb.height
        visible: !clientBulb.visible
    }
    RtpStateBulb {
        objectName: "serverBulb"
        toolText: qsTr("Server")
        labelParent: rtpRow.labelParent
        state: rtpRow.tv_model ? rtpRow.tv_model.deviceServerRtpStreamState : 0
        visible: rtpRow._info === Enums.RtpStreamInfo.All || rtpRow._info === Enums.RtpStreamInfo.Server
    }
}
