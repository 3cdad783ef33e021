import QtQuick

// The root of every panel face: the device and bridge objects, the face's action signals, and
// the readiness record of its screen canvases that starts monitoring once all are ready.
Item {
    id: area

    required property var deviceObj
    required property var bridgeObj
    property string deviceId: deviceObj?.id ?? ""
    property int screenPanelWidth: 240
    property int screenCount: 14
    property var availableScreens: []
    property bool managed: false
    property bool dbgLogEnabled: false

    // What each canvas reported last, managed or not, so that a new start of management can
    // begin at once when every canvas is still ready: canvases report only on a change.
    property var _lastReports: []

    implicitWidth: screenPanelWidth * screenCount / 2

    signal screenJoystickAction(string device_id, int screenId, int joystick_id, int btn_direction, int btn_action)
    signal contextMenuAction(string device_id, int screenId, int joystick_id, var point)
    signal dropObjectsAction(string device_id, int screenId, int joystick_id, var draggedObjects)

    function dbgLog(str) {
        if (dbgLogEnabled)
            console.log(str)
    }

    function reset() {
        dbgLog("reset of " + deviceId)
        availableScreens = []
        managed = false
    }

    function setCanvasAvailable(screen_id, available) {
        if (screen_id < 0 || screen_id >= screenCount)
            return
        const last = _lastReports.slice()
        last[screen_id] = available
        _lastReports = last
        dbgLog("screen " + screen_id + " available " + available + ", managed " + managed)
        if (managed)
            return
        const record = availableScreens.slice()
        record[screen_id] = available
        availableScreens = record
        _startWhenReady()
    }

    function _startWhenReady() {
        let ready = 0
        for (let i = 0; i < availableScreens.length; ++i) {
            if (availableScreens[i] === true)
                ++ready
        }
        if (ready !== screenCount)
            return
        managed = true
        dbgLog("management of " + deviceId + " starts with " + screenCount + " screens")
        if (bridgeObj)
            bridgeObj.startMonitorDevice(deviceId)
    }

    Connections {
        target: area.bridgeObj
        ignoreUnknownSignals: true
        function onManagementEnabled(device_id, enabled) {
            if (device_id === "" || device_id !== area.deviceId)
                return
            area.reset()
            area.availableScreens = area._lastReports.slice(0, area.screenCount)
            area._startWhenReady()
        }
    }
}
