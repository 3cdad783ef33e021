import QtQuick
import QtQuick.Controls
import voder.gui

// A tool tip whose text is shown as plain text; shows after the platform's press-and-hold
// interval.
ToolTip {
    id: plainTip
    // Qt 6.4 declares styleHints as a plain QObject; through a var the interval is looked up at run time.
    readonly property var _hints: Qt.styleHints
    delay: _hints.mousePressAndHoldInterval
    contentItem: Text {
        text: plainTip.text
        textFormat: Text.PlainText
        font: plainTip.font
        color: Style.palette.toolTipText
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        color: Style.palette.toolTipBase
        border.color: Style.palette.dark
    }
}
