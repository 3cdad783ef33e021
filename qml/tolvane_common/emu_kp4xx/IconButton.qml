import QtQuick
import QtQuick.Controls
import tolvane_common.gui as TolCommonUi

// An icon-only panel key. In click mode a short left press is a click; outside it a press
// followed by a release. A holdable key latches with the right button or a long left press.
Button {
    id: key

    property color color: TolCommonUi.Style.commonButtonColor
    property color hoverColor: Qt.lighter(color, 1.25)
    property color pressColor: Qt.lighter(color, 1.75)
    property color pressColorPressed: Qt.darker(hoverColor, 1.1)
    property bool held: false
    property bool holdable: false
    property bool useClick: true
    property bool _clickFlag: false
    // A press has gone out without its release yet.
    property bool _down: false
    // True while the release of a long left press let go on the spot goes out, for users that
    // count such a press as a tap.
    property bool longTapped: false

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
        if (holdable)
            setHeld(!isHeld())
    }

    display: AbstractButton.IconOnly
    icon.height: 24
    icon.color: "transparent"
    hoverEnabled: true
    ToolTip.visible: hovered && ToolTip.text !== ""
    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval // qmllint disable type
    ToolTip.timeout: 900

    readonly property color _backColor: hover.hovered
                                        ? ((leftTap.pressed || rightTap.pressed) ? pressColor : (held ? pressColorPressed : hoverColor))
                                        : (held ? pressColor : color)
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

    HoverHandler {
        id: hover
    }
    TapHandler {
        id: leftTap
        objectName: "leftTap"
        acceptedButtons: Qt.LeftButton
        longPressThreshold: 0.5
        property bool longPressed: false
        // A release on the key, not a move that cancels the press: the point is brought up to
        // date by a release (no button down any more) but not by the move that cancels.
        function _onTheSpot() {
            return (point.pressedButtons & Qt.LeftButton) === 0 && key.contains(point.position)
        }
        onTapped: {
            if (tapCount !== 1 || longPressed)
                return
            key._clickFlag = true
            if (key.useClick)
                key._clicked()
            else
                key._sendPressed()
        }
        onLongPressed: {
            longPressed = true
            if (key.holdable && !key.held)
                key._sendPressed()
        }
        onPressedChanged: {
            if (pressed) {
                longPressed = false
                return
            }
            if (!key.useClick) {
                key.longTapped = longPressed && !key._down && _onTheSpot()
                key._sendReleased()
                key.longTapped = false
            }
            else if (!key._clickFlag && key.holdable)
                key.setHeld(false)
            key._clickFlag = false
        }
    }
    TapHandler {
        id: rightTap
        acceptedButtons: Qt.RightButton
        enabled: key.useClick
        onPressedChanged: if (pressed) key.switchHeld()
        onTapped: if (tapCount === 1) key._clicked()
    }

    // A key that goes while down or latched lets the panel know it is up again.
    Component.onDestruction: {
        if (_down || held)
            _released()
    }
}
