import QtQuick
import QtQuick.Controls
import tolvane_common.gui as TolCommonUi

// A text key of a keypad or board: the left button presses and releases, the right one latches
// a holdable key.
Button {
    id: key

    property bool held: false
    property bool holdable: false
    property bool _down: false

    signal _clicked()
    signal _pressed()
    signal _released()

    function _sendPressed() {
        _down = true
        _pressed()
    }
    function _sendReleased() {
        _down = false
        _released()
    }
    function isHeld() {
        return held
    }
    function setHeld(is_held) {
        held = holdable && is_held
        if (held)
            _sendPressed()
        else
            _sendReleased()
    }
    function switchHeld() {
        setHeld(!isHeld())
    }

    implicitWidth: 150
    implicitHeight: 25
    readonly property bool _pressedNow: mouse.pressed
    readonly property color _backColor: mouse.containsMouse
                                        ? (_pressedNow ? TolCommonUi.Style.commonButtonPressColor
                                                       : (held ? Qt.darker(TolCommonUi.Style.commonButtonHoverColor, 1.1)
                                                               : TolCommonUi.Style.commonButtonHoverColor))
                                        : (held ? TolCommonUi.Style.commonButtonPressColor : TolCommonUi.Style.commonButtonColor)

    background: Rectangle {
        radius: 3
        color: key._backColor
        opacity: key.enabled ? 1.0 : 0.3
        Rectangle {
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2 * (parent.radius - 1)
            height: 1
            color: Qt.lighter(key._backColor, 1.5)
        }
    }
    contentItem: Text {
        text: key.text
        font: key.font
        fontSizeMode: Text.Fit
        minimumPixelSize: 6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideNone
        color: key._pressedNow || key.held ? TolCommonUi.Style.commonButtonFontPressColor : TolCommonUi.Style.commonButtonFontColor
        opacity: key.enabled ? 1.0 : 0.3
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: function(event) {
            if (event.button === Qt.RightButton)
                key.switchHeld()
            else if (!key.held)
                key._sendPressed()
        }
        onReleased: function(event) {
            if (event.button === Qt.LeftButton)
                key.setHeld(false)
        }
        onClicked: function(event) {
            if (event.button === Qt.LeftButton)
                key._clicked()
        }
    }

    Component.onDestruction: {
        if (_down || held)
            _released()
    }
}
