import QtQuick

// A device object: `valid`, `enabledOnServer`, `connectionState` (Connected unless set) and `id` (set through deviceId); enableDevice() and disableDevice()
// record the request they would send and send nothing for an invalid device or one already in
// that state, as the real object does. A panel face also reads `deviceType`, the abonent object
// (`abonentObject`, null unless a test sets one) and the free channel's abonent id.
QtObject {
    property string deviceId: "1"
    property string id: deviceId
    property bool valid: true
    property bool enabledOnServer: true
    property int connectionState: 2
    property int disableRequests: 0
    property int enableRequests: 0
    property int deviceType: 10  // KP412
    property var abonentObject: null
    property string currentFreeChannelAbonentId: ""

    function getTitleOrId() { return id }
    function getAbonentObject() { return abonentObject }
    function disableDevice() {
        if (!valid || !enabledOnServer)
            return -1
        ++disableRequests
        return 100 + disableRequests
    }
    function enableDevice() {
        if (!valid || enabledOnServer)
            return -1
        ++enableRequests
        return 200 + enableRequests
    }
}
