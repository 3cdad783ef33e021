import QtQuick

// The panel side of the console's bridge as a face sees it: counts the monitoring requests,
// emits regions, clears, management starts and key lamps on a test's call, and records every key action
// as [kind, device, id, direction, action] (screen actions also carry the screen before the id).
QtObject {
    property int startCalls: 0
    property var startedIds: []
    property var actions: []

    signal screenRegionUpdated(string device_id, int screen_id, int x, int y, int w, int h, var data)
    signal screenCleared(string device_id, int screen_id)
    signal managementEnabled(string device_id, bool enabled)
    signal buttonLedUpdated(int button_idx, color colour)

    function startMonitorDevice(dev_id) {
        ++startCalls
        startedIds = startedIds.concat([dev_id])
        return startCalls
    }
    function stopMonitorDevice(dev_id) { return 0 }
    function _record(entry) { actions = actions.concat([entry]) }
    function screenJoystickAction(device_id, screen_id, joystick_id, btn_direction, btn_action) {
        _record(["screen", device_id, screen_id, joystick_id, btn_direction, btn_action])
    }
    function menuJoystickAction(device_id, joystick_id, btn_direction, btn_action) {
        _record(["menu", device_id, joystick_id, btn_direction, btn_action])
    }
    function gainJoystickAction(device_id, joystick_id, btn_direction, btn_action) {
        _record(["gain", device_id, joystick_id, btn_direction, btn_action])
    }
    function dialerButtonAction(device_id, button_id, btn_direction, btn_action) {
        _record(["dialer", device_id, button_id, btn_direction, btn_action])
    }
}
