import QtQuick
import tolvane_common.gui as TolCommonUi

// The real panel bridge object with a log of what the faces make it announce and send, in
// order: [name, arguments...], the tables copied as they stand when they change.
TolCommonUi.QmlKp4xxBridge {
    id: bridge
    property var log: []

    // Read list properties are live views of the property: the log keeps copies.
    function _log(entry) { log = log.concat([JSON.parse(JSON.stringify(entry))]) }

    onKp404BoardsChanged: _log(["kp404Boards", bridge.kp404Boards])
    onDectCtrlStateChanged: _log(["dectCtrlState", bridge.dectCtrlState])
    onDectCtrlIdChanged: _log(["dectCtrlId", bridge.dectCtrlId])
    onDectCtrlTypeChanged: _log(["dectCtrlType", bridge.dectCtrlType])
    onGpiChanged: _log(["gpi", bridge.gpi])
    onKp404BoardModify: (board_num, board_type) => _log(["kp404BoardModify", board_num, board_type])
    onEraseDectId: board_num => _log(["eraseDectId", board_num])
    onDectTypeModify: (board_num, dect_contr_num, type) => _log(["dectTypeModify", board_num, dect_contr_num, type])
    onDectCtrlStateModify: (board_num, dect_contr_num, state) => _log(["dectCtrlStateModify", board_num, dect_contr_num, state])
    onDectIdModify: (board_num, dect_contr_num, dect_id) => _log(["dectIdModify", board_num, dect_contr_num, dect_id])
    onGpiModify: gpi => _log(["gpiModify", gpi])
    onScreenDect406MCtrlAction: (param, board, controller, user_val, id) => _log(["dectAction", param, board, controller, user_val, id])
    onScreenJoystickAction: (device_id, screen_id, joystick_id, btn_direction, btn_action) =>
                            _log(["screen", device_id, screen_id, joystick_id, btn_direction, btn_action])
    onMenuJoystickAction: (device_id, joystick_id, btn_direction, btn_action) => _log(["menu", device_id, joystick_id, btn_direction, btn_action])
    onGainJoystickAction: (device_id, joystick_id, btn_direction, btn_action) => _log(["gain", device_id, joystick_id, btn_direction, btn_action])
}
