import QtQuick

// A device object as the synchronization settings read it; `writes` logs what they set.
QtObject {
    property bool valid: true
    property int deviceType: 1
    property bool isKp4xx: false
    property bool isKp4xxDeviceEmulator: false
    property bool isGatewayDevice: false
    property int trunkRole: 2
    property bool syncEnabled: true
    property bool syncPtpEnabled: false
    property int syncResamplerType: 5
    property int rtpSyncProtocolVersion: 1
    property var writes: []
    property bool _made: false

    Component.onCompleted: _made = true
    onSyncEnabledChanged: if (_made) writes.push(["syncEnabled", syncEnabled])
    onSyncPtpEnabledChanged: if (_made) writes.push(["syncPtpEnabled", syncPtpEnabled])
    onSyncResamplerTypeChanged: if (_made) writes.push(["syncResamplerType", syncResamplerType])
}
