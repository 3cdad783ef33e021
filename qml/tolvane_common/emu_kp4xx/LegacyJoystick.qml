import QtQuick
import QtQuick.Layouts

// The gateway panel's five-way joystick: a grid of arrow keys around a centre key, one
// direction down at a time, left mouse button only.
Item {
    id: joystick

    required property int joystick_id
    property int iconSize: 12
    property bool holdable: true
    property bool any_held: false
    property int held_idx: -1

    signal action(int btn_direction, int btn_action)

    function isButtonHeld() {
        return any_held
    }
    function isOwnButtonHeld(id) {
        return any_held && held_idx === id
    }
    function setButtonHeld(held, id) {
        any_held = held
        held_idx = held ? id : -1
    }

    // Three equal columns and rows.
    component EmptyItem: Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: joystick.width / 3
        Layout.preferredHeight: joystick.height / 3
    }
    component ButtonItem: IconButton {
        required property int idx
        objectName: "direction" + idx
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: joystick.width / 3
        Layout.preferredHeight: joystick.height / 3
        padding: 0
        icon.width: joystick.iconSize
        icon.height: joystick.iconSize
        holdable: joystick.holdable
        useClick: false
        on_Pressed: {
            if (joystick.isButtonHeld())
                return
            joystick.setButtonHeld(true, idx)
            joystick.action(idx, 1)
        }
        on_Released: {
            if (!joystick.isOwnButtonHeld(idx))
                return
            joystick.setButtonHeld(false)
            joystick.action(idx, 2)
        }
    }

    width: iconSize * 4
    height: iconSize * 4
    implicitWidth: width
    implicitHeight: height

    GridLayout {
        anchors.fill: parent
        columns: 3
        rowSpacing: 0
        columnSpacing: 0

        EmptyItem {}
        ButtonItem { idx: 0; icon.source: "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/baseline_arrow_drop_up_black_18dp.png" }
        EmptyItem {}
        ButtonItem { idx: 3; icon.source: "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/baseline_arrow_left_black_18dp.png" }
        ButtonItem { idx: 4; icon.source: "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/baseline_radio_button_checked_black_18dp.png" }
        ButtonItem { idx: 1; icon.source: "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/baseline_arrow_right_black_18dp.png" }
        EmptyItem {}
        ButtonItem { idx: 2; icon.source: "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/baseline_arrow_drop_down_black_18dp.png" }
        EmptyItem {}
    }

    // A joystick that goes while a direction is down lets the panel know it is up again.
    Component.onDestruction: {
        if (!any_held)
            return
        const direction = held_idx
        // Cleared first so that the key's own farewell sends nothing more.
        setButtonHeld(false)
        action(direction, 2)
    }
}
