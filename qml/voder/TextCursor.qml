import QtQuick

// The cursor of the console's text fields: it blinks for a few seconds after the field gets focus
// or its text or cursor moves, then stays on, so that an idle form draws nothing.
Rectangle {
    id: cursor
    readonly property int blinksAfterActivity: 5
    // The field is a TextInput or a TextEdit: typed as var, both are read alike.
    readonly property var field: parent
    readonly property var hints: Qt.styleHints
    readonly property int halfPeriod: hints.cursorFlashTime / 2
    width: 1
    color: field.color
    visible: field.activeFocus && !field.readOnly && field.selectionStart === field.selectionEnd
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
