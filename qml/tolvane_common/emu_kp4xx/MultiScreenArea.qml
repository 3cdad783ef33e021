import QtQuick

// The base of the faces whose screens each carry a row of joysticks: what their cells share. The
// cells forward their own actions, so that a control released as the face goes still reaches
// the bridge.
BaseArea {
    id: area

    property int joystickAmount: 2
    property real screenScale: 1
    property int cellWidth: 170
    property int screenTopMargin: 10
    property bool joystickHoldable: true
    property bool dropsForwarded: true
    // The first ids after the screens' joysticks.
    readonly property int encoderId: screenCount * joystickAmount
    readonly property int menuJoystickId: encoderId + 1
}
