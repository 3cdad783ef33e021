import QtQuick

// A device object: `valid`, `enabledOnServer`, `connectionState` (Connected unless set) and `id` (set through deviceId); enableDevice() and disableDevice()
// record the request they would send and send nothing for an invalid device or one already in
// that state, as the real object does.
QtObject {
    property string deviceId: "1"
    property string id: deviceId
    property bool valid: true
    property bool enabledOnServer: true
    property int connectionState: 2
    property int disableRequests: 0
    property int enableRequests: 0

    function getTitleOrId() { return id }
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
