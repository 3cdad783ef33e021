import QtQuick

// The cursor of the console's text fields: it blinks for a few seconds after the field gets focus
// or its text or cursor moves, then stays on, so that an idle form draws nothing.
Rectangle {
    id: cursor
    readonly property int blinksAfterActivity: 5
    readonly property int halfPeriod: Qt.styleHints.cursorFlashTime / 2
    width: 1
    color: parent.color
    visible: parent.activeFocus && !parent.readOnly && parent.selectionStart === parent.selectionEnd
    onVisibleChanged: wake()

    function wake() {
        opacity = 1
        if (visible && halfPeriod > 0)
            blink.restart()
        else
            blink.stop()
    }

    Connections {
        target: cursor.parent
        function onCursorPositionChanged() { cursor.wake() }
        function onTextChanged() { cursor.wake() }
    }
    SequentialAnimation {
        id: blink
        loops: cursor.blinksAfterActivity
        PauseAnimation { duration: cursor.halfPeriod }
        PropertyAction { target: cursor; property: "opacity"; value: 0 }
        PauseAnimation { duration: cursor.halfPeriod }
        PropertyAction { target: cursor; property: "opacity"; value: 1 }
    }
}
